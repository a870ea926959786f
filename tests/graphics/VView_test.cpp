/*
 * Checks how a view fits, paints and highlights its elements by reading back what a paint
 * produced. Tests of drawing calls switch the back buffer off, paint into a recording and compare
 * its pens, brushes, strokes or texts; the last two tests paint through the back buffer into an
 * image and compare pixels. Points are an angle and a radius around the figure's origin, and angle
 * 180 points right on the screen. Where a test sets the transform itself, it does so after adding
 * the elements.
 */
#include "ViewFixture.h"

#include "graphics/PrintMonochrome.h"
#include "model/ElementCode.h"
#include "platform/gui/DC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Strokes = std::vector<std::string>;

namespace {

// A ring's two radii travel in its two points, outer first, with the angles left at 0.
CVElement MakeRing(double outer, double inner, int flags)
{
    CVElement e;
    e.m_Type = VElementType::Ring;
    e.SetPoints(0, outer, 0, inner);
    e.m_Flags = flags;
    return e;
}

// A circle's radius sits in the second point; the first stays at radius 0.
CVElement MakeCircle(int type, double radius)
{
    CVElement e;
    e.m_Type = type;
    e.SetPoints(0, 0, 0, radius);
    return e;
}

// A horizontal line from pixel (10, 10) to (10 + length, 10) at scale 1.
CVElement MakePixelLine(int length, int style)
{
    // Angle 180 points right because x is minus the radius times the cosine. The start at (10, 10)
    // comes from the offset that the test sets, not from these points.
    CVElement e = MakeLine(180, 0, 180, length);
    e.m_LineStyle = style;
    return e;
}

} // namespace

// The fit follows the tighter side of the window and leaves one percent free: a ring of radius 100
// is 200 units across, so a height of 300 gives 300 / 200 x 0.99 = 1.485. An empty figure gets
// 0.99. Radius 0.5 would ask for 297 and stops at kMaxScale.
TEST(VViewFit, ScaleAndCentreOfTheFigure)
{
    struct Row {
        const char* name;
        double ringRadius;   // 0: empty figure
        int width, height;
        double scale;
    };
    const Row rows[] = {
        {"empty figure", 0, 400, 300, 0.99},
        {"200 x 200 in 400 x 300", 100, 400, 300, 1.485},
        {"tiny figure is capped", 0.5, 400, 300, kMaxScale},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CVView view;
        PrepareView(view, row.width, row.height);
        if (row.ringRadius > 0) {
            CVElement ring = MakeRing(row.ringRadius, 0, 0x04);
            view.AddElement(ring, 0);
        }
        view.FitToExtents();
        view.CenterView();
        EXPECT_NEAR(view.GetScale(), row.scale, 1e-12);
        EXPECT_EQ(view.ToPixelX(0), row.width / 2);
        EXPECT_EQ(view.ToPixelY(0), row.height / 2);
        EXPECT_TRUE(view.IsFitMode());
    }
}

// A window without width or height offers no usable scale, so the view must keep the 1.485 of the
// fit before. The offsets must stay finite as well, because pixel positions are computed from
// them.
TEST(VViewFit, CollapsedWindowKeepsThePreviousScale)
{
    CVView view;
    PrepareView(view, 400, 300);
    CVElement ring = MakeRing(100, 0, 0x04);
    view.AddElement(ring, 0);
    view.FitToExtents();
    for (const CRect& size : {CRect(0, 0, 0, 300), CRect(0, 0, 400, 0)}) {
        view.Window().SetClientRect(size);
        view.OnSize(0, size.Width(), size.Height());
        EXPECT_NEAR(view.GetScale(), 1.485, 1e-12);
        EXPECT_TRUE(std::isfinite(view.GetOffsetX()) && std::isfinite(view.GetOffsetY()));
    }
}

