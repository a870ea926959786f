#pragma once

#include "controls/Aspectarium.h"
#include "controls/Label.h"
#include "panels/AspectListe.h"
#include "panels/DataPage.h"
#include "platform/gui/ToolTipCtrl.h"

#include <cstdint>

class CKVCalc;

// The aspect page of the data sheet: the chart's aspects as a list or as an aspect grid, and
// below them the interpretation text of the selected aspect. The midpoint chart always shows
// its midpoint aspect list.
class CDataPageAsp : public CDataPage
{
public:
    CDataPageAsp();
    ~CDataPageAsp() override;

    void SetTwoChartSwitch(int on) { m_nTwoChart = on; }

    void CreateControls() override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnMouseMove(UINT flags, QPoint point) override;
    void OnLButtonUp(UINT flags, QPoint point) override;
    bool OnSetCursor() override;
    bool OnCommand(UINT id, int code) override;
    bool PreTranslateMessage(QObject* target, QEvent* event) override;

    // Change notice (message 7000) and the data view's refresh.
    void OnChartChanged(int rebuild, int kind);
    void ShowAspectList(int rebuild);
    void ShowAspectarian(int rebuild);
    void FillAspectarian();
    void FillTwoChartAspectarian();
    void FillMidpointList();
    void ShowAspectText();
    void ShowMidpointText(uint32_t key);
    QString GetCellToolTipText() const;
    // The tooltip of grid cell index (status bar as well); empty for no cell.
    QString CellToolTipText(int index) const;

    int GetListMode() const { return m_nListMode; }
    int GetTwoChartSwitch() const { return m_nTwoChart; }
    int GetHoverIndex() const { return m_nHoverIndex; }
    CAspectarium& Grid() { return m_Grid; }
    CAspectListe& List() { return m_List; }
    CLabel& Caption() { return m_Caption; }
    QString CellTipTextAt(QPoint point) const;
    bool IsCellCursor() const { return m_bCellCursor; }

private:
    // Empties the grid; the chart's calculation, or null.
    CKVCalc* ClearGrid();
    void SetCaption(int stringId);
    void ShowCellToolTip(QPoint point, const QString& text);

    int m_nTwoChart = 0;
    int m_nListMode = 0;
    int m_nHoverIndex = -1;
    bool m_bLastTextPanel = false;
    bool m_bCellCursor = false;
    CToolTipCtrl m_ToolTip;
    CLabel m_Caption;
    CAspectarium m_Grid;
    CAspectListe m_List;
};
