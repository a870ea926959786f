// The pie drawn onto an image: the empty disc, a full piece with its percentage, the smallest
// wedge with a percentage, legend rows, and turning by drag.
#include "panels/PieChartCtrl.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <numbers>

namespace {

// 200 x 100 client: the disc is the square (0, 0, 100, 100), centre (50, 50), radius 50.
constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kMagenta = 0xFF00FF;

QImage Render(CPieChartCtrl& pie)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    CImageDC dc(image);
    pie.Paint(&dc, CRect(0, 0, kWidth, kHeight));
    return image;
}

QRgb Rgb(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The pixel at an angle (clockwise from 12 o'clock) and a fraction of the radius.
QRgb At(const QImage& image, double degrees, double fraction)
{
    const double t = degrees * std::numbers::pi / 180.0;
    return image.pixel(int(50 + 50 * fraction * std::sin(t)), int(50 - 50 * fraction * std::cos(t)));
}

// Pixels of about a colour (text is smoothed) within a box around a point.
int CountNear(const QImage& image, QPoint centre, int radius, COLORREF colour)
{
    const QRgb want = Rgb(colour);
    int count = 0;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
            if (!image.valid(x, y))
                continue;
            const QRgb p = image.pixel(x, y);
            count += std::abs(qRed(p) - qRed(want)) < 80 && std::abs(qGreen(p) - qGreen(want)) < 80 &&
                     std::abs(qBlue(p) - qBlue(want)) < 80;
        }
    return count;
}

QImage Legend(const QImage& image)
{
    return image.copy(110, 0, kWidth - 110, kHeight);
}

} // namespace

TEST(PieChartCtrl, EmptyAndFullPies)
{
    CPieChartCtrl empty;
    QImage image = Render(empty);
    // No data: the outline alone, with "sin datos" written across its middle.
    EXPECT_EQ(At(image, 30, 0.5), Rgb(GetSysColor(COLOR_BTNFACE))) << "no filled disc";
    EXPECT_EQ(CountNear(image, QPoint(50, 20), 10, CPieChartCtrl::kBackground), 0);
    EXPECT_GT(CountNear(image, QPoint(0, 50), 1, 0x000000), 0) << "its black rim";
    EXPECT_GT(CountNear(image, QPoint(50, 50), 6, GetSysColor(COLOR_WINDOWTEXT)), 3) << "the words in the middle";
    EXPECT_EQ(Legend(image).pixel(80, 3), Rgb(GetSysColor(COLOR_BTNFACE))) << "no legend";

    // One piece of 360 degrees: the disc takes its colour, "100%" stands opposite the start.
    CPieChartCtrl full;
    full.AddPiece(kGreen, kMagenta, 360, QStringLiteral("T 55"));
    image = Render(full);
    EXPECT_EQ(full.m_BackColour, kGreen);
    EXPECT_EQ(At(image, 90, 0.5), Rgb(kGreen));
    EXPECT_GT(CountNear(image, full.PointOnPie(180, true).ToQPoint(), 6, kMagenta), 0);
    EXPECT_EQ(CountNear(image, full.PointOnPie(0, true).ToQPoint(), 6, kMagenta), 0);
    // Removing the pieces keeps the colour a full piece gave the disc.
    full.RemoveAllPieces();
    EXPECT_EQ(full.m_BackColour, kGreen);
}

TEST(PieChartCtrl, PercentagesOnlyOnWedgesWiderThan25Degrees)
{
    struct Case {
        int sweep;
        bool shown;
    };
    for (const Case c : {Case{25, false}, Case{26, true}}) {
        CPieChartCtrl pie;
        // The rest of the pie writes its figure in its own fill colour, unseen.
        pie.AddPiece(kGreen, kMagenta, c.sweep, QString());
        pie.AddPiece(kBlue, kBlue, 360 - c.sweep, QString());
        const QImage image = Render(pie);
        EXPECT_EQ(CountNear(image, pie.PointOnPie(c.sweep / 2, true).ToQPoint(), 10, kMagenta) > 0, c.shown)
            << c.sweep;
    }
    // 26 degrees are 7.2 % of the circle, printed to the whole number.
    EXPECT_EQ(QString::asprintf("%.0f%%", 26 * 0.2777777777777778), QStringLiteral("7%"));
}

