// Fitting a window with its frame into a screen area.
#include "platform/gui/ScreenFit.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenFit, TheFrameEndsInsideTheArea)
{
    const QRect area(0, 0, 1280, 800);
    // Left, top, right, bottom: the client may cover x 1 to 1279 and y 22 to 799, that is 1278 by
    // 777. A 400 by 300 client pushed in from the bottom right so lands at 1279 - 400 = 879 and
    // 799 - 300 = 499.
    const QMargins frame(1, 22, 1, 1);
    struct Case
    {
        const char* name;
        QRect client;
        QSize minimum;
        // False limits the size but keeps the position: that client stays at (0, 0) although its
        // title bar then lies above the area.
        bool move;
        QRect expected;
    };
    const Case cases[] = {
        {"fits already", QRect(100, 100, 400, 300), QSize(), true, QRect(100, 100, 400, 300)},
        {"the whole screen as client", QRect(0, 0, 1280, 800), QSize(), true, QRect(1, 22, 1278, 777)},
        {"a host's frame as client", QRect(-1, 4, 1282, 801), QSize(), true, QRect(1, 22, 1278, 777)},
        {"title bar above the screen", QRect(200, 5, 400, 300), QSize(), true, QRect(200, 22, 400, 300)},
        {"past the bottom right", QRect(1100, 700, 400, 300), QSize(), true, QRect(879, 499, 400, 300)},
        {"too tall, placed by the window manager", QRect(0, 0, 600, 900), QSize(), false, QRect(0, 0, 600, 777)},
        {"the minimum wins, title bar kept on screen", QRect(0, -50, 600, 900), QSize(0, 850), true,
         QRect(1, 22, 600, 850)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CScreenFit::FitRect(c.client, frame, area, c.minimum, c.move), c.expected);
    }
}

}  // namespace
