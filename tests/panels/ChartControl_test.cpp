// The bar chart drawn onto an image: scale and ticks, bar geometry, the half-intensity side and
// values far beyond 32 bits.
#include "panels/ChartControl.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace {

// 200 x 150 client: plot (10, 10, 190, 140), depth 16, so W = 164 and H = 114.
constexpr int kWidth = 200;
constexpr int kHeight = 150;
constexpr int kLeft = 10;
constexpr int kBottom = 140;
constexpr int kDepth = 16;
constexpr int kW = 164;
constexpr int kH = 114;

QImage Render(CChartControl& chart)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    CImageDC dc(image);
    chart.Paint(&dc, kWidth, kHeight);
    return image;
}

void Fill(CChartControl& chart, const std::vector<int64_t>& values, COLORREF colour = 0x0000FF)
{
    chart.RemoveAllElements();
    for (int64_t v : values) {
        CChartElement e;
        e.Set(v, QStringLiteral("C"), QStringLiteral("unused"), colour);
        chart.AddElement(e);
    }
}

QRgb Rgb(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

bool IsBlack(QRgb p)
{
    return qRed(p) < 0x40 && qGreen(p) < 0x40 && qBlue(p) < 0x40;
}

// Black runs down the column between the back wall's corner and the floor: the ticks.
int TicksAt(const QImage& image, int x)
{
    int runs = 0;
    bool inRun = false;
    for (int y = kLeft + kDepth + 1; y < kBottom; ++y) {
        const bool black = IsBlack(image.pixel(x, y));
        runs += black && !inRun;
        inRun = black;
    }
    return runs;
}

// The first pixel from the top margin down that is not the face colour.
int FirstDrawnRow(const QImage& image, int x)
{
    const QRgb face = Rgb(GetSysColor(COLOR_BTNFACE));
    for (int y = kLeft + 1; y < kHeight; ++y)
        if (image.pixel(x, y) != face)
            return y;
    return -1;
}

} // namespace

TEST(ChartControl, ScaleTicksAndBarTops)
{
    struct Case {
        const char* what;
        std::vector<int64_t> values;
        int ticks;
        int barTop;   // first drawn row above the middle of the last bar
    };
    // Top value 5: six levels, the bar reaches 5/6 of H above the back floor edge.
    const Case cases[] = {
        {"all zero: one tick, flat bars", {0, 0, 0}, 1, kBottom - kDepth},
        {"top value 5", {5}, 6, kBottom - kDepth - 5 * kH / 6},
        {"no bars: the level-0 tick", {}, 1, -1},
        {"a negative bar stands on the floor", {-7}, 1, kBottom - kDepth},
        {"beyond 32 bits: a tick on every row, one band", {5, int64_t(1) << 40}, 1, kBottom - kDepth - kH + 1},
    };
    for (const Case& c : cases) {
        CChartControl chart;
        Fill(chart, c.values);
        const QImage image = Render(chart);
        EXPECT_EQ(TicksAt(image, kLeft + kDepth / 2), c.ticks) << c.what;
        if (c.values.empty())
            continue;
        // The last bar, clear of the level number on the back wall.
        const int slot = kW / int(c.values.size());
        const int cx = kLeft + kDepth + kW - slot / 2;
        EXPECT_EQ(FirstDrawnRow(image, cx), c.barTop) << c.what;
    }
}

// Weights of 0 only (the default weights of the short interpretation's bodies) say so on the back
// wall; any weight, even a negative one, keeps the wall for the bars.
TEST(ChartControl, AllZeroBarsSayThatThereIsNoData)
{
    struct Case {
        std::vector<int64_t> values;
        bool words;
    };
    const QPoint wallCentre((kLeft + kDepth + kWidth - kLeft) / 2, (kLeft + kBottom - kDepth) / 2);
    for (const Case& c : {Case{{0, 0, 0}, true}, Case{{0}, true}, Case{{0, 0, 3}, false}, Case{{-7, 0}, false}}) {
        CChartControl chart;
        Fill(chart, c.values);
        const QImage image = Render(chart);
        int black = 0;
        for (int y = wallCentre.y() - 6; y <= wallCentre.y() + 6; ++y)
            for (int x = wallCentre.x() - 20; x <= wallCentre.x() + 20; ++x)
                black += IsBlack(image.pixel(x, y));
        EXPECT_EQ(black > 3, c.words) << c.values.size() << " bars, black pixels " << black;
    }
}

