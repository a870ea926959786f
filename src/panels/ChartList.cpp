/*
 * Keeps the rows of a chart table as list items, paints them, and turns a mouse position on the
 * selected row into a tooltip or a text lookup. FillFromRows packs a row's body codes, sign and
 * house into the item's 32-bit key, and a click unpacks that key into the element key handed to
 * the page's factor. Painting goes by item number into m_Planets and m_Houses instead, so those
 * vectors must keep the order of the items. The page's GetTable decides which table is painted and
 * how the mouse is answered.
 */
#include "panels/ChartList.h"

#include "model/ElementCode.h"
#include "model/KVCalc.h"
#include "model/KVHalbsumme.h"
#include "model/KVHouse.h"
#include "model/KVHouseLayout.h"
#include "model/KVObjects.h"
#include "model/KVPlanetLayout.h"
#include "model/KVZodiak.h"
#include "model/KVZodiakLayout.h"
#include "panels/DataPageChatrtDaten.h"
#include "panels/DataPageIds.h"
#include "panels/DataView.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/Edit.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/Menu.h"
#include "platform/gui/WinApp.h"

#include <QMouseEvent>

#include <algorithm>

using namespace DataPageIds;

namespace {

constexpr int kMidpointChartKind = 12;

void CreateGlyphFont(CFont& font)
{
    font.CreateFont(kRowGlyphHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, kGlyphPitchAndFamily,
                    QStringLiteral("Sigilla99"));
}

// Body codes are cut to their low byte before the pair is looked up. The result is null without a
// calculation, when its second planet set is not a midpoint set, or when the position lies past
// the end of the list, so callers must test it.
CKVHalbsummePlanet* MidpointOf(CKVCalc* calc, int first, int second)
{
    auto* set = calc ? dynamic_cast<CKVHalbsummePlanets*>(calc->GetPlanets2()) : nullptr;
    const int position = MidpointIndex(first & 0xFF, second & 0xFF);
    return set && position < int(set->m_Midpoints.size()) ? &set->GetMidpoint(position) : nullptr;
}

} // namespace

void CChartList::FillFromRows(int chartKind)
{
    ResetContent();
    for (const PlanetInfo& row : m_Planets) {
        // Midpoint rows put the first body's code where other rows have the element kind, and the
        // second body's code in the sub-index. OnLButtonUp relies on this layout when it rebuilds
        // the pair.
        const uint32_t key = chartKind == kMidpointChartKind
                                 ? MakeObjectKey(uint32_t(row.code1), uint32_t(row.code2), uint32_t(row.sign),
                                                 uint32_t(row.houseA))
                                 : MakeObjectKey(ElementKind::Body1, uint32_t(row.body), uint32_t(row.sign),
                                                 uint32_t(row.houseA));
        SetItemData(AddString(), key);
    }
    if (GetCount() > 0)
        SetCurSel(0);
}

void CChartList::DrawItem(LPDRAWITEMSTRUCT dis)
{
    // A list without a page is painted as the planets table, as is any table number other than 1
    // and 2.
    switch (m_pPage ? m_pPage->GetTable() : 0) {
    case 1: DrawHouseRow(dis); break;
    case 2: DrawSpeedRow(dis); break;
    default: DrawPlanetRow(dis); break;
    }
}

void CChartList::DrawBackground(LPDRAWITEMSTRUCT dis)
{
    if (DrawRowFace(dis)) {
        m_nSelItem = int(dis->itemID);
        m_SelRect = dis->rcItem;
    }
}

