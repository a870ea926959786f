#pragma once

#include "platform/gui/ListBox.h"

class CChartDesigner;

// The item list of the chart designer: one row per body, aspect type or sign, or one per option
// of the house ring, the degree scale, the whole figure and the central circle. Its boxes switch
// the active chart's layouts at once; a row chooses what the sliders and the picker edit.
class CCDList : public CListBox
{
public:
    explicit CCDList(CChartDesigner* designer) : m_designer(designer) {}

    // Rows for the designer's current part group, row 0 selected.
    void Fill();
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void DrawRow(QPainter& painter, int index, const QRect& rect, bool selected);
    void OnLButtonDown(UINT flags, QPoint point) override;
    void OnLButtonUp(UINT flags, QPoint point) override;
    void OnKeyUp();
    bool OnEvent(QEvent* event) override;

    // The selection shown in the picker; each sets the first slider up first.
    void ShowSelectedBody();
    void ShowSelectedAspect();
    void ShowSelectedSign();
    void ShowHouseColours();
    void ShowScaleColours();
    void ShowCentralCircle();

    // Click handlers per group, with the point in list coordinates.
    void ClickBodyRow(QPoint point);
    void ClickAspectRow(QPoint point);
    void ClickZodiacRow(QPoint point);
    void ClickHouseRow(QPoint point);
    void ClickScaleRow(QPoint point);
    void ClickGraphicRow(QPoint point);
    void ClickCentralCircleRow(QPoint point);

    // The on/off state of an option row's box (houses, scale, graphic, central circle).
    bool OptionState(int group, int row);

    int m_bButtonDown = 0;

private:
    int RowWidth() const;
    int RowAt(QPoint point) const;
    bool InFirstBox(QPoint point) const;
    bool InMiddleBox(QPoint point, int row) const;
    void DrawRowBackground(QPainter& painter, const QRect& rect, bool selected, bool leftHalf);
    void DrawBox(QPainter& painter, int x, int y, bool on);
    void DrawLabel(QPainter& painter, int x, int y, const QString& text, int height);
    void DrawGlyph(QPainter& painter, int y, const QString& glyph, unsigned colour);
    void AfterClick(bool subPartChange);
    void SelectSubPart(int subPart);

    CChartDesigner* m_designer;
};
