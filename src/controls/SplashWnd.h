#pragma once

#include "controls/Dib.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/Wnd.h"

#include <QString>

class CDC;

// The start picture, centred on the screen while the program starts, with the version line
// in its lower left part. At most one exists; it stays until the start-up hides it.
class CSplashWnd : public CWnd
{
public:
    ~CSplashWnd() override;

    static void EnableSplashScreen(bool enable);
    static void ShowSplashScreen(CWnd* parent = nullptr);
    static void HideSplashScreen();
    static CSplashWnd* Current() { return s_splash; }

    bool Create(CWnd* parent);
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;

private:
    CDib m_picture;
    int m_width = 0;
    int m_height = 0;

    static bool s_enabled;
    static CSplashWnd* s_splash;
};

// "v. a.b.c.d" of the build, in bold white Arial 7 pixels inside the rectangle's lower left.
void DrawVersionText(CDC* dc, const CRect& rect);
// The version line itself, made once.
QString VersionLine();
