/*
 * Calculates the midpoint chart: one element for each ordered pair of bodies and one aspect cell
 * for each body against each midpoint. Calculate binds and resets these elements, casts the natal
 * positions, places the midpoints, tests the aspects and finally builds the texts. The cells get
 * their bodies, midpoints and layout from WireMidpoints alone, so it has to run before they can
 * name or test anything. Visibility spreads from a body to its row and column of midpoints and
 * from there to the active flags of the cells.
 */
#include "model/KVHalbsumme.h"

#include "model/Angles.h"
#include "model/ElementCode.h"
#include "model/KVAspectLayout.h"
#include "model/KVObjects.h"
#include "model/KVPlanetLayout.h"
#include "model/ModelConstants.h"
#include "platform/core/Services.h"

#include <algorithm>

// The groups of 11, 20 and 6 entries add up to the 37 bodies, in body order. ResetMidpoints shows
// a midpoint only if both of its bodies have a 1 here.
const std::array<int32_t, kBodyCount> g_MidpointDefaultVisible = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,                         // Sun to Chiron
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // asteroids, Uranian and hypothetical
    1, 1, 1, 1, 1, 1};                                       // Lilith to the Midheaven

namespace {
// Image of a midpoint aspect item: one per ordered pair after the plain aspect images.
constexpr int kTreeImageMidpointFirst = 468;
// Progress range of the midpoint loop as the status bar shows it.
constexpr int kMidpointProgressEnd = 111;
}

// ---- midpoint element ----

QString CKVHalbsummePlanet::GetName() const
{
    if (!m_Layout)
        return QString();
    return QStringLiteral("%1 %2").arg(m_Layout->GetName(GetFirstBody()), m_Layout->GetName(GetSecondBody()));
}

QString CKVHalbsummePlanet::GetAbbreviation() const
{
    if (!m_Layout)
        return QString();
    // The second body comes first, the reverse of GetName: the pair (2, 5) is written as body 5, a
    // slash, body 2.
    return QStringLiteral("%1/%2").arg(m_Layout->GetAbbreviation(GetSecondBody()),
                                       m_Layout->GetAbbreviation(GetFirstBody()));
}

void CKVHalbsummePlanet::UpdateText(const CKVZodiaks& signs, const CKVHouses&)
{
    SetLongText(QStringLiteral("%1 %2 %3").arg(GetAbbreviation(), m_SignPositionText, signs.GetAt(m_Sign).GetName()));
}

void CKVHalbsummePlanet::SetMidpointVisible(int visible, int refresh)
{
    m_MidpointVisible = visible;
    // The whole key is passed on, but the collection reads only the first body from it, so
    // switching one midpoint changes the row and column of that body.
    if (m_Collection)
        m_Collection->OnMidpointVisibilityChanged(m_Index, visible, refresh);
}

// ---- midpoint collection ----

CKVHalbsummePlanets::CKVHalbsummePlanets()
    : m_Midpoints(IMidpointAspects::kMidpointCount)
{
}

CKVPlanet* CKVHalbsummePlanets::GetAt(int index)
{
    index &= ~kSecondChartFlag;
    if (index < 0 || index >= kBodyCount)
        return nullptr;
    return &m_Midpoints[MidpointIndex(index, index)];
}

void CKVHalbsummePlanets::SetMidpointLayout(CKVPlanetLayout* layout)
{
    m_Layout = layout;
    for (CKVHalbsummePlanet& m : m_Midpoints)
        m.m_Layout = layout;
}

void CKVHalbsummePlanets::ResetMidpoints()
{
    for (int i = 0; i < kBodyCount; ++i) {
        for (int j = 0; j < kBodyCount; ++j) {
            CKVHalbsummePlanet& m = m_Midpoints[MidpointIndex(i, j)];
            m.Reset(-1);
            m.m_Collection = this;
            // The first body goes into the low byte: the pair (2, 5) gets the key 5 * 256 + 2 =
            // 1282, while its place in the vector is 2 * 37 + 5 = 79.
            m.m_Index = (j << 8) | i;
            m.m_MidpointVisible = g_MidpointDefaultVisible[i] && g_MidpointDefaultVisible[j] ? 1 : 0;
        }
    }
}

