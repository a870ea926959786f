/*
 * Edits a chart's pair switches and the orb tables in one window with a tab per page. CCheckAspect
 * holds the model and the current page, and CCheckGrid asks it for both when it draws or takes a
 * click. On the pair page a click flips the aspect at once; on the other pages it places the
 * COrbEdit over the cell, and CommitEdit passes its text to SetOrb. A commit has to come before
 * the edited cell or m_page changes. Finish undoes the pair changes on Cancel, then commits and
 * saves the orbs whatever the result.
 */
#include "app/CheckAspect.h"

#include "app/CheckAspectIds.h"
#include "model/Globals.h"
#include "model/KVAspect.h"
#include "model/KVAspectLayout.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "model/OrbTables.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/core/SymbolText.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/ScreenFit.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>

#include <algorithm>
#include <array>

namespace {

// Title string of each page and the orb-table kinds it shows and edits. The return page reads
// through kind 1 and writes through kind 2: both name the one return table.
struct PageInfo
{
    unsigned title;
    int displayKind;
    int editKind;
};
constexpr std::array<PageInfo, kCheckPageCount> kPages = {{
    {32772, -1, -1},
    {32773, 0, 0},
    {32774, 3, 3},
    {32775, 5, 5},
    {32777, 6, 6},
    {32778, 1, 2},
}};

QString OrbText(double orb)
{
    return QString::asprintf("%.2f", orb);
}

QFont SansFont(int pixelHeight, int weight)
{
    QFont font(ResolveFontFamily(LoadString(IDS_FONT_SANS)));
    // Qt refuses a pixel size of 0 or less, and DrawRow passes rect.height() - 2, which is -1 for
    // a row one pixel high.
    font.setPixelSize(std::max(1, pixelHeight));
    font.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
    return font;
}

QFont SymbolFont(int pixelHeight)
{
    QFont font(QString::fromLatin1(kSymbolFontFace));
    font.setPixelSize(std::max(1, pixelHeight));
    return font;
}

QString Glyph(uint8_t byte)
{
    return MapSymbolText(QString(QChar(byte)));
}

} // namespace

// ---- COrbEdit ----

COrbEdit::COrbEdit(CCheckGrid* grid, QWidget* parent) : QLineEdit(parent), m_grid(grid)
{
    setMaxLength(kOrbEditLimit);
    setFont(SansFont(8, 800));
}

bool COrbEdit::event(QEvent* event)
{
    // Tab moves between cells instead of leaving the editor.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        // Taking the press here keeps QWidget::event from moving the focus; the step to the next
        // cell follows in keyReleaseEvent.
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void COrbEdit::keyPressEvent(QKeyEvent* event)
{
    // The point goes to the end wherever the cursor stands: 7 becomes 7. and the next digit
    // follows it.
    if (event->key() == Qt::Key_Period) {
        setText(text() + QLatin1Char('.'));
        end(false);
        return;
    }
    const QString typed = event->text();
    // Keys without printable text, such as Backspace and the arrows, go on to QLineEdit. A letter
    // or a minus sign is ignored and left to the parent widget.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !typed.at(0).isDigit()) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void COrbEdit::keyReleaseEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab: m_grid->MoveEdit(1, 0); return;
    case Qt::Key_Control: m_grid->MoveEdit(-1, 0); return;
    case Qt::Key_Up: m_grid->MoveEdit(0, -1); return;
    case Qt::Key_Down: m_grid->MoveEdit(0, 1); return;
    default: QLineEdit::keyReleaseEvent(event);
    }
}

// Losing the focus stores the cell, so a click on another control does not drop what was typed.
void COrbEdit::focusOutEvent(QFocusEvent* event)
{
    m_grid->CommitEdit();
    QLineEdit::focusOutEvent(event);
}

// ---- CCheckGrid ----

