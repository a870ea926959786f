/*
 * Holds a whole query result in memory and shows it in a list box page by page, with a scroll bar
 * counting rows and an edit for type-ahead. Query fills m_rows in key order and m_loaded with one
 * flag per page; everything else reads these two. Clicks and typed text, and arrow keys when there
 * is a bar, go through the scroll bar, which sends WM_SMART_SCROLLTO back to the list, where
 * OnScrollTo loads pages and selects. List indexes count only loaded rows, so they must be
 * converted to and from rows of the result. SetDatabase and SetControls come before Query.
 */
#include "input/SmartListBox.h"

#include "input/PlaceSearch.h"
#include "platform/core/DaoRecordset.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/core/Services.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

// ---------------------------------------------------------------- CSmartScrollBar

void CSmartScrollBar::SetUp(int rows)
{
    // An empty result is set up like a single row, so m_nMaxPos never falls below m_nMinPos and
    // the bar is disabled.
    rows = std::max(rows, 1);
    SetScrollPage(rows / 10);
    // The range exceeds the row count because the thumb covers a page: 100 rows give page 10 and
    // range end 108, so the thumb's top stops at 108 - 10 + 1 = 99, the last row.
    SetScrollRange(0, rows + rows / 10 - 2);
    SetScrollPos(0);
    EnableScrollBar(rows > 1);
    m_nMinPos = 0;
    m_nMaxPos = rows - 1;
    m_nPageStep = kPageStep;
}

void CSmartScrollBar::VScroll(UINT code, int position)
{
    int pos = GetScrollPos();
    switch (code) {
    case SB_LINEUP: pos = std::max(pos - 1, m_nMinPos); break;
    case SB_LINEDOWN: pos = std::min(pos + 1, m_nMaxPos); break;
    // From row 10 this goes to 3; from row 7 or less it goes to 0.
    case SB_PAGEUP: pos = pos - m_nPageStep > m_nMinPos ? pos - m_nPageStep : 0; break;
    case SB_PAGEDOWN: pos = std::min(pos + m_nPageStep, m_nMaxPos); break;
    case SB_THUMBPOSITION:
    // Only the two thumb codes use the position argument; the other codes start from the bar's own
    // position.
    case SB_THUMBTRACK: pos = std::clamp(position, m_nMinPos, std::max(m_nMaxPos, m_nMinPos)); break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = m_nMaxPos; break;
    default: return;
    }
    SetScrollPos(pos);
    // Sent even if the position did not change: type-ahead may land on the row where the bar
    // already stands, and the list must still select it. SendMessage returns after the list has
    // handled it.
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_SMART_SCROLLTO, WPARAM(pos));
}

// ---------------------------------------------------------------- CSmartEdit

bool CSmartEdit::Create(const QRect& rect, CWnd* parent, UINT id)
{
    if (!CEdit::Create(rect, parent, id))
        return false;
    // textChanged also fires when the program sets the text, so code that must not start a
    // type-ahead has to block the signal, as Query does.
    QObject::connect(GetLineEdit(), &QLineEdit::textChanged, GetLineEdit(), [this] {
        if (CWnd* owner = GetOwner())
            owner->SendMessage(WM_SMART_TYPEAHEAD);
    });
    return true;
}

void CSmartEdit::OnKeyDown(UINT vk, UINT repeatCount, UINT flags)
{
    if (vk == VK_RETURN) {
        // Posted rather than sent, so the owner reacts after this key event is finished and may
        // then close the window that holds the edit.
        if (CWnd* owner = GetOwner())
            owner->PostMessage(WM_SMART_ENTER);
        return;
    }
    CEdit::OnKeyDown(vk, repeatCount, flags);
}

void CSmartEdit::OnChar(UINT ch, UINT repeatCount, UINT flags)
{
    if (ch == VK_RETURN)
        return;
    CEdit::OnChar(ch, repeatCount, flags);
}

// ---------------------------------------------------------------- CSmartListBox

CSmartListBox::CSmartListBox()
{
    MapMessage(WM_SMART_SCROLLTO, [this](WPARAM row, LPARAM) {
        OnScrollTo(int(row));
        return LRESULT(0);
    });
    MapMessage(WM_SMART_TYPEAHEAD, [this](WPARAM, LPARAM) {
        OnTypeAhead();
        return LRESULT(0);
    });
    // SetControls makes the list the owner of the edit, so the parent hears of Enter only through
    // this relay.
    MapMessage(WM_SMART_ENTER, [this](WPARAM wParam, LPARAM lParam) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_SMART_ENTER, wParam, lParam);
        return LRESULT(0);
    });
}

CSmartListBox::~CSmartListBox() = default;

// The database is not owned. The condition of the last query stays, so Requery runs it against the
// new database; until then strings already in the list have no rows behind them and RowOfIndex
// gives -1.
void CSmartListBox::SetDatabase(CDaoDatabase* database)
{
    m_rows.clear();
    m_loaded.clear();
    m_pDatabase = database;
}

