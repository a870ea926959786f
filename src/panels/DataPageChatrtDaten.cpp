/*
 * Shows the chart's bodies, houses or speeds as a table, with the text of the current factor below
 * it. The builder methods turn the calculation into rows held by the list control, the short Show
 * methods choose whose bodies stand in whose houses, and FinishTable moves the rows into the list
 * and restores the selection, so rows must be built before it runs. OnChartChanged drives a
 * refresh: it takes the factor from the data view, derives the remembered body, rebuilds the table
 * if asked, selects the matching row and shows the text. The current table, the person and the
 * remembered body persist between calls.
 */
#include "panels/DataPageChatrtDaten.h"

#include "input/TextKeys.h"
#include "model/Degrees.h"
#include "model/ElementCode.h"
#include "model/Globals.h"
#include "model/KVBeruf.h"
#include "model/KVCalc.h"
#include "model/KVHalbsumme.h"
#include "model/KVHouse.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "model/KVZodiak.h"
#include "model/KVZodiakLayout.h"
#include "model/ModelConstants.h"
#include "panels/DataPageIds.h"
#include "panels/DataView.h"
#include "panels/PanelIds.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiConstants.h"

#include <QPlainTextEdit>

#include <cmath>

using namespace DataPageIds;

namespace {

constexpr int kBodies = 37;
constexpr int kHouses = 12;
constexpr int kMidpointChartKind = 12;
constexpr int kVocationalChartKind = 14;
constexpr int kNatalChartKind = 0;
constexpr int kGeneralText = 51;
constexpr QChar kNoBreakSpace(0xA0);

int T(uint32_t x, int position, int selector)
{
    return TextIndexFor(int(x), position, selector);
}

} // namespace

CDataPageChatrtDaten::CDataPageChatrtDaten()
    : CDataPage(PanelIds::kChartDataPageDialog, kSplitterBar, kTextPane, kThumbnail), m_List(this)
{
    // The second parameter of the notice is not needed, because OnChartChanged asks the model for
    // the chart kind.
    MapMessage(PanelIds::kChangedNotify, [this](WPARAM w, LPARAM) {
        OnChartChanged(int(w));
        return LRESULT(0);
    });
}

CDataPageChatrtDaten::~CDataPageChatrtDaten() = default;

void CDataPageChatrtDaten::CreateControls()
{
    // Placeholder size until OnSize places the controls.
    const QRect small(0, 0, 8, 8);
    m_Caption.Create(this, kCaption, small);
    m_List.Create(this, kList, small);
    m_List.SetItemHeight(16);
    // Lets the list receive mouse moves while no button is held.
    m_List.GetWidget()->setMouseTracking(true);
    CreateLowerPane();
}

bool CDataPageChatrtDaten::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    BindSplitter({kList});
    m_Caption.SetTitleStripStyle();
    m_Caption.SetWindowText(LoadStringPart(kStrPlanets, 0));
    m_nTable = 0;
    return true;
}

// The bar sits 70 below the middle. With h = 600 it starts at 370, and the list is 349 high from
// the caption down.
void CDataPageChatrtDaten::OnSize(UINT, int w, int h)
{
    Place(kCaption, 0, 0, w, kDataCaptionHeight);
    Place(kSplitterBar, 0, h / 2 + 70, w, PanelIds::kSplitterBarHeight);
    Place(kList, 0, kDataCaptionHeight, w, h / 2 + 49);
    PlaceLowerPane(w, h);
}

bool CDataPageChatrtDaten::OnSetActive()
{
    if (CDataView* view = View()) {
        view->OnChartChanged(this, 0);
        // Tables 0, 1 and 2 correspond to pane modes 1, 2 and 3.
        view->SetPaneMode(1 + m_nTable);
    }
    OnChartChanged(1);
    return CPropertyPage::OnSetActive();
}