bool CCheckGrid::Create(CWnd* parent, const QRect& rect)
{
    if (!CListBox::Create(parent, IDC_CHECK_GRID, rect))
        return false;
    // Without tracking, Qt reports moves only while a button is held, and the pair names in
    // OnMouseMove would not follow the pointer.
    GetWidget()->setMouseTracking(true);
    // The list widget is the parent and deletes the editor; m_editor does not own it.
    m_editor = new COrbEdit(this, GetWidget());
    CWnd::SetControlId(m_editor, IDC_ORB_EDIT);
    m_editor->setGeometry(0, 0, 0, 0);
    m_editor->hide();
    return true;
}

// Row b carries body b as its item data, which DrawRow reads back. The height is shared out over
// the rows: 740 pixels over 37 bodies give 20 each, and 1 is the least.
void CCheckGrid::Fill()
{
    ResetContent();
    for (int b = 0; b < kBodyCount; ++b) {
        AddString();
        SetItemData(b, std::uintptr_t(b));
    }
    SetItemHeight(std::max(1, GetClientRect().height() / kBodyCount));
    SetCurSel(0);
}

int CCheckGrid::ColumnCount() const
{
    return m_owner->GetPage() == kPairPage ? kBodyCount : kAspectTypeCount;
}

// The division can leave a rest at the right edge: 1110 pixels of cells give 30 each for the 37
// pair columns, but 100 each for the 11 orb columns, with 10 left over.
int CCheckGrid::ColumnWidth() const
{
    return std::max(1, (GetClientRect().width() - kCheckNameWidth) / ColumnCount());
}

int CCheckGrid::RowHeight() const
{
    return std::max(1, GetItemHeight());
}

int CCheckGrid::ColumnAt(int x) const
{
    // The name area is no cell: division alone would round its right part into column 0.
    if (x < kCheckNameWidth)
        return -1;
    // In such a leftover strip the division runs past the last column: offset 1105 / 100 = 11,
    // which is no orb column and gives -1.
    const int column = (x - kCheckNameWidth) / ColumnWidth();
    return column < ColumnCount() ? column : -1;
}

// The column is passed as the first body and the row as the second. Without a calculated chart or
// its aspects the result is null; DrawRow then draws no tick and a click toggles nothing.
CKVAspect* CCheckGrid::PairCell(int column, int row) const
{
    CKVAspects* aspects = m_owner->GetAspects();
    return aspects ? aspects->GetAt(column, row) : nullptr;
}

void CCheckGrid::OnSize(UINT, int, int cy)
{
    // Uses the same split as Fill, so the rows still share the whole height after a resize.
    SetItemHeight(std::max(1, cy / kBodyCount));
}

void CCheckGrid::DrawItem(LPDRAWITEMSTRUCT dis)
{
    DrawOnPainter(*dis, RowPainter::FromDefaults, [&](QPainter& painter) {
        DrawRow(painter, int(dis->itemID), dis->rcItem.ToQRect());
    });
}

