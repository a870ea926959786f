/*
 * Shares one search-and-list machinery among the statistics views. OnCalcular takes a criterion
 * from the derived view and runs it over the known chart files or over the persons already listed;
 * the matches go into m_Rows, the list box and the person list. m_Rows and the list box are filled
 * in step, so a selected index leads straight to its person. The person list is the host's when
 * there is one, and FillResultList rebuilds the view from it. OnInitialUpdate has to come before
 * any search, because it creates the result list the searches read and fill.
 */
#include "panels/StatistikView.h"

#include "model/IChartDocument.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "panels/StatIds.h"
#include "panels/StatistikHost.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/WindowStyles.h"

#include <QPainter>
#include <QWidget>

using namespace StatIds;

namespace {
// The old bitmap label face has no size below its 8-point one (11 pixels of character height);
// asked for less it gave that size.
constexpr int kSmallestLabelHeight = 11;
} // namespace

void StatDraw::SelectSymbolFont(CDC& dc, CFont& font, int characterHeight)
{
    // GDI takes a negative height as character height and a positive one as cell height, hence the
    // sign change. The font belongs to the caller and must outlive its selection into the DC.
    font.CreateFont(-characterHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0,
                    QStringLiteral("Sigilla99"));
    dc.SelectObject(&font);
}

void StatDraw::SelectLabelFont(CDC& dc, CFont& font, int characterHeight, int weight)
{
    // The floor is applied before the sign: a request for 8 becomes -11, one for 14 becomes -14.
    font.CreateFont(-std::max(characterHeight, kSmallestLabelHeight), 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0,
                    VARIABLE_PITCH | FF_SWISS, LoadStringPart(kStrResultFace, 0));
    dc.SelectObject(&font);
}

QString StatDraw::Glyph(unsigned char code)
{
    // The byte becomes the code unit of the same number, with no code page in between, so 0x80 to
    // 0x9F are not turned into Windows-1252 characters.
    return QString(QChar(char16_t(code)));
}

bool CStatList::Create(CWnd* parent, UINT id, const QRect& rect, bool visible)
{
    if (!CListBox::Create(parent, id, rect, visible))
        return false;
    // The bar can attach only once the list's window exists; when creation fails it stays
    // unattached.
    m_Scroll.Attach(this);
    return true;
}

int CStatList::RowsRight() const
{
    return GetClientRect().width() - m_Scroll.Width();
}

void CStatList::DrawItem(LPDRAWITEMSTRUCT dis)
{
    // Narrowing a copy leaves the caller's structure with its full rectangle.
    DRAWITEMSTRUCT row = *dis;
    row.rcItem.right = std::min(row.rcItem.right, RowsRight());
    CDC& dc = *dis->pDC;
    const int saved = dc.SaveDC();
    // Only sideways: a row's frame may still reach into the next row, as the grid's cells do.
    const QRect client = GetClientRect();
    // The right and bottom edges of a GDI clip are exclusive, while QRect::bottom() is the last
    // row inside: a client 100 high has bottom 99 and is clipped at 100.
    dc.IntersectClipRect(client.left(), client.top(), RowsRight(), client.bottom() + 1);
    DrawRow(&row);
    // Drops the clip and whatever DrawRow left selected, so the next row starts from the same
    // state.
    dc.RestoreDC(saved);
}

void CStatResultList::OnLButtonDblClk(UINT flags, QPoint point)
{
    CStatList::OnLButtonDblClk(flags, point);
    // Under a parent of another kind the cast gives null and the double click does nothing
    // further.
    if (auto* view = dynamic_cast<CStatistikView*>(GetParent()))
        view->OnOpenPerson();
}

CStatistikView::CStatistikView() = default;
CStatistikView::~CStatistikView() = default;

IChartDocument* CStatistikView::GetCurrentChartDocument() const
{
    return m_pHost ? m_pHost->GetCurrentChartDocument() : nullptr;
}

CKVObjects* CStatistikView::GetCurrentModel() const
{
    IChartDocument* document = GetCurrentChartDocument();
    return document ? document->GetObjects() : nullptr;
}