// Refreshes the page from the view's current factor. With rebuild 0 the rows stay and just the
// selection and the text follow the factor. Without a model it ends after the splitter layout.
void CDataPageChatrtDaten::OnChartChanged(int rebuild)
{
    CDataView* view = View();
    if (view)
        m_pFactor = view->GetCurrentFactor();
    if (view && view->HasTextPanel())
        m_Splitter.RecalcLayout();
    if (!m_pModel)
        return;
    m_nChartKind = m_pModel->GetChartKind();
    const uint32_t factor = m_pFactor ? m_pFactor->Code() : 0;
    const uint32_t kind = KeyIndex(factor);
    // The remembered body comes from a plain body key of either chart; a factor of another kind
    // resets it to body 0.
    m_nRow = kind == ElementKind::Body1 || kind == ElementKind::Body2 ? int(KeySubIndex(factor)) : 0;
    // These chart kinds fall back to the body table. This must happen before the rebuild below,
    // which uses the table number.
    if (m_nChartKind == 7 || m_nChartKind == 8 || m_nChartKind == 9 || m_nChartKind == kMidpointChartKind)
        m_nTable = 0;
    // The table number is added to the first string id, so the ids for planets, houses and speeds
    // must be consecutive: table 2 has to give kStrSpeeds.
    if (rebuild)
        ShowTableById(kStrPlanets + UINT(m_nTable));

    // The row of the current factor.
    auto select = [this](auto match) {
        // The first match wins. Without a match the selection left by the rebuild stays.
        for (int i = 0; i < m_List.GetCount(); ++i) {
            if (match(uint32_t(m_List.GetItemData(i)), i)) {
                m_List.SetCurSel(i);
                return;
            }
        }
    };
    if (m_nTable == 0 && m_nChartKind == kMidpointChartKind) {
        // Midpoint rows are compared through the code stored in the row, not through the item
        // data, so list item i must belong to row i.
        select([&](uint32_t, int i) {
            const auto& row = m_List.m_Planets[std::size_t(i)];
            return MakeShortKey(ElementKind::Midpoint, uint32_t(row.body)) == factor;
        });
    } else if (m_nTable == 0) {
        select([&](uint32_t key, int) { return int(KeySubIndex(key)) == m_nRow; });
    } else if (m_nTable == 1) {
        // In the house table a body selects the house it stands in. The item keys carry the house
        // number as sub index, and the flag is removed to look the body up in the first chart.
        if (kind == ElementKind::Body1) {
            CKVCalc* calc = m_pModel->GetCalc();
            CKVPlanet* body = calc ? calc->GetPlanet(int(KeySubIndex(factor) & ~kChart2BodyFlag)) : nullptr;
            if (body)
                select([&](uint32_t key, int) { return int(KeySubIndex(key)) == body->m_House; });
        } else if (kind == ElementKind::CuspInSign) {
            // Here both keys carry the house as sub index, so they can be compared directly.
            select([&](uint32_t key, int) { return KeySubIndex(key) == KeySubIndex(factor); });
        }
    }
    // Comes last, and also when nothing was rebuilt, since the factor may have changed alone.
    ShowText();
}

