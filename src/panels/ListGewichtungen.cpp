/*
 * Paints an owner-drawn list of headings and glyph rows that can scroll both ways. A fixed table
 * says what each row shows, m_Glyphs supplies the characters, and the page's rows supply their
 * colours and weights. Each paint syncs the vertical bar first, because its width decides the room
 * left for the horizontal bar and the rows. DrawItem then shifts the device context by the
 * sideways offset, so that DrawRow can work in unscrolled coordinates.
 */
#include "panels/ListGewichtungen.h"

#include "panels/DataPageGewicht.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"

#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr int kHeadingHeight = -14;
constexpr int kHeadingWeight = 800;
constexpr int kLabelHeight = -8;
constexpr int kGlyphHeight = -16;
constexpr int kPitchAndFamily = 0x20;
constexpr int kTextLeft = 2;
constexpr int kGlyphGap = 2;
const QString kListFace = QStringLiteral("Ms Sans Serif");
const QString kSymbolFace = QStringLiteral("Sigilla99");

struct RowInfo
{
    int text;          // string id
    int category;      // -1 for a heading
    COLORREF colour;
};
// Indexed by the list's item number, so the order here is the order on screen. DrawRow uses
// category as an index into m_Glyphs without a range check: keep it at -1 or below kCategories.
// COLORREF holds blue in the high byte, so 0x0000C0 is a red and 0x800000 a blue.
constexpr RowInfo kRowInfo[CListGewichtungen::kRows] = {
    {124, -1, kBlack},   {128, 0, 0x0000C0},  {129, 1, 0x008000},  {130, 2, 0x800000},  {125, -1, kBlack},
    {131, 3, 0x0000C0},  {136, 4, 0x008000},  {133, 5, 0x008080},  {134, 6, 0x800000},  {126, -1, kBlack},
    {73, 7, 0x0000C0},   {74, 8, 0xC00000},   {127, -1, kBlack},   {137, 9, 0x0000C0},  {138, 10, 0x008000},
    {139, 11, 0x008080}, {140, 12, 0x800000},
};

bool IsSeparator(QChar ch)
{
    return ch == u'n' || ch == u'm' || ch == u' ';
}

} // namespace

bool CListGewichtungen::Create(CWnd* parent, UINT id, const QRect& rect, bool visible)
{
    if (!CListBox::Create(parent, id, rect, visible))
        return false;
    SetItemHeight(kItemHeight);
    // The list's widget becomes the parent and deletes the bar with itself, so this has to follow
    // the base Create.
    m_pScroll = new QScrollBar(Qt::Horizontal, GetWidget());
    m_pScroll->hide();
    QObject::connect(m_pScroll, &QScrollBar::valueChanged, GetWidget(), [this] { Invalidate(); });
    m_Rows.Attach(this);
    return true;
}

void CListGewichtungen::OnPaint()
{
    m_Rows.Sync();
    PlaceScrollBar();
    CListBox::OnPaint();
}

void CListGewichtungen::SetHorizontalExtent(int extent)
{
    m_nHorizontalExtent = extent;
    PlaceScrollBar();
}

void CListGewichtungen::OnSize(UINT type, int cx, int cy)
{
    CListBox::OnSize(type, cx, cy);
    PlaceScrollBar();
}

void CListGewichtungen::PlaceScrollBar()
{
    QWidget* list = GetWidget();
    if (!m_pScroll || !list)
        return;
    // The rows scroll sideways as far as their longest glyph text reaches, whatever extent the
    // page asked for.
    int longest = 0;
    for (const QString& glyphs : m_Glyphs)
        longest = std::max(longest, int(glyphs.size()));
    const int width = list->width() - m_Rows.Width();
    // Ten glyphs at a step of 16 reach 100 + 160 = 260; with 200 pixels free, over is 60 and the
    // bar runs from 0 to 60. Glyphs that DrawRow leaves out for zero weight still count here.
    const int over = kGlyphLeft + longest * m_nGlyphStep - width;
    if (over <= 0) {
        m_pScroll->setValue(0);
        m_pScroll->hide();
        return;
    }
    const int height = m_pScroll->sizeHint().height();
    m_pScroll->setGeometry(0, list->height() - height, width, height);
    m_pScroll->setRange(0, over);
    m_pScroll->setPageStep(width);
    m_pScroll->setSingleStep(m_nGlyphStep);
    m_pScroll->show();
}