void CKVHalbsummePlanets::UpdateAspectStates()
{
    if (!m_Aspects)
        return;
    for (CKVHalbsummeAspect& cell : m_Aspects->m_MidpointCells)
        cell.UpdateActive();
}

// Makes all midpoints of the key's first body follow a switch, together with the chart 1 body
// itself. The second body in the key plays no part.
void CKVHalbsummePlanets::OnMidpointVisibilityChanged(int key, int visible, int refresh)
{
    const int c = key & 0xFF;
    if (c < 0 || c >= kBodyCount)
        return;
    if (m_Bodies)
        if (CKVPlanet* body = m_Bodies->GetAt(c))
            body->SetVisible(visible);
    for (int other = 0; other < kBodyCount; ++other) {
        // Switching off clears the whole row and column. Switching on shows a pair only if the
        // diagonal flag of the other body is set, so the midpoints of hidden bodies stay hidden.
        // Body c counts as shown without a look at its own diagonal, which may still hold the old
        // state.
        const int32_t flag = !visible ? 0 : (other == c ? 1 : m_Midpoints[MidpointIndex(other, other)].m_MidpointVisible);
        m_Midpoints[MidpointIndex(c, other)].m_MidpointVisible = flag;
        m_Midpoints[MidpointIndex(other, c)].m_MidpointVisible = flag;
    }
    // A caller that switches many bodies passes 0 and calls UpdateAspectStates once at the end, as
    // Calculate does.
    if (refresh)
        UpdateAspectStates();
}

// ---- midpoint aspect ----

int CKVHalbsummeAspect::PartnerBody() const
{
    // The cast is unchecked: m_BodyB has to be a midpoint, as WireMidpoints sets it.
    const auto* midpoint = static_cast<const CKVHalbsummePlanet*>(m_BodyB);
    const int a = m_BodyA->m_Index & ~kSecondChartFlag;
    // For body 4 and the midpoint (4, 7) the partner is 7, and for (7, 4) it is 7 as well. If the
    // body is not part of the midpoint, the first body is taken: body 4 and (2, 7) give 2.
    return midpoint->GetFirstBody() == a ? midpoint->GetSecondBody() : midpoint->GetFirstBody();
}

int CKVHalbsummeAspect::IsPairHidden() const
{
    if (!m_Layout || !m_BodyA || !m_BodyB)
        return 0;
    return m_Layout->GetPairValue(m_BodyA->m_Index & ~kSecondChartFlag, PartnerBody());
}

int32_t* CKVHalbsummeAspect::GetPairHiddenRef()
{
    if (!m_Layout || !m_BodyA || !m_BodyB)
        return nullptr;
    return m_Layout->GetPairValueRef(m_BodyA->m_Index & ~kSecondChartFlag, PartnerBody());
}

QString CKVHalbsummeAspect::MakeText()
{
    // Clearing the text keeps the wording of an earlier aspect from staying in a cell that no
    // longer has one.
    if (m_Type == kNoAspect || !m_BodyA || !m_BodyB)
        m_DisplayText.clear();
    else
        m_DisplayText = QStringLiteral("%1 %2 - %3").arg(GetTypeName(), m_BodyA->GetName(), m_BodyB->GetName());
    return m_DisplayText;
}

// ---- midpoint aspects ----

CKVHalbsummeAspects::CKVHalbsummeAspects()
    : m_MidpointCells(std::size_t(kBodyCount) * IMidpointAspects::kMidpointCount)
{
}

void CKVHalbsummeAspects::SetTypeSwitch(int type, int on)
{
    // The base class sets the switch first, because UpdateActive reads it; cells of other types do
    // not depend on it and are left alone.
    CKVAspects::SetTypeSwitch(type, on);
    for (CKVHalbsummeAspect& cell : m_MidpointCells)
        if (cell.m_Type == type)
            cell.UpdateActive();
}