// Selects a table by its string id and fills it to suit the chart kind. An unknown id changes no
// table, but repainting is still switched back on at the end.
void CDataPageChatrtDaten::ShowTableById(UINT commandId)
{
    QWidget* list = m_List.GetWidget();
    if (list)
        list->setUpdatesEnabled(false);
    const int kind = m_pModel ? m_pModel->GetChartKind() : m_nChartKind;
    const bool synastry = kind == 5;
    const bool transit = kind >= 6 && kind <= 11;
    switch (commandId) {
    case kStrPlanets:
        m_nTable = 0;
        // In the synastry chart, person 0 means the first chart's bodies in the second chart's
        // houses, and any other value the reverse.
        if (synastry)
            m_nPerson ? ShowPlanetsOfChart2() : ShowPlanetsInChart2Houses();
        else if (transit)
            ShowPlanetsOfChart2();
        else if (kind == kMidpointChartKind)
            ShowMidpoints();
        else
            ShowPlanets();
        break;
    case kStrHouses:
        m_nTable = 1;
        if (CDataView* view = View())
            view->OnChartChanged(this, 0);
        if (synastry)
            m_nPerson ? ShowChart2Houses() : ShowHousesWithChart2Bodies();
        else if (transit)
            ShowChart2Houses();
        else
            ShowHouses();
        break;
    case kStrSpeeds: {
        m_nTable = 2;
        if (CDataView* view = View())
            view->OnChartChanged(this, 0);
        // Speeds go by display mode and not by chart kind: mode 1 follows the person, mode 2 takes
        // the second chart, and the rest take the first.
        const int mode = DisplayMode();
        if (mode == 1)
            m_nPerson ? ShowSpeedsOfChart2() : ShowSpeeds();
        else if (mode == 2)
            ShowSpeedsOfChart2();
        else
            ShowSpeeds();
        break;
    }
    default:
        break;
    }
    if (list) {
        // Repaints once, after the rows are complete.
        list->setUpdatesEnabled(true);
        list->update();
    }
}

// Changes the person and refills the table that is already showing, so the user stays on bodies,
// houses or speeds.
void CDataPageChatrtDaten::ShowTable(int person)
{
    m_nPerson = person;
    switch (m_nTable) {
    case 0: person ? ShowPlanetsOfChart2() : ShowPlanetsInChart2Houses(); break;
    case 1: person ? ShowChart2Houses() : ShowHousesWithChart2Bodies(); break;
    default: person ? ShowSpeedsOfChart2() : ShowSpeeds(); break;
    }
}

// Makes one row for each visible body of the chosen chart. otherHouses places the bodies in the
// houses of the opposite chart, and houseTable prepares the rows for the house table, where they
// supply the bodies and not the lines.
void CDataPageChatrtDaten::BuildBodyRows(bool chart2, bool otherHouses, bool houseTable)
{
    // Emptied before the calculation is checked, so a missing one leaves no rows of the previous
    // chart.
    m_List.m_Planets.clear();
    CKVCalc* calc = m_pModel ? m_pModel->GetCalc() : nullptr;
    if (!calc)
        return;
    CKVPlanetLayout* layout = chart2 ? calc->GetPlanetLayout2() : calc->GetPlanetLayout();
    CKVZodiakLayout* signs = calc->GetZodiakLayout();
    for (int b = 0; b < kBodies && layout && signs; ++b) {
        CKVPlanet* body = chart2 ? calc->GetPlanet2(b) : calc->GetPlanet(b);
        if (!body || !body->IsVisible())
            continue;
        // The row is a buffer inside the list control that is reused for each body and copied by
        // push_back. A field not set here would keep the value of the body before, hence the
        // clearing of the optional texts.
        CChartList::PlanetInfo& row = m_List.m_Planet;
        row.glyph = body->GetSymbolText();
        row.glyph2.clear();
        row.colour = COLORREF(layout->GetColour(b));
        row.colour2 = 0;
        row.body = body->m_Index;
        row.signPosition = body->GetSignPositionText();
        row.sign = body->m_Sign;
        row.signGlyph = signs->GetGlyphText(body->m_Sign);
        // The sign is held within 0 to 11 for the colour lookup: -1 would use colour 0, and 12
        // colour 11.
        row.signColour = COLORREF(signs->m_GlyphColours[std::size_t(std::clamp(body->m_Sign, 0, 11))]);
        // Among the other chart's houses a body of chart 2 stands in chart 1's, and the reverse.
        const bool other = otherHouses;
        const int house = other ? body->m_OtherHouse : body->m_House;
        // When both flags agree the house belongs to the first chart: its own body in its own
        // house, or a body of the second chart placed there. When they differ it belongs to the
        // second chart.
        CKVHouse* cusp = other == chart2 ? calc->GetHouse(house) : calc->GetHouse2(house);
        row.houseName = cusp ? cusp->GetName() : QString();
        row.housePosition = other ? body->GetHousePositionText2() : body->GetHousePositionText();
        // The two numbers change places between the tables. House index 4 gives 5 and 4 here but 4
        // and 5 otherwise; SelectRemembered uses houseB as a list index and needs the zero-based
        // value.
        if (houseTable) {
            row.name = layout->GetName(b);
            row.houseA = house + 1;
            row.houseB = house;
        } else {
            row.houseA = house;
            row.houseB = house + 1;
        }
        row.speed.clear();
        row.distance.clear();
        // Bodies without these values keep the blank texts set above.
        if (HasSpeedAndDistance(b)) {
            // The sign is written apart from the amount: -0.5 becomes a minus before the formatted
            // 0.5, while a positive speed gets a no-break space in its place.
            row.speed = (body->m_Speed < 0 ? QStringLiteral("-") : QString(kNoBreakSpace)) +
                        FormatDegrees(std::fabs(body->m_Speed), 0);
            row.distance = QString::asprintf("%.9f", body->m_Distance);
        }
        m_List.m_Planets.push_back(row);
    }
}

