/*
 * Drives a view through the widget that shows it, using Qt events instead of direct calls to the
 * view. Mouse events are delivered synchronously, while timers run only when the event loop is
 * spun, so the test alternates between the two. The stages build on each other: the scroll bars
 * checked last belong to the zoom that the rubber band made.
 */
#include "ViewFixture.h"

#include "graphics/VViewWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

void Send(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

void RunEvents(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Spins for the full time even when no event is pending, so a timer due within ms can fire.
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

// The window's events reach the view: a resize fits, a held left button grows a rubber band
// after the zoom timer, its release zooms and brings up the scroll bars, which then scroll.
TEST(VViewWidget, EventsDriveTheView)
{
    CVView view;
    CVElement ring;
    ring.m_Type = VElementType::Ring;
    ring.SetPoints(0, 100, 0, 90);
    ring.m_Flags = VFlag::Left;
    view.AddElement(ring, 0);
    CVViewWidget widget(&view);
    widget.resize(400, 400);
    widget.show();
    RunEvents(20);
    EXPECT_NEAR(view.GetScale(), 1.98, 1e-12);

    Send(widget, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    RunEvents(int(kTimerRubberBandMs) + 150);
    ASSERT_TRUE(view.IsRubberBandActive());
    Send(widget, QEvent::MouseMove, QPoint(200, 200), Qt::NoButton, Qt::LeftButton);
    auto* band = widget.findChild<QRubberBand*>();
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->isVisible());
    EXPECT_EQ(band->geometry(), QRect(100, 100, 100, 100));
    Send(widget, QEvent::MouseButtonRelease, QPoint(200, 200), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(band->isVisible());
    EXPECT_FALSE(view.IsFitMode());
    // The 200-unit ring takes 200 x 1.98 = 396 pixels and the band is 100 wide, so the scale grows
    // 3.96 times to 7.8408.
    EXPECT_NEAR(view.GetScale(), 1.98 * 200 * 1.98 / 100, 1e-9);

    auto bars = widget.findChildren<QScrollBar*>();
    ASSERT_EQ(bars.size(), 2);
    for (QScrollBar* bar : bars) {
        EXPECT_TRUE(bar->isVisible());
        const double before = bar->orientation() == Qt::Horizontal ? view.GetOffsetX() : view.GetOffsetY();
        bar->setValue(bar->value() + 5);
        const double after = bar->orientation() == Qt::Horizontal ? view.GetOffsetX() : view.GetOffsetY();
        EXPECT_EQ(after, before - 5);
    }
}