// At 96 dpi a dashed line of 20 pixels is drawn from 10 to 13, 17 to 21 and 25 to 30, so the last
// dash ends where the line ends. The expected pen widths match dpi / 96 cut to a whole number: 72
// gives 0, 96 gives 1 and 300 gives 3.
TEST(VViewPaint, StyledLines)
{
    struct Row {
        const char* name;
        int dpi;
        int length;
        int style;
        Strokes strokes;
        int penWidth;
    };
    const Row rows[] = {
        {"solid", 96, 20, 0, {"M 10,10", "L 30,10"}, 1},
        {"dashed of 0 pixels draws nothing", 96, 0, 2, {}, 1},
        {"dashed of 1 pixel is a solid pixel", 96, 1, 2, {"M 10,10", "L 11,10"}, 1},
        {"dashed", 96, 20, 2, {"M 10,10", "L 13,10", "M 17,10", "L 21,10", "M 25,10", "L 30,10"}, 1},
        {"dash-dot", 96, 30, 3, {"M 10,10", "L 18,10", "M 23,10", "L 26,10", "M 31,10", "L 40,10"}, 1},
        {"style above 3 is solid", 96, 20, 5, {"M 10,10", "L 30,10"}, 1},
        {"below 96 dpi dashes are solid", 72, 20, 2, {"M 10,10", "L 30,10"}, 0},
        {"300 dpi widens pen and dashes", 300, 30, 2, {"M 10,10", "L 21,10", "M 33,10", "L 40,10"}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CVView view;
        PrepareView(view, 100, 100);
        CVElement line = MakePixelLine(row.length, row.style);
        view.AddElement(line, 0);
        view.SetTransform(1.0, 10, 10);
        Recording rec(row.dpi);
        view.OnDraw(&rec.dc);
        EXPECT_EQ(rec.Strokes(), row.strokes);
        const auto pens = rec.Ops(MetaOp::SelectPen);
        // A pen is expected even in the row that draws no strokes.
        ASSERT_FALSE(pens.empty());
        EXPECT_EQ(pens.front().pen->width, row.penWidth);
    }
}

// Either the view's own flag or a device with two colours turns the band white and its lines
// black. The band is not a filled shape but one ellipse along its middle radius, drawn with a pen
// as wide as the band.
TEST(VViewPaint, RingBandAndCircleLinesUnderTheMonochromeRule)
{
    struct Row {
        const char* name;
        int viewMono;
        int numColors;
        COLORREF band, line;
    };
    const Row rows[] = {
        {"colour", 0, -1, 0x0000FF, 0xFF0000},
        {"monochrome view", 1, -1, 0xFFFFFF, 0},
        {"two-colour device", 0, 2, 0xFFFFFF, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CVView view;
        PrepareView(view, 200, 200);
        view.SetMonochrome(row.viewMono);
        CVElement ring = MakeRing(50, 40, 0x03);
        ring.m_FillColour = 0x0000FF;
        ring.m_Colour = 0xFF0000;
        view.AddElement(ring, 0);
        view.SetTransform(2.0, 60, 60);
        Recording rec(96, row.numColors);
        view.OnDraw(&rec.dc);
        const auto pens = rec.Ops(MetaOp::SelectPen);
        ASSERT_EQ(pens.size(), 6u);   // band, circle at radius 1, circle at radius 2, each selected and restored
        EXPECT_EQ(pens[0].pen->color, row.band);
        EXPECT_EQ(pens[0].pen->width, 21);   // trunc(2 x 10 + 1)
        EXPECT_EQ(pens[2].pen->color, row.line);
        EXPECT_EQ(pens[4].pen->color, row.line);
        // The offset counts in figure units, so the centre lies at pixel 2 x 60 = 120. The middle
        // radius 45 reaches 90 pixels to either side, 30 to 210; the outer radius 50 gives 20 to
        // 220 and the inner radius 40 gives 40 to 200.
        EXPECT_EQ(rec.Strokes(), (Strokes{"E 30,30,210,210", "E 20,20,220,220", "E 40,40,200,200"}));
    }
}

// Only the resolution separates screen from printer here. At 300 dpi the circle keeps its outline
// but loses fill and colour, unless the print flag is set, which brings back the solid brush and
// the coloured pen.
TEST(VViewPaint, CircleFillDependsOnDeviceAndPrintFlag)
{
    struct Row {
        const char* name;
        int dpi;
        int printMono;
        unsigned brushStyle;
        COLORREF pen;
    };
    const Row rows[] = {
        {"screen", 96, 0, BS_SOLID, 0x0000FF},
        {"printer", 300, 0, BS_NULL, 0},
        {"printer in black and white", 300, 1, BS_SOLID, 0x0000FF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_bPrintMonochromeChart = row.printMono;
        CVView view;
        PrepareView(view, 100, 100);
        CVElement circle = MakeCircle(VElementType::Circle, 10);
        circle.m_Hollow = 0;
        circle.m_FillColour = 0x00FF00;
        circle.m_Colour = 0x0000FF;
        view.AddElement(circle, 0);
        Recording rec(row.dpi);
        view.OnDraw(&rec.dc);
        // The flag is global, so it is cleared before the first assertion: a failing ASSERT leaves
        // the test at once and would carry the flag into later tests.
        g_bPrintMonochromeChart = 0;
        const auto brushes = rec.Ops(MetaOp::SelectBrush);
        ASSERT_FALSE(brushes.empty());
        EXPECT_EQ(brushes.front().brush->style, row.brushStyle);
        EXPECT_EQ(rec.Ops(MetaOp::SelectPen).front().pen->color, row.pen);
        EXPECT_EQ(rec.Ops(MetaOp::Ellipse).size(), 1u);
    }
}

// Both circles have the same m_Type, so the kind inside m_ElementCode decides. The radii differ to
// show which one was drawn: the ellipse from -20 to 20 belongs to radius 20.
TEST(VViewPaint, CentralCircleNeverShowsOtherCirclesDo)
{
    CVView view;
    PrepareView(view, 100, 100);
    CVElement centre = MakeCircle(VElementType::Circle, 10);
    centre.m_ElementCode = MakeObjectKey(ElementKind::CentralCircle, 0, 0, 0);
    view.AddElement(centre, 0);
    CVElement ring = MakeCircle(VElementType::Circle, 20);
    ring.m_ElementCode = MakeObjectKey(ElementKind::AspectRing, 0, 0, 0);
    view.AddElement(ring, 0);
    Recording rec;
    view.OnDraw(&rec.dc);
    EXPECT_EQ(rec.Strokes(), (Strokes{"E -20,-20,20,20"}));
}

// While something is highlighted, the other line is painted first in the dim colour, then the
// highlighted elements in their own colours. The line flagged Top joins the list without being
// added by hand, and the scaled circle is left out until the highlight is cleared.
TEST(VViewPaint, HighlightModeDimsOthersAndCollectsFlaggedElements)
{
    CVView view;
    PrepareView(view, 100, 100);
    int32_t layoutColour = 0x0000FF;
    CVPElement chosen;
    chosen.m_Type = VElementType::Line;
    chosen.SetPoints(180, 0, 180, 10);
    chosen.m_Bind.colour = CVPElement::ColourCell(&layoutColour);
    view.AddElement(chosen, 0);
    CVElement other = MakeLine(180, 0, 180, 20);
    other.m_Colour = 0x00FF00;
    view.AddElement(other, 0);
    CVElement flagged = MakeLine(180, 0, 180, 30);
    flagged.m_Flags |= VFlag::Top;
    flagged.m_Colour = 0xFF0000;
    view.AddElement(flagged, 0);
    CVElement scaled = MakeCircle(VElementType::ScaledCircle, 5);
    view.AddElement(scaled, 0);
    view.SetTransform(1.0, 10, 10);

    view.AddHighlight(view.GetElement(0));
    // The second paint shows that the first left nothing behind: the flagged line is not collected
    // twice, and the dim colour is neither kept in an element nor written through the colour
    // binding.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        Recording rec;
        view.OnDraw(&rec.dc);
        std::vector<COLORREF> colours;
        for (const auto& r : rec.Ops(MetaOp::SelectPen))
            colours.push_back(r.pen->color);
        // Pens come in pairs (selected, restored): the dimmed line, then the list in its order.
        ASSERT_EQ(colours.size(), 6u);
        EXPECT_EQ(colours[0], kDimColour);
        EXPECT_EQ(colours[2], 0x0000FFu);
        EXPECT_EQ(colours[4], 0xFF0000u);
        EXPECT_TRUE(rec.Ops(MetaOp::Ellipse).empty());
        EXPECT_EQ(view.GetHighlightList(),
                  (std::vector<CVElement*>{view.GetElement(0), view.GetElement(2)}));
        EXPECT_EQ(layoutColour, 0x0000FF);
        EXPECT_EQ(view.GetElement(1)->GetColour(), 0x00FF00u);
    }
    view.ClearHighlight();
    Recording rec;
    view.OnDraw(&rec.dc);
    EXPECT_EQ(rec.Ops(MetaOp::Ellipse).size(), 1u);
}

namespace {

struct TextRun {
    QString text;
    COLORREF colour;
};

// Characters written and the text colour in force for each.
std::vector<TextRun> Runs(const Recording& rec)
{
    std::vector<TextRun> out;
    // Text written before any SetTextColor record counts as black.
    COLORREF colour = 0;
    for (const MetaRecord& r : rec.dc.Records()) {
        if (r.op == MetaOp::SetTextColor)
            colour = COLORREF(r.args[0]);
        else if (r.op == MetaOp::TextOut)
            out.push_back({r.text, colour});
    }
    return out;
}

} // namespace

// A coloured label paints the characters of its second text, where an escape names the cell that
// colours what follows. Text before the first escape has the label's own colour, an unregistered
// cell falls back to the dim colour, and a dimmed label ignores its cells.
TEST(VViewPaint, ColouredLabelReadsItsCellsAtEachPaint)
{
    CVView view;
    PrepareView(view, 200, 200);
    int32_t sun = 0x0000FF, moon = 0x00FF00;
    const auto rSun = view.ColourCells().Register(&sun);
    const auto rMoon = view.ColourCells().Register(&moon);
    struct Row {
        const char* name;
        QString text2;
        bool dimmed;
        std::vector<std::pair<QString, COLORREF>> runs;
    };
    // In the third row the tab opens an escape that four digits do not complete, so the text ends
    // after the A and no digit is painted.
    const Row rows[] = {
        {"two cells", CColourCells::Escape(rSun) + "A" + CColourCells::Escape(rMoon) + "B", false,
         {{"A", 0x0000FF}, {"B", 0x00FF00}}},
        {"unknown cell paints in the fallback", "x" + CColourCells::Escape(77) + "A", false,
         {{"x", 0x123456}, {"A", kDimColour}}},
        {"escape cut short ends the text", "A\t0000", false, {{"A", 0x123456}}},
        {"dimmed label takes the dim colour", CColourCells::Escape(rSun) + "A", true, {{"A", kDimColour}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view.RemoveAllElements();
        // The rows hold the numbers of the first registration, so after the view is emptied both
        // cells are registered again in the same order to answer to them.
        view.ColourCells().Register(&sun);
        view.ColourCells().Register(&moon);
        CVElement label = MakeText(QStringLiteral("AB"), 0, 50);
        label.m_ColouredText = 1;
        label.m_Colour = 0x123456;
        label.SetText2(row.text2);
        view.AddElement(label, 1);
        if (row.dimmed) {
            CVElement other = MakeLine(0, 0, 0, 1);
            view.AddElement(other, 0);
            view.AddHighlight(view.GetElement(1));
        }
        view.SetTransform(1.0, 100, 100);
        Recording rec;
        view.OnDraw(&rec.dc);
        const auto runs = Runs(rec);
        ASSERT_EQ(runs.size(), row.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, row.runs[i].first);
            EXPECT_EQ(runs[i].colour, row.runs[i].second) << i;
        }
    }
    // The cell's value at paint time counts.
    view.RemoveAllElements();
    const auto again = view.ColourCells().Register(&sun);
    CVElement label = MakeText(QStringLiteral("A"), 0, 50);
    label.m_ColouredText = 1;
    label.SetText2(CColourCells::Escape(again) + "A");
    view.AddElement(label, 1);
    // Changed after the label was added, so a colour copied at that moment would show up as
    // 0x0000FF.
    sun = 0x808080;
    Recording rec;
    view.OnDraw(&rec.dc);
    ASSERT_EQ(Runs(rec).size(), 1u);
    EXPECT_EQ(Runs(rec)[0].colour, 0x808080u);
}

TEST(VViewPaint, TextBoundsAndTinyFonts)
{
    struct Row {
        const char* name;
        QString text;
        int flags;
        double fontSize;
        bool written;
    };
    const Row rows[] = {
        {"centred glyph", "A", 0x14, 12.0, true},
        {"right and bottom", "Sol", 0x22, 12.0, true},
        {"left wins over right, top over bottom", "Sol", 0x2B, 12.0, true},
        {"font that truncates to 0 is not written", "A", 0x14, 0.4, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CVView view;
        PrepareView(view, 200, 200);
        CVElement text = MakeText(row.text, 90, 40, row.fontSize);
        text.m_Flags = row.flags;
        view.AddElement(text, 0);
        view.SetTransform(1.0, 100, 100);
        Recording rec;
        view.OnDraw(&rec.dc);
        EXPECT_EQ(rec.Ops(MetaOp::TextOut).size(), row.written ? 1u : 0u);

        const CVElement& e = *view.GetElement(0);
        const int cx = e.m_TextExtent.cx, cy = e.m_TextExtent.cy;
        EXPECT_GT(cx, 0);
        // The box is in figure coordinates, so the offset of 100 plays no part. With y running
        // downward, 90 degrees at radius 40 gives y = 40 and x = 0 apart from rounding.
        double x = -40 * std::cos(90 * kVDegreeFactor), y = 40 * std::sin(90 * kVDegreeFactor);
        if (row.flags & 0x04)
            x -= kTextBoxCentreFactor * cx;
        else if ((row.flags & 0x02) && !(row.flags & 0x01))
            x -= cx;
        if (row.flags & 0x10)
            y -= cy / 2;
        else if ((row.flags & 0x20) && !(row.flags & 0x08))
            y -= cy;
        // The right edge lies beyond the measured width: with an extent of 20 it is 1.7 x 20 - 0.2
        // = 33.8 from x, or 29.8 for a single character.
        const double f = row.text.size() < 2 ? 1.5 : 1.7;
        EXPECT_DOUBLE_EQ(e.m_BoxX1, x + 0.2);
        EXPECT_DOUBLE_EQ(e.m_BoxX2, x + f * cx - 0.2);
        EXPECT_DOUBLE_EQ(e.m_BoxY1, y + 0.5);
        EXPECT_DOUBLE_EQ(e.m_BoxY2, y + cy - 1.3);
        EXPECT_FALSE(view.ExtentsEmpty());
    }
}

namespace {

// Texts written, each with its point.
std::vector<std::string> Writes(const Recording& rec)
{
    std::vector<std::string> out;
    for (const MetaRecord& r : rec.dc.Records())
        if (r.op == MetaOp::TextOut)
            out.push_back(r.text.toStdString() + " " + std::to_string(r.args[0]) + "," + std::to_string(r.args[1]));
    return out;
}

// What the labels of a figure are bound to, as layouts and chart elements hold it.
struct LabelValues {
    QString sun = QStringLiteral("Sol");
    double sunSize = 12.0;
    QString house = QStringLiteral("IV");
    int32_t colour = 0x0000FF;
};

// A centred label, a right-and-bottom anchored one, and the same coloured label in two sizes.
void BuildLabels(CVView& view, LabelValues& values)
{
    PrepareView(view, 200, 200);
    CVPElement sun;
    sun.m_Type = VElementType::Text;
    sun.m_Font.SetFaceName(QStringLiteral("Arial"));
    sun.SetPoint1(90, 40);
    sun.m_Bind.text = &values.sun;
    sun.m_Bind.fontSize = &values.sunSize;
    view.AddElement(sun, 0);
    CVPElement house = sun;
    // The copy brought along both bindings of sun. Without clearing them this label would follow
    // sunSize instead of its own size of 10.
    house.m_Bind = {};
    house.m_Bind.text = &values.house;
    house.m_Flags = VFlag::Right | VFlag::Bottom;
    house.SetPoint1(0, 60);
    house.m_FontSize = 10;
    view.AddElement(house, 0);
    const auto cell = view.ColourCells().Register(&values.colour);
    for (const double size : {12.0, 24.0}) {
        CVElement label = MakeText(QStringLiteral("AB"), 180, 30 + size, size);
        label.m_ColouredText = 1;
        label.SetText2(CColourCells::Escape(cell) + "A" + CColourCells::Escape(cell) + "B");
        view.AddElement(label, 1);
    }
    view.SetTransform(1.0, 100, 100);
}

} // namespace

// After a bound value changes, the next paint must place the text by its new width; a
// right-anchored label would otherwise keep the place of the old one. A fresh view with equal
// values supplies the expected points.
TEST(VViewPaint, RepaintsPlaceTextsAsAFreshViewDoes)
{
    LabelValues values;
    CVView view;
    BuildLabels(view, values);
    {
        Recording first;
        view.OnDraw(&first.dc);
        // Each coloured label advances by the width of its own font's "A".
        const auto writes = first.Ops(MetaOp::TextOut);
        ASSERT_EQ(writes.size(), 6u);
        for (const int size : {12, 24}) {
            SCOPED_TRACE(size);
            // Writes 0 and 1 are the two plain labels, so the A and B of size 12 are writes 2 and
            // 3, and those of size 24 are 4 and 5.
            const std::size_t a = size == 12 ? 2 : 4;
            Recording measure;
            LOGFONT lf = view.GetElement(int(a / 2))->m_Font;
            lf.lfHeight = size;
            CFont font;
            font.CreateFontIndirect(&lf);
            measure.dc.SelectObject(&font);
            EXPECT_EQ(writes[a + 1].args[0] - writes[a].args[0], measure.dc.GetTextExtent(QStringLiteral("A")).cx);
        }
    }
    struct Change {
        const char* name;
        void (*apply)(LabelValues&);
    };
    const Change changes[] = {
        {"bound text", [](LabelValues& v) { v.sun = QStringLiteral("Mercurio"); }},
        {"bound font size", [](LabelValues& v) { v.sunSize = 20.0; }},
        {"text of a right-anchored label", [](LabelValues& v) { v.house = QStringLiteral("XII"); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply(values);
        Recording again;
        view.OnDraw(&again.dc);
        // The changes add up from row to row, so the fresh view starts from a copy of the current
        // values and not from the defaults.
        LabelValues same = values;
        CVView fresh;
        BuildLabels(fresh, same);
        Recording expected;
        fresh.OnDraw(&expected.dc);
        EXPECT_EQ(Writes(again), Writes(expected));
    }
}

// The rectangle keeps its place in the target and excludes its right and bottom edges: pixel (179,
// 189) is the last one filled, and column 99 stays white. PrepareView is not used because it would
// switch the back buffer off.
TEST(VViewPaint, DoubleBufferFillsTheOutputRectangleWhereItLies)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CImageDC dc(image);
        CVView view;
        view.Window().SetClientRect(CRect(0, 0, 200, 200));
        view.SetBackgroundColour(0xFF0000);   // blue
        const CRect out(100, 120, 180, 190);
        view.SetOutputRect(&out);
        view.OnDraw(&dc);
        view.SetOutputRect(nullptr);
    }
    EXPECT_EQ(image.pixelColor(110, 130), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(179, 189), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(99, 130), QColor(Qt::white));
}

// The back buffer stays between repaints: a repaint after the window changed size or colour
// shows what a fresh view paints, without pixels of the paint before.
TEST(VViewPaint, RepaintsThroughTheKeptBackBufferMatchAFreshView)
{
    // Elements are added on the first call only, so the kept view repaints the same ones while
    // size, colour and fit are renewed.
    auto build = [](CVView& view, int width, int height, COLORREF background) {
        view.Window().SetClientRect(CRect(0, 0, width, height));
        view.SetBackgroundColour(background);
        if (view.GetElementCount() == 0) {
            for (double a : {0.0, 70.0, 200.0}) {
                CVElement line = MakeLine(a, 5, a + 90, 40);
                view.AddElement(line, 0);
            }
            CVElement text = MakeText(QStringLiteral("Sol"), 30, 30);
            view.AddElement(text, 0);
        }
        view.FitToExtents();
        view.CenterView();
    };
    auto paint = [](CVView& view, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        CImageDC dc(image);
        view.OnDraw(&dc);
        // The painter must let go of the image before it is returned and compared.
        dc.DetachPainter();
        return image;
    };
    // The steps change the colour at equal size, then shrink the window, then grow it again, so
    // leftovers could come from an old background or from a larger picture.
    struct Step {
        int width;
        int height;
        COLORREF background;
    } steps[] = {{200, 160, 0xFFFFFF}, {200, 160, 0x00FFFF}, {120, 90, 0xFFFFFF}, {200, 160, 0xFFFFFF}};
    CVView kept;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        build(kept, s.width, s.height, s.background);
        CVView fresh;
        build(fresh, s.width, s.height, s.background);
        EXPECT_EQ(paint(kept, s.width, s.height), paint(fresh, s.width, s.height));
    }
}