// Last step for each table: sets number and caption, fills the list from the rows built before and
// restores the selection.
void CDataPageChatrtDaten::FinishTable(int table, int stringId)
{
    m_nTable = table;
    m_Caption.SetWindowText(LoadStringPart(stringId, 0));
    m_Caption.Invalidate();
    // The house table gets twelve items of its own, keyed by house number, while m_Planets just
    // supplies its bodies. For the other tables the list makes its items from the rows.
    if (table == 1) {
        m_List.ResetContent();
        CKVCalc* calc = m_pModel ? m_pModel->GetCalc() : nullptr;
        for (int i = 0; i < kHouses; ++i) {
            CKVHouse* cusp = calc ? calc->GetHouse(i) : nullptr;
            m_List.SetItemData(m_List.AddString(),
                               MakeObjectKey(ElementKind::BodyInHouse, uint32_t(i), cusp ? uint32_t(cusp->m_Sign) : 0, 0));
        }
        // Default for when the remembered body has no row, for instance because it is hidden.
        if (m_List.GetCount() > 0)
            m_List.SetCurSel(0);
    } else {
        m_List.FillFromRows(m_pModel ? m_pModel->GetChartKind() : 0);
    }
    SelectRemembered();
    m_List.Invalidate();
}

void CDataPageChatrtDaten::SelectRemembered()
{
    // The row of the remembered body; in the houses table the house that body stands in.
    for (std::size_t i = 0; i < m_List.m_Planets.size(); ++i) {
        const auto& row = m_List.m_Planets[i];
        // The first row with this body ends the search, even if its target lies outside the list
        // and nothing is selected.
        if (row.body != m_nRow)
            continue;
        if (m_nTable == 1) {
            // In this table houseB is the zero-based house, which equals the list index.
            if (row.houseB >= 0 && row.houseB < m_List.GetCount())
                m_List.SetCurSel(row.houseB);
        } else if (int(i) < m_List.GetCount()) {
            m_List.SetCurSel(int(i));
        }
        return;
    }
}

// Makes the cusp rows for one chart. The sign layout can be non-null only if there is a
// calculation, so the loop needs no second test. A missing cusp is skipped, which can leave fewer
// than twelve rows.
void CDataPageChatrtDaten::BuildHouseRows(bool chart2Houses)
{
    m_List.m_Houses.clear();
    CKVCalc* calc = m_pModel ? m_pModel->GetCalc() : nullptr;
    CKVZodiakLayout* signs = calc ? calc->GetZodiakLayout() : nullptr;
    for (int i = 0; i < kHouses && signs; ++i) {
        CKVHouse* cusp = chart2Houses ? calc->GetHouse2(i) : calc->GetHouse(i);
        if (!cusp)
            continue;
        CChartList::HouseInfo& row = m_List.m_House;
        row.cusp = cusp->GetPositionText();
        row.signGlyph = signs->GetGlyphText(cusp->m_Sign);
        row.signColour = COLORREF(signs->m_GlyphColours[std::size_t(std::clamp(cusp->m_Sign, 0, 11))]);
        row.houseName = cusp->GetName();
        m_List.m_Houses.push_back(row);
    }
}

