#pragma once

class QPainter;

#include "platform/core/OleDateTime.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/ToolTipCtrl.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class CUserTimer;

// The month calendar of the time bar: a list of ten owner-drawn rows (step-mode label, weekday
// header, six weeks, transport buttons, today line) that steps the bar's moment once a second
// back or forward in the chosen unit, or follows the clock, and tells the bar of every change
// with message 7000.
class CUserKalender : public CListBox
{
public:
    // The step mode is the setting "RunOptions", read here.
    explicit CUserKalender(CUserTimer* bar);
    ~CUserKalender() override;

    bool Create(CWnd* parent, UINT id, const QRect& rect);
    // Adds the ten rows; a calendar still in clock mode falls back to day mode.
    void Initialize(const QStringList& labels);

    void SetDate(const COleDateTime& moment);
    COleDateTime GetDate() const { return m_Date; }
    void KillTimers();

    // The grid of the moment's month, Sunday first; the cell of its day becomes the marked one.
    void BuildMonth(const COleDateTime& moment);
    // The moment count steps of the unit away; a month is 30 days and a year 365, so a month from
    // 31 January is 1 or 2 March. Invalid outside the years the bar accepts.
    static COleDateTime StepMoment(const COleDateTime& from, int mode, int count);

    void OnStepMode(int mode);
    void OnClock();

    int GetStepMode() const { return m_nStepMode; }
    int GetTransportState() const { return m_nTransport; }
    bool IsRunning() const { return m_bRunning != 0; }
    QString GetCell(int column, int row) const { return m_Days[std::size_t(row * 7 + column)]; }
    QPoint GetMarkedCell() const { return m_Marked; }
    // The tool tip shown at a point of the list, empty when none.
    QString GetTipTextAt(QPoint point) const;
    bool IsRightClickAllowed() const { return m_bRightClick != 0; }

    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, QPoint point) override;
    void OnRButtonDown(UINT flags, QPoint point) override;
    void OnMouseMove(UINT flags, QPoint point) override;
    bool OnSetCursor() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void DrawRow(QPainter& painter, int index, const QRect& rect);

private:
    // The present as the bar shows it (the residence's clock of the active chart).
    COleDateTime Present() const;
    bool IsBarVisible() const;
    void FallBackToDayMode();
    void SaveStepMode(int mode);
    void NotifyBar(WPARAM code = 0, LPARAM second = 0);
    void RepaintGrid();
    int ColumnWidth() const;
    QString Label(int index) const;

    std::array<QString, 49> m_Days;
    int m_nStepMode = 2;
    bool m_bHandCursor = false;
    CToolTipCtrl m_ToolTip;
    COleDateTime m_Date;
    QStringList m_Labels;
    int m_bRunning = 0;
    int m_nTransport = 0;
    QPoint m_Marked{-1, -1};
    int m_bRightClick = 0;
    CUserTimer* m_pBar;
    // Where the system put the last right click on the screen. The menu opens there: a point
    // mapped from the calendar's window is off wherever a floating bar's window place is stale.
    std::shared_ptr<std::optional<QPoint>> m_pRightClickScreen = std::make_shared<std::optional<QPoint>>();
};