int CListGewichtungen::ScrollOffset() const
{
    return m_pScroll && m_pScroll->isVisible() ? m_pScroll->value() : 0;
}

void CListGewichtungen::DrawItem(LPDRAWITEMSTRUCT dis)
{
    // Selection is not shown: every request draws the whole row, moved by the sideways scroll.
    CDC* dc = dis->pDC;
    const int offset = ScrollOffset();
    const CPoint origin = dc->OffsetViewportOrg(-offset, 0);
    CRect rect = dis->rcItem;
    // Widened by the offset, since the shifted origin moves the right edge left as well: with a
    // right edge of 200, an offset of 60 and a vertical bar of 16, 244 is drawn at 184, just
    // beside the bar.
    rect.right += offset - m_Rows.Width();
    DrawRow(dc, int(dis->itemID), rect);
    dc->SetViewportOrg(origin);
}

void CListGewichtungen::DrawRow(CDC* dc, int index, const CRect& rect)
{
    dc->FillSolidRect(CRect(kGlyphLeft, rect.top, rect.right, rect.bottom), GetSysColor(COLOR_WINDOW));
    if (index < 0 || index >= kRows)
        return;
    const RowInfo& info = kRowInfo[index];
    const int saved = dc->SaveDC();
    dc->SetBkMode(OPAQUE);
    dc->SetBkColor(GetSysColor(COLOR_WINDOW));
    if (info.category < 0) {
        CFont heading;
        heading.CreateFont(kHeadingHeight, 0, 0, 0, kHeadingWeight, 0, 0, 0, 0, 0, 0, 0, kPitchAndFamily, kListFace);
        dc->SelectObject(&heading);
        dc->SetTextColor(kBlack);
        dc->TextOut(kTextLeft, rect.top + 1, LoadStringPart(info.text, 0));
        // Restoring here deselects the font before the local CFont is destroyed; the category
        // branch below ends the same way.
        dc->RestoreDC(saved);
        return;
    }
    CFont label;
    label.CreateFont(kLabelHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, kListFace);
    dc->SelectObject(&label);
    dc->SetTextColor(info.colour);
    dc->TextOut(kTextLeft, rect.top + 1, LoadStringPart(info.text, 0));

    CFont symbols;
    symbols.CreateFont(kGlyphHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, kPitchAndFamily, kSymbolFace);
    dc->SelectObject(&symbols);
    static const std::vector<CDataPageGewicht::PlanetInfo> kNoRows;
    const auto& rows = m_pPage ? m_pPage->Rows1() : kNoRows;
    int x = kGlyphLeft;
    for (const QChar ch : m_Glyphs[std::size_t(info.category)]) {
        const CDataPageGewicht::PlanetInfo* row = nullptr;
        for (const auto& candidate : rows)
            if (!candidate.glyph.isEmpty() && candidate.glyph.front() == ch) {
                row = &candidate;
                break;
            }
        // A character that no row's glyph starts with, such as a separator, borrows the last row's
        // colour, and its weight too unless it is a separator.
        if (!row && !rows.empty())
            row = &rows.back();
        // A zero weight hides the body's glyph; the persons' markers always show.
        if (!IsSeparator(ch) && row && row->weight == 0)
            continue;
        // Without any row of chart 1 there is no colour to borrow: black.
        dc->SetTextColor(row ? row->colour : kBlack);
        // Glyphs skipped above do not advance x, so the next one closes the gap. With a step of
        // 16, a glyph 12 wide advances by 16 and one 20 wide by 22.
        dc->TextOut(x, rect.top, QString(ch));
        // A glyph wider than the step (AC, MC) pushes the next one along rather than under it.
        x += std::max(m_nGlyphStep, dc->GetTextExtent(QString(ch)).cx + kGlyphGap);
    }
    dc->RestoreDC(saved);
}