void CDataPageChatrtDaten::ShowPlanets()
{
    BuildBodyRows(false, false, false);
    FinishTable(0, kStrPlanetsPane);
}

// Bodies of the first chart, placed in the houses of the second.
void CDataPageChatrtDaten::ShowPlanetsInChart2Houses()
{
    BuildBodyRows(false, true, false);
    FinishTable(0, kStrPlanets);
}

// Bodies of the second chart, placed in the houses of the first.
void CDataPageChatrtDaten::ShowPlanetsOfChart2()
{
    BuildBodyRows(true, true, false);
    FinishTable(0, kStrPlanets);
}

// Lists the visible midpoints, grouped by the second body of the pair. If the second planet set is
// not a midpoint set, the cast gives null and the table stays empty.
void CDataPageChatrtDaten::ShowMidpoints()
{
    m_List.m_Planets.clear();
    CKVCalc* calc = m_pModel ? m_pModel->GetCalc() : nullptr;
    auto* set = calc ? dynamic_cast<CKVHalbsummePlanets*>(calc->GetPlanets2()) : nullptr;
    CKVPlanetLayout* layout = calc ? calc->GetPlanetLayout() : nullptr;
    CKVZodiakLayout* signs = calc ? calc->GetZodiakLayout() : nullptr;
    for (int h = 0; h < kBodies && set && layout && signs; ++h) {
        for (int i = 0; i < kBodies; ++i) {
            const int position = MidpointIndex(i, h);
            // A body has no midpoint with itself, and the set may be shorter than the number of
            // pairs.
            if (i == h || position >= int(set->m_Midpoints.size()))
                continue;
            CKVHalbsummePlanet& midpoint = set->GetMidpoint(position);
            if (!midpoint.IsVisible())
                continue;
            CChartList::PlanetInfo& row = m_List.m_Planet;
            row.glyph = layout->GetGlyphText(i);
            row.colour = COLORREF(layout->GetColour(i));
            row.glyph2 = layout->GetGlyphText(h);
            row.colour2 = COLORREF(layout->GetColour(h));
            row.code1 = i;
            row.code2 = h;
            // This is the midpoint's own code, not a body number. OnChartChanged compares it with
            // the factor, and ShowRowInChart builds a key from it.
            row.body = midpoint.m_Index;
            row.signPosition = midpoint.GetSignPositionText();
            row.housePosition = midpoint.GetHousePositionText();
            row.sign = midpoint.m_Sign;
            row.signGlyph = signs->GetGlyphText(midpoint.m_Sign);
            row.signColour = COLORREF(signs->m_GlyphColours[std::size_t(std::clamp(midpoint.m_Sign, 0, 11))]);
            CKVHouse* cusp = calc->GetHouse(midpoint.m_House);
            row.houseName = cusp ? cusp->GetName() : QString();
            row.houseA = midpoint.m_House;
            row.houseB = midpoint.m_House + 1;
            m_List.m_Planets.push_back(row);
        }
    }
    FinishTable(0, kStrPlanets);
    // Replaces whatever FinishTable selected, because the remembered number is a body index and
    // the rows hold midpoint codes. OnChartChanged then moves on to the factor's own midpoint.
    if (m_List.GetCount() > 0)
        m_List.SetCurSel(0);
}

// Houses and bodies both come from the first chart; the body rows tell which bodies stand in each
// house.
void CDataPageChatrtDaten::ShowHouses()
{
    BuildHouseRows(false);
    BuildBodyRows(false, false, true);
    FinishTable(1, kStrHouses);
}

