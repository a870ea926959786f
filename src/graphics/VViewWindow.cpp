/*
 * Records what a view asks of its window and answers scroll queries from those records, clamping
 * positions in both scroll setters.
 */
#include "graphics/VViewWindow.h"

#include "platform/gui/MetaFileDC.h"

#include <algorithm>

void CVViewWindow::Invalidate(bool)
{
    ++m_Invalidations;
}

void CVViewWindow::SetTimer(unsigned id, unsigned elapseMs)
{
    m_Timers[id] = elapseMs;
}

void CVViewWindow::KillTimer(unsigned id)
{
    m_Timers.erase(id);
}

void CVViewWindow::SetScrollInfo(int bar, const ScrollInfo& info)
{
    ScrollInfo& s = m_Scroll[bar];
    s = info;
    // With 0 to 99 and a page of 10, position 95 becomes 90. The outer max keeps the upper bound
    // from falling below min, which std::clamp requires.
    s.pos = std::clamp(info.pos, s.min, std::max(s.min, s.max - std::max(s.page - 1, 0)));
}

CVViewWindow::ScrollInfo CVViewWindow::GetScrollInfo(int bar) const
{
    const auto it = m_Scroll.find(bar);
    // A bar that was never set reads as all zeros.
    return it == m_Scroll.end() ? ScrollInfo{} : it->second;
}

int CVViewWindow::SetScrollPos(int bar, int pos)
{
    ScrollInfo& s = m_Scroll[bar];
    const int previous = s.pos;
    s.pos = std::clamp(pos, s.min, std::max(s.min, s.max - std::max(s.page - 1, 0)));
    return previous;
}

bool CVViewWindow::IsScrollable(int bar) const
{
    const ScrollInfo s = GetScrollInfo(bar);
    // Both ends count: 0 to 99 holds 100 units, so a page of 100 leaves nothing to scroll.
    return s.max - s.min + 1 > std::max(s.page, 1);
}

void CVViewWindow::SetTool(const CRect& rect, const QString& text)
{
    m_ToolAdded = true;
    m_ToolRect = rect;
    m_ToolText = text;
}

std::unique_ptr<CDC> CVViewWindow::GetMeasureDC()
{
    return std::make_unique<CMetaFileDC>();
}