// ---- the midpoint chart ----

CKVHalbsumme::CKVHalbsumme()
    : m_MidpointAspects(std::make_unique<CKVHalbsummeAspects>())
{
    // These pointers lead into this same object. They hold because a chart cannot be copied and
    // the midpoint vector gets its full size on construction; resizing it would break them and the
    // cells' pointers to midpoints.
    m_Midpoints.m_Bodies = &m_Planets;
    m_Midpoints.m_Aspects = m_MidpointAspects.get();
    for (CKVHalbsummePlanet& m : m_Midpoints.m_Midpoints)
        m.m_Collection = &m_Midpoints;
}

CKVHalbsumme::~CKVHalbsumme() = default;

// Writes the flag to every pair of the body without regard to the other body, unlike
// OnMidpointVisibilityChanged. The body's own switch and the active flags of the cells stay as
// they are.
int CKVHalbsumme::ShowBodyMidpoints(int body, int visible)
{
    body &= ~kSecondChartFlag;
    if (body < 0 || body >= kBodyCount)
        return 1;
    for (int other = 0; other < kBodyCount; ++other) {
        m_Midpoints.GetMidpoint(MidpointIndex(body, other)).m_MidpointVisible = visible;
        m_Midpoints.GetMidpoint(MidpointIndex(other, body)).m_MidpointVisible = visible;
    }
    return 1;
}

int CKVHalbsumme::GetMidpointKey(int midpoint) const
{
    return m_Midpoints.GetMidpoint(midpoint).m_Index;
}

double CKVHalbsumme::GetMidpointLongitude(int midpoint) const
{
    return m_Midpoints.GetMidpoint(midpoint).m_Longitude;
}

CKVAspect* CKVHalbsumme::GetMidpointAspect(int body, int midpoint)
{
    if (body < 0 || body >= kBodyCount || midpoint < 0 || midpoint >= kMidpointCount)
        return nullptr;
    return &m_MidpointAspects->GetMidpointAspect(body, midpoint);
}

CKVHalbsummePlanet* CKVHalbsumme::GetMidpoint(int key)
{
    const int first = key & 0xFF;
    const int second = (key >> 8) & 0xFF;
    // Only the upper limit needs a test, since the masks leave 0 to 255. The key 1282 gives first
    // 2 and second 5.
    if (first >= kBodyCount || second >= kBodyCount)
        return nullptr;
    return &m_Midpoints.GetMidpoint(MidpointIndex(first, second));
}

void CKVHalbsumme::WireMidpoints(CKVPlanetLayout* planetLayout, CKVAspectLayout* aspectLayout,
                                 const IChartOwner* owner)
{
    m_Midpoints.SetMidpointLayout(planetLayout);
    for (CKVHalbsummePlanet& m : m_Midpoints.m_Midpoints) {
        m.m_Owner = owner;
        m.m_Aspects = m_MidpointAspects.get();
    }
    for (int b = 0; b < kBodyCount; ++b) {
        for (int m = 0; m < kMidpointCount; ++m) {
            CKVHalbsummeAspect& cell = m_MidpointAspects->GetMidpointAspect(b, m);
            // The cells hold pointers to the elements, not copies, so positions calculated later
            // reach them without wiring again.
            cell.m_BodyA = m_Planets.GetAt(b);
            cell.m_BodyB = &m_Midpoints.GetMidpoint(m);
            cell.m_Layout = aspectLayout;
            cell.m_Owner = owner;
        }
    }
}