void CChartList::DrawPlanetRow(LPDRAWITEMSTRUCT dis)
{
    // The comparison is unsigned, so an item number of -1, which Win32 uses for an empty list box,
    // becomes the largest UINT and is turned away together with rows past the end.
    if (dis->itemID > UINT(kLastPlanetItem) || dis->itemID >= m_Planets.size())
        return;
    // The row face comes before the glyphs, and the transparent text mode set below keeps their
    // cells from painting over it.
    DrawBackground(dis);
    m_Planet = m_Planets[dis->itemID];
    CDC& dc = *dis->pDC;
    const int top = dis->rcItem.top;
    CFont glyphs;
    CreateGlyphFont(glyphs);
    CFont* old = dc.SelectObject(&glyphs);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_Planet.colour);
    dc.TextOut(kPlanetGlyphX, top, m_Planet.glyph);
    dc.SetTextColor(m_Planet.colour2);
    dc.TextOut(kPlanetGlyph2X, top, m_Planet.glyph2);
    dc.SetTextColor(m_Planet.signColour);
    dc.TextOut(kPlanetSignX, top, m_Planet.signGlyph);
    CFont small;
    SelectSmallText(dc, small);
    dc.TextOut(kPlanetSignTextX, top + 2, m_Planet.signPosition);
    dc.TextOut(kPlanetHouseTextX, top + 2, m_Planet.housePosition);
    dc.TextOut(kPlanetHouseNameX, top + 2,
               QStringLiteral("%1 %2").arg(LoadStringPart(kStrHouseRow, 0), m_Planet.houseName));
    // The former font must be back in the context before the local fonts are destroyed at the end
    // of this method, or the context would be left with a deleted font.
    dc.SelectObject(old);
}

void CChartList::DrawHouseRow(LPDRAWITEMSTRUCT dis)
{
    const UINT item = dis->itemID;
    if (item > UINT(kLastHouseItem) || item >= m_Houses.size())
        return;
    DrawBackground(dis);
    CDC& dc = *dis->pDC;
    const CRect& r = dis->rcItem;
    CFont small;
    CreateSmallFont(small);
    CFont* old = dc.SelectObject(&small);
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    dc.SetTextColor(0);
    dc.SetBkMode(TRANSPARENT);
    m_House = m_Houses[item];
    CRect name(r.left, r.top, kHouseNameRight, r.bottom);
    dc.DrawText(m_House.houseName, &name, kRightTextFormat);
    dc.TextOut(kHouseCuspX, r.top, m_House.cusp);
    CFont glyphs;
    CreateGlyphFont(glyphs);
    dc.SelectObject(&glyphs);
    dc.SetTextColor(m_House.signColour);
    dc.TextOut(kHouseSignX, r.top, m_House.signGlyph);
    int x = kHouseBodiesX;
    for (const PlanetInfo& body : m_Planets) {
        // In the houses table houseA is a number from 1 while items count from 0, so item 3
        // collects the bodies whose houseA is 4. They are drawn side by side in the order of
        // m_Planets.
        if (body.houseA != int(item) + 1)
            continue;
        dc.SetTextColor(body.colour);
        dc.TextOut(x, r.top, body.glyph);
        // A retrograde glyph carries its mark: the next one starts after it, with a gap.
        x += std::max(kHouseBodiesStep, int(dc.GetTextExtent(body.glyph).cx) + kGlyphGap);
    }
    dc.SelectObject(old);
}

void CChartList::DrawSpeedRow(LPDRAWITEMSTRUCT dis)
{
    if (dis->itemID > UINT(kLastSpeedItem) || dis->itemID >= m_Planets.size())
        return;
    m_Planet = m_Planets[dis->itemID];
    CDC& dc = *dis->pDC;
    const CRect& r = dis->rcItem;
    // Speeds have no selection mark; the paint only clears the row first.
    if (dis->itemAction & ODA_DRAWENTIRE)
        dc.FillSolidRect(r, GetSysColor(COLOR_WINDOW));
    CFont glyphs;
    CreateGlyphFont(glyphs);
    CFont* old = dc.SelectObject(&glyphs);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_Planet.colour);
    dc.TextOut(kSpeedGlyphX, r.top, m_Planet.glyph);
    // The speed normally starts at a fixed column, but a glyph wide enough to reach that column
    // pushes it right, so the two never overlap.
    const int glyphRight = kSpeedGlyphX + int(dc.GetTextExtent(m_Planet.glyph).cx);
    CFont small;
    SelectSmallText(dc, small);
    dc.TextOut(std::max(kSpeedTextX, glyphRight + kGlyphGap), r.top + kSmallTextDrop, m_Planet.speed);
    CRect distance(kSpeedDistanceLeft, r.top, r.left + kSpeedDistanceRight, r.bottom);
    dc.DrawText(m_Planet.distance, &distance, kRightTextFormat);
    dc.SelectObject(old);
}

