#include "controls/UserSlider.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/Wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <set>
#include <vector>

namespace {

std::set<QRgb> Colours(const QImage& image, const QRect& area)
{
    std::set<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

// An owner that keeps the scroll requests it hears.
struct ScrollOwner : CWnd
{
    struct Call { UINT code; int pos; UINT id; };
    void OnHScroll(UINT code, int pos, CWnd* bar) override { calls.push_back({code, pos, bar ? bar->GetDlgCtrlID() : 0}); }
    std::vector<Call> calls;
};

TEST(UserSlider, MovesReachTheOwnerAsScrollRequests)
{
    ScrollOwner owner;
    ASSERT_TRUE(owner.Create(nullptr, 1, QRect(0, 0, 200, 40)));
    auto* slider = new CUserSlider;
    ASSERT_TRUE(slider->Create(QString(), QRect(0, 0, 150, 20), &owner, 846));
    CWnd wrapper;
    wrapper.Attach(slider, 846);
    slider->setRange(0, 100);
    slider->setValue(10);
    EXPECT_TRUE(owner.calls.empty());   // set by the program: no request
    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    slider->triggerAction(QAbstractSlider::SliderToMaximum);
    ASSERT_EQ(owner.calls.size(), 2u);
    EXPECT_EQ(owner.calls[0].code, SB_LINEDOWN);
    EXPECT_EQ(owner.calls[0].pos, 11);
    EXPECT_EQ(owner.calls[0].id, 846u);
    EXPECT_EQ(owner.calls[1].code, SB_BOTTOM);
    EXPECT_EQ(owner.calls[1].pos, 100);
}

TEST(UserSlider, DisabledStripFocusedInnerSquare)
{
    QWidget window;
    CUserSlider slider;
    slider.setParent(&window);
    slider.setRange(0, 100);
    slider.setValue(60);
    slider.setGeometry(0, 0, 200, 24);
    window.show();

    const QImage plain = slider.Render();
    const QRect thumb = slider.ThumbRect();
    ASSERT_TRUE(thumb.isValid());
    // Sunken frame: black top and left, white right and bottom.
    EXPECT_EQ(plain.pixel(5, 0), qRgb(0, 0, 0));
    EXPECT_EQ(plain.pixel(199, 5), qRgb(255, 255, 255));
    // The thumb: white face with a grey lower right edge, no grey inner square.
    EXPECT_EQ(plain.pixel(thumb.right(), thumb.center().y()), qRgb(128, 128, 128));
    EXPECT_FALSE(Colours(plain, thumb.adjusted(2, 2, -3, -3)).count(qRgb(128, 128, 128)));

    slider.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(slider.IsFocused());
    const QImage focused = slider.Render();
    EXPECT_TRUE(Colours(focused, thumb.adjusted(2, 2, -3, -3)).count(qRgb(128, 128, 128)));

    slider.setEnabled(false);
    const QImage disabled = slider.Render();
    // Only the shadow-coloured strip inside the frame: no number, no thumb.
    EXPECT_EQ(Colours(disabled, QRect(1, 1, 197, 21)).size(), 1u);
}

} // namespace
