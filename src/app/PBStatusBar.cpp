/*
 * Builds the main frame's status bar and keeps a progress control lying over its message pane. The
 * control is a child window and not a pane, so it has to be placed again after each resize,
 * measured from the rectangle of the first lock indicator.
 */
#include "app/PBStatusBar.h"

#include "app/ShellIds.h"
#include "platform/gui/FrameworkIds.h"

#include <QMetaObject>
#include <QStatusBar>
#include <QStyle>

bool CPBStatusBar::Create(CFrameWnd* parent)
{
    if (!CStatusBar::Create(parent, AFX_IDW_STATUS_BAR))
        return false;
    if (!SetIndicators({ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}))
        return false;
    const int height = GetWidget()->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The rectangle is only a starting size; PlaceProgress below sets the real one.
    if (!m_wndProgress.Create(this, shell::IDC_PROGRESS, QRect(0, 0, 400, height)))
        return false;
    PlaceProgress();
    return true;
}

void CPBStatusBar::SetProgressRange(int lower, int upper)
{
    m_wndProgress.SetStep(1);
    if (lower == upper) {
        m_wndProgress.SetRange(0, 100);
        m_wndProgress.SetPos(0);
        return;
    }
    m_wndProgress.SetRange(lower, upper);
}

void CPBStatusBar::StepProgress()
{
    m_wndProgress.StepIt();
}

void CPBStatusBar::SetProgressPos(int pos)
{
    m_wndProgress.SetPos(pos);
}

void CPBStatusBar::PlaceProgress()
{
    if (!m_wndProgress.IsWindow())
        return;
    const QRect pane = GetItemRect(1);
    if (pane.width() <= 0) {
        m_wndProgress.ShowWindow(SW_HIDE);
        return;
    }
    // The 103 is the width of 100 plus the gap of 3: an indicator starting at 500 puts the control
    // at 397.
    m_wndProgress.MoveWindow(pane.left() - 103, pane.top(), 100, pane.height());
    m_wndProgress.ShowWindow(SW_SHOW);
}

void CPBStatusBar::OnSize(UINT type, int cx, int cy)
{
    CStatusBar::OnSize(type, cx, cy);
    // The bar lays out its panes after this notice; place the control once they stand.
    if (QWidget* bar = GetWidget())
        QMetaObject::invokeMethod(bar, [this] { PlaceProgress(); }, Qt::QueuedConnection);
}
