/*
 * Supplies what data pages share: a lower area below a splitter bar, where a read-only text pane
 * and a chart thumbnail take turns. A request for a factor first tries the view's text panel; if
 * that is open, the page shows the thumbnail, otherwise the text is read from the databases into
 * the pane. CreateLowerPane has to run before BindSplitter, which looks the controls up by their
 * ids.
 */
#include "panels/DataPage.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ElementCode.h"
#include "model/KVObjects.h"
#include "panels/DataView.h"
#include "panels/PanelIds.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiConstants.h"

#include <QFrame>
#include <QPlainTextEdit>

namespace {

constexpr int kMidpointChartKind = 12;

} // namespace

CDataPage::CDataPage(UINT dialogId, UINT barId, UINT paneId, UINT thumbnailId)
    : CPropertyPage(dialogId), m_barId(barId), m_paneId(paneId), m_thumbnailId(thumbnailId)
{
}

CDataPage::~CDataPage() = default;

// A null model leaves m_nChartKind at its last value. The page does not delete either object.
void CDataPage::SetSources(CKVObjects* model, CElementCode* factor)
{
    m_pModel = model;
    m_pFactor = factor;
    if (model)
        m_nChartKind = model->GetChartKind();
}

CDataView* CDataPage::View() const
{
    return CDataView::FromChild(this);
}

QPlainTextEdit* CDataPage::TextPane() const
{
    return GetDlgItemAs<QPlainTextEdit>(m_paneId);
}

int CDataPage::DisplayMode() const
{
    return m_pModel ? m_pModel->ResetViewMode(m_pModel->GetChartKind()) : 0;
}

// The temporary CDao gets no database and an empty name; it serves just to map the chart kind to
// its text kind.
int CDataPage::TextKindOf(int chartKind)
{
    CDao dao(nullptr, QString());
    dao.SetChartKind(chartKind);
    return dao.GetTextKind();
}

void CDataPage::CreateLowerPane()
{
    AddControl(m_barId, new QFrame, QRect(0, 0, 4, 2));
    auto* edit = new QPlainTextEdit;
    edit->setReadOnly(true);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AddControl(m_paneId, edit, QRect(0, 0, 4, 4));
    m_Thumbnail.Create(this, m_thumbnailId, QRect(0, 0, 8, 8), false);
}

void CDataPage::BindSplitter(std::initializer_list<UINT> above)
{
    m_Splitter.BindWithControl(this, m_barId);
    m_Splitter.SetMinHeight(PanelIds::kSplitterMinHeight, PanelIds::kSplitterMinHeight);
    for (UINT id : above)
        m_Splitter.AttachAsAbovePane(id);
    // Text pane and thumbnail share the place below the bar; the hidden one follows it too.
    m_Splitter.AttachAsBelowPane(m_paneId);
    m_Splitter.AttachAsBelowPane(m_thumbnailId);
    if (QWidget* bar = GetDlgItem(m_barId)) {
        // Puts the lower edge of the 7-pixel bar at two thirds of the height: 600 gives 393, and
        // 393 + 7 is 400. Dividing first drops the remainder, so 601 gives 393 too.
        const int top = (GetClientRect().height() / 3) * 2 - 7;
        bar->setGeometry(bar->x(), top, bar->width(), 7);
    }
}

// Negative sizes become 0, which PlaceLowerPane needs when the page is too low to leave room below
// the bar. An id without a control is ignored.
void CDataPage::Place(UINT id, int x, int y, int cx, int cy)
{
    if (QWidget* control = GetDlgItem(id))
        control->setGeometry(x, y, std::max(cx, 0), std::max(cy, 0));
}

void CDataPage::PlaceLowerPane(int cx, int cy)
{
    const int top = cy / 2 + PanelIds::kSplitterBarGap;
    Place(m_paneId, 0, top, cx, cy - top);
    Place(m_thumbnailId, 0, top, cx, cy - top);
}

void CDataPage::ShowPane(bool text)
{
    if (QPlainTextEdit* edit = TextPane())
        edit->setVisible(text);
    m_Thumbnail.ShowWindow(text ? SW_HIDE : SW_SHOW);
    if (!text)
        m_Thumbnail.Invalidate();
}

// The pane is shown before the lookup, so an empty result also replaces the thumbnail. midpointId
// is null for factors found by their three numbers; ReadMidpointIntoPane passes an id and zeros
// instead.
void CDataPage::ReadIntoPane(int textKind, const int numbers[3], const QString* midpointId)
{
    ShowPane(true);
    CDataView* view = View();
    // Without a database file the pane stays empty, as for a factor without text. A text from
    // another database than the chart's says so above it.
    const FactorText found =
        LookUpFactorText(view ? view->GetFactorTextDatabases() : QStringList(), textKind, numbers, midpointId);
    QString text = found.PaneText();
    if (!found.note.isEmpty())
        text = found.note + (text.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + text);
    QPlainTextEdit* edit = TextPane();
    if (!edit)
        return;
    edit->setPlainText(text);
    // textCursor returns a copy, so the change takes effect through setTextCursor; the view then
    // scrolls to the cursor.
    QTextCursor cursor = edit->textCursor();
    cursor.clearSelection();
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
}

void CDataPage::ReadMidpointIntoPane(int textKind, uint32_t key)
{
    const QString id = MidpointTextId(key);
    const int none[3] = {0, 0, 0};
    ReadIntoPane(textKind, none, &id);
}

// False means that nothing was changed and the caller must fill the text pane itself.
bool CDataPage::ShowPageIfPanelOpen(int elementKind, int textKind, const int numbers[3])
{
    CDataView* view = View();
    if (!view || !view->HasTextPanel())
        return false;
    view->ShowFactorPage(elementKind, textKind, numbers[0], numbers[1], numbers[2]);
    ShowPane(false);
    return true;
}

void CDataPage::ShowPageOrText(int elementKind, int textKind, const int numbers[3])
{
    if (!ShowPageIfPanelOpen(elementKind, textKind, numbers))
        ReadIntoPane(textKind, numbers, nullptr);
}

void CDataPage::ShowMidpointPageOrText(uint32_t key)
{
    const int textKind = TextKindOf(kMidpointChartKind);
    // The three numbers are the key's fields after the element kind, which travels separately as
    // KeyIndex.
    const int page[3] = {int(KeySubIndex(key)), int(KeyGroup(key)), int(KeyRest(key))};
    if (!ShowPageIfPanelOpen(int(KeyIndex(key)), textKind, page))
        ReadMidpointIntoPane(textKind, key);
}
