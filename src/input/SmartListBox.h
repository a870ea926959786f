#pragma once

#include "platform/gui/Edit.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/ScrollBar.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <vector>

class CDaoDatabase;

// Messages between the three controls of the paged place list.
inline constexpr UINT WM_SMART_SCROLLTO = 20001;   // scroll bar to list: wParam the row of the whole result
inline constexpr UINT WM_SMART_TYPEAHEAD = 20002;  // edit to list: its text changed
inline constexpr UINT WM_SMART_ENTER = 2003;       // Enter in the edit; the list passes it to its parent

// The scroll bar that stands for the whole result: one position per row.
class CSmartScrollBar : public CScrollBar
{
public:
    static constexpr int kPageStep = 7;

    // Range and page for n rows (the highest position reachable is n - 1), position 0.
    void SetUp(int rows);
    int GetMaxPos() const { return m_nMaxPos; }
    int GetMinPos() const { return m_nMinPos; }

    // Moves from the current position as the code says and tells the owner the new one.
    void VScroll(UINT code, int position) override;

private:
    int m_nMaxPos = 0;
    int m_nMinPos = 0;
    int m_nPageStep = kPageStep;
};

// The type-ahead edit: each change of its text tells its owner; Enter is posted to the owner
// and swallowed, so the edit never beeps.
class CSmartEdit : public CEdit
{
public:
    bool Create(const QRect& rect, CWnd* parent, UINT id);
    void SetOwner(CWnd* owner) { m_pOwner = owner; }
    CWnd* GetOwner() const { return m_pOwner ? m_pOwner : GetParent(); }

    void OnKeyDown(UINT vk, UINT repeatCount, UINT flags) override;
    void OnChar(UINT ch, UINT repeatCount, UINT flags) override;

private:
    CWnd* m_pOwner = nullptr;
};

// A list of places of a query result that may hold tens of thousands of rows, shown in pages of
// 70 loaded as the user scrolls or types. Rows stand in the query's order (folded name, then
// number); each page is inserted at its own index among the loaded ones.
class CSmartListBox : public CListBox
{
public:
    static constexpr int kPageSize = 70;
    // Pages loaded around a row that is shown: the rows this far before and after it.
    static constexpr int kLoadAround = 50;

    CSmartListBox();
    ~CSmartListBox() override;

    void SetDatabase(CDaoDatabase* database);
    void SetControls(CSmartEdit* edit, CSmartScrollBar* scrollBar);

    // Places of table Orte that meet the condition (with '?' values), ordered by folded name and
    // number. Returns 1 with rows, 0 without. Database failures propagate as CDaoException.
    int Query(const QString& condition, const QVariantList& params, bool loadFirst);
    // Empties the list, forgets the pages and empties the scroll bar.
    virtual void Reset();
    int Requery();
    void LoadPage(int page);

    // The row of the first name that starts with the text, else with it shortened one character at
    // a time; 0 when none does; -1 in an empty result.
    int FindPrefix(const QString& text) const;

    void OnScrollTo(int row);
    void OnSelChange();
    void OnTypeAhead();

    int GetRowCount() const { return int(m_rows.size()); }
    int GetPageCount() const { return int(m_loaded.size()); }
    bool IsPageLoaded(int page) const { return page >= 0 && page < GetPageCount() && m_loaded[page]; }
    // The place number of a list index, -1 when none.
    qint32 GetPlaceAt(int index) const;
    // The row of the whole result that a list index shows, -1 when none.
    int RowOfIndex(int index) const;

    void OnKeyDown(UINT vk, UINT repeatCount, UINT flags) override;
    bool OnMouseWheel(UINT flags, short delta, QPoint point) override;
    bool OnEvent(QEvent* event) override;
    void OnDestroy() override;

protected:
    void NotifyParent(int code) override;

private:
    struct Row
    {
        qint32 number;
        QString name;
        QByteArray key;  // the folded name as stored, compared as the database compares it
    };
    void ScrollTo(UINT code, int row);

    CDaoDatabase* m_pDatabase = nullptr;
    CSmartEdit* m_pEdit = nullptr;
    CSmartScrollBar* m_pScrollBar = nullptr;
    QString m_strCondition;
    QVariantList m_params;
    std::vector<Row> m_rows;
    std::vector<char> m_loaded;
};
