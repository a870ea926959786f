#include "controls/3dProgressCtrl.h"

#include "platform/gui/DC.h"

#include <gtest/gtest.h>

#include <QImage>

#include <set>

namespace {

constexpr QRgb kUntouched = 0xFF123456;

QImage Canvas(int width, int height = 10)
{
    QImage image(width + 20, height + 20, QImage::Format_RGB32);
    image.fill(kUntouched);
    return image;
}

// Runs of equal colour along the middle row between x0 and x1 (exclusive).
std::vector<std::pair<int, QRgb>> Runs(const QImage& image, int x0, int x1, int y)
{
    std::vector<std::pair<int, QRgb>> runs;
    for (int x = x0; x < x1; ++x) {
        const QRgb c = image.pixel(x, y);
        if (runs.empty() || runs.back().second != c)
            runs.push_back({1, c});
        else
            ++runs.back().first;
    }
    return runs;
}

TEST(C3dProgressCtrl, BandWidthGrowsWithTheBarAndLeavesTheRemainderUnpainted)
{
    struct Case
    {
        int width;
        int bands;
        int bandWidth;
        int unpainted;
    };
    // Black to white gives a new colour in every band, so runs count bands.
    for (const Case& c : {Case{100, 100, 1, 0}, Case{300, 150, 2, 0}, Case{301, 150, 2, 1}}) {
        QImage image = Canvas(c.width);
        {
            CImageDC dc(image);
            C3dProgressCtrl bars;
            CRect rect(10, 10, 10 + c.width, 20);
            bars.DrawGradientBar(&dc, rect, RGB(255, 255, 255), RGB(0, 0, 0));
        }
        const auto runs = Runs(image, 10, 10 + c.width, 15);
        const int painted = int(runs.size()) - (c.unpainted ? 1 : 0);
        EXPECT_EQ(painted, c.bands) << c.width;
        EXPECT_EQ(runs.front().first, c.bandWidth) << c.width;
        if (c.unpainted) {
            EXPECT_EQ(runs.back().second, kUntouched);
            EXPECT_EQ(runs.back().first, c.unpainted);
        } else {
            // The last band reaches the end colour exactly.
            EXPECT_EQ(runs.back().second, 0xFFFFFFFFu) << c.width;
        }
        // The first band already carries one step: 255 * 1 / 100 truncates to 2 for 100 pixels.
        if (c.width == 100) {
            EXPECT_EQ(runs.front().second, qRgb(2, 2, 2));
        }
    }
}

TEST(C3dProgressCtrl, PositionBarPeaksAtItsValueAndMirrorsAtTheEnds)
{
    const COLORREF end = RGB(255, 255, 255), peak = RGB(0, 0, 255);
    auto bar = [&](double value) {
        QImage image = Canvas(100);
        CImageDC dc(image);
        C3dProgressCtrl bars;
        CRect rect(10, 10, 110, 20);
        bars.DrawBar(&dc, rect, end, peak, value);
        return image;
    };
    const QImage left = bar(-1), right = bar(1), middle = bar(0);
    // -1: the whole bar fades from the peak at the left to the end colour at the right.
    EXPECT_EQ(qRed(left.pixel(10, 15)), 2);
    EXPECT_EQ(left.pixel(109, 15), 0xFFFFFFFFu);
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(left.pixel(10 + x, 15), right.pixel(109 - x, 15)) << x;
    // 0: the peak sits in the middle, the end colour at both edges.
    EXPECT_LT(qRed(middle.pixel(59, 15)), 10);
    EXPECT_LT(qRed(middle.pixel(60, 15)), 10);
    EXPECT_EQ(middle.pixel(10, 15), 0xFFFFFFFFu);
    EXPECT_EQ(middle.pixel(109, 15), 0xFFFFFFFFu);
}

TEST(C3dProgressCtrl, EqualColoursFlatAndEmptyRectanglesAdjusted)
{
    QImage image = Canvas(50);
    CImageDC dc(image);
    C3dProgressCtrl bars;
    CRect flat(10, 10, 60, 20);
    bars.DrawGradientBarMirrored(&dc, flat, RGB(0, 128, 0), RGB(0, 128, 0));
    std::set<QRgb> colours;
    for (int x = 10; x < 60; ++x)
        colours.insert(image.pixel(x, 15));
    EXPECT_EQ(colours, std::set<QRgb>{qRgb(0, 128, 0)});

    CRect narrow(20, 5, 20, 9);
    bars.DrawGradientBar(&dc, narrow, RGB(0, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(narrow, CRect(20, 5, 22, 9));
    EXPECT_EQ(image.pixel(21, 6), qRgb(0, 0, 0));
    CRect low(30, 5, 40, 5);
    bars.DrawBar(&dc, low, RGB(0, 0, 0), RGB(0, 0, 0), 0);
    EXPECT_EQ(low, CRect(30, 3, 40, 5));
}

TEST(C3dProgressCtrl, FrameAndShadowOnlyWhenFramed)
{
    QImage image = Canvas(100, 20);
    CImageDC dc(image);
    C3dProgressCtrl bars;
    CRect rect(10, 10, 110, 30);
    bars.DrawGradientBar(&dc, rect, RGB(255, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(image.pixel(112, 20), kUntouched);
    bars.SetFramed(true);
    bars.DrawGradientBar(&dc, rect, RGB(255, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(image.pixel(10, 20), qRgb(255, 0, 0));
    // The drop shadow: dark grey, then light grey, right of the bar and below it.
    std::set<QRgb> right, below;
    for (int d = 0; d < 4; ++d) {
        right.insert(image.pixel(110 + d, 20));
        below.insert(image.pixel(60, 30 + d));
    }
    for (const auto& shadow : {right, below}) {
        EXPECT_TRUE(shadow.count(qRgb(0x80, 0x80, 0x80)));
        EXPECT_TRUE(shadow.count(qRgb(0xAA, 0xAA, 0xAA)));
    }
}

} // namespace
