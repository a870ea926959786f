/*
 * Keeps range, page and position in its own fields and treats the Qt scroll bar as a display of
 * them: the setters for these adjust the fields, then push them all through Apply. User input runs
 * the other way, from Qt's signals through Action or the release handler to VScroll and on to the
 * owner. The owner answers with SetScrollPos; otherwise the thumb falls back to the stored
 * position.
 */
#include "platform/gui/ScrollBar.h"

#include "platform/gui/FrameworkIds.h"

#include <QScrollBar>

#include <algorithm>

CScrollBar::CScrollBar() = default;
CScrollBar::~CScrollBar() = default;

bool CScrollBar::Create(CWnd* parent, UINT id, const QRect& rect, bool visible)
{
    auto* bar = new QScrollBar(Qt::Vertical, parent ? parent->GetWidget() : nullptr);
    bar->setGeometry(rect);
    if (!Attach(bar, id))
        return false;
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this](int action) { Action(action); });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this] {
        VScroll(SB_THUMBPOSITION, GetScrollBarWidget()->sliderPosition());
        VScroll(SB_ENDSCROLL, 0);
    });
    // Range, page and position may have been set before the widget existed; this brings the new
    // bar up to them.
    Apply();
    bar->setVisible(visible);
    return true;
}

QScrollBar* CScrollBar::GetScrollBarWidget() const
{
    return qobject_cast<QScrollBar*>(GetWidget());
}

void CScrollBar::SetScrollRange(int minimum, int maximum)
{
    m_nMin = minimum;
    m_nMax = std::max(minimum, maximum);
    m_nPos = std::clamp(m_nPos, m_nMin, m_nMax);
    Apply();
}

void CScrollBar::GetScrollRange(int* minimum, int* maximum) const
{
    if (minimum)
        *minimum = m_nMin;
    if (maximum)
        *maximum = m_nMax;
}

void CScrollBar::SetScrollPage(int page)
{
    m_nPage = std::max(page, 0);
    Apply();
}

int CScrollBar::SetScrollPos(int position)
{
    const int previous = m_nPos;
    // A page of 10 over 0 to 100 leaves 91 as the highest position (100 - 9), so a request for 95
    // is stored as 91; pages of 0 and 1 both leave the full 100.
    const int highest = std::max(m_nMin, m_nMax - std::max(m_nPage - 1, 0));
    m_nPos = std::clamp(position, m_nMin, highest);
    Apply();
    return previous;
}

void CScrollBar::EnableScrollBar(bool enable)
{
    if (GetWidget())
        GetWidget()->setEnabled(enable);
}

bool CScrollBar::IsScrollBarEnabled() const
{
    return GetWidget() && GetWidget()->isEnabled();
}

void CScrollBar::VScroll(UINT code, int position)
{
    if (CWnd* owner = GetOwner())
        owner->OnVScroll(code, position, this);
}

void CScrollBar::Apply()
{
    QScrollBar* bar = GetScrollBarWidget();
    if (!bar)
        return;
    // Qt can report a slider change made by the program as actionTriggered; the flag makes Action
    // drop it, so the owner is not told of its own change.
    m_bApplying = true;
    bar->setRange(m_nMin, std::max(m_nMin, m_nMax - std::max(m_nPage - 1, 0)));
    bar->setPageStep(std::max(m_nPage, 1));
    bar->setValue(m_nPos);
    bar->setSliderPosition(m_nPos);
    m_bApplying = false;
}

void CScrollBar::Action(int action)
{
    if (m_bApplying)
        return;
    QScrollBar* bar = GetScrollBarWidget();
    UINT code = SB_ENDSCROLL;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    default: return;
    }
    // Qt emits actionTriggered with the slider already moved but the value not yet updated, so
    // putting the slider back after the handler still decides the value.
    const int wanted = bar->sliderPosition();
    VScroll(code, wanted);
    // The handler decides the position, not the widget's own step.
    if (GetScrollBarWidget())
        GetScrollBarWidget()->setSliderPosition(m_nPos);
}