// Two narrow wedges side by side, as the quadrants' 7 % and 7 %: their percentages do not run
// together.
TEST(PieChartCtrl, PercentagesOfNeighbouringNarrowWedgesStandApart)
{
    constexpr COLORREF kCyan = 0xFFFF00;
    constexpr COLORREF kYellow = 0x00FFFF;
    CPieChartCtrl pie;
    pie.AddPiece(kGreen, kMagenta, 27, QString());
    pie.AddPiece(kYellow, kCyan, 27, QString());
    pie.AddPiece(kBlue, kBlue, 360 - 54, QString());
    const QImage image = Render(pie);
    // The box of the pixels of about a colour.
    const auto inked = [&](COLORREF colour) {
        QRect box;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kHeight; ++x)
                if (CountNear(image, QPoint(x, y), 0, colour))
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect first = inked(kMagenta), second = inked(kCyan);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_FALSE(first.intersects(second)) << first.x() << "," << first.y() << " " << second.x() << "," << second.y();
}

TEST(PieChartCtrl, AnglesFoldIntoOneTurn)
{
    CPieChartCtrl pie;
    pie.RecalcPieRect(CRect(0, 0, 100, 100));
    const int cases[][2] = {{-10, 350}, {-370, 350}, {370, 10}, {720, 360}, {0, 0}, {360, 360}};
    for (const auto& c : cases)
        EXPECT_EQ(pie.PointOnPie(c[0], false), pie.PointOnPie(c[1], false)) << c[0];
    // Coordinates are truncated: the cosine of the rounded right angle leaves y just above 50.
    EXPECT_EQ(pie.PointOnPie(90, false), CPoint(100, 49));
    EXPECT_EQ(pie.PointOnPie(180, true), CPoint(50, 80));
}

TEST(PieChartCtrl, DragTurnsTheWedgesNotTheLegend)
{
    CPieChartCtrl pie;
    pie.AddPiece(kRed, kRed, 90, QStringLiteral("C 30"));
    pie.AddPiece(kGreen, kGreen, 90, QString());
    pie.AddPiece(kBlue, kBlue, 180, QStringLiteral("M 60"));
    const QImage before = Render(pie);
    EXPECT_EQ(At(before, 10, 0.9), Rgb(kRed));
    EXPECT_EQ(At(before, 100, 0.9), Rgb(kGreen));
    // The unlabelled piece takes no legend row: the third piece's swatch is the second row.
    EXPECT_EQ(before.pixel(kWidth - 5, 5), Rgb(kRed));
    QRgb secondSwatch = 0;
    for (int y = 8; y < 40 && !secondSwatch; ++y)
        if (before.pixel(kWidth - 5, y) == Rgb(kBlue))
            secondSwatch = before.pixel(kWidth - 5, y);
    EXPECT_EQ(secondSwatch, Rgb(kBlue));

    pie.OnLButtonDown(0, QPoint(20, 20));
    pie.OnMouseMove(0, QPoint(35, 60));
    pie.OnMouseMove(0, QPoint(50, 10));
    pie.OnLButtonUp(0, QPoint(50, 10));
    pie.OnMouseMove(0, QPoint(90, 10));   // released: no turning
    EXPECT_EQ(pie.m_nStartAngle, 30);
    const QImage after = Render(pie);
    EXPECT_EQ(At(after, 10, 0.9), Rgb(kBlue));
    EXPECT_EQ(At(after, 110, 0.9), Rgb(kRed));
    EXPECT_EQ(At(after, 130, 0.9), Rgb(kGreen));
    EXPECT_EQ(Legend(after), Legend(before));
}
