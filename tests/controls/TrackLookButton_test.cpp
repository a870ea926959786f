// The flat bitmap button: frames and notices under the mouse and the focus, and what it paints.
#include "controls/TrackLookButton.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

namespace {

constexpr UINT kId = 1038;
constexpr UINT kNormal = 480;
constexpr UINT kHot = 553;

// Plays the parent of the button: it counts the click notices that reach it and passes the command
// on, so the usual handling still takes place.
class Owner : public CWnd
{
public:
    Owner() { Create(nullptr, 0, QRect(100, 100, 300, 100)); }
    bool OnCommand(UINT id, int code) override
    {
        if (id == kId && code == BN_CLICKED)
            ++clicks;
        return CWnd::OnCommand(id, code);
    }
    int clicks = 0;
};

class TrackLookButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(button.Create(QStringLiteral("GMT +01h00m"), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                  QRect(10, 10, 160, 26), &owner, kId));
        ASSERT_EQ(button.LoadBitmaps(kNormal, kHot, 0), 1);
        button.SetTextPosition(1);
        // Something else holds the focus first.
        other.Create(&owner, 99, QRect(10, 50, 40, 20));
        other.GetWidget()->setFocusPolicy(Qt::StrongFocus);
        owner.GetWidget()->show();
        QApplication::setActiveWindow(owner.GetWidget());
        // In Qt a widget has the focus only while its window is active, so the focus checks of the
        // tests would fail without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(owner.GetWidget()));
        other.GetWidget()->setFocus();
    }
    QWidget* widget() const { return button.GetWidget(); }
    // Events go straight to the widget without hit testing, so a point outside it, such as x 400
    // on a button 160 wide, still arrives as it would while the button holds the mouse. `buttons`
    // is the state after the event: left for a press, none for a release.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        const Qt::MouseButton which = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, widget()->mapToGlobal(at), which, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget(), &event);
    }
    // The button painted into an image of its size.
    QImage Paint()
    {
        QImage image(widget()->size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels; with a white ground, anything else in the image
        // comes from DrawItem.
        image.fill(Qt::white);
        CImageDC dc(image);
        button.DrawItem(dc, CRect(0, 0, image.width(), image.height()));
        return image;
    }

    // Members are destroyed in reverse order, so the two child windows go before the owner they
    // were created on.
    Owner owner;
    CWnd other;
    CTrackLookButton button;
};

// Stops at the first pixel that passes. QRect counts right() and bottom() as inside, hence the <=:
// a rectangle at 5 with width 16 covers columns 5 to 20. The area has to lie inside the image.
bool HasPixel(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixelColor(x, y)))
                return true;
    return false;
}

TEST_F(TrackLookButtonTest, FirstClickFocusesSinksThenRaisesAndNotifiesOnce)
{
    const QPoint inside(20, 12);
    Mouse(QEvent::MouseMove, inside, Qt::NoButton);
    EXPECT_EQ(button.GetFrameState(), CTrackLookButton::kRaised);
    EXPECT_TRUE(button.IsTracking());
    Mouse(QEvent::MouseButtonPress, inside, Qt::LeftButton);
    EXPECT_TRUE(widget()->hasFocus());
    EXPECT_EQ(button.GetFrameState(), CTrackLookButton::kSunken);
    // The press gives the focus and sinks the frame; the notice waits for the release inside.
    EXPECT_EQ(owner.clicks, 0);
    Mouse(QEvent::MouseButtonRelease, inside, Qt::NoButton);
    EXPECT_EQ(button.GetFrameState(), CTrackLookButton::kRaised);
    EXPECT_EQ(owner.clicks, 1);

    // Dragged out with the button held: the frame goes and the release elsewhere is no click.
    Mouse(QEvent::MouseButtonPress, inside, Qt::LeftButton);
    Mouse(QEvent::MouseMove, QPoint(400, 12), Qt::LeftButton);
    EXPECT_EQ(button.GetFrameState(), CTrackLookButton::kNoFrame);
    EXPECT_FALSE(button.IsTracking());
    Mouse(QEvent::MouseButtonRelease, QPoint(400, 12), Qt::NoButton);
    EXPECT_EQ(owner.clicks, 1);

    // Losing the focus removes the frame.
    other.GetWidget()->setFocus();
    EXPECT_FALSE(button.IsFocused());
    EXPECT_EQ(button.GetFrameState(), CTrackLookButton::kNoFrame);
}

