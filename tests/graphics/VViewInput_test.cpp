/*
 * Drives a CVView through its mouse, key, timer and scroll handlers and checks the state it leaves
 * behind, together with what its window recorded: timers, capture, cursor, tooltip and scroll
 * positions. Timers do not run by themselves here; a test calls OnTimer to stand for the delay
 * running out, so a press, the timer, the moves and the release must come in that order. A mouse
 * move sets the hot element that later calls rely on. Label separation is checked against a simple
 * reference routine and against a stored hash of the resulting placement.
 */
#include "ViewFixture.h"

#include <gtest/gtest.h>

#include <qnamespace.h>

#include <cmath>
#include <cstdint>

namespace {

// Elements start out locked, and locked ones are neither hit by the mouse nor moved by separation.
// The argument is taken by value, so the caller's element keeps its lock.
CVElement Unlocked(CVElement e)
{
    e.m_Locked = 0;
    return e;
}

// A 400 x 400 window with a ring of radius 100 fitted into it (scale 1.98).
void FittedWheel(CVView& view)
{
    // The ring spans 200 units, so fitting gives 400 / 200 x 0.99 = 1.98. Tests compare against
    // that figure, so a change to the window or the radius breaks them.
    PrepareView(view, 400, 400);
    CVElement ring;
    ring.m_Type = VElementType::Ring;
    ring.SetPoints(0, 100, 0, 90);
    view.AddElement(ring, 0);
    view.FitToExtents();
    view.CenterView();
}

// What is recorded is thrown away; the call matters for what painting leaves in the view, since a
// circle can be hit only after it.
void Paint(CVView& view)
{
    Recording rec;
    view.OnDraw(&rec.dc);
}

} // namespace

