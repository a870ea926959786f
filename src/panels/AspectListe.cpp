/*
 * Draws the rows of an aspect or midpoint list, makes the selected row the current factor and
 * words its tooltip. Rows and headers already carry their colours, glyphs and texts, so painting
 * only places them. The chart kind chooses the row layout, the text the page shows and the way a
 * key is read for the tooltip. A row's place in m_Rows must match its list index, because painting
 * and tooltips look it up by that index while the key comes from the item data.
 */
#include "panels/AspectListe.h"

#include "model/ElementCode.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVHalbsumme.h"
#include "model/KVAspectLayout.h"
#include "model/KVPlanetLayout.h"
#include "panels/DataPageAsp.h"
#include "panels/DataPageIds.h"
#include "panels/DataView.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"

#include <QWidget>

#include <algorithm>

using namespace DataPageIds;

namespace {

constexpr int kMidpointChartKind = 12;

void CreateGlyphFont(CFont& font, int height)
{
    font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, kGlyphPitchAndFamily, QStringLiteral("Sigilla99"));
}

} // namespace

void CAspectListe::DrawItem(LPDRAWITEMSTRUCT dis)
{
    // The unsigned comparison also turns away an item ID of -1, which Windows uses for an empty
    // list.
    if (dis->itemID >= UINT(RowCount()))
        return;
    if (m_nChartKind == kMidpointChartKind)
        DrawMidpointRow(dis);
    else
        DrawAspectRow(dis);
}

void CAspectListe::DrawAspectRow(LPDRAWITEMSTRUCT dis)
{
    const CAspectInfo& row = m_Rows[dis->itemID];
    DrawRowFace(dis);
    CDC& dc = *dis->pDC;
    const CRect& r = dis->rcItem;
    CFont glyphs;
    // A negative height asks for the character height rather than the cell height.
    CreateGlyphFont(glyphs, -GetItemHeight());
    CFont* old = dc.SelectObject(&glyphs);
    dc.SetBkMode(TRANSPARENT);
    // Glyph columns count from the list's client edge.
    dc.SetTextColor(row.leftColour);
    dc.TextOut(kAspectLeftGlyphX, r.top, row.leftGlyph);
    dc.SetTextColor(row.aspectColour);
    dc.TextOut(kAspectGlyphX, r.top, row.aspectGlyph);
    dc.SetTextColor(row.rightColour);
    dc.TextOut(kAspectRightGlyphX, r.top, row.rightGlyph);

    CFont small;
    SelectSmallText(dc, small);
    dc.SetBkMode(TRANSPARENT);
    // A list narrower than the two numbers' places moves them left together: both stay in sight.
    const int angleRight = std::min(kAngleRight, RowWidth() - kNumberInset);
    // Keeps the distance between the two right edges constant, whatever angleRight was reduced to.
    const int orbRight = angleRight - (kAngleRight - kOrbRight);
    CRect orb(r.left + 2, r.top + 2, orbRight, r.bottom - 2);
    dc.DrawText(row.orbText, &orb, kRightTextFormat);
    CRect angle(r.left + 2, r.top + 2, angleRight, r.bottom - 2);
    dc.DrawText(row.angleText, &angle, kRightTextFormat);
    // The earlier font must go back before glyphs and small, both local, are destroyed.
    dc.SelectObject(old);
}

void CAspectListe::DrawMidpointRow(LPDRAWITEMSTRUCT dis)
{
    const CAspectInfo& row = m_Rows[dis->itemID];
    CDC& dc = *dis->pDC;
    const CRect& r = dis->rcItem;
    // Columns share the width equally in whole pixels; without headers the row is one column,
    // which also avoids a division by zero.
    const int width = HeaderCount() > 0 ? r.right / HeaderCount() : r.right;
    CFont font;
    CFont* old = nullptr;
    // Here -1 marks a pair row; another value marks the heading of a body's group.
    if (row.headingBody == -1) {
        DrawRowFace(dis);
        CreateGlyphFont(font, kMidpointGlyphHeight);
        old = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        // Column 0 belongs to the heading glyph, so aspect types start one column on: type 2 with
        // 40-pixel columns puts the separator at x = 120, with a glyph placed to either side.
        const int c = row.aspectType + 1;
        dc.SetTextColor(row.leftColour);
        dc.TextOut(width * c - kMidpointGlyphOffset, r.top, row.leftGlyph);
        dc.SetTextColor(0);
        dc.TextOut(width * c, r.top, QString(QChar(kMidpointSeparator)));
        dc.SetTextColor(row.rightColour);
        dc.TextOut(width * c + kMidpointGlyphOffset, r.top, row.rightGlyph);
    } else {
        // A heading row labels the columns below it and is never highlighted.
        CreateGlyphFont(font, -GetItemHeight());
        old = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        // The first header's glyph and colour are not drawn: column 0 shows the row's own heading
        // instead.
        for (int c = 0; c < HeaderCount(); ++c) {
            const CHAspects& header = m_Headers[std::size_t(c)];
            dc.SetTextColor(c == 0 ? row.headingColour : header.colour);
            dc.TextOut(c * width, r.top, c == 0 ? row.headingGlyph : header.glyph);
        }
    }
    dc.SelectObject(old);
}