TEST_F(TrackLookButtonTest, LeavingWithoutAButtonRemovesTheFrameAndReturningRaisesIt)
{
    Mouse(QEvent::MouseMove, QPoint(30, 10), Qt::NoButton);
    ASSERT_EQ(button.GetFrameState(), CTrackLookButton::kRaised);
    // No real pointer moves here, so the leave event is sent by hand; the next move alone must
    // bring the hot state back.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget(), &leave);
    EXPECT_EQ(button.GetFrameState(), CTrackLookButton::kNoFrame);
    EXPECT_FALSE(button.IsTracking());
    EXPECT_FALSE(button.IsHot());
    Mouse(QEvent::MouseMove, QPoint(31, 10), Qt::NoButton);
    EXPECT_EQ(button.GetFrameState(), CTrackLookButton::kRaised);
    EXPECT_TRUE(button.IsHot());
    // The tooltip carries the caption, around the pointer.
    Mouse(QEvent::MouseMove, QPoint(40, 10), Qt::NoButton);
    EXPECT_EQ(button.GetToolTip().TextAt(QPoint(40, 10)), "GMT +01h00m");
}

TEST_F(TrackLookButtonTest, PaintsFocusBlueWithTheHotPictureAndDisabledEmbossedWithoutOne)
{
    // The hot clock has a yellow face; the normal one a pale blue one.
    auto yellow = [](QColor c) { return c.red() > 230 && c.green() > 200 && c.blue() < 170; };
    // White, the ground, passes neither test: its blue of 255 is too high for yellow and its red
    // of 255 too high for this one.
    auto blue = [](QColor c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; };
    // The picture ends at column 20 and the caption starts at 26, so a colour found can be tied to
    // one of the two.
    const QRect picture(5, 5, 16, 16);
    const QRect caption(26, 2, 120, 22);

    QImage rest = Paint();
    EXPECT_FALSE(HasPixel(rest, picture, yellow));
    EXPECT_FALSE(HasPixel(rest, caption, blue));

    widget()->setFocus();
    ASSERT_TRUE(button.IsFocused());
    QImage focused = Paint();
    EXPECT_TRUE(HasPixel(focused, picture, yellow));
    EXPECT_TRUE(HasPixel(focused, caption, blue));

    other.GetWidget()->setFocus();
    QImage back = Paint();
    EXPECT_FALSE(HasPixel(back, picture, yellow));
    EXPECT_FALSE(HasPixel(back, caption, blue));

    // Without a hot picture the normal one shows while hot.
    ASSERT_EQ(button.LoadBitmaps(kNormal, 0, 0), 1);
    Mouse(QEvent::MouseMove, QPoint(30, 10), Qt::NoButton);
    ASSERT_TRUE(button.IsHot());
    EXPECT_FALSE(HasPixel(Paint(), picture, yellow));

    // Disabled without a disabled picture: no clock at all, the caption in greys.
    button.EnableWindow(false);
    QImage disabled = Paint();
    // A grey has equal channels and gives 0 here, so this finds real colour whatever the shade.
    auto bluish = [](QColor c) { return c.blue() - c.red() > 40; };
    auto dark = [](QColor c) { return c.lightness() < 200; };
    // The image taken at rest is the counter-check: the same test finds blue there, so its failure
    // on the disabled button means the colour is gone. The dark test then shows that something was
    // still drawn.
    EXPECT_TRUE(HasPixel(rest, disabled.rect(), bluish));
    EXPECT_FALSE(HasPixel(disabled, disabled.rect(), bluish));
    EXPECT_TRUE(HasPixel(disabled, disabled.rect(), dark));

    EXPECT_EQ(button.LoadBitmaps(999999, 0, 0), 0);
}

TEST_F(TrackLookButtonTest, ACaptionWithNoRoomBesideThePictureIsNotDrawn)
{
    // As the statistics' buttons: 24 pixels wide, the picture fills them.
    button.MoveWindow(10, 10, 24, 26);
    // With the focus the caption would be painted blue, so searching the whole 24 by 26 image for
    // blue tells whether any of it was drawn.
    widget()->setFocus();
    ASSERT_TRUE(button.IsFocused());
    auto blue = [](QColor c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; };
    const QImage image = Paint();
    EXPECT_FALSE(HasPixel(image, image.rect(), blue));
}

}  // namespace