CRect CChartList::SelectedRect() const
{
    // The selected row wherever it stands now, so a scrolled list still answers for it.
    const int selected = GetCurSel();
    // Without a selection the rectangle is empty, which PartAt answers with NoPart.
    return selected < 0 ? CRect() : CRect::FromQRect(GetItemRect(selected));
}

CChartList::Part CChartList::TipPartAt(QPoint p) const
{
    return PartAt(p, kGlyphTipRight);
}

// A click takes a little more of the glyph's right than its tooltip does.
CChartList::Part CChartList::ClickPartAt(QPoint p) const
{
    return PartAt(p, kGlyphClickRight);
}

// Tells the parts apart by x within the selected row; a point on another row is in no part. The
// ranges include their left edge and exclude their right one, and gaps between them belong to no
// part. The glyph is tested first, so it would win if its right limit reached into the sign's
// range.
CChartList::Part CChartList::PartAt(QPoint p, int glyphRight) const
{
    const CRect r = SelectedRect();
    if (r.IsRectEmpty() || p.y() < r.top || p.y() >= r.bottom)
        return NoPart;
    if (p.x() >= 0 && p.x() < glyphRight)
        return GlyphPart;
    if (p.x() >= kSignLeft && p.x() < kSignRight)
        return SignPart;
    if (p.x() >= kHouseLeft && p.x() < r.right)
        return HousePart;
    return NoPart;
}

// Planet and midpoint rows take their wording from m_Planets and the calculation's layouts, houses
// rows from the item's key, and the speeds table has no tooltips. NoPart is turned away at the
// start, so the default branches of the switches below stand for the house part.
QString CChartList::TipTextAt(QPoint point) const
{
    const Part part = TipPartAt(point);
    const int selected = GetCurSel();
    if (part == NoPart || selected < 0 || !m_pPage || !m_pPage->Model())
        return {};
    CKVObjects& model = *m_pPage->Model();
    CKVCalc* calc = model.GetCalc();
    if (!calc)
        return {};
    const int table = m_pPage->GetTable();
    const bool midpoints = model.GetChartKind() == kMidpointChartKind;
    const uint32_t key = uint32_t(GetItemData(selected));
    const QString house = LoadStringPart(kStrHouse, 0);
    if (table == 0) {
        if (std::size_t(selected) >= m_Planets.size())
            return {};
        const PlanetInfo& row = m_Planets[std::size_t(selected)];
        if (midpoints) {
            CKVHalbsummePlanet* midpoint = MidpointOf(calc, row.code1, row.code2);
            const QString text = midpoint ? midpoint->GetAbbreviation() : QString();
            switch (part) {
            case GlyphPart: return text;
            case SignPart:
                return QStringLiteral("%1 %2").arg(text, midpoint && calc->GetZodiaks()
                                                               ? calc->GetZodiaks()->GetAt(midpoint->m_Sign).GetName()
                                                               : QString());
            default:
                return QStringLiteral("%1 %2.%3").arg(text, row.houseName, house);
            }
        }
        // The flag in the body number picks the layout and is then removed to get the index: 0x45
        // is body 5 of chart 2.
        const bool chart2 = (uint32_t(row.body) & kChart2BodyFlag) != 0;
        CKVPlanetLayout* planets = chart2 ? calc->GetPlanetLayout2() : calc->GetPlanetLayout();
        const QString name = planets ? planets->GetName(int(uint32_t(row.body) & ~kChart2BodyFlag)) : QString();
        switch (part) {
        case GlyphPart: return name;
        case SignPart: {
            CKVZodiakLayout* signs = calc->GetZodiakLayout();
            return QStringLiteral("%1 %2").arg(name, signs ? signs->GetSignName(row.sign) : QString());
        }
        default: {
            CKVHouseLayout* houses = calc->GetHouseLayout();
            // houseB is a house number from 1 here, and GetNumeral counts from 0: house 7 asks for
            // entry 6.
            return QStringLiteral("%1 %2 %3").arg(name, house, houses ? houses->GetNumeral(row.houseB - 1) : QString());
        }
        }
    }
    if (table == 1) {
        // The sub-index of a houses row already counts from 0, so it goes to GetNumeral and
        // GetHouse unchanged.
        const int h = int(KeySubIndex(key));
        CKVHouseLayout* layout = calc->GetHouseLayout();
        const QString label = layout ? layout->GetNumeral(h) : QString();
        if (part == GlyphPart)
            return QStringLiteral("%1 %2").arg(house, label);
        if (part == SignPart) {
            const int mode = m_pPage->DisplayMode();
            // Mode 2 reads the cusps of the second chart, mode 1 does so when the page's person is
            // 1, and other modes read the first chart. OnLButtonUp repeats this test, and the two
            // must agree or a click would look up another sign than the tooltip names.
            const bool chart2 = mode == 2 || (mode == 1 && m_pPage->GetPerson() == 1);
            CKVHouse* cusp = chart2 ? calc->GetHouse2(h) : calc->GetHouse(h);
            CKVZodiakLayout* signs = calc->GetZodiakLayout();
            return QStringLiteral("%1.%2 - %3").arg(label, house, signs && cusp ? signs->GetSignName(cusp->m_Sign) : QString());
        }
        return {};
    }
    return {};
}

