/*
 * Answers the text editor's requests from the main frame's chart bar, timer and time bar, passing
 * selector ids on unchanged.
 */
#include "app/FrameScribletHost.h"

#include "app/MainFrame.h"
#include "app/OrvantaDoc.h"
#include "app/ShellIds.h"

#include <QWidget>

IChartDocument* FrameScribletHost::GetScribletChartDocument()
{
    return ScribletChartDocument;
}

void FrameScribletHost::FillSelector(UINT id, const SelectorList& list)
{
    CRadixBar::List fill;
    // Entries are copied in order, so the selection index taken over below still points at the
    // same entry.
    for (const SelectorList::Entry& entry : list.entries)
        fill.entries.push_back({entry.text, entry.data});
    fill.selection = list.selection;
    m_frame->m_wndChartBar.FillCombo(id, fill);
}

int64_t FrameScribletHost::GetSelectorData(UINT id) const
{
    const CRadixBar& bar = m_frame->m_wndChartBar;
    return bar.GetComboItemData(id, bar.GetComboSelection(id));
}

int FrameScribletHost::GetSelectorCount(UINT id) const
{
    return m_frame->m_wndChartBar.GetComboCount(id);
}

void FrameScribletHost::StartEditorTimer()
{
    m_frame->SetTimer(shell::TIMER_SCRIBLET, 100);
}

void FrameScribletHost::CloseTimeBar()
{
    if (m_frame->m_wndTimeBar.IsWindow())
        m_frame->m_wndTimeBar.DestroyWindow();
}

QRect FrameScribletHost::GetChartBarButtonRect(UINT id) const
{
    const CRadixBar& bar = m_frame->m_wndChartBar;
    const QRect button = bar.GetItemRect(bar.CommandToIndex(id));
    // Without a widget there is nothing to map from, and the rectangle stays in the bar's own
    // coordinates.
    if (!bar.GetWidget())
        return button;
    // Only the corner is mapped to the screen; the size carries over as it is.
    return QRect(bar.GetWidget()->mapToGlobal(button.topLeft()), button.size());
}