void CKVHalbsumme::BindMidpoints()
{
    CKVObjects& model = *m_Owner;
    CKVPlanetLayout* layout = GetPlanetLayout2();
    for (CKVHalbsummePlanet& m : m_Midpoints.m_Midpoints) {
        m.m_Owner = &model;
        m.m_Layout = layout;
    }
    m_Midpoints.m_Layout = layout;
    for (int i = 0; i < kBodyCount; ++i) {
        m_Planets.GetAt(i)->m_Owner = &model;
        m_Planets.GetAt(i)->m_Layout = GetPlanetLayout();
    }
    // This also puts the visibility back to the default table, so the switches of the bodies have
    // to be applied afterwards.
    m_Midpoints.ResetMidpoints();
    // A type found by an earlier calculation must not remain in a cell that gets no aspect this
    // time.
    for (CKVHalbsummeAspect& cell : m_MidpointAspects->m_MidpointCells)
        cell.SetType(kNoAspect);
}

void CKVHalbsumme::Calculate()
{
    CKVObjects& model = *m_Owner;
    CKVPersonInfo& person = *model.GetPersonInfo();
    person.SetActiveTimePlace(&person.GetBirthTimePlace());
    model.ResetElements();
    // Comes before the positions are cast, because it resets the midpoints and empties the aspect
    // cells.
    BindMidpoints();
    CalcHouses(model, 0);
    CalcZodiac(model);
    // The positions are not tested here: the failure value stays recognisable in them and the
    // midpoint drivers skip it.
    CalcPlanets(model, kCalcFlagsWithSpeed);
    // The element (i, 0) has i in the low byte of its key, so the call reaches all pairs of body
    // i. Going upwards, a pair gets its final state at its higher body: (2, 5) is settled at i =
    // 5, when the diagonal of 2 already holds the new state. In the end a midpoint is shown only
    // if both bodies are.
    for (int i = 0; i < kBodyCount; ++i)
        m_Midpoints.GetMidpoint(MidpointIndex(i, 0)).SetMidpointVisible(m_Planets.GetAt(i)->IsVisible(), 0);
    m_Midpoints.UpdateAspectStates();
    // The aspects are tested against the midpoint longitudes, so these have to be in place first.
    CalcMidpoints();
    CalcMidpointAspects(model, 12);
    // The sign names first: the long texts of bodies, midpoints and houses quote them.
    for (CKVZodiak& sign : m_Zodiaks.m_Signs)
        sign.UpdateText();
    for (int i = 0; i < kBodyCount; ++i)
        m_Planets.GetAt(i)->UpdatePosition(m_Zodiaks, m_Houses, *GetHouses2());
    for (CKVHouse& house : m_Houses.m_Houses)
        house.Update(m_Zodiaks);
    // The midpoints are chart 2 of this kind, so the two sets of houses are passed the other way
    // round than for the bodies.
    for (CKVHalbsummePlanet& m : m_Midpoints.m_Midpoints)
        m.UpdatePosition(m_Zodiaks, *GetHouses2(), m_Houses);
    for (int h = 0; h < kHouseCount; ++h)
        GetHouse2(h)->Update(m_Zodiaks);
    for (CKVHalbsummeAspect& cell : m_MidpointAspects->m_MidpointCells)
        cell.MakeText2();
    m_HouseSystem = model.GetHouseSystem();
}

void CKVHalbsumme::CalcMidpoints()
{
    Progress().SetRange(0, kMidpointProgressEnd);
    for (int a = 0; a < kBodyCount; ++a) {
        const double la = m_Planets.GetAt(a)->m_Longitude;
        // Starting at a + 1 visits each unordered pair once, 37 * 36 / 2 = 666 in all, and skips
        // the diagonal.
        for (int i = a + 1; i < kBodyCount; ++i) {
            const double li = m_Planets.GetAt(i)->m_Longitude;
            CKVHalbsummePlanet& forward = m_Midpoints.GetMidpoint(MidpointIndex(a, i));
            CKVHalbsummePlanet& backward = m_Midpoints.GetMidpoint(MidpointIndex(i, a));
            forward.m_Index = (i << 8) | a;
            backward.m_Index = (a << 8) | i;
            if (IsFailedValue(la) || IsFailedValue(li)) {
                // A body the ephemeris could not deliver has no midpoints to place.
                forward.m_Longitude = backward.m_Longitude = kFailureValue;
                continue;
            }
            const double m = AngleMidpoint(la, li);
            forward.m_Longitude = m;
            // The two orders of a pair hold the two opposite points: 30 for (2, 5) means 210 for
            // (5, 2). The sum is not reduced, so 200 gives 380 and code reading the longitude has
            // to allow for values beyond 360.
            backward.m_Longitude = m + 180.0;
        }
        Progress().Step();
    }
}