// With scale 1 and offset 100, a pixel is the unit coordinate plus 100. The point (100, 121) is
// thus 21 units from the centre and hits the rim of radius 20, while (120, 83) lies at (20, -17),
// about 2.1 units square to the line, and misses. The point (140, 60) is on the line's course, but
// the line ends at 35.4.
TEST(VViewInput, HitTestByElementType)
{
    CVView view;
    PrepareView(view, 400, 400);
    CVElement circle = Unlocked(MakeLine(0, 0, 0, 20));
    circle.m_Type = VElementType::Circle;
    view.AddElement(circle, 0);                                   // 0: rim of radius 20 around the origin
    CVElement line = Unlocked(MakeLine(225, 0, 225, 50));         // 1: (0, 0) to (35.4, -35.4)
    view.AddElement(line, 0);
    CVElement locked = MakeLine(90, 0, 90, 50);                   // 2: locked, never hit
    view.AddElement(locked, 0);
    CVElement text = Unlocked(MakeText(QStringLiteral("Sol"), 90, 60));   // 3: below the origin
    view.AddElement(text, 0);
    CVElement above = Unlocked(MakeText(QStringLiteral("Sol"), 90, 60));  // 4: on top of 3
    view.AddElement(above, 0);
    view.SetTransform(1.0, 100, 100);
    EXPECT_EQ(view.HitTest(100, 120), -1) << "a circle is hit only once painted";
    Paint(view);

    struct Row {
        const char* name;
        int x, y;
        int index;
    };
    const Row rows[] = {
        {"circle rim", 100, 121, 0},
        {"circle near the rim", 100, 81, 0},
        {"inside the circle", 100, 110, -1},
        {"line 1 unit off its course", 120, 81, 1},
        {"line 3 units off its course", 120, 83, -1},
        {"beyond the line's end", 140, 60, -1},
        {"locked line", 100, 140, -1},
        {"text: the topmost wins", 100, 160, 4},
        {"empty space", 300, 300, -1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(view.HitTest(row.x, row.y), row.index) << row.name;
        // IsHot reflects the latest HitTest, so it has to be read before the next row is tested.
        EXPECT_EQ(view.IsHot(), row.index >= 0) << row.name;
    }
}

// The label is hit without a paint, unlike a circle. OnSetCursor chooses from the hot state, so it
// is called again after each move; the move alone is not what the cursor checks rely on.
TEST(VViewInput, HoverSetsTooltipAndLeavingClearsIt)
{
    CVView view;
    PrepareView(view, 400, 400);
    CVElement text = Unlocked(MakeText(QStringLiteral("Sol"), 90, 60));
    text.m_Tooltip = QStringLiteral("Sol en Aries");
    view.AddElement(text, 1);
    view.SetTransform(1.0, 100, 100);
    view.OnMouseMove(0, CPoint(100, 160));
    EXPECT_EQ(view.GetHotText(), QStringLiteral("Sol en Aries"));
    EXPECT_EQ(view.Window().m_ToolText, QStringLiteral("Sol en Aries"));
    EXPECT_FALSE(view.GetHotRect().IsRectNull());
    view.OnSetCursor();
    EXPECT_EQ(view.Window().m_Cursor, kCursorOverElement);
    view.OnMouseMove(0, CPoint(300, 300));
    EXPECT_TRUE(view.GetHotText().isEmpty());
    EXPECT_TRUE(view.GetHotRect().IsRectNull());
    view.OnSetCursor();
    EXPECT_EQ(view.Window().m_Cursor, kCursorArrow);
}

// Both labels stand at angle 0 and overlap. The sign of the step picks the one to move: with a
// negative step the inner label goes inward, with a positive step the outer one goes outward, so a
// pair never has to pass through each other. At equal radii the label being separated moves, and
// that is the second, because the work starts from the last label.
TEST(VViewInput, LabelSeparation)
{
    struct Row {
        const char* name;
        double r1, step1, r2, step2;
        bool firstMoves, secondMoves;
        double direction;   // sign of the moved label's offset
    };
    const Row rows[] = {
        {"same radius: the label being separated moves inward", 50, -2, 50, -2, false, true, -1},
        {"chart 1: the inner label moves further in", 50, -2, 49, -2, false, true, -1},
        {"chart 1: the inner label moves further in (listed first)", 49, -2, 50, -2, true, false, -1},
        {"chart 2: the outer label moves out", 50, 2, 51, 2, false, true, +1},
        {"chart 2: the outer label moves out (listed first)", 51, 2, 50, 2, true, false, +1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CVView view;
        PrepareView(view, 400, 400);
        CVElement a = Unlocked(MakeText(QStringLiteral("A"), 0, row.r1));
        a.m_SeparationStep = row.step1;
        CVElement b = Unlocked(MakeText(QStringLiteral("B"), 0, row.r2));
        b.m_SeparationStep = row.step2;
        view.AddElement(a, 1);
        view.AddElement(b, 1);
        view.SeparateLabels();
        const CVElement& first = *view.GetElement(0);
        const CVElement& second = *view.GetElement(1);
        CRect overlap;
        EXPECT_FALSE(overlap.IntersectRect(first.m_TextBox, second.m_TextBox));
        EXPECT_EQ(first.m_RadialOffset != 0, row.firstMoves);
        EXPECT_EQ(second.m_RadialOffset != 0, row.secondMoves);
        const double moved = row.firstMoves ? first.m_RadialOffset : second.m_RadialOffset;
        // The product is positive only if the offset is nonzero and has the expected sign.
        EXPECT_GT(moved * row.direction, 0);
    }
}

// All four labels share angle 0 and radius 50, so their boxes collide and a label that took part
// with a nonzero step would show an offset. The first is left out by its lock, the second by group
// 0, and the last two by their step of 0.
TEST(VViewInput, SeparationLeavesLockedUngroupedAndStuckLabelsAlone)
{
    CVView view;
    PrepareView(view, 400, 400);
    CVElement locked = MakeText(QStringLiteral("A"), 0, 50);
    view.AddElement(locked, 1);
    CVElement ungrouped = Unlocked(MakeText(QStringLiteral("B"), 0, 50));
    view.AddElement(ungrouped, 0);
    CVElement stuck1 = Unlocked(MakeText(QStringLiteral("C"), 0, 50));
    stuck1.m_SeparationStep = 0;
    CVElement stuck2 = stuck1;
    view.AddElement(stuck1, 1);
    view.AddElement(stuck2, 1);
    view.SeparateLabels();   // must come back: labels without a step cannot move
    for (int i = 0; i < view.GetElementCount(); ++i)
        EXPECT_EQ(view.GetElement(i)->m_RadialOffset, 0.0) << i;
}

namespace {

// Spreads the bodies round the circle in a fixed, repeatable way: body 0 is at 11 degrees, body 1
// at 58.3, and body 8 at 389.4 - 360 = 29.4. The stored hash depends on these angles.
double BodyAngle(int b)
{
    return std::fmod(b * 47.3 + 11.0, 360.0);
}

// A crowded midpoint figure: for every ordered pair of the bodies a two-letter label in the
// middle of their positions, stepping outward (each pair twice, so labels stand on top of each
// other), and one glyph per body further in, stepping inward; all in label group 1. Measured
// labels take Arial; the others come with their extents, so the figure does not depend on the
// fonts of the machine.
void BuildCrowd(CVView& view, int bodies, bool measured)
{
    PrepareView(view, 800, 800);
    for (int i = 0; i < bodies; ++i) {
        for (int a = 0; a < bodies; ++a) {
            // Letters repeat after 26 bodies, so body 26 is an A again. The text need not be
            // unique, as labels are told apart by index.
            const QString text = QString(QChar(0x41 + i % 26)) + QChar(0x41 + a % 26);
            CVElement e = Unlocked(MakeText(text, std::fmod((BodyAngle(i) + BodyAngle(a)) / 2, 360.0), 75, -4.0));
            // A body paired with itself has its own position as midpoint, so this case becomes the
            // glyph: one letter at radius 60 that steps inward, away from the pair labels at 75.
            if (a == i) {
                e.SetText(text.left(1));
                e.SetPoint1(BodyAngle(i), 60);
                e.m_FontSize = -9.0;
                e.m_SeparationStep = -2.0;
            } else {
                e.m_SeparationStep = 2.0;
            }
            // Different flags and a second angle vary how the boxes are placed. A sum such as 35
            // fits both tests and takes the first branch. The flags are assigned, so they replace
            // those set by MakeText.
            if ((i + a) % 5 == 0) {
                e.SetPoint2(e.m_Angle1 + 8, 0);
                e.m_Flags = VFlag::HCentre | VFlag::VCentre | VFlag::MidAngle;
            } else if ((i + a) % 7 == 0) {
                e.m_Flags = VFlag::Right | VFlag::Bottom;
            }
            // Pair labels become 4 or 6 wide and 5 high; glyphs become 2 wide and 9 high, as i + i
            // is even. The extent is tagged with the font size it belongs to, so this must follow
            // the change of size for glyphs above.
            if (!measured) {
                e.m_TextExtent = CSize(int(text.size()) * (2 + (i + a) % 2), a == i ? 9 : 5);
                e.m_TextExtentFontSize = e.m_FontSize;
            }
            view.AddElement(e, 1);
        }
    }
}

// The separation done the plain way: every overlap found by a scan of the whole list, one
// recursion per move.
void PlainPushApart(CVView& view, CVElement* e, const std::vector<CVElement*>& labels)
{
    // Compares the current boxes, so a move made deeper in the recursion is seen when the loop
    // goes on. Overlapping labels need a nonzero step, or the recursion would not end.
    for (CVElement* p : labels) {
        CRect overlap;
        if (p == e || !overlap.IntersectRect(e->m_TextBox, p->m_TextBox))
            continue;
        const double re = e->GetRadius1(), rp = p->GetRadius1(), se = e->m_SeparationStep;
        // The step of e decides who moves, but the moved label takes its own step. Two labels at
        // 75 with step 2: e goes to 77, and if they still overlap e is now the outer one and goes
        // on to 79.
        CVElement* moved = (rp < re && se < 0) || (rp > re && se > 0) ? p : e;
        moved->m_RadialOffset += moved->m_SeparationStep;
        // The box must be renewed before the recursive call, which would otherwise find the same
        // overlap again.
        view.UpdateElementBounds(*moved, nullptr);
        PlainPushApart(view, moved, labels);
    }
}

// Takes in the whole list without looking at locks or groups, which suits BuildCrowd, where all
// labels are unlocked and in group 1. The offsets and boxes of all labels are reset before the
// first push, because a push scans the full list.
void PlainSeparate(CVView& view)
{
    std::vector<CVElement*> labels;
    for (int i = 0; i < view.GetElementCount(); ++i) {
        CVElement* e = view.GetElement(i);
        e->m_RadialOffset = 0;
        view.UpdateElementBounds(*e, nullptr);
        labels.push_back(e);
    }
    // The order decides the outcome, since equal radii move the label being handled. Going from
    // last to first is what SeparateLabels is compared with.
    for (auto it = labels.rbegin(); it != labels.rend(); ++it)
        PlainPushApart(view, *it, labels);
}

// Where separation left the labels, and the extents it grew.
std::uint64_t Placement(const CVView& view)
{
    // Each value is mixed in by xor and then a multiplication that wraps around in 64 bits, so the
    // order of the values counts. Changing the order, the factors or the set of values also
    // changes the hash stored in the full figure test.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::int64_t v) {
        h ^= std::uint64_t(v);
        h *= 1099511628211ull;
    };
    for (int i = 0; i < view.GetElementCount(); ++i) {
        const CVElement& e = *view.GetElement(i);
        mix(std::int64_t(e.m_RadialOffset * 8));
        for (int v : {e.m_TextBox.left, e.m_TextBox.top, e.m_TextBox.right, e.m_TextBox.bottom})
            mix(v);
        // Rounding to a millionth of a unit turns 1.5 into 1500000 and keeps tiny floating point
        // differences from mattering in nearly all cases.
        for (double v : {e.m_BoxX1, e.m_BoxY1, e.m_BoxX2, e.m_BoxY2})
            mix(std::int64_t(std::llround(v * 1e6)));
    }
    for (double v : {view.MinX(), view.MinY(), view.MaxX(), view.MaxY()})
        mix(std::int64_t(std::llround(v * 1e6)));
    return h;
}

} // namespace

// Two views are built alike with 144 labels, one separated by the view and the other by the
// reference. Offsets and boxes are compared label by label first, so that a failure names its
// index; the hash then adds the unit boxes and the view's extents.
TEST(VViewInput, SeparationOfACrowdMatchesThePlainWay)
{
    for (const bool measured : {false, true}) {
        SCOPED_TRACE(measured ? "measured" : "given extents");
        CVView fast, plain;
        BuildCrowd(fast, 12, measured);
        BuildCrowd(plain, 12, measured);
        fast.SeparateLabels();
        PlainSeparate(plain);
        int moved = 0;
        for (int i = 0; i < fast.GetElementCount(); ++i) {
            const CVElement& f = *fast.GetElement(i);
            const CVElement& p = *plain.GetElement(i);
            EXPECT_EQ(f.m_RadialOffset, p.m_RadialOffset) << i;
            EXPECT_EQ(f.m_TextBox, p.m_TextBox) << i;
            moved += f.m_RadialOffset != 0;
        }
        // Without this floor the comparison would also pass if neither way moved anything.
        EXPECT_GT(moved, 20);
        EXPECT_EQ(Placement(fast), Placement(plain));
    }
}

// The 1369 labels use given extents, because a stored hash could not hold across machines with
// different fonts. Glyphs go inward by at most 6, three steps of 2, and pair labels outward by up
// to 382, which is 191 steps.
TEST(VViewInput, SeparationOfAFullMidpointFigureStaysPut)
{
    CVView view;
    BuildCrowd(view, 37, false);
    ASSERT_EQ(view.GetElementCount(), 37 * 37);
    view.SeparateLabels();
    double inward = 0, outward = 0;
    for (int i = 0; i < view.GetElementCount(); ++i) {
        inward = std::min(inward, view.GetElement(i)->m_RadialOffset);
        outward = std::max(outward, view.GetElement(i)->m_RadialOffset);
    }
    EXPECT_EQ(inward, -6.0);
    EXPECT_EQ(outward, 382.0);
    EXPECT_EQ(Placement(view), 8339930785393186361u);
    // A second run starts again from the radii of the figure and ends in the same place.
    view.SeparateLabels();
    EXPECT_EQ(Placement(view), 8339930785393186361u);
}

// The press on empty ground does not refit at once: the release starts a timer, and OnTimer does
// the work, restoring the scale from 3 to 1.98 and emptying the highlight list. At scale 3 the
// pixel (390, 390) is 130 units out on both axes, beyond the ring.
TEST(VViewInput, RightClickIntoEmptySpaceRefits)
{
    CVView view;
    FittedWheel(view);
    CVElement label = Unlocked(MakeText(QStringLiteral("A"), 0, 50));
    view.AddElement(label, 1);
    view.SetTransform(3.0, 0, 0);
    view.AddHighlight(view.GetElement(1));

    view.OnMouseMove(0, CPoint(390, 390));
    view.OnRButtonDown(0, CPoint(390, 390));
    view.OnRButtonUp(0, CPoint(390, 390));
    ASSERT_EQ(view.Window().m_Timers.count(kTimerRefit), 1u);
    EXPECT_EQ(view.Window().m_Timers.at(kTimerRefit), kTimerRefitMs);
    view.OnTimer(kTimerRefit);
    EXPECT_EQ(view.Window().m_Timers.count(kTimerRefit), 0u);
    EXPECT_NEAR(view.GetScale(), 1.98, 1e-12);
    EXPECT_TRUE(view.GetHighlightList().empty());
    EXPECT_TRUE(view.IsFitMode());

    // On an element the click does not refit.
    const int x = view.ToPixelX(view.GetElement(1)->m_BoxX1 + 1), y = view.ToPixelY(view.GetElement(1)->m_BoxY1 + 1);
    view.OnMouseMove(0, CPoint(x, y));
    ASSERT_TRUE(view.IsHot());
    view.OnRButtonDown(0, CPoint(x, y));
    // Emptying the timers makes the count of 1 at the end come from the release alone. The drag
    // flag is kept by the view, so it survives the loss of capture.
    view.Window().m_Timers.clear();
    view.Window().ReleaseCapture();
    CVElement* dragged = view.GetElement(1);
    EXPECT_TRUE(view.IsDragging());
    EXPECT_EQ(dragged->m_Dragged, 1);
    view.OnRButtonUp(0, CPoint(x, y));
    EXPECT_FALSE(view.IsDragging());
    EXPECT_EQ(dragged->m_Dragged, 0);
    // Fit mode: the end of a drag refits too, but only once.
    EXPECT_EQ(view.Window().m_Timers.count(kTimerRefit), 1u);
}

// The element holds the addresses of both locals, so the drag shows up directly in layoutRadius
// while the button is still down. A pointer 200 units out is cut to the bound maximum of 60; at x
// = 145 it is 200 - 145 = 55 units out and is taken as it is.
TEST(VViewInput, DragStopsAtMaximumAndWritesTheLayout)
{
    CVView view;
    PrepareView(view, 400, 400);
    double layoutRadius = 50.0;
    double maxRadius = 60.0;
    CVPElement label(&layoutRadius);
    label.m_Type = VElementType::Text;
    label.m_Locked = 0;
    label.SetText(QStringLiteral("A"));
    label.m_Bind.maxRadius = &maxRadius;
    label.m_Font.SetFaceName(QStringLiteral("Arial"));
    view.AddElement(label, 1);
    view.SetTransform(1.0, 200, 200);
    const CVElement& e = *view.GetElement(0);
    const int x = view.ToPixelX((e.m_BoxX1 + e.m_BoxX2) / 2), y = view.ToPixelY((e.m_BoxY1 + e.m_BoxY2) / 2);
    view.OnMouseMove(0, CPoint(x, y));
    view.OnRButtonDown(0, CPoint(x, y));
    ASSERT_TRUE(view.IsDragging());
    EXPECT_TRUE(view.Window().m_Captured);
    view.OnMouseMove(0, CPoint(0, 200));   // 200 units from the origin
    EXPECT_EQ(layoutRadius, 60.0);
    view.OnMouseMove(0, CPoint(145, 200));   // 55 units
    EXPECT_EQ(layoutRadius, 55.0);
    view.OnRButtonUp(0, CPoint(145, 200));
    EXPECT_FALSE(view.Window().m_Captured);
    EXPECT_EQ(layoutRadius, 55.0);
}

// The release comes before the timer fires, so it has to remove the timer; otherwise a band could
// start with no button held.
TEST(VViewInput, ShortLeftClickInFitModeDoesNothing)
{
    CVView view;
    FittedWheel(view);
    view.OnLButtonDown(0, CPoint(100, 100));
    ASSERT_EQ(view.Window().m_Timers.count(kTimerRubberBand), 1u);
    EXPECT_EQ(view.Window().m_Timers.at(kTimerRubberBand), kTimerRubberBandMs);
    view.OnLButtonUp(0, CPoint(100, 100));
    EXPECT_EQ(view.Window().m_Timers.count(kTimerRubberBand), 0u);
    EXPECT_FALSE(view.IsRubberBandActive());
    EXPECT_NEAR(view.GetScale(), 1.98, 1e-12);
}

TEST(VViewInput, RubberBandZoomsAndScrollBarsFollow)
{
    struct Row {
        const char* name;
        CPoint from, to;
        int width;           // of the band after the minimum size
        bool zooms;
    };
    const Row rows[] = {
        {"band of 100 x 100", {100, 100}, {200, 200}, 100, true},
        {"drawn backwards", {200, 200}, {100, 100}, 100, true},
        {"too small: grows to 25 x 25", {100, 100}, {110, 105}, 25, true},
        {"never moved", {100, 100}, {100, 100}, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CVView view;
        FittedWheel(view);
        const double s = view.GetScale(), ox = view.GetOffsetX();
        view.OnLButtonDown(0, row.from);
        view.OnTimer(kTimerRubberBand);
        EXPECT_TRUE(view.IsRubberBandActive());
        EXPECT_TRUE(view.Window().m_RubberBandShown);
        view.OnMouseMove(0, row.to);
        // The band on show follows the pointer exactly, 10 x 5 in the third row; the minimum size
        // takes effect only for the zoom.
        EXPECT_EQ(view.Window().m_RubberBand, CRect(row.from, row.to));
        view.OnLButtonUp(0, row.to);
        EXPECT_FALSE(view.IsRubberBandActive());
        EXPECT_FALSE(view.Window().m_RubberBandShown);
        EXPECT_FALSE(view.IsZoomPending());
        if (!row.zooms) {
            EXPECT_EQ(view.GetScale(), s);
            EXPECT_TRUE(view.IsFitMode());
            continue;
        }
        // The drawing is 200 x 1.98 = 396 pixels wide and a band of 100 pixels covers 100 / 1.98 =
        // 50.5 units, so the new scale is 396 / 50.5, about 7.84. A band of 25 gives about 31.4.
        EXPECT_NEAR(view.GetScale(), s * 200 * s / row.width, 1e-9);
        EXPECT_FALSE(view.IsFitMode());
        const int left = std::min(row.from.x, row.to.x);
        EXPECT_EQ(view.GetOffsetX(), -view.Window().GetScrollPos(VScroll::Horz));
        // Offsets are in units, so the band's left edge is divided by the old scale. The tolerance
        // of 1 leaves room for rounding to a whole scroll position.
        EXPECT_NEAR(view.GetOffsetX(), ox - left / s, 1.0);
        EXPECT_TRUE(view.Window().IsScrollable(VScroll::Horz));
        EXPECT_TRUE(view.Window().IsScrollable(VScroll::Vert));

        const double before = view.GetOffsetX();
        view.OnHScroll(VScroll::LineDown, 0);
        EXPECT_EQ(view.GetOffsetX(), before - 1);
        view.OnHScroll(VScroll::LineUp, 0);
        EXPECT_EQ(view.GetOffsetX(), before);
    }
}

// Escape comes while the button is still down, so the release that follows must find no band to
// zoom to.
TEST(VViewInput, EscapeCancelsTheRubberBand)
{
    CVView view;
    FittedWheel(view);
    const double s = view.GetScale();
    view.OnLButtonDown(0, CPoint(100, 100));
    view.OnTimer(kTimerRubberBand);
    view.OnMouseMove(0, CPoint(200, 200));
    EXPECT_TRUE(view.OnKeyDown(Qt::Key_Escape));
    view.OnLButtonUp(0, CPoint(200, 200));
    EXPECT_EQ(view.GetScale(), s);
    EXPECT_TRUE(view.IsFitMode());
}

TEST(VViewInput, ZoomIsCappedAndDeviceCoordinatesStayBounded)
{
    CVView view;
    PrepareView(view, 400, 400);
    CVElement ring;
    ring.m_Type = VElementType::Ring;
    ring.SetPoints(0, 10, 0, 0);
    ring.m_Flags = VFlag::Left;
    view.AddElement(ring, 0);
    view.FitToExtents();
    view.CenterView();
    const double fitted = view.GetScale();   // 400 / 20 x 0.99
    view.OnLButtonDown(0, CPoint(0, 0));
    view.OnTimer(kTimerRubberBand);
    view.OnMouseMove(0, CPoint(25, 25));
    view.OnLButtonUp(0, CPoint(25, 25));
    // Confirms that the zoom would pass the limit without a cap, 19.8 x 396 / 25 being about 314;
    // otherwise the next check would prove nothing.
    EXPECT_GT(fitted * 20 * fitted / 25, kMaxScale);
    EXPECT_EQ(view.GetScale(), kMaxScale);

    view.SetTransform(1e9, 1e9, -1e9);
    EXPECT_EQ(view.GetScale(), kMaxScale);
    EXPECT_EQ(view.ToPixelX(100), int(kMaxDeviceCoord));
    EXPECT_EQ(view.ToPixelY(-100), -int(kMaxDeviceCoord));
    Recording rec;
    view.OnDraw(&rec.dc);
    const auto pens = rec.Ops(MetaOp::SelectPen);
    ASSERT_FALSE(pens.empty());
    // The ring reaches from radius 10 to 0, so its pen is 10 units wide at the capped scale, plus
    // one pixel.
    EXPECT_EQ(pens.front().pen->width, int(kMaxScale * 10 + 1));
}

// The view is zoomed first because in fit mode a left press waits for a rubber band instead. Once
// out of fit mode, panning starts on the press with no timer.
TEST(VViewInput, PanningOutsideFitMode)
{
    CVView view;
    FittedWheel(view);
    view.OnLButtonDown(0, CPoint(100, 100));
    view.OnTimer(kTimerRubberBand);
    view.OnMouseMove(0, CPoint(200, 200));
    view.OnLButtonUp(0, CPoint(200, 200));
    ASSERT_FALSE(view.IsFitMode());
    const double ox = view.GetOffsetX(), s = view.GetScale();

    view.OnLButtonDown(0, CPoint(50, 50));
    EXPECT_TRUE(view.IsPanning());
    EXPECT_TRUE(view.Window().m_Captured);
    view.OnSetCursor();
    EXPECT_EQ(view.Window().m_Cursor, kCursorPanning);
    // The distance is cut to whole pixels: at scale 7.84, ten units make 78 pixels, or 9.95 units,
    // hence the tolerance.
    view.OnMouseMove(0, CPoint(50 + int(10 * s), 50));
    EXPECT_NEAR(view.GetOffsetX(), ox + 10, 1.0);
    view.OnLButtonUp(0, CPoint(50 + int(10 * s), 50));
    EXPECT_FALSE(view.IsPanning());
    EXPECT_FALSE(view.Window().m_Captured);
}