void CCheckGrid::DrawRow(QPainter& painter, int index, const QRect& rect)
{
    const int b = int(GetItemData(index));
    const QPalette palette = GetWidget()->palette();
    painter.fillRect(rect, palette.base());

    CKVObjects* model = m_owner->GetModel();
    CKVCalc* calc = model ? model->GetCalc() : nullptr;
    CKVPlanetLayout* layout = calc ? calc->GetPlanetLayout() : nullptr;
    // A model without a calculated chart still has its active layout, so glyphs, colours and names
    // can be drawn. With no model the name area stays blank.
    if (!layout && model)
        layout = &model->GetActiveLayout().GetPlanetLayout();
    if (layout) {
        painter.setPen(QColorFromRef(COLORREF(layout->GetColour(b))));
        painter.setFont(SymbolFont(rect.height()));
        painter.drawText(QRect(rect.left() + 5, rect.top(), 25, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         Glyph(layout->GetGlyph(b)));
        const CKVPlanet* body = calc ? calc->GetPlanet(b) : nullptr;
        painter.setPen(palette.text().color());
        painter.setFont(SansFont(std::min(rect.height(), 11), 700));
        painter.drawText(QRect(rect.left() + 30, rect.top(), kCheckNameWidth - 30, rect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, body ? body->GetName() : layout->GetName(b));
    }

    const int width = ColumnWidth();
    painter.setPen(palette.windowText().color());
    if (m_owner->GetPage() == kPairPage) {
        for (int i = 0; i < kBodyCount; ++i) {
            const QRect cell(rect.left() + kCheckNameWidth + i * width, rect.top(), width, rect.height());
            // Cells left of the diagonal get their own shade: in row 3 these are columns 0 to 2.
            // The outline is drawn one pixel short because drawRect would otherwise reach into the
            // next cell.
            painter.fillRect(cell, i < b ? palette.toolTipBase() : palette.button());
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            const CKVAspect* aspect = PairCell(i, b);
            // A tick marks a pair that is not hidden, so it stands for a stored 0.
            if (aspect && aspect->IsPairHidden() == 0)
                painter.drawText(cell, Qt::AlignCenter, QStringLiteral("✓"));
        }
        return;
    }
    const int kind = CCheckAspect::DisplayKind(m_owner->GetPage());
    painter.setFont(SansFont(std::min(rect.height() - 2, 11), 400));
    for (int t = 0; t < kAspectTypeCount; ++t) {
        const QRect cell(rect.left() + kCheckNameWidth + t * width, rect.top(), width, rect.height());
        painter.fillRect(cell, palette.base());
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.drawText(cell.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, OrbText(GetOrb(kind, t, b)));
    }
}

void CCheckGrid::OnLButtonUp(UINT, QPoint point)
{
    const int column = ColumnAt(point.x());
    if (m_owner->GetPage() == kPairPage) {
        // No current row (an empty list) toggles nothing.
        const int row = GetCurSel();
        // The row is the list's selection and not derived from point.y, so this counts on the
        // mouse press having selected the row before the release arrives.
        if (column < 0 || row < 0 || row >= kBodyCount)
            return;
        if (CKVAspect* aspect = PairCell(column, row)) {
            aspect->SetPairHidden(aspect->IsPairHidden() ? 0 : 1);
            RedrawItem(row);
        }
        return;
    }
    if (GetCurSel() >= 0)
        RedrawItem(GetCurSel());
    const int row = point.y() / RowHeight();
    if (point.y() < 0 || row >= kBodyCount || column < 0)
        return;
    // A click elsewhere first takes the focus from the editor, which stores its cell.
    CommitEdit();
    EditCell(column, row);
}

void CCheckGrid::EditCell(int column, int row)
{
    if (!m_editor)
        return;
    // From here on CommitEdit writes to this cell, so the previous one must already be stored.
    // OnLButtonUp and MoveEdit both commit before they call this.
    m_editColumn = column;
    m_editRow = row;
    SetCurSel(row);
    const int width = ColumnWidth();
    const int height = RowHeight();
    // Starts 2 pixels inside the cell that DrawRow paints and is 2 smaller each way, so the right
    // and bottom edges still meet the cell's.
    m_editor->setGeometry(column * width + kCheckNameWidth + 2, row * height + 2, std::max(0, width - 2),
                          std::max(0, height - 2));
    m_editor->show();
    m_editor->setText(OrbText(GetOrb(CCheckAspect::DisplayKind(m_owner->GetPage()), column, row)));
    m_editor->setFocus();
    m_editor->selectAll();
}

void CCheckGrid::MoveEdit(int dColumn, int dRow)
{
    if (!IsEditing())
        return;
    CommitEdit();
    // Adding the count keeps the remainder from going negative: from column 0 a step of -1 gives
    // (0 - 1 + 11) % 11 = 10. Each axis wraps on its own, so Tab in the last column leads to
    // column 0 of the same row.
    const int column = (m_editColumn + dColumn + kAspectTypeCount) % kAspectTypeCount;
    const int row = (m_editRow + dRow + kBodyCount) % kBodyCount;
    EditCell(column, row);
}

void CCheckGrid::CommitEdit()
{
    // The table is found through the current page, so a commit after m_page has changed would
    // write to the wrong one. The edit stays open afterwards, and a further commit of the same
    // text stores the same value.
    const int kind = CCheckAspect::EditKind(m_owner->GetPage());
    if (!IsEditing() || kind < 0 || !m_editor)
        return;
    // As the decimal conversion reads it: a text that is no number gives 0.
    SetOrb(kind, m_editColumn, m_editRow, m_editor->text().toDouble());
    RedrawItem(m_editRow);
}

// Forgets the cell without storing it. CommitEdit and MoveEdit then return early until EditCell
// names a new one.
void CCheckGrid::EndEdit()
{
    m_editColumn = -1;
    m_editRow = -1;
}

void CCheckGrid::OnMouseMove(UINT, QPoint point)
{
    if (m_owner->GetPage() != kPairPage)
        return;
    const int column = ColumnAt(point.x());
    const int row = point.y() / RowHeight();
    if (column < 0 || point.y() < 0 || row >= kBodyCount) {
        m_toolTip.clear();
        return;
    }
    CKVObjects* model = m_owner->GetModel();
    CKVCalc* calc = model ? model->GetCalc() : nullptr;
    // Prefers the name of the calculated body and falls back to the layout's, as DrawRow does, so
    // the tip and the row agree.
    const auto name = [&](int b) {
        if (const CKVPlanet* body = calc ? calc->GetPlanet(b) : nullptr)
            return body->GetName();
        return model ? model->GetActiveLayout().GetPlanetLayout().GetName(b) : QString();
    };
    // Both names go in through one arg call, so a %2 inside the first name would not be taken for
    // a place marker.
    m_toolTip = QStringLiteral("%1 - %2").arg(name(row), name(column));
    const int width = ColumnWidth();
    // Qt hides the tip once the pointer leaves the given rectangle, here a square as wide as a
    // cell with the pointer at its centre.
    QToolTip::showText(GetWidget()->mapToGlobal(point), m_toolTip, GetWidget(),
                       QRect(point.x() - width / 2, point.y() - width / 2, width, width));
}

// ---- CCheckAspect ----

CCheckAspect::CCheckAspect(CKVObjects* model, int page, CWnd* parent)
    : CDialog(IDD_CHECK_ASPECT, parent), m_model(model), m_page(page >= 0 && page < kCheckPageCount ? page : 0)
{
}

CCheckAspect::~CCheckAspect() = default;

// Several chart kinds share a page: kind 9 opens page 4, whose table in kPages is kind 6. An
// unknown kind falls back to 0, the pair page.
int CCheckAspect::PageOfKind(int kind)
{
    switch (kind) {
    case 0: case 13: case 14: return 1;
    case 1: case 2: return 5;
    case 3: case 4: return 2;
    case 5: return 3;
    case 6: case 7: case 8: case 9: case 10: case 11: return 4;
    default: return 0;
    }
}

int CCheckAspect::DisplayKind(int page)
{
    return page >= 0 && page < kCheckPageCount ? kPages[std::size_t(page)].displayKind : -1;
}

int CCheckAspect::EditKind(int page)
{
    return page >= 0 && page < kCheckPageCount ? kPages[std::size_t(page)].editKind : -1;
}

QString CCheckAspect::PageTitle(int page)
{
    if (page < 0 || page >= kCheckPageCount)
        return {};
    // The title is the text before the first line break; a string without one is taken whole.
    return LoadString(kPages[std::size_t(page)].title).section(QLatin1Char('\n'), 0, 0);
}

CKVAspects* CCheckAspect::GetAspects() const
{
    CKVCalc* calc = m_model ? m_model->GetCalc() : nullptr;
    return calc ? calc->GetAspects() : nullptr;
}

int CCheckAspect::Run()
{
    // Cleared first so that a second Run cannot return the earlier result if the dialog ends
    // without passing through Finish.
    m_result = 0;
    DoModal();
    return m_result;
}

void CCheckAspect::CreateControls()
{
    QWidget* window = GetWidget();
    window->setWindowTitle(PageTitle(m_page));
    window->setWindowFlag(Qt::WindowSystemMenuHint);
    // The whole screen, less what its panels take, with the title bar and the buttons on it.
    CScreenFit::PlaceFrame(window, CScreenFit::AvailableArea(window));
    // Read after PlaceFrame because the controls below are laid out from the size it gives the
    // window.
    const QRect client = GetClientRect();

    m_grid.Create(this, QRect(0, kCheckHeaderHeight, client.width(), client.height() - 28 - kCheckHeaderHeight));
    m_grid.Fill();

    m_tabs.Create(CXTabCtrl::kTabsBottom, QRect(0, client.height() - 24, std::max(0, client.width() - 150), 24), this,
                  IDC_CHECK_TABS);
    // The page icons have no pictures of their own here: the tabs show their titles.
    for (int page = 0; page < kCheckPageCount; ++page)
        m_tabs.AddTab(PageTitle(page), page == 1 ? 10 : 0);

    const QFont buttonFont = SansFont(8, 400);
    m_ok = new QPushButton(LoadString(146), window);
    m_cancel = new QPushButton(LoadString(76), window);
    for (QPushButton* button : {m_ok, m_cancel})
        button->setFont(buttonFont);
    // Enter anywhere in the window is OK.
    m_ok->setDefault(true);
    WireControl(m_ok, IDOK);
    WireControl(m_cancel, IDCANCEL);
    Layout(client.width(), client.height(), true);
}

// The snapshot is empty when the chart had no aspects at opening, and then nothing is restored.
// Otherwise it runs row by row: pair (2, 5) stands at 2 * 37 + 5 = 79.
void CCheckAspect::RestorePairs()
{
    CKVAspects* aspects = GetAspects();
    if (!aspects || m_pairsAtOpen.size() != std::size_t(kBodyCount * kBodyCount))
        return;
    for (int a = 0; a < kBodyCount; ++a)
        for (int b = 0; b < kBodyCount; ++b)
            aspects->GetAt(a, b)->SetPairHidden(m_pairsAtOpen[std::size_t(a * kBodyCount + b)]);
}

bool CCheckAspect::OnInitDialog()
{
    // The snapshot is emptied first because the dialog may be run again, and appended values would
    // fail the size check in RestorePairs. The loops must keep the order of its index, with b
    // running fastest.
    m_pairsAtOpen.clear();
    if (CKVAspects* aspects = GetAspects())
        for (int a = 0; a < kBodyCount; ++a)
            for (int b = 0; b < kBodyCount; ++b)
                m_pairsAtOpen.push_back(aspects->GetAt(a, b)->IsPairHidden());
    OnTabChange(m_page);
    return true;
}

// The tabs stop 150 pixels before the right edge to leave room for two buttons of 75. At a height
// of 800 the grid ends at 772 when created is true and at 752 otherwise, while the tabs and
// buttons start at 776. The checks let a size message arrive before the controls exist.
void CCheckAspect::Layout(int cx, int cy, bool created)
{
    if (m_grid.IsWindow())
        m_grid.MoveWindow(0, kCheckHeaderHeight, cx, std::max(0, cy - (created ? 28 : 48) - kCheckHeaderHeight));
    if (m_tabs.IsWindow())
        m_tabs.MoveWindow(0, cy - 24, std::max(0, cx - 150), 24);
    if (m_ok)
        m_ok->setGeometry(cx - 150, cy - 24, 75, 24);
    if (m_cancel)
        m_cancel->setGeometry(cx - 75, cy - 24, 75, 24);
}

bool CCheckAspect::OnNotify(UINT id, int code, const void* extra, LRESULT* result)
{
    if (id == IDC_CHECK_TABS && code == TCN_SELCHANGE) {
        OnTabChange(m_tabs.GetCurSel());
        return true;
    }
    return CDialog::OnNotify(id, code, extra, result);
}

void CCheckAspect::OnSize(UINT, int cx, int cy)
{
    Layout(cx, cy, false);
}

void CCheckAspect::SelectPage(int page)
{
    if (page >= 0 && page < kCheckPageCount)
        m_tabs.SetCurSel(page);
}

void CCheckAspect::OnTabChange(int page)
{
    if (page < 0 || page >= kCheckPageCount)
        return;
    // The open edit belongs to the page being left; the tab strip does not take the focus, so
    // the editor's own focus loss would write it into the new page's table.
    if (page != m_page)
        m_grid.CommitEdit();
    // The edit ends before the editor is hidden below, so a focus loss caused by hiding it finds
    // no open cell and writes nothing.
    m_grid.EndEdit();
    m_page = page;
    if (COrbEdit* editor = m_grid.GetEditor()) {
        // On an orb page the editor is visible but has no size until EditCell lays it over a cell.
        editor->setGeometry(0, 0, 0, 0);
        editor->setVisible(page != kPairPage);
    }
    SetWindowText(PageTitle(page));
    Invalidate();
    m_grid.Invalidate();
}

void CCheckAspect::OnPaint()
{
    QPainter painter(GetWidget());
    const QRect strip(0, 0, GetClientRect().width(), kCheckHeaderHeight);
    painter.fillRect(strip, GetWidget()->palette().window());
    painter.setFont(SymbolFont(kCheckHeaderHeight - 4));
    // The width comes from the grid and the offset is the same kCheckNameWidth, so each glyph
    // stands above its column. OnTabChange repaints this strip along with the grid because the
    // column count differs between pages.
    const int width = m_grid.ColumnWidth();
    if (m_page == kPairPage) {
        CKVCalc* calc = m_model ? m_model->GetCalc() : nullptr;
        CKVPlanetLayout* layout = calc ? calc->GetPlanetLayout() : (m_model ? &m_model->GetActiveLayout().GetPlanetLayout() : nullptr);
        for (int b = 0; layout && b < kBodyCount; ++b) {
            painter.setPen(QColorFromRef(COLORREF(layout->GetColour(b))));
            painter.drawText(QRect(kCheckNameWidth + b * width, 0, width, kCheckHeaderHeight), Qt::AlignCenter,
                             Glyph(layout->GetGlyph(b)));
        }
        return;
    }
    CKVCalc* calc = m_model ? m_model->GetCalc() : nullptr;
    CKVAspectLayout* layout = calc ? calc->GetAspectLayout() : (m_model ? &m_model->GetActiveLayout().GetAspectLayout() : nullptr);
    for (int t = 0; layout && t < kAspectTypeCount; ++t) {
        painter.setPen(QColorFromRef(COLORREF(layout->GetColour(t))));
        painter.drawText(QRect(kCheckNameWidth + t * width, 0, width, kCheckHeaderHeight), Qt::AlignCenter,
                         Glyph(layout->GetSymbolChar(t)));
    }
}

// The commit precedes SaveOrbTables so that the orb being typed is among those saved, on Cancel as
// well, which takes back the pair switches alone. A failed save is reported but does not keep the
// window open.
void CCheckAspect::Finish(int result)
{
    m_result = result;
    // Cancel keeps the chart as it was: the pair switches were changed in its layout at once.
    if (!result)
        RestorePairs();
    // Closing by Enter or a button keeps the cell being typed in.
    m_grid.CommitEdit();
    if (!SaveOrbTables())
        AfxMessageBox(LoadString(kOrbSaveFailedString), MB_OK | MB_ICONSTOP);
    EndDialog(result ? IDOK : IDCANCEL);
}

void CCheckAspect::OnOK()
{
    Finish(1);
}

void CCheckAspect::OnCancel()
{
    Finish(0);
}