// Brings the aspect items below one body up to date: an item with the same code only gets new
// text, others are inserted in the order of their midpoint keys.
void CKVHalbsumme::AddBodyAspectItems(CTreeCtrl& tree, int body, HTREEITEM parent)
{
    CKVPlanet* planet = GetPlanet(body);
    const HTREEITEM bodyItem = ClearBodyAspectItems(tree, body, parent);
    if (!bodyItem)
        return;
    for (int m = 0; m < kMidpointCount; ++m) {
        const CKVHalbsummeAspect& cell = m_MidpointAspects->GetMidpointAspect(body, m);
        const CKVHalbsummePlanet& midpoint = m_Midpoints.GetMidpoint(m);
        if (cell.m_BodyA != planet || cell.GetType() == kNoAspect || !cell.IsActive() || !midpoint.IsVisible())
            continue;
        const uint32_t midpointKey = uint32_t(midpoint.m_Index);
        const uint32_t code = MakeObjectKey(ElementKind::Aspect, body, cell.GetType(), midpointKey);
        const QString text =
            QStringLiteral("%1 %2 %3").arg(cell.GetTypeName(), midpoint.GetAbbreviation(), cell.GetAngleText());
        HTREEITEM existing = 0;
        HTREEITEM after = 0;
        bool stopped = false;
        // One pass looks for an item with this code and for the place of a new one. The place is
        // behind the last item before the first aspect with a larger key: between 258 and 1282,
        // the key 770 goes after 258. The pass runs on to the end because the existing item may
        // still follow.
        for (HTREEITEM item = tree.GetChildItem(bodyItem); item; item = tree.GetNextSiblingItem(item)) {
            const uint32_t data = tree.GetItemData(item);
            if (data == code)
                existing = item;
            if (!stopped && KeyIndex(data) == ElementKind::Aspect && KeyRest(data) > midpointKey)
                stopped = true;
            if (!stopped)
                after = item;
        }
        if (existing) {
            tree.SetItemText(existing, text);
            continue;
        }
        // The pair (2, 5) uses image 468 + 37 * 2 + 5 = 547.
        const int image = kTreeImageMidpointFirst + kBodyCount * midpoint.GetFirstBody() + midpoint.GetSecondBody();
        // With no item to go behind, the new one becomes the first child.
        const HTREEITEM item = tree.InsertItem(text, image, image, bodyItem, after ? after : TVI_FIRST);
        if (item)
            tree.SetItemData(item, code);
    }
}

// Adds up, over the bodies, the size of the largest group of visible aspects of one type plus two
// lines. A body with three aspects of one type and five of another adds 7, and a body with none
// adds nothing.
int CKVHalbsumme::GetTreeHeight() const
{
    int height = 0;
    for (int b = 0; b < kBodyCount; ++b) {
        std::array<int, kAspectTypeCount> counts{};
        for (int m = 0; m < kMidpointCount; ++m) {
            // The accessor exists only in a non-const form; the cell is just read here.
            const CKVHalbsummeAspect& cell =
                const_cast<CKVHalbsummeAspects&>(*m_MidpointAspects).GetMidpointAspect(b, m);
            const int type = cell.GetType();
            // The range test comes first because the type is used as an index into the counts.
            if (type >= 0 && type < kAspectTypeCount && cell.IsActive() && m_Midpoints.GetMidpoint(m).IsVisible())
                ++counts[type];
        }
        const int largest = *std::max_element(counts.begin(), counts.end());
        if (largest > 0)
            height += largest + 2;
    }
    return height;
}
