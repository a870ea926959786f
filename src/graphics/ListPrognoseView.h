#pragma once

#include "platform/gui/BackBuffer.h"
#include "graphics/ForecastViewHost.h"
#include "graphics/PrognosePlot.h"
#include "model/KVPrognose.h"
#include "platform/core/OleDateTime.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/ToolTipCtrl.h"
#include "platform/gui/View.h"

#include <QString>

#include <vector>

class CDC;
class QScrollBar;
class CKVObjects;

// The aspect periods of a forecast as bars on a time axis: one row per transiting body, each row
// a stack of lines whose periods never meet.
class CListPrognoseView : public CView
{
public:
    static constexpr int kAxisLeft = 30;
    static constexpr int kHeaderBottom = 20;
    static constexpr int kFirstRowY = 30;
    static constexpr int kLineHeight = 20;
    static constexpr int kLabelWidth = 36;      // an entry's aspect and natal glyph, with a gap
    static constexpr int kRowGap = 5;

    using CLineElement = CPrognoseLineElement;   // rect: written by every paint, used for hit-testing
    using CLine = CPrognoseLine;
    using CMainPlanet = CPrognoseRow;

    explicit CListPrognoseView(CKVObjects* model = nullptr, IForecastViewHost* host = nullptr);

    void SetModel(CKVObjects* model) { m_pModel = model; }
    void SetHost(IForecastViewHost* host) { m_pHost = host; }

    void Refresh();
    void BuildRows();
    int GetContentHeight() const;
    COleDateTime XToDate(int x, int y);

    void DrawGrid(CDC* dc);
    void DrawRows(CDC* dc);
    void DrawHeader(CDC* dc);
    void Paint(CDC* dc);

    void OnInitialUpdate() override;
    void OnDraw(QPainter& painter) override;
    bool PreTranslateMessage(QObject* target, QEvent* event) override;
    void OnMouseMove(UINT flags, QPoint point) override;
    void OnLButtonUp(UINT flags, QPoint point) override;
    bool OnSetCursor() override;
    void OnVScroll(unsigned code, int position);
    void OnSize(UINT type, int cx, int cy) override;

    const std::vector<CMainPlanet>& Rows() const { return m_Rows; }
    std::vector<CMainPlanet>& Rows() { return m_Rows; }
    int GetScrollPos() const { return m_ScrollPos; }
    int GetScrollMax() const { return m_ScrollMax; }
    bool IsHovering() const { return m_Hover != 0; }
    bool SkipsNextRefresh() const { return m_SkipRefresh != 0; }
    CToolTipCtrl& ToolTip() { return m_ToolTip; }
    // The client rectangle; tests may fix it.
    CRect Client() const;
    void SetClientOverride(const CRect& rect) { m_ClientOverride = rect; }

private:
    CKVPrognose* Kind() const;
    QString ElementText(const CLineElement& element, int x, int y);
    // The window's vertical bar, made on the first refresh of a window.
    void UpdateScrollBar();
    CLineElement* HitTest(QPoint point);

    int m_SkipRefresh = 0;
    CToolTipCtrl m_ToolTip;
    int m_Hover = 0;
    int m_Mode = 0;
    std::vector<CMainPlanet> m_Rows;
    double m_StepCount = 0.0;
    double m_Step = 1.0;
    double m_LabelDays = 0.0;   // the labels' width on the axis, for which the rows were placed
    QString m_GlyphFont;
    COleDateTime m_PeriodStart;
    CKVObjects* m_pModel = nullptr;
    IForecastViewHost* m_pHost = nullptr;
    int m_ScrollPos = 0;
    int m_ScrollMax = 0;
    CRect m_ClientOverride;
    QScrollBar* m_VBar = nullptr;   // owned by the window
    CBackBuffer m_BackBuffer;
};
