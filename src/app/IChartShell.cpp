#include "app/IChartShell.h"

namespace {
class CNullChartShell final : public IChartShell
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
    void StartTimer(UINT, UINT) override {}
    void SendCommand(UINT) override {}

private:
    bool m_closeRequested = false;
};

CNullChartShell g_nullShell;
IChartShell* g_shell = &g_nullShell;
} // namespace

IChartShell& ChartShell()
{
    return *g_shell;
}

IChartShell* InstallChartShell(IChartShell* shell)
{
    IChartShell* previous = g_shell == &g_nullShell ? nullptr : g_shell;
    g_shell = shell ? shell : &g_nullShell;
    return previous;
}
