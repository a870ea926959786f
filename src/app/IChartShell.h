#pragma once

#include "platform/core/OleDateTime.h"
#include "platform/gui/WinTypes.h"

#include <QPoint>
#include <QRect>
#include <QString>

class CChartDesigner;
class CMyListCtrl;
class COrvantaDoc;
class CRadixBar;
class CWnd;

// What a chart document asks of the main frame and its bars. The main frame installs itself as
// the shell; until one is installed the null shell answers "no such bar" and does nothing, so a
// document works without a main window.
class IChartShell
{
public:
    virtual ~IChartShell() = default;

    // Set when a chart cannot be calculated for want of an ephemeris folder: the main frame then
    // closes the chart window, and the chart is not remembered as the last one.
    virtual bool IsChartCloseRequested() const = 0;
    virtual void SetChartCloseRequested(bool requested) = 0;

    // The parent of the document's dialogs.
    virtual CWnd* GetMainWindow() = 0;

    // The floating time bar; every call but TimeBarExists is made only while it exists.
    virtual bool TimeBarExists() const = 0;
    // The bar's window exists and is shown (its close button only hides it).
    virtual bool IsTimeBarVisible() const { return TimeBarExists(); }
    virtual void HideTimeBar() = 0;
    // Makes the bar and shows it; false when its window cannot be made.
    virtual bool OpenTimeBar() { return false; }
    // Stops the calendar's stepping and clock.
    virtual void StopTimeBarStepping() {}
    virtual void SetTimeBarStartMoment(const COleDateTime& moment) = 0;
    virtual void SetTimeBarDateTime(const COleDateTime& moment) = 0;
    virtual COleDateTime GetTimeBarDateTime() const = 0;

    // The chart toolbar: empties and hides the combo boxes 802 and 803 where their windows exist;
    // selects an entry of combo box 801; asks for a re-layout at the next timer 1; shows the
    // controls of the current chart mode.
    virtual void ClearChartToolbarCombos() = 0;
    virtual void SelectChartToolbarEntry(int index) = 0;
    virtual void SetChartToolbarRelayout() = 0;
    virtual void ShowChartToolbarMode() = 0;
    // The chart toolbar itself, for the searches and the selections; null without a main frame.
    virtual CRadixBar* GetChartToolbar() { return nullptr; }
    // A button of the chart toolbar in screen coordinates; empty when it is not shown.
    virtual QRect GetChartToolbarButtonRect(UINT /*id*/) const { return {}; }
    // The list the return-year pop-up lends; null without a main frame.
    virtual CMyListCtrl* GetPopupList() { return nullptr; }

    // The selection bar takes the document as its chart and rebuilds its buttons for its mode.
    virtual void RebuildSelectionBar(COrvantaDoc& document) = 0;
    // A document going away leaves the selection bar.
    virtual void ForgetChartDocument(const COrvantaDoc&) {}
    // The active chart window leaves its text mode for the graphic mode.
    virtual void SwitchToGraphicMode() = 0;

    virtual bool IsStatisticsBarVisible() const = 0;
    virtual void HideStatisticsBar() = 0;
    virtual void ShowStatisticsBar() {}
    // Empties the person list of the statistics searches.
    virtual void ClearPersonList() {}
    virtual void TileWindowsVertically() = 0;

    // The chart-designer bar (visible means its window exists and is shown).
    virtual bool IsDesignerBarVisible() const = 0;
    virtual void HideDesignerBar() = 0;
    virtual void RefreshDesignerBar(COrvantaDoc& document) = 0;
    virtual void ShowDesignerBar() {}
    // The statistics and designer bars go while another kind of window (the didactic pages,
    // the text editor) is in front; those shown now come back with the next chart window.
    virtual void SetAsideChartBars()
    {
        HideStatisticsBar();
        HideDesignerBar();
    }
    // The designer in the designer bar; null without a main frame.
    virtual CChartDesigner* GetDesigner() { return nullptr; }
    // The sign, house and aspect lists of the statistics bar's views that exist.
    virtual void RefreshStatisticsLists() = 0;
    // The chart toolbar's combo box 801: its current selection, -1 without one.
    virtual int GetChartToolbarSelection() const = 0;
    // A point of the selection bar in screen coordinates.
    virtual QPoint SelectionBarToScreen(const QPoint& point) const = 0;

    // A message in the status bar's first pane; empty gives the idle text back.
    virtual void ShowStatusMessage(const QString& /*text*/) {}

    // The main frame's one-shot timers and commands.
    virtual void StartTimer(UINT id, UINT elapseMs) = 0;
    virtual void SendCommand(UINT id) = 0;
};

// A shell without bars: every bar is absent and every request does nothing. Installed while no
// main frame is; a frame derives from it for the bars it does not have yet.
class CNullChartShell : public IChartShell
{
public:
    bool IsChartCloseRequested() const override { return m_closeRequested; }
    void SetChartCloseRequested(bool requested) override { m_closeRequested = requested; }
    CWnd* GetMainWindow() override { return nullptr; }
    bool TimeBarExists() const override { return false; }
    void HideTimeBar() override {}
    void SetTimeBarStartMoment(const COleDateTime&) override {}
    void SetTimeBarDateTime(const COleDateTime&) override {}
    COleDateTime GetTimeBarDateTime() const override { return COleDateTime::GetCurrentTime(); }
    void ClearChartToolbarCombos() override {}
    void SelectChartToolbarEntry(int) override {}
    void SetChartToolbarRelayout() override {}
    void ShowChartToolbarMode() override {}
    void RebuildSelectionBar(COrvantaDoc&) override {}
    void SwitchToGraphicMode() override {}
    bool IsStatisticsBarVisible() const override { return false; }
    void HideStatisticsBar() override {}
    void TileWindowsVertically() override {}
    bool IsDesignerBarVisible() const override { return false; }
    void HideDesignerBar() override {}
    void RefreshDesignerBar(COrvantaDoc&) override {}
    void RefreshStatisticsLists() override {}
    int GetChartToolbarSelection() const override { return -1; }
    QPoint SelectionBarToScreen(const QPoint& point) const override { return point; }
    void StartTimer(UINT, UINT) override {}
    void SendCommand(UINT) override {}

private:
    bool m_closeRequested = false;
};

// The installed shell, never null. Install returns the previous one; null restores the null shell.
IChartShell& ChartShell();
IChartShell* InstallChartShell(IChartShell* shell);