QStringList& CStatistikView::Names()
{
    // The owner is chosen anew on each call, by the same test as in Paths(), so index i means the
    // same person in both lists.
    return m_pHost ? m_pHost->PersonNames() : m_OwnNames;
}

QStringList& CStatistikView::Paths()
{
    return m_pHost ? m_pHost->PersonPaths() : m_OwnPaths;
}

void CStatistikView::SendProgress(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pHost)
        m_pHost->SendToMainFrame(message, wParam, lParam);
}

void CStatistikView::CreateButton(CTrackLookButton& button, int caption, UINT id, UINT normal, UINT hot, UINT disabled)
{
    button.Create(LoadStringPart(caption, 0), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                  QRect(0, kButtonTop, kButtonWidth, kButtonHeight), this, id);
    button.LoadBitmaps(normal, hot, disabled);
    button.SetTextPosition(1);
}

void CStatistikView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    CreateChoices();
    // The small rectangles here are placeholders until PlaceCommon runs. The result list comes
    // before the splitter bar, which attaches to it by its id.
    m_ResultList.Create(this, kResultList, QRect(0, 0, 8, 8));
    CreateButton(m_ClearPersons, kStrClearPersons, kClearPersons, kBmpPersons, kBmpPersonsHot, kBmpPersons);
    m_Splitter.Create(this, kSplitterBar, QRect(0, 0, 8, kSplitterHeight));
    m_Splitter.BindWithControl(this, kSplitterBinding, true);
    m_Splitter.SetMinHeight(kSplitterMin, kSplitterMin);
    m_Splitter.AttachAsBelowPane(kResultList);
    Names().clear();
    Paths().clear();
    m_Rows.clear();
    // The old bitmap face at 12 pixels; Liberation Sans stands in for it here.
    QFont font(ResolveFontFamily(LoadStringPart(kStrResultFace, 0)));
    // kResultFontHeight is negative in the GDI manner, but setPixelSize needs a positive size: -12
    // becomes 12.
    font.setPixelSize(-kResultFontHeight);
    font.setWeight(QFont::Normal);
    m_ResultList.GetWidget()->setFont(font);

    MapCommand(kCalcular, [this] { OnCalcular(); });
    MapCommand(kClearPersons, [this] { OnClearPersons(); });
}

void CStatistikView::PlaceCommon(int cx, int cy, int listHeight)
{
    // Stacks the view from the top: band, choices of listHeight, splitter bar, result list. The
    // list takes what is left, and a view too short for it gives height 0 instead of a negative
    // one.
    m_Calcular.MoveWindow(kCalcularX, kButtonTop, kButtonWidth, kButtonHeight);
    m_ClearPersons.MoveWindow(kClearPersonsX, kButtonTop, kButtonWidth, kButtonHeight);
    m_Splitter.MoveWindow(0, kBandHeight + listHeight, cx, kSplitterHeight);
    m_ResultList.MoveWindow(0, kBandHeight + kSplitterHeight + listHeight, cx,
                            std::max(cy - listHeight - kBandHeight - kSplitterHeight, 0));
}

