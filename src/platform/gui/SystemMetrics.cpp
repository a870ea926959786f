/*
 * Answers metric queries with fixed pixel values, except for the screen size, which is read anew
 * at each call and taken as 1024 by 768 without a screen; other indexes give 0.
 */
#include "platform/gui/SystemMetrics.h"

#include <QGuiApplication>
#include <QScreen>

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect geometry = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
        return index == SM_CXSCREEN ? geometry.width() : geometry.height();
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYMENU: return 19;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    default: return 0;
    }
}
