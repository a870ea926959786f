#pragma once

#include "panels/StatistikView.h"
#include "platform/gui/ToolTipCtrl.h"

#include <QCursor>

#include <vector>

class CStatistikHouse;

// The grid of the house view: a header row, then one row per visible body of the current chart
// with twelve cells, one per house; at most one chosen cell per body.
class CStatHouseList : public CStatList
{
public:
    struct Info
    {
        int32_t body = 0;
        int32_t choice = -1;   // house (sign) index 0..11, -1 for none
        bool operator==(const Info&) const = default;
    };

    CStatHouseList();
    ~CStatHouseList() override;

    void FillGrid();
    std::vector<Info>& GetInfo() { return m_Info; }
    // The tooltip's window exists (made on the first hover over a chosen cell).
    bool HasTip() const { return m_ToolTip.IsWindow(); }
    void DestroyTip() { m_ToolTip.DestroyWindow(); }
    QString GetTipText() const { return m_TipText; }
    bool IsHandCursor() const { return m_CurrentCursor.shape() == Qt::PointingHandCursor; }
    // The width of one of the thirteen columns, from the right edge of the rows.
    int ColumnWidth() const;

    void OnLButtonUp(UINT flags, QPoint point) override;
    void OnLButtonDblClk(UINT flags, QPoint point) override;
    void OnMouseMove(UINT flags, QPoint point) override;
    bool OnSetCursor() override;

protected:
    void DrawRow(LPDRAWITEMSTRUCT dis) override;
    // The sign grid differs in its choice value, its header and its tooltip.
    virtual bool IsSignGrid() const { return false; }
    CStatistikHouse* View() const;

private:
    // Row and column under a point of the client area: row -1 below the rows; the column from
    // the width of the rows.
    bool CellAt(QPoint point, int& row, int& column) const;
    void ShowCellTip(QPoint point, const QString& text);

    std::vector<Info> m_Info;
    QCursor m_CurrentCursor{Qt::ArrowCursor};
    QCursor m_HotCursor{Qt::PointingHandCursor};
    QCursor m_NormalCursor{Qt::ArrowCursor};
    CToolTipCtrl m_ToolTip;
    QString m_TipText;
};

// The sign grid: the same with the bodies' signs.
class CStatZodakList : public CStatHouseList
{
protected:
    bool IsSignGrid() const override { return true; }
};

// The house statistics: the charts whose chosen bodies stand in the chosen houses.
class CStatistikHouse : public CStatistikView
{
public:
    CStatistikHouse();
    ~CStatistikHouse() override;

    void UpdateLists() override;
    void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnNewSelection();

    CStatHouseList& GetGrid() { return *m_pGrid; }
    CTrackLookButton& GetNewSelectionButton() { return m_NewSelection; }
    virtual bool IsSignView() const { return false; }

protected:
    explicit CStatistikHouse(std::unique_ptr<CStatHouseList> grid);
    StatCriterion MakeCriterion() override;
    void CreateChoices() override;

private:
    std::unique_ptr<CStatHouseList> m_pGrid;
    CTrackLookButton m_NewSelection;
};

// The sign statistics: the charts whose chosen bodies stand in the chosen signs. Its result list
// is refilled only while there is a current chart.
class CStatistikZodiak : public CStatistikHouse
{
public:
    CStatistikZodiak();
    void UpdateLists() override;
    bool IsSignView() const override { return true; }
};