void CStatistikView::OnPaint()
{
    QPainter painter(GetWidget());
    CDC dc;
    dc.AttachPainter(&painter, DeviceInfo::ForWidget(*GetWidget()));
    const QRect client = GetClientRect();
    // The band behind the buttons; the rest of the view is covered by its controls.
    dc.FillSolidRect(CRect(0, 0, client.width(), kBandHeight), GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(CRect(0, 0, client.width(), kBandHeight), 0x00FFFFFF, 0x00808080);
    if (client.height() > kBandHeight)
        dc.FillSolidRect(CRect(0, kBandHeight, client.width(), client.height()), GetSysColor(COLOR_BTNFACE));
    if (const QString count = CountText(); !count.isEmpty() && m_ResultList.IsWindow()) {
        CFont font;
        font.CreateFont(kResultFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                        LoadStringPart(kStrResultFace, 0));
        CFont* old = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        CRect box(kCountLeft, 0, client.width() - kCountMargin, kBandHeight);
        dc.DrawText(count, &box, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        // The local font must leave the DC before this block destroys it.
        dc.SelectObject(old);
    }
    // The DC gives up the painter while both still exist.
    dc.DetachPainter();
}

QString CStatistikView::CountText() const
{
    // An empty list counts as a result only after a search: before one nothing is shown, after one
    // without matches the count is 0. The plural text is a printf format that takes the int.
    if (!m_Searched && m_Rows.empty())
        return {};
    const int count = int(m_Rows.size());
    return count == 1 ? LoadString(kStrOnePerson) : QString::asprintf(qPrintable(LoadString(kStrPersons)), count);
}

void CStatistikView::RepaintCount()
{
    if (QWidget* widget = GetWidget())
        widget->update(0, 0, widget->width(), kBandHeight);
}

void CStatistikView::OnLButtonDown(UINT flags, QPoint point)
{
    // A view of a bar never becomes the frame's active view: commands go on reaching the chart.
    CWnd::OnLButtonDown(flags, point);
}

void CStatistikView::FillResultList()
{
    if (!m_ResultList.IsWindow())
        return;
    const QStringList& names = Names();
    const QStringList& paths = Paths();
    m_Rows.clear();
    m_ResultList.ResetContent();
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Paths may be fewer than names: with three names and two paths the third row gets an
        // empty path, which is looked up by name when needed.
        m_Rows.push_back({names[i], i < paths.size() ? paths[i] : QString()});
        m_ResultList.AddString(names[i]);
    }
    RepaintCount();
}

void CStatistikView::OnClearPersons()
{
    Names().clear();
    Paths().clear();
    m_Rows.clear();
    m_ResultList.ResetContent();
    // Without this the band would show a count of 0 instead of going blank.
    m_Searched = false;
    RepaintCount();
}

void CStatistikView::OnOpenPerson()
{
    const int row = m_ResultList.GetCurSel();
    // No selection gives a negative index, which ends here.
    if (row < 0 || row >= int(m_Rows.size()))
        return;
    // The chart the person was found in; a name that came without one is looked up by name.
    QString path = m_Rows[std::size_t(row)].path;
    if (path.isEmpty())
        path = CIO::FindChartFileByName(m_Rows[std::size_t(row)].name);
    if (!path.isEmpty() && m_pHost)
        m_pHost->OpenChartFile(path);
}

void CStatistikView::OnCalcular()
{
    // An empty list starts a search over all known charts; a filled one is narrowed, so repeated
    // searches with different choices combine. Once narrowing leaves nobody, the next press
    // searches everything again.
    if (m_ResultList.GetCount() == 0)
        SearchAll();
    else
        SearchResults();
}

void CStatistikView::SearchAll()
{
    m_ResultList.ResetContent();
    m_Rows.clear();
    // The choices cannot change while the search runs: they are read once for every file.
    const StatCriterion test = MakeCriterion();
    const std::vector<StatPerson> found = CStatSearch::SearchAll(
        g_KnownChartFiles, test, [this](UINT m, WPARAM w, LPARAM l) { SendProgress(m, w, l); });
    for (const StatPerson& person : found) {
        m_Rows.push_back(person);
        m_ResultList.AddString(person.name);
        Names().append(person.name);
        Paths().append(person.path);
    }
    // Set even when nothing matched, so that CountText reports the 0.
    m_Searched = true;
    RepaintCount();
}

void CStatistikView::SearchResults()
{
    // Works on a copy, because FillResultList clears m_Rows at the end; the paths looked up here
    // survive in the persons that are kept.
    std::vector<StatPerson> listed = m_Rows;
    for (StatPerson& person : listed)
        if (person.path.isEmpty())
            person.path = CIO::FindChartFileByName(person.name);
    const StatCriterion test = MakeCriterion();
    Names().clear();
    Paths().clear();
    const std::vector<StatPerson> kept = CStatSearch::SearchResults(
        listed, test, [this](UINT m, WPARAM w, LPARAM l) { SendProgress(m, w, l); });
    for (const StatPerson& person : kept) {
        Names().append(person.name);
        Paths().append(person.path);
    }
    m_Searched = true;
    // Rebuilds m_Rows and the list box from the names and paths just stored: of five listed
    // persons with two kept, two rows remain.
    FillResultList();
}
