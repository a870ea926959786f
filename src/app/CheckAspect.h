#pragma once

class QPainter;

#include "platform/gui/Dialog.h"
#include "platform/gui/ListBox.h"

#include <QLineEdit>

#include <vector>

class CKVAspect;
class CKVAspects;
class CKVObjects;
class CCheckAspect;
class CCheckGrid;
class QTabBar;
class QPushButton;

// The in-place orb editor: digits only, at most four characters; the point key appends the
// decimal point, which typing does not accept. Tab, Control, Up and Down move to the next cell.
class COrbEdit : public QLineEdit
{
public:
    explicit COrbEdit(CCheckGrid* grid, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CCheckGrid* m_grid;
};

// One row per body: on the pair page 37 switch cells, on the orb pages 11 orb cells.
class CCheckGrid : public CListBox
{
public:
    explicit CCheckGrid(CCheckAspect* owner) : m_owner(owner) {}
    bool Create(CWnd* parent, const QRect& rect);
    void Fill();

    // Cell widths of the current page; never 0, so a narrow window divides safely.
    int ColumnWidth() const;
    int RowHeight() const;
    int ColumnCount() const;
    // Column of an x in grid coordinates, -1 left of the cells or right of the last one.
    int ColumnAt(int x) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void DrawRow(QPainter& painter, int index, const QRect& rect);
    void OnLButtonUp(UINT flags, QPoint point) override;
    void OnMouseMove(UINT flags, QPoint point) override;
    void OnSize(UINT type, int cx, int cy) override;

    // The orb editor. An edit starts with a click on an orb cell; until then (and after a page
    // change) nothing is written back.
    COrbEdit* GetEditor() const { return m_editor; }
    bool IsEditing() const { return m_editColumn >= 0 && m_editRow >= 0; }
    int GetEditColumn() const { return m_editColumn; }
    int GetEditRow() const { return m_editRow; }
    void EditCell(int column, int row);
    void MoveEdit(int dColumn, int dRow);
    // Writes the editor's text into the edited cell of the page's table.
    void CommitEdit();
    void EndEdit();
    QString ToolTipText() const { return m_toolTip; }

private:
    CKVAspect* PairCell(int column, int row) const;
    CCheckAspect* m_owner;
    COrbEdit* m_editor = nullptr;
    int m_editColumn = -1;
    int m_editRow = -1;
    QString m_toolTip;
};

// The full-screen window in which the pair switches of the chart's aspect layout and the five
// orb tables are edited. Orbs go into the live tables at once and are stored however the window
// closes; the pair switches change the layout at once, are undone by Cancel and kept by the
// document after OK.
class CCheckAspect : public CDialog
{
public:
    CCheckAspect(CKVObjects* model, int page, CWnd* parent = nullptr);
    ~CCheckAspect() override;

    // The page a chart kind opens on.
    static int PageOfKind(int kind);
    // Orb-table kinds of a page for display and for editing; -1 on the pair page.
    static int DisplayKind(int page);
    static int EditKind(int page);
    static QString PageTitle(int page);

    // 1 after OK or Enter, 0 otherwise.
    int Run();
    int GetResult() const { return m_result; }
    int GetPage() const { return m_page; }
    void SelectPage(int page);
    CKVObjects* GetModel() const { return m_model; }
    CKVAspects* GetAspects() const;
    CCheckGrid& GetGrid() { return m_grid; }
    QTabBar* GetTabs() const { return m_tabs; }

    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;

private:
    void OnTabChange(int page);
    void Finish(int result);
    void Layout(int cx, int cy, bool created);
    void RestorePairs();

    CKVObjects* m_model;
    int m_page;
    int m_result = 0;
    CCheckGrid m_grid{this};
    QTabBar* m_tabs = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    std::vector<int> m_pairsAtOpen;
};
