/*
 * Shows a picture with the version line over it during start-up, as a single frameless window held
 * in a static pointer. EnableSplashScreen must come before ShowSplashScreen, which otherwise does
 * nothing. Create loads and packs the picture, then sizes and centres the window; OnPaint draws
 * the picture and the text. HideSplashScreen destroys the window, and the destructor clears the
 * pointer so that a splash can be shown again.
 */
#include "controls/SplashWnd.h"

#include "Version.h"
#include "controls/BMP.h"
#include "controls/ControlConstants.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/Resources.h"
#include "platform/gui/WinApp.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

bool CSplashWnd::s_enabled = false;
CSplashWnd* CSplashWnd::s_splash = nullptr;

CSplashWnd::~CSplashWnd()
{
    // Both the failed creation in ShowSplashScreen and HideSplashScreen rely on this reset;
    // neither clears the pointer itself.
    if (s_splash == this)
        s_splash = nullptr;
}

void CSplashWnd::EnableSplashScreen(bool enable)
{
    s_enabled = enable;
}

void CSplashWnd::ShowSplashScreen(CWnd* parent)
{
    if (!s_enabled || s_splash)
        return;
    s_splash = new CSplashWnd;
    if (!s_splash->Create(parent)) {
        delete s_splash;
        return;
    }
    // Paints at once, without waiting for the event loop, which may not run while the program is
    // still starting.
    s_splash->GetWidget()->repaint();
}

void CSplashWnd::HideSplashScreen()
{
    if (!s_splash)
        return;
    CSplashWnd* splash = s_splash;
    splash->DestroyWindow();
    delete splash;
    // The main window is repainted at once where the splash may have covered it, but only if it is
    // already visible.
    if (CWnd* main = AfxGetMainWnd(); main && main->GetWidget() && main->GetWidget()->isVisible())
        main->GetWidget()->repaint();
}

bool CSplashWnd::Create(CWnd* parent)
{
    const QImage picture = Resources::LoadBitmap(kSplashBitmap);
    if (picture.isNull())
        return false;
    // Resources are pictures here: packed once into the bitmap the splash draws from.
    CBitmap bitmap;
    if (!bitmap.FromImage(picture.convertToFormat(QImage::Format_RGB32)))
        return false;
    if (!m_picture.Attach(CBMP().MakePackedDib(bitmap, BI_RGB)))
        return false;
    const QSize size = m_picture.GetDimensions();
    m_width = size.width();
    m_height = size.height();

    QWidget* owner = parent ? parent->GetWidget() : nullptr;
    auto* widget = new QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint);
    // Qt then does not clear the background before painting; the picture is drawn at the window's
    // full size and covers it.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setCursor(Qt::ArrowCursor);
    widget->resize(m_width, m_height);
    if (!Attach(widget))
        return false;
    // Centred on the owner's window, else on the primary screen. A screen of 1920 by 1080 at the
    // origin has its centre at (959, 539), so a picture of 400 by 300 goes to (759, 389).
    const QRect screen = owner ? owner->window()->geometry()
                               : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                                   : QRect(0, 0, m_width, m_height));
    widget->move(screen.center() - QPoint(m_width / 2, m_height / 2));
    SetTimer(kSplashTimer, kSplashTimerMs);
    widget->show();
    return true;
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(GetWidget());
    m_picture.RealizePalette(&dc, false);
    m_picture.Draw(&dc, QPoint(0, 0), QSize(m_width, m_height));
    // Drawn last, or the picture would cover it.
    DrawVersionText(&dc, CRect(kSplashVersionLeft, kSplashVersionTop, kSplashVersionRight, kSplashVersionBottom));
}

void CSplashWnd::OnTimer(UINT_PTR)
{
    // The splash stays until the start-up hides it, however long that takes.
}

QString VersionLine()
{
    static QString line;
    if (line.isEmpty()) {
        // The build's version in four parts, missing ones as 0.
        QStringList parts = QString::fromLatin1(ORVANTA_VERSION).split(u'.');
        while (parts.size() < 4)
            parts << QStringLiteral("0");
        line = QStringLiteral("v. %1.%2.%3.%4")
                   .arg(parts[0].toInt())
                   .arg(parts[1].toInt())
                   .arg(parts[2].toInt())
                   .arg(parts[3].toInt());
    }
    return line;
}

void DrawVersionText(CDC* dc, const CRect& rect)
{
    const QString line = VersionLine();
    CFont font;
    font.CreateFont(kVersionFontHeight, 0, 0, 0, kVersionFontWeight, 0, 0, 0, 0, 0, 0, 0, kVersionPitchAndFamily,
                    QStringLiteral("Arial"));
    // Selected before measuring, since the extent depends on the font.
    CFont* oldFont = dc->SelectObject(&font);
    const CSize extent = dc->GetTextExtent(line);
    const COLORREF oldColour = dc->SetTextColor(0xFFFFFF);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // The text hangs from the lower left corner: with a bottom of 100, a text height of 12 and an
    // inset of 2, its top is at 86.
    dc->TextOut(rect.left + kVersionTextInset, rect.bottom - extent.cy - kVersionTextInset, line);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
    // The old font goes back before the local one is destroyed at the end of the function, so the
    // context is not left with a dead font.
    dc->SelectObject(oldFont);
}
