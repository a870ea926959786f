#pragma once

#include "platform/gui/Geometry.h"

#include <QString>

#include <map>
#include <memory>
#include <set>

class CDC;

// What the vector view asks of the window it lives in: its size, repaints, timers, capture,
// cursors, scroll bars, the tooltip and the rubber band. This base keeps the requests as plain
// state, which is all a view without a window needs (printing, tests); the view's widget
// overrides the operations and carries them out as well.
class CVViewWindow {
public:
    struct ScrollInfo {
        int min = 0;
        int max = 0;
        int page = 0;
        int pos = 0;
    };

    virtual ~CVViewWindow() = default;

    virtual CRect GetClientRect() const { return m_ClientRect; }
    void SetClientRect(const CRect& rect) { m_ClientRect = rect; }

    virtual void Invalidate(bool erase);
    virtual void SetTimer(unsigned id, unsigned elapseMs);
    virtual void KillTimer(unsigned id);
    virtual void SetCapture() { m_Captured = true; }
    virtual void ReleaseCapture() { m_Captured = false; }
    virtual void SetCursor(int cursorId) { m_Cursor = cursorId; }

    // Scroll bars with the rules of the window's own bars: a bar whose range does not exceed its
    // page has nothing to scroll, and a position is clamped into min .. max - page + 1.
    virtual void SetScrollInfo(int bar, const ScrollInfo& info);
    ScrollInfo GetScrollInfo(int bar) const;
    virtual int SetScrollPos(int bar, int pos);
    int GetScrollPos(int bar) const { return GetScrollInfo(bar).pos; }
    bool IsScrollable(int bar) const;

    // The tooltip tool of the view: its rectangle (client pixels) and text.
    virtual void SetTool(const CRect& rect, const QString& text);
    // The rubber band of a zoom, in client pixels (not normalised); hidden with an empty rect.
    virtual void ShowRubberBand(const CRect& rect) { m_RubberBand = rect; m_RubberBandShown = true; }
    virtual void HideRubberBand() { m_RubberBandShown = false; }

    // A context of the window to measure text with; the base measures for a 96-dpi screen.
    virtual std::unique_ptr<CDC> GetMeasureDC();

    // Recorded state.
    CRect m_ClientRect;
    int m_Invalidations = 0;
    std::map<unsigned, unsigned> m_Timers;   // running timers: id -> period
    bool m_Captured = false;
    int m_Cursor = 0;
    std::map<int, ScrollInfo> m_Scroll;
    bool m_ToolAdded = false;
    CRect m_ToolRect;
    QString m_ToolText;
    CRect m_RubberBand;
    bool m_RubberBandShown = false;
};
