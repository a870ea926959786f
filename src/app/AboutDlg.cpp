/*
 * Shows a window with a logo, a version line and credits that scroll in a child control.
 * CreateControls attaches that control; OnInitDialog then loads the logo, starts the scrolling and
 * a timer, and fits the window to the logo. OnPaint draws the logo loaded there, OnTimer sets the
 * next credits background, and releasing the left mouse button on the dialog ends it.
 */
#include "app/AboutDlg.h"

#include "app/ShellIds.h"
#include "controls/SplashWnd.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/gui/DC.h"
#include "platform/gui/Resources.h"

#include "platform/gui/GdiConstants.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {
// The version line's box on the logo.
constexpr int kVersionLeft = 50;
constexpr int kVersionRight = 200;
constexpr int kVersionBottom = 110;
} // namespace

CAboutDlg::CAboutDlg(const QString& credits, CWnd* parent)
    : CDialog(shell::IDD_ABOUTBOX, parent), m_creditsText(credits)
{
    SetDialogSize(QSize(273, 186));
}

void CAboutDlg::CreateControls()
{
    // A first place: 57 + 129 = 186 reaches down to the dialog's height. OnInitDialog sets the
    // geometry again once the logo's size is known.
    QWidget* area = AddControl(shell::IDC_CREDITS, new QWidget, QRect(0, 57, 273, 129));
    m_credits.Attach(area, shell::IDC_CREDITS);
}

bool CAboutDlg::OnInitDialog()
{
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    m_screenCentre = screen.center();
    m_logo = Resources::LoadBitmap(shell::IDB_ABOUT_LOGO);

    m_credits.SetCredits(m_creditsText, u'|');
    m_credits.SetSpeed(1);
    m_credits.SetColor(0, shell::kCreditsBlue);
    m_credits.SetTransparent(true);
    m_credits.SetBkImage(m_backgrounds[0]);
    m_credits.StartScrolling();
    SetTimer(shell::TIMER_ABOUT_BACKGROUND, shell::kAboutBackgroundMs);

    // As wide as the logo, as high as the dialog was, centred on the screen; the credits fill
    // what the logo leaves.
    QWidget* dialog = GetWidget();
    // With a logo of 400 by 120 and a height of 300 the credits get y 120 and height 180. A null
    // logo reports height 0, so they then cover the whole dialog.
    const int height = dialog->height();
    const int width = m_logo.isNull() ? dialog->width() : m_logo.width();
    dialog->setFixedSize(width, height);
    dialog->move(m_screenCentre - QPoint(width / 2, height / 2));
    if (QWidget* credits = m_credits.GetWidget())
        credits->setGeometry(0, m_logo.height(), width, height - m_logo.height());
    return CDialog::OnInitDialog();
}

void CAboutDlg::OnPaint()
{
    QWidget* widget = GetWidget();
    QImage picture(widget->size(), QImage::Format_RGB32);
    {
        // The picture is composed off screen and drawn to the widget in one step. The block ends
        // the DC's life before QPainter reads the picture.
        CImageDC dc(picture);
        dc.FillSolidRect(CRect(0, 0, picture.width(), picture.height()), shell::kAboutFillColour);
        if (!m_logo.isNull()) {
            CBitmap logo;
            logo.FromImage(m_logo);
            CDC memory;
            memory.CreateCompatibleDC(&dc);
            CBitmap* old = memory.SelectObject(&logo);
            dc.BitBlt(0, 0, m_logo.width(), m_logo.height(), &memory, 0, 0, SRCCOPY);
            memory.SelectObject(old);
        }
        DrawVersionText(&dc, CRect(kVersionLeft, 0, kVersionRight, kVersionBottom));
    }
    QPainter(widget).drawImage(0, 0, picture);
}

void CAboutDlg::OnTimer(UINT_PTR id)
{
    if (id != shell::TIMER_ABOUT_BACKGROUND) {
        CDialog::OnTimer(id);
        return;
    }
    // 1 - 0 = 1 and 1 - 1 = 0, so the index stays inside the two-element array.
    m_background = 1 - m_background;
    m_credits.SetBkImage(m_backgrounds[std::size_t(m_background)]);
}

void CAboutDlg::OnLButtonUp(UINT, QPoint)
{
    m_logo = QImage();
    EndDialog(IDOK);
}