// Houses of the first chart, with the bodies of the second in them.
void CDataPageChatrtDaten::ShowHousesWithChart2Bodies()
{
    BuildHouseRows(false);
    BuildBodyRows(true, true, true);
    FinishTable(1, kStrHouses);
}

// Houses of the second chart, with the bodies of the first in them.
void CDataPageChatrtDaten::ShowChart2Houses()
{
    BuildHouseRows(true);
    BuildBodyRows(false, true, true);
    FinishTable(1, kStrHouses);
}

void CDataPageChatrtDaten::ShowSpeeds()
{
    BuildBodyRows(false, false, false);
    FinishTable(2, kStrSpeeds);
}

void CDataPageChatrtDaten::ShowSpeedsOfChart2()
{
    BuildBodyRows(true, false, false);
    FinishTable(2, kStrSpeeds);
}

void CDataPageChatrtDaten::ShowText()
{
    // Without a model the kind counts as 0, which leads to the factor text.
    switch (m_pModel ? m_pModel->GetChartKind() : 0) {
    case kMidpointChartKind: ShowMidpointText(); break;
    case kVocationalChartKind: ShowVocationalText(); break;
    default: ShowFactorText(); break;
    }
}

// Translates the factor key into up to two text numbers. What the parts mean depends on the kind
// of key: the sub index is a body or a house, the group a sign, the rest a house. A kind not
// handled here leaves both numbers 0.
void CDataPageChatrtDaten::ShowFactorText()
{
    const uint32_t key = m_pFactor ? m_pFactor->Code() : 0;
    const int chartKind = m_pModel ? m_pModel->GetChartKind() : 0;
    int textKind = TextKindOf(chartKind);
    const uint32_t sub = KeySubIndex(key) & ~kChart2BodyFlag;
    const uint32_t group = KeyGroup(key);
    const uint32_t rest = KeyRest(key) & ~kChart2BodyFlag;
    int first = 0;
    int second = 0;
    switch (KeyIndex(key)) {
    case ElementKind::Text: first = kGeneralText; break;
    case ElementKind::BodyInSign:
        first = T(sub, 0, 4);
        second = T(group, 1, 1);
        break;
    case ElementKind::Body1:
        first = T(sub, 0, 4);
        // In the transit family a single body of the first chart takes its text from the natal
        // chart's texts.
        if (DisplayMode() >= 2)
            textKind = TextKindOf(kNatalChartKind);
        break;
    case ElementKind::Body2: first = T(sub, 0, 4); break;
    case ElementKind::BodyInHouse:
    case 10:
        first = T(sub, 0, 4);
        second = T(rest, 1, 6);
        break;
    case ElementKind::CuspLine:
    case ElementKind::CuspInSign:
        first = T(sub, 0, 6);
        second = T(group, 0, 1);
        break;
    case ElementKind::House: first = T(sub, 0, 6); break;
    default: break;
    }
    ShowNumbers(int(KeyIndex(key)), textKind, first, second, 0);
}

// Finds the house ruled by the factor's body and packs body, ruled house and occupied house into
// one key. The result is 0 without a vocational calculation, without a factor, or when the body
// rules no house; the caller takes 0 as no ruler.
uint32_t CDataPageChatrtDaten::GetRulerKey() const
{
    auto* vocational = m_pModel ? dynamic_cast<CKVBeruf*>(m_pModel->GetCalc()) : nullptr;
    if (!vocational || !m_pFactor)
        return 0;
    const int b = int(m_pFactor->GetKeySubIndex() & ~kChart2BodyFlag);
    // The last house the body rules names the text.
    uint32_t result = 0;
    // The loop runs to the end on purpose: if a body rules house 2 and later house 7, the key for
    // 7 replaces the one for 2.
    for (const CKVBeruf::Herrscher& link : vocational->BuildRulerLinks())
        if (link.body == b)
            result = MakeObjectKey(ElementKind::HouseRuler, uint32_t(b), uint32_t(link.ruledHouse), uint32_t(link.house));
    return result;
}