void CChartList::OnMouseMove(UINT flags, QPoint point)
{
    if (GetCurSel() >= 0) {
        const QString text = TipTextAt(point);
        if (!text.isEmpty()) {
            ShowTip(point, text);
        } else {
            // Outside the parts the hand cursor is given up in every table, but the tooltip window
            // is destroyed here just for the houses table.
            m_bHandCursor = false;
            if (m_pPage && m_pPage->GetTable() == 1)
                m_ToolTip.DestroyWindow();
        }
    }
    CListBox::OnMouseMove(flags, point);
}

void CChartList::OnLButtonUp(UINT flags, QPoint point)
{
    // The release acts on whatever row is selected by then, and a page without a model or factor
    // leaves the click to the base class alone.
    const int selected = GetCurSel();
    CElementCode* factor = m_pPage ? m_pPage->Factor() : nullptr;
    CKVObjects* model = m_pPage ? m_pPage->Model() : nullptr;
    if (selected >= 0 && factor && model) {
        const uint32_t r = uint32_t(GetItemData(selected));
        const Part part = ClickPartAt(point);
        const bool midpoints = model->GetChartKind() == kMidpointChartKind;
        const int table = m_pPage->GetTable();
        CDataView* view = m_pPage->View();
        if (table == 0 && !midpoints) {
            // Kind 0 remains for a click outside the parts; the factor is still set with the row's
            // body, sign and house. ShowText is given no key, so the factor has to be set before
            // it is called.
            uint32_t kind = 0;
            switch (part) {
            // A transiting body reads the transit texts, as the wheel and the tree do.
            case GlyphPart:
                kind = (KeySubIndex(r) & kChart2BodyFlag) ? ElementKind::Body2 : ElementKind::Body1;
                break;
            case SignPart: kind = ElementKind::BodyInSign; break;
            case HousePart: kind = ElementKind::BodyInHouse; break;
            default: break;
            }
            factor->Set(MakeObjectKey(kind, KeySubIndex(r), KeyGroup(r), KeyRest(r)));
            m_pPage->ShowText();
            m_pPage->SelectRowBody(r);
        } else if (table == 0) {
            // Both body codes move from the row key's index and sub-index into one short key. It
            // fills the last field of the new element key, which leaves the group field free for
            // the sign or the house.
            const uint32_t pair = MakeShortKey(KeySubIndex(r), KeyIndex(r));
            switch (part) {
            case GlyphPart: {
                const uint32_t key = MakeObjectKey(ElementKind::Midpoint, 0, 0, pair);
                factor->Set(key);
                // The chart gets the newly built midpoint key, not the row's key, whose index
                // field holds a body code instead of an element kind.
                m_pPage->ShowRowInChart(key);
                m_pPage->ShowText();
                break;
            }
            case SignPart:
                factor->Set(MakeObjectKey(ElementKind::MidpointInSign, 0, KeyGroup(r), pair));
                m_pPage->ShowText();
                break;
            case HousePart:
                factor->Set(MakeObjectKey(ElementKind::MidpointInHouse, 0, KeyRest(r), pair));
                m_pPage->ShowText();
                break;
            default: break;
            }
            if (view)
                view->OnChartChanged(m_pPage, 0);
        } else if (table == 1) {
            const uint32_t h = KeySubIndex(r);
            if (part == GlyphPart) {
                factor->Set(MakeObjectKey(ElementKind::House, h, 0, 0));
                m_pPage->ShowText();
            } else if (part == SignPart) {
                // A midpoint chart uses the sign packed into the row's key. Other kinds read it
                // from the cusp of the chart on show, and a missing cusp gives sign 0.
                uint32_t sign = KeyGroup(r);
                if (!midpoints) {
                    const int mode = m_pPage->DisplayMode();
                    const bool chart2 = mode == 2 || (mode == 1 && m_pPage->GetPerson() == 1);
                    CKVCalc* calc = model->GetCalc();
                    CKVHouse* cusp = calc ? (chart2 ? calc->GetHouse2(int(h)) : calc->GetHouse(int(h))) : nullptr;
                    sign = cusp ? uint32_t(cusp->m_Sign) : 0;
                }
                factor->Set(MakeObjectKey(ElementKind::CuspLine, h, sign, 0));
                m_pPage->ShowText();
            }
            if (view)
                view->OnChartChanged(m_pPage, 0);
        }
    }
    CListBox::OnLButtonUp(flags, point);
}