TEST(ChartControl, OneBarIsCentredInItsSlotWithAHalfIntensitySide)
{
    CChartControl chart;
    Fill(chart, {5}, RGB(0x40, 0x80, 0xFF));
    const QImage image = Render(chart);
    // Centre R.left + d + W - W/2 = 108, half width 164/3 = 54; the front face is moved by -d.
    const int cx = kLeft + kDepth + kW - kW / 2;
    const int half = kW / 3;
    const int frontLeft = cx - half - kDepth;
    const int frontRight = cx + half - kDepth;
    const int y = 100;
    EXPECT_TRUE(IsBlack(image.pixel(frontLeft, y)));
    EXPECT_EQ(image.pixel(frontLeft + 1, y), qRgb(0x40, 0x80, 0xFF));
    // The fill stops at the right edge, where the side face begins.
    int x = frontLeft + 1;
    while (x < kWidth && image.pixel(x, y) == qRgb(0x40, 0x80, 0xFF))
        ++x;
    EXPECT_EQ(x, frontRight);
    // The right side face between the back and the front edge, each channel halved.
    EXPECT_EQ(image.pixel(cx + half - kDepth / 2, 80), qRgb(0x20, 0x40, 0x7F));
}

TEST(ChartControl, ValuesOutsideTheBarsAreMinusOne)
{
    CChartControl chart;
    Fill(chart, {3, 9});
    EXPECT_EQ(chart.GetElementValue(0), 3);
    EXPECT_EQ(chart.GetElementValue(1), 9);
    EXPECT_EQ(chart.GetElementValue(2), -1);
    EXPECT_EQ(chart.GetElementValue(-1), -1);
    EXPECT_EQ(chart.GetElement(1).m_Second, QStringLiteral("unused"));
}

// In a narrow chart a label never runs into the next one: it is shortened to what fits its own
// room, and what lies right of the next label's start is drawn as if the label were not there.
TEST(ChartControl, LabelsKeepToTheirOwnRoom)
{
    constexpr int kNarrow = 110;
    const std::vector<QStringList> sets = {
        {QStringLiteral("Masculino:"), QStringLiteral("Femenino:")},
        {QStringLiteral("C1:"), QStringLiteral("C2:"), QStringLiteral("C3:"), QStringLiteral("C4:")},
    };
    for (const QStringList& labels : sets) {
        SCOPED_TRACE(labels.join(u' ').toStdString());
        const int n = int(labels.size());
        const auto render = [&](int blank) {
            CChartControl chart;
            for (int i = 0; i < n; ++i) {
                CChartElement e;
                e.Set(40 + i, i == blank ? QString() : labels[i], QString(), 0x0000FF);
                chart.AddElement(e);
            }
            QImage image(kNarrow, kHeight, QImage::Format_RGB32);
            CImageDC dc(image);
            chart.Paint(&dc, kNarrow, kHeight);
            return image;
        };
        // Each label starts above the front of its bar.
        const int w = kNarrow - 2 * kLeft - kDepth;
        const auto start = [&](int i) {
            const int slot = w / n;
            const int barLeft = kLeft + kDepth + (i + 1) * w / n - slot / 2 - slot / 3;
            return (barLeft - kDepth + barLeft) / 2;
        };
        const QImage all = render(-1);
        for (int i = 0; i + 1 < n; ++i) {
            const QImage without = render(i);
            for (int y = 0; y < kLeft; ++y)
                for (int x = start(i + 1) - 1; x < kNarrow; ++x)
                    ASSERT_EQ(all.pixel(x, y), without.pixel(x, y)) << "label " << i << " at " << x << "," << y;
        }
        bool inked = false;
        for (int y = 0; y < kLeft; ++y)
            for (int x = start(n - 1); x < kNarrow; ++x)
                inked = inked || IsBlack(all.pixel(x, y));
        EXPECT_TRUE(inked) << "the last label is written";
    }
}
