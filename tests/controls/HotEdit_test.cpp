// The flat-border edit: no visible edge at rest, the sunken edge while focused or disabled, on
// the painted pixels of the ring.
#include "controls/HotEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// One sample from the middle of each side of the edit's outermost pixel ring. The corners, where
// two sides meet, are left out.
struct Ring
{
    QRgb top, left, right, bottom;
};

// Grabs the parent, not the edit, because geometry() is in the parent's coordinates; the edit must
// therefore be a direct child. QRect's right() and bottom() are inclusive: for (10, 10, 150, 20)
// the samples lie at x 10 and 159, y 10 and 29.
Ring Painted(CWnd& parent, CHotEdit& edit)
{
    const QImage image = parent.GetWidget()->grab().toImage();
    const QRect r = edit.GetWidget()->geometry();
    return {image.pixel(r.center().x(), r.top()), image.pixel(r.left(), r.center().y()),
            image.pixel(r.right(), r.center().y()), image.pixel(r.center().x(), r.bottom())};
}

TEST(HotEdit, TheEdgeShowsWhileFocusedOrDisabled)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, 0, QRect(0, 0, 200, 80)));
    CHotEdit edit, other;
    ASSERT_TRUE(edit.Create(QRect(10, 10, 150, 20), &parent, 1000));
    ASSERT_TRUE(other.Create(QRect(10, 40, 150, 20), &parent, 1001));
    edit.SetWindowText("/home/ana/Horóscopos");
    parent.GetWidget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.GetWidget()));
    const QPalette palette = edit.GetWidget()->palette();
    const QRgb face = palette.color(QPalette::Active, QPalette::Button).rgb();
    const QRgb shadow = palette.color(QPalette::Active, QPalette::Dark).rgb();
    const QRgb highlight = palette.color(QPalette::Active, QPalette::Light).rgb();
    // With equal colours the checks below could not tell a hot edge from one at rest.
    ASSERT_NE(shadow, face);

    // Giving the focus to the second edit puts the first one at rest; the pending events must run
    // before the pixels are read.
    other.SetFocus();
    QApplication::processEvents();
    EXPECT_FALSE(edit.IsFocused());
    Ring ring = Painted(parent, edit);
    for (QRgb side : {ring.top, ring.left, ring.right, ring.bottom})
        EXPECT_EQ(side, face);

    edit.SetFocus();
    QApplication::processEvents();
    EXPECT_TRUE(edit.IsFocused());
    EXPECT_FALSE(other.IsFocused());
    ring = Painted(parent, edit);
    EXPECT_EQ(ring.top, shadow);
    EXPECT_EQ(ring.left, shadow);
    EXPECT_EQ(ring.right, highlight);
    EXPECT_EQ(ring.bottom, highlight);

    // Without the focus but disabled: hot all the same.
    other.SetFocus();
    // The focus has already gone to the other edit, so being disabled is the one reason left for
    // the edge.
    edit.EnableWindow(false);
    QApplication::processEvents();
    ring = Painted(parent, edit);
    EXPECT_EQ(ring.top, shadow);
    EXPECT_EQ(ring.right, highlight);
    EXPECT_EQ(edit.GetLineEdit()->text(), QString::fromUtf8("/home/ana/Horóscopos"));
}

}  // namespace