// Vocational counterpart of ShowFactorText. It passes its own element number for each kind of key,
// and a kind it does not know shows the general text.
void CDataPageChatrtDaten::ShowVocationalText()
{
    const uint32_t key = m_pFactor ? m_pFactor->Code() : 0;
    const int textKind = TextKindOf(kVocationalChartKind);
    const uint32_t sub = KeySubIndex(key) & ~kChart2BodyFlag;
    const uint32_t group = KeyGroup(key);
    const uint32_t rest = KeyRest(key) & ~kChart2BodyFlag;
    switch (KeyIndex(key)) {
    case ElementKind::BodyInSign: ShowNumbers(1, textKind, T(sub, 0, 4), T(group, 1, 1), 0); return;
    case ElementKind::Body1: ShowNumbers(4, textKind, T(sub, 0, 4), 0, 0); return;
    case ElementKind::House: ShowNumbers(39, textKind, T(sub, 0, 6), 0, 0); return;
    case ElementKind::CuspInSign: ShowNumbers(40, textKind, T(sub, 0, 6), T(group, 0, 1), 0); return;
    case ElementKind::BodyInHouse: {
        // A ruler gives three numbers: the body, the house it rules and the house it occupies.
        // Without one, body and house are enough.
        if (const uint32_t ruler = GetRulerKey())
            ShowNumbers(41, textKind, T(sub, 0, 4), T(KeyGroup(ruler), 2, 6), T(KeyRest(ruler), 1, 6));
        else
            ShowNumbers(6, textKind, T(sub, 0, 4), T(rest, 1, 6), 0);
        return;
    }
    default: ShowNumbers(0, textKind, kGeneralText, 0, 0); return;
    }
}

void CDataPageChatrtDaten::ShowMidpointText()
{
    ShowMidpointPageOrText(m_pFactor ? m_pFactor->Code() : 0);
}

// Packs the numbers into the array that ShowPageOrText expects; unused places are passed as 0.
void CDataPageChatrtDaten::ShowNumbers(int elementKind, int textKind, int first, int second, int third)
{
    const int numbers[3] = {first, second, third};
    ShowPageOrText(elementKind, textKind, numbers);
}

// Makes the row's body the current factor. Just the sub index is taken over, so a row key with
// sign or house parts becomes a plain body key.
void CDataPageChatrtDaten::SelectRowBody(uint32_t rowKey)
{
    m_nRow = int(KeySubIndex(rowKey));
    // Display mode 2 makes it a body of the second chart; modes 0 and 1 make it one of the first.
    const bool chart2 = DisplayMode() >= 2;
    if (m_pFactor)
        m_pFactor->Set(MakeObjectKey(chart2 ? ElementKind::Body2 : ElementKind::Body1, KeySubIndex(rowKey), 0, 0));
    if (CDataView* view = View())
        view->OnChartChanged(this, 10);
}

// Shows the row's factor in the chart. A body key is reduced to the plain body; any other key is
// treated as a midpoint row, whose code comes from the selected row and not from the key passed
// in.
void CDataPageChatrtDaten::ShowRowInChart(uint32_t rowKey)
{
    uint32_t key = 0;
    if (KeyIndex(rowKey) == ElementKind::Body1) {
        key = MakeObjectKey(ElementKind::Body1, KeySubIndex(rowKey), 0, 0);
    } else {
        const int selected = m_List.GetCurSel();
        // With no selection, or one past the rows, the code is 0.
        const int code = selected >= 0 && std::size_t(selected) < m_List.m_Planets.size()
                             ? m_List.m_Planets[std::size_t(selected)].body
                             : 0;
        key = MakeShortKey(ElementKind::Midpoint, uint32_t(code));
    }
    // Set before the view is called, which then shows the current factor.
    if (m_pFactor)
        m_pFactor->Set(key);
    if (CDataView* view = View())
        view->ShowCurrentFactor();
}