// Null leaves the control set earlier in place. Becoming the owner is what directs the controls'
// messages to this list.
void CSmartListBox::SetControls(CSmartEdit* edit, CSmartScrollBar* scrollBar)
{
    if (edit) {
        m_pEdit = edit;
        edit->SetOwner(this);
    }
    if (scrollBar) {
        m_pScrollBar = scrollBar;
        scrollBar->SetOwner(this);
    }
}

// The condition becomes part of the SQL text, so values belong in params. Both are stored before
// the read for Requery. With loadFirst false and rows found, no page is loaded and the edit keeps
// its text, so the caller has to scroll or run the type-ahead.
int CSmartListBox::Query(const QString& condition, const QVariantList& params, bool loadFirst)
{
    CWaitCursor wait;
    m_strCondition = condition;
    m_params = params;
    ResetContent();
    m_rows.clear();
    m_loaded.clear();
    if (m_pDatabase) {
        // Names and keys of the whole result are read once, so that page loads and type-ahead
        // never go back to the database. The database would walk its name index over every
        // place to order them; sorting the result here is faster, in the same order (bytes of
        // the folded name, then the number). The generated atlas stores each country's places
        // in that order already: only places added since need the sort.
        CDaoRowReader rows(*m_pDatabase,
                           QStringLiteral("SELECT OrtsName, OrtsNummer, Suchname FROM Orte WHERE %1").arg(condition),
                           params);
        while (rows.Next())
            m_rows.push_back({qint32(rows.Integer(1)), rows.Text(0), rows.Bytes(2)});
        // FindPrefix searches by halves and relies on this order; the number settles the order of
        // equal names.
        const auto before = [](const Row& a, const Row& b) {
            const int order = a.key.compare(b.key);
            return order != 0 ? order < 0 : a.number < b.number;
        };
        if (!std::is_sorted(m_rows.begin(), m_rows.end(), before))
            std::sort(m_rows.begin(), m_rows.end(), before);
    }
    const int rows = GetRowCount();
    // Rounds up: 141 rows give (141 + 69) / 70 = 3 pages, the last with one row.
    m_loaded.assign(rows > 0 ? (rows + kPageSize - 1) / kPageSize : 0, 0);
    if (m_pScrollBar)
        m_pScrollBar->SetUp(std::max(rows, 1));
    if (rows == 0 || loadFirst) {
        if (rows > 0)
            LoadPage(0);
        if (m_pEdit) {
            // Unblocked, clearing the text would run OnTypeAhead, and empty text matches row 0,
            // which would then be selected.
            const QSignalBlocker quiet(m_pEdit->GetLineEdit());
            m_pEdit->SetWindowText(QString());
        }
    }
    return rows > 0 ? 1 : 0;
}

// The condition is kept, so Requery can bring the result back.
void CSmartListBox::Reset()
{
    ResetContent();
    m_rows.clear();
    m_loaded.clear();
    if (m_pScrollBar)
        m_pScrollBar->SetUp(1);
}

int CSmartListBox::Requery()
{
    if (m_strCondition.isEmpty())
        return 0;
    // Query assigns these members to themselves first, which changes nothing; it must not clear
    // them before that.
    return Query(m_strCondition, m_params, true);
}

// Pages may be loaded in any order and repeatedly; a page number out of range or already loaded is
// ignored. Inserting a page shifts the list index of all loaded rows after it.
void CSmartListBox::LoadPage(int page)
{
    if (page < 0 || page >= GetPageCount() || m_loaded[page])
        return;
    m_loaded[page] = 1;
    // The page goes in after the rows of the loaded pages before it.
    int index = 0;
    // Each earlier page counts as full, since only the last page can be short and it precedes no
    // other. With pages 0 and 3 loaded, page 2 goes in at index 70.
    for (int p = 0; p < page; ++p)
        if (m_loaded[p])
            index += kPageSize;
    const int first = page * kPageSize;
    const int last = std::min(first + kPageSize, GetRowCount());
    for (int row = first; row < last; ++row, ++index) {
        InsertString(index, m_rows[row].name);
        // Through quint32 the number is not sign-extended on 64 bits; GetPlaceAt reverses the same
        // casts.
        SetItemData(index, std::uintptr_t(quint32(m_rows[row].number)));
    }
}

int CSmartListBox::FindPrefix(const QString& text) const
{
    if (m_rows.empty())
        return -1;
    QString folded = FoldPlaceName(text);
    while (!folded.isEmpty()) {
        const QByteArray key = folded.toUtf8();
        // Keys with a common prefix stand together, so if any key starts with the text, the first
        // one not below it does. "Madrix" finds none, loses its last letter and then stops at the
        // first "madri" name.
        const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), key,
                                         [](const Row& row, const QByteArray& k) { return row.key < k; });
        if (it != m_rows.end() && it->key.startsWith(key))
            return int(it - m_rows.begin());
        folded.chop(1);
    }
    return 0;
}