// The virtual key codes from VK_PRIOR to VK_DOWN are contiguous: Page Up, Page Down, End, Home and
// the four arrows. One range test therefore covers the keys that can move the selection.
void CChartList::OnKeyUp(UINT vk)
{
    // The wheel follows the keyboard's selection; the text stays.
    if (vk >= VK_PRIOR && vk <= VK_DOWN && GetCurSel() >= 0 && m_pPage)
        m_pPage->ShowRowInChart(uint32_t(GetItemData(GetCurSel())));
}

UINT CChartList::PopupMenuFor(int chartKind)
{
    switch (chartKind) {
    case 5: return kSynastryPopupMenu;
    case 7:
    case 8:
    case 9: return kPeriodPopupMenu;
    case kMidpointChartKind: return 0;
    default: return kTablePopupMenu;
    }
}

bool CChartList::PreTranslateMessage(QObject* target, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        return CListBox::PreTranslateMessage(target, event);
    // Without a page or model the kind falls back to 0, which gets the general table menu.
    const int kind = m_pPage && m_pPage->Model() ? m_pPage->Model()->GetChartKind() : 0;
    const UINT id = PopupMenuFor(kind);
    // Returning true consumes the press, so the list does not handle a right click itself, whether
    // or not a menu was shown.
    if (id == 0)
        return true;
    const QPoint screen = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    CMenu menu;
    if (menu.LoadMenu(id)) {
        menu.LoadToolbar(kTablePopupToolbar);
        if (CMenu* popup = menu.GetSubMenu(0)) {
            // The data view checks the table items and passes the rest along the document's route.
            CWnd* owner = m_pPage ? static_cast<CWnd*>(m_pPage->View()) : nullptr;
            popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x(), screen.y(),
                                  owner ? owner : AfxGetMainWnd());
        }
    }
    return true;
}
