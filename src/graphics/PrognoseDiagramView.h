#pragma once

#include "platform/gui/BackBuffer.h"
#include "graphics/ForecastViewHost.h"
#include "platform/core/OleDateTime.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/ToolTipCtrl.h"
#include "platform/gui/View.h"

#include <array>
#include <vector>

class CDC;
class CKVObjects;
class CKVPrognose;

// One segment of a curve under the mouse: its bounding rectangle, the chart-2 body and the
// ephemeris step where it begins.
struct CPrognoseDiagramViewTooltip {
    CRect rect;
    int body = 0;
    int step = 0;
};

// The longitudes of the moving bodies over a forecast period as curves, time left to right and
// the zodiac bottom to top.
class CPrognoseDiagramView : public CView
{
public:
    static constexpr int kMargin = 25;

    explicit CPrognoseDiagramView(CKVObjects* model = nullptr, IForecastViewHost* host = nullptr);

    void SetModel(CKVObjects* model) { m_pModel = model; }
    void SetHost(IForecastViewHost* host) { m_pHost = host; }

    // Geometry of a client of width w and height h.
    struct Geometry {
        int w = 0, h = 0;
        double start = 0, end = 0, step = 1;
        int Steps() const;   // N
        int Days() const;    // D
        double XOfStep(int k) const;
        double YOfAngle(double m) const;   // m already reduced to 0..360 from sign 0
        COleDateTime DayUnder(int x) const;
    };
    static int GridIntervals(int days) { return days <= 31 ? days : 12; }
    // A body's label box at the start of its curve, inside the plot's top and bottom lines: a
    // curve near 0 degrees would put its label over the period line beneath the plot.
    static CRect LabelBox(CPoint at, CSize size, const Geometry& g);

    void DrawGrid(CDC* dc);
    void DrawCurves(CDC* dc);
    void Paint(CDC* dc);

    void OnInitialUpdate() override;
    void OnDraw(QPainter& painter) override;
    void OnMouseMove(UINT flags, QPoint point) override;
    void OnLButtonDown(UINT flags, QPoint point) override;
    bool OnSetCursor() override;

    const std::vector<CPrognoseDiagramViewTooltip>& Records() const { return m_Records; }
    int HotRecord() const { return m_Hot; }
    CToolTipCtrl& ToolTip() { return m_ToolTip; }
    CRect Client() const;
    void SetClientOverride(const CRect& rect) { m_ClientOverride = rect; }
    Geometry CurrentGeometry() const;

private:
    CKVPrognose* Kind() const;
    double SignZero() const;
    int FindRecord(QPoint point) const;

    CKVObjects* m_pModel = nullptr;
    IForecastViewHost* m_pHost = nullptr;
    int m_Hot = -1;
    std::array<CRect, 37> m_Labels{};
    std::vector<CPrognoseDiagramViewTooltip> m_Records;
    CRect m_CacheClient;
    double m_CacheStart = 0, m_CacheEnd = 0, m_CacheStep = 0;
    bool m_Rebuild = true;
    CToolTipCtrl m_ToolTip;
    CRect m_ClientOverride;
    CBackBuffer m_BackBuffer;
};
