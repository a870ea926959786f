/*
 * Checks the painting and the input handling of a three-state check box and of a button that
 * expands and collapses. The pixel tests render a control to an image and compare chosen points
 * with the shades the control itself reports, so they hold for whatever face colour is in use. The
 * input tests send mouse and key events and watch the clicked signal. Rendering the expanding
 * button is not neutral: it uses up a pending animation frame, so the order of the Render calls
 * matters.
 */
#include "controls/MacButton.h"

#include "platform/gui/GdiConstants.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels must be
// repacked before the two can be compared.
QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

struct CheckBox : ::testing::Test
{
    void SetUp() override
    {
        box.setText(QStringLiteral("Sol"));
        box.resize(80, 16);
        box.show();
    }
    // The box's upper left corner as the item paints it.
    QPoint Corner() const { return box.BoxRect().topLeft(); }
    CMacCheckBox box;
};

TEST_F(CheckBox, TickAndDashPixels)
{
    const QPoint c = Corner();
    // The clear box serves as reference: 13 pixels right of the corner, on its top row, there is
    // only face colour.
    box.SetCheck(0);
    const QImage clear = box.Render();
    EXPECT_EQ(clear.pixel(c.x() + 13, c.y()), Rgb(box.Face())) << "no mark";
    box.SetCheck(1);
    const QImage tick = box.Render();
    // The tick overhangs the box to the upper right, its last vertex unpainted.
    EXPECT_EQ(tick.pixel(c.x() + 12, c.y() + 1), Rgb(box.Dark()));
    EXPECT_EQ(tick.pixel(c.x() + 13, c.y()), Rgb(box.Face()));
    EXPECT_EQ(tick.pixel(c.x() + 13, c.y() + 2), Rgb(box.Mid()));
    EXPECT_EQ(tick.pixel(c.x() + 2, c.y() + 5), Rgb(box.Dark()));
    box.SetCheck(2);
    const QImage dash = box.Render();
    // The dash starts at +3 and its end point +9 stays unpainted in the dark row. The lighter
    // shade follows below and to the right.
    EXPECT_EQ(dash.pixel(c.x() + 3, c.y() + 5), Rgb(box.Dark()));
    EXPECT_EQ(dash.pixel(c.x() + 9, c.y() + 5), Rgb(box.Face())) << "end point unpainted";
    EXPECT_EQ(dash.pixel(c.x() + 9, c.y() + 6), Rgb(box.Mid()));
    EXPECT_EQ(dash.pixel(c.x() + 4, c.y() + 7), Rgb(box.Mid()));
    // The corners inside the frame take the face colour.
    EXPECT_EQ(dash.pixel(c.x() + 10, c.y() + 1), Rgb(box.Face()));
}

TEST_F(CheckBox, ClicksAndSpaceToggleBetweenClearAndTickedAndNotifyOnce)
{
    QSignalSpy clicks(&box, &QAbstractButton::clicked);
    // From the dash the clicks go 2, 0, 1: the third state can be set by code, but these clicks do
    // not return to it.
    box.SetCheck(2);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_EQ(box.GetCheck(), 0) << "a dash clears";
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_EQ(box.GetCheck(), 1);
    EXPECT_EQ(clicks.count(), 2);

    // Pressed, dragged out and released outside: nothing.
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(5, 8));
    QTest::mouseMove(&box, QPoint(200, 200));
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(box.GetCheck(), 1);
    EXPECT_EQ(clicks.count(), 2);

    box.setFocus();
    // The press and release together toggle once, from 1 to 0. With the lone release below, the
    // count goes from 2 to 4.
    QTest::keyPress(&box, Qt::Key_Space);
    QTest::keyRelease(&box, Qt::Key_Space);
    EXPECT_EQ(box.GetCheck(), 0);
    QTest::keyRelease(&box, Qt::Key_Space);
    EXPECT_EQ(box.GetCheck(), 1) << "a release alone toggles too";
    EXPECT_EQ(clicks.count(), 4);
}

TEST(MacMoreButton, ShadesOfItsFaceAndOfThePressedFace)
{
    CMacMoreButton more;
    // The face is (0, 128, 0). Light adds 51 to each channel, giving 179 for green; Mid takes 51
    // away and stops at 0, giving 77.
    more.SetFaceColor(0x008000);
    EXPECT_EQ(more.Light(), RGB(51, 179, 51));
    EXPECT_EQ(more.Mid(), RGB(0, 77, 0));
    // The Mid shade of the first face becomes the face here: 77 + 51 = 128 and 77 - 51 = 26.
    more.SetFaceColor(RGB(0, 77, 0));
    EXPECT_EQ(more.Light(), RGB(51, 128, 51));
    EXPECT_EQ(more.Mid(), RGB(0, 26, 0));
}

TEST(MacMoreButton, ClickFlipsAfterTheOwnerHeardWithOneIntermediateFrame)
{
    CMacMoreButton more;
    more.SetFaceColor(0x008000);
    more.resize(60, 20);
    more.show();
    // Starts as true, so the later check for false passes only if the handler ran and saw the
    // button still collapsed.
    bool expandedWhenTold = true;
    QObject::connect(&more, &QAbstractButton::clicked, [&] { expandedWhenTold = more.IsExpanded(); });
    const QImage collapsed = more.Render();
    QTest::mouseClick(&more, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(expandedWhenTold);
    EXPECT_TRUE(more.IsExpanded());
    // The checks below still expect the pending frame and the expanded triangle, so this call must
    // not undo the flip.
    more.SetCheck(0);
    // Without text the triangle sits at the left: b = 10, d = (20 - 11) / 2 = 4.
    const int b = 10, d = 4, e = d + 3;
    EXPECT_EQ(collapsed.pixel(b - 7, d), Rgb(more.Dark()));
    // The paint after the flip is the intermediate frame, the next one the final triangle.
    ASSERT_TRUE(more.IsAnimationPending());
    // This Render draws the intermediate frame and clears the pending flag; only the next one
    // shows the final shape.
    const QImage frame = more.Render();
    EXPECT_EQ(frame.pixel(b - 10, d + 7), Rgb(more.Dark()));
    EXPECT_FALSE(more.IsAnimationPending());
    const QImage expanded = more.Render();
    EXPECT_EQ(expanded.pixel(b - 10, e), Rgb(more.Dark()));
    EXPECT_EQ(expanded.pixel(b, e), Rgb(more.Dark()));
    EXPECT_NE(frame, expanded);

    more.setEnabled(false);
    const QImage disabled = more.Render();
    EXPECT_EQ(disabled.pixel(b - 5, e + 3), Rgb(more.Shadow()));
}

} // namespace