// Order matters: the factor is set first, so that the view and then the page's text follow the new
// key. Without a selection or a page nothing changes.
void CAspectListe::SelectRowFactor()
{
    const int selected = GetCurSel();
    if (selected < 0 || !m_pPage)
        return;
    const uint32_t key = uint32_t(GetItemData(selected));
    if (CElementCode* factor = m_pPage->Factor())
        factor->Set(key);
    if (CDataView* view = m_pPage->View())
        view->ShowCurrentFactor();
    if (m_nChartKind == kMidpointChartKind)
        m_pPage->ShowMidpointText(key);
    else
        m_pPage->ShowAspectText();
}

void CAspectListe::OnLButtonUp(UINT flags, QPoint point)
{
    // Runs before the base class handles the release, so it uses the selection as it stands at
    // that moment.
    SelectRowFactor();
    CListBox::OnLButtonUp(flags, point);
}

void CAspectListe::OnKeyUp(UINT)
{
    // A key release shows the selected row's text, as a click does.
    SelectRowFactor();
}

QString CAspectListe::ToolTipText() const
{
    // The row count is checked as well as the selection, because m_Rows is indexed with it below.
    const int selected = GetCurSel();
    if (selected < 0 || selected >= RowCount() || !m_pPage || !m_pPage->Model())
        return {};
    CKVObjects& model = *m_pPage->Model();
    CKVCalc* calc = model.GetCalc();
    if (!calc)
        return {};
    const uint32_t key = uint32_t(GetItemData(selected));
    CKVAspectLayout* aspects = calc->GetAspectLayout();
    CKVPlanetLayout* planets = calc->GetPlanetLayout();
    if (!aspects || !planets)
        return {};
    const QString type = aspects->GetName(int(KeyGroup(key)));
    // An aspect key holds the aspect type and two bodies; the chart 2 flag is masked off, leaving
    // the plain body number for the name lookup.
    if (m_nChartKind != kMidpointChartKind) {
        return QStringLiteral("%1  %2-%3")
            .arg(type, planets->GetName(int(KeySubIndex(key) & ~kChart2BodyFlag)),
                 planets->GetName(int(KeyRest(key) & ~kChart2BodyFlag)));
    }
    // Heading rows, and rows with a key of 0, have no aspect to name.
    if (key == 0 || m_Rows[std::size_t(selected)].headingBody != -1)
        return {};
    // In a midpoint key the rest packs two bodies, high and low, shown as a pair of abbreviations
    // after the single body's name.
    const uint32_t code = KeyRest(key);
    const QString pair = QStringLiteral("%1/%2").arg(planets->GetAbbreviation(int(ShortKeyHigh(code))),
                                                      planets->GetAbbreviation(int(ShortKeyLow(code))));
    return QStringLiteral("%1  %2-%3").arg(type, planets->GetName(int(KeySubIndex(key))), pair);
}

void CAspectListe::OnMouseMove(UINT flags, QPoint point)
{
    const int selected = GetCurSel();
    if (selected >= 0) {
        // Only the selected row has a tip; over other rows, or when the text is empty, the tip is
        // removed.
        const QString text = GetItemRect(selected).contains(point) ? ToolTipText() : QString();
        if (!text.isEmpty()) {
            ShowTip(point, text);
        } else {
            m_ToolTip.DestroyWindow();
            m_bHandCursor = false;
        }
    }
    CListBox::OnMouseMove(flags, point);
}
