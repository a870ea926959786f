#pragma once

#include "controls/Aspectarium.h"
#include "controls/Label.h"
#include "controls/YSplitterWnd.h"
#include "panels/AspectListe.h"
#include "panels/UserGraphik.h"
#include "platform/gui/PropertySheet.h"
#include "platform/gui/ToolTipCtrl.h"

#include <cstdint>

class CDataView;
class CElementCode;
class CKVObjects;
class QPlainTextEdit;

// The aspect page of the data sheet: the chart's aspects as a list or as an aspect grid, and
// below them the interpretation text of the selected aspect. The midpoint chart always shows
// its midpoint aspect list.
class CDataPageAsp : public CPropertyPage
{
public:
    CDataPageAsp();
    ~CDataPageAsp() override;

    // Set by the data view before the page window exists.
    void SetSources(CKVObjects* model, CElementCode* factor);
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
    QPlainTextEdit* TextPane() const;
    CUserGraphik& Thumbnail() { return m_Thumbnail; }
    QString CellTipTextAt(QPoint point) const;
    bool IsCellCursor() const { return m_bCellCursor; }

    CKVObjects* Model() const { return m_pModel; }
    CElementCode* Factor() const { return m_pFactor; }
    CDataView* View() const;

private:
    // The text of the chart's kind table for the numbers; empty when there is no row.
    void ReadIntoPane(int textKind, const int numbers[3], const QString* midpointId);
    void ShowPane(bool text);
    void SetCaption(int stringId);
    void ShowCellToolTip(QPoint point, const QString& text);
    int DisplayMode() const;

    CKVObjects* m_pModel = nullptr;
    CElementCode* m_pFactor = nullptr;
    int m_nChartKind = 0;
    int m_nTwoChart = 0;
    int m_nListMode = 0;
    int m_nHoverIndex = -1;
    bool m_bLastTextPanel = false;
    bool m_bCellCursor = false;
    CToolTipCtrl m_ToolTip;
    CLabel m_Caption;
    CAspectarium m_Grid;
    CAspectListe m_List;
    CySplitterWnd m_Splitter;
    CUserGraphik m_Thumbnail;
};
