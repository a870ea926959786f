#pragma once

#include "platform/gui/GdiObjects.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/Wnd.h"

#include <QString>

#include <cstdint>
#include <vector>

class CDC;

// One bar: its colour, the label drawn with its value, a second text kept with it, and the
// value. Values are sums of weights, which may exceed 32 bits.
class CChartElement
{
public:
    void Set(int64_t value, const QString& label, const QString& second, COLORREF colour)
    {
        m_Value = value;
        m_Label = label;
        m_Second = second;
        m_Colour = colour;
    }

    COLORREF m_Colour = 0;
    QString m_Label;
    QString m_Second;
    int64_t m_Value = 0;
};

// Integer values as three-dimensional bars on a floor before a back wall with one tick per
// level. Painted through a memory bitmap copied in one step, so refreshes do not flicker.
class CChartControl : public CWnd
{
public:
    static constexpr int kMargin = 10;
    static constexpr int kLevelFontHeight = 60;
    static constexpr int kDepth = 16;

    void AddElement(const CChartElement& element) { m_Elements.push_back(element); }
    void RemoveAllElements() { m_Elements.clear(); }
    int GetElementCount() const { return int(m_Elements.size()); }
    // The value of a bar, -1 for an index outside the bars.
    int64_t GetElementValue(int index) const;
    const CChartElement& GetElement(int index) const { return m_Elements[std::size_t(index)]; }

    bool Create(CWnd* parent, UINT id, const QRect& rect, bool visible = true);
    void OnPaint() override;
    // The whole control for a client area of that size onto the target.
    void Paint(CDC* target, int width, int height);
    // The chart of the plot rectangle (the client less the margin) onto the target.
    void DrawChart(CDC* target, const CRect& plot);

    int m_nLevelFontHeight = kLevelFontHeight;
    int m_nDepth = kDepth;

private:
    std::vector<CChartElement> m_Elements;
    CFont m_LevelFont;
};