// Walks the pages, skipping 70 rows for each one not loaded. With pages 0 and 2 loaded, index 75
// passes page 0 (5 left), skips page 1 and gives row 140 + 5 = 145.
int CSmartListBox::RowOfIndex(int index) const
{
    if (index < 0 || index >= GetCount())
        return -1;
    int row = 0;
    for (int page = 0; page < GetPageCount(); ++page) {
        if (!m_loaded[page]) {
            row += kPageSize;
            continue;
        }
        if (index < kPageSize)
            return row + index;
        index -= kPageSize;
        row += kPageSize;
    }
    return -1;
}

qint32 CSmartListBox::GetPlaceAt(int index) const
{
    return index >= 0 && index < GetCount() ? qint32(quint32(GetItemData(index))) : -1;
}

// Without a bar only absolute positions are served; OnKeyDown works out relative moves itself in
// that case.
void CSmartListBox::ScrollTo(UINT code, int row)
{
    if (m_pScrollBar)
        m_pScrollBar->VScroll(code, row);
    else if (code == SB_THUMBPOSITION)
        OnScrollTo(row);
}

void CSmartListBox::OnScrollTo(int row)
{
    if (m_rows.empty() || row < 0 || row >= GetRowCount())
        return;
    // Row 100 needs rows 50, 100 and 150 and so loads pages 0, 1 and 2; LoadPage ignores a page
    // past the end.
    for (const int near : {row - kLoadAround, row, row + kLoadAround})
        if (near >= 0)
            LoadPage(near / kPageSize);
    // Computed only after loading, which can shift indexes. With pages 0, 2 and 3 loaded, row 220
    // stands at index 220 - 70 = 150.
    int index = row;
    for (int page = 0; page < row / kPageSize; ++page)
        if (!m_loaded[page])
            index -= kPageSize;
    SetCurSel(index);
}

void CSmartListBox::OnSelChange()
{
    const int row = RowOfIndex(GetCurSel());
    if (row >= 0)
        ScrollTo(SB_THUMBPOSITION, row);
}

void CSmartListBox::OnTypeAhead()
{
    if (!m_pEdit)
        return;
    const int row = FindPrefix(m_pEdit->GetWindowText());
    if (row < 0)
        return;
    LoadPage(row / kPageSize);
    ScrollTo(SB_THUMBPOSITION, row);
}

void CSmartListBox::NotifyParent(int code)
{
    // The list reacts before the parent is told, because loading pages can change the index of the
    // selected row; the parent then reads the final one.
    if (code == LBN_SELCHANGE)
        OnSelChange();
    CListBox::NotifyParent(code);
}

void CSmartListBox::OnKeyDown(UINT vk, UINT, UINT)
{
    UINT code = 0;
    switch (vk) {
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_END: code = SB_BOTTOM; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_UP: code = SB_LINEUP; break;
    case VK_DOWN: code = SB_LINEDOWN; break;
    default: return;
    }
    // With a bar, moves start from the bar's position; without one, from the selected row, where
    // no selection counts as row 0.
    if (m_pScrollBar) {
        m_pScrollBar->VScroll(code, 0);
        return;
    }
    const int row = RowOfIndex(GetCurSel());
    const int last = GetRowCount() - 1;
    int target = row < 0 ? 0 : row;
    switch (code) {
    case SB_PAGEUP: target = std::max(target - CSmartScrollBar::kPageStep, 0); break;
    case SB_PAGEDOWN: target = std::min(target + CSmartScrollBar::kPageStep, last); break;
    case SB_BOTTOM: target = last; break;
    case SB_TOP: target = 0; break;
    case SB_LINEUP: target = std::max(target - 1, 0); break;
    case SB_LINEDOWN: target = std::min(target + 1, last); break;
    }
    // In an empty result the target may be -1; OnScrollTo rejects it.
    OnScrollTo(target);
}

bool CSmartListBox::OnEvent(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down: return CListBox::OnEvent(event);
    default: break;
    }
    // Typing always goes to the type-ahead edit.
    if (m_pEdit && m_pEdit->GetLineEdit() && !key->text().isEmpty()) {
        QLineEdit* line = m_pEdit->GetLineEdit();
        // Focus moves first, so that further typing reaches the edit directly; this first key is
        // passed on as a copy, which Qt deletes after delivery.
        line->setFocus();
        QCoreApplication::postEvent(line, new QKeyEvent(QEvent::KeyPress, key->key(), key->modifiers(), key->text()));
        return true;
    }
    return false;
}

bool CSmartListBox::OnMouseWheel(UINT, short delta, QPoint)
{
    // A usual wheel notch of 120 moves three rows, and a smaller delta at least one.
    const int lines = std::max(std::abs(delta) / 40, 1);
    for (int i = 0; i < lines; ++i)
        OnKeyDown(delta > 0 ? VK_UP : VK_DOWN, 1, 0);
    return true;
}

void CSmartListBox::OnDestroy()
{
    m_rows.clear();
    m_loaded.clear();
    CListBox::OnDestroy();
}
