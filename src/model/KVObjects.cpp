/*
 * Holds the chart model: two persons, a single and a two-chart layout, the forecast settings and
 * one chart object that is exchanged with the kind. ShowChart drives the work: it picks the kind,
 * wires bodies, houses and aspects to the active layout, clears them and lets the chart object
 * calculate, which may call back into ResetElements and UpdateElements. Wiring reads m_Current and
 * m_ActiveLayout, so SetChartKind has to run before it. The storing half reads and writes persons
 * and designs; a project is read into copies, checked for range and only then assigned.
 */
#include "model/KVObjects.h"

#include "model/IO.h"
#include "model/KVBeruf.h"
#include "model/KVCalc.h"
#include "model/KVFortuna.h"
#include "model/KVHalbsumme.h"
#include "model/KVKombin.h"
#include "model/KVKomposit.h"
#include "model/KVLunar.h"
#include "model/KVPremier.h"
#include "model/KVPrognose.h"
#include "model/KVRadix.h"
#include "model/KVSolar.h"
#include "model/Markers.h"
#include "model/ModelConstants.h"
#include "model/StringIds.h"
#include "model/ZoneInForce.h"
#include "platform/core/Archive.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/ModalHook.h"
#include "platform/core/RegularFile.h"
#include "platform/core/Services.h"
#include "platform/core/SystemReason.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>

namespace {
// A project: both layouts, then the forecast settings; foreign records keep their values.
void ExchangeProject(CArchive& ar, CKVLayout& single, CKVComLayout& twoChart, CKVInfo& info)
{
    single.Serialize(ar, MarkerPolicy::SkipForeign);
    twoChart.Serialize(ar, MarkerPolicy::SkipForeign);
    // The forecast record would quietly read nothing at the end; a project without it is short.
    if (ar.IsLoading() && ar.IsBufferEmpty())
        throw CArchiveException(CArchiveException::endOfFile,
                                QStringLiteral("El proyecto está incompleto: faltan los ajustes de pronóstico."));
    info.Serialize(ar, MarkerPolicy::SkipForeign);
}

// The first value of a design outside what the designer can make, named for the message; empty
// when all are in range.
class RangeCheck
{
public:
    // A NaN would slip through both comparisons, so finiteness is tested first. Font heights are
    // the values allowed below zero, down to minus the same limit; radii start at zero.
    void Size(double value, const char* what, bool mayBeNegative = false)
    {
        if (!std::isfinite(value) || value > kLayoutSizeLimit || value < (mayBeNegative ? -kLayoutSizeLimit : 0.0))
            Note(what);
    }
    void Width(int32_t value, const char* what)
    {
        if (value < 0 || value > kLayoutLineWidthLimit)
            Note(what);
    }
    void Colour(int32_t value, const char* what)
    {
        if (value < 0 || value > kLayoutColourLimit)
            Note(what);
    }
    // The stored field is a full 32-bit number, so 2 or -1 can arrive from a file and counts as
    // out of range.
    void Switch(int32_t value, const char* what)
    {
        if (value != 0 && value != 1)
            Note(what);
    }
    // Walks one dimension; callers with a table of rows loop over the rows themselves and hand in
    // each row.
    template <class Range, class Check>
    void Each(const Range& values, Check check)
    {
        for (const auto& value : values)
            check(value);
    }
    const QString& Problem() const { return m_problem; }

    // Checks the parts every layout has. The chart 2 parts of the two-chart layout are not
    // reachable through this base reference, so ApplyProject passes them to Scale, Planets and
    // Houses separately.
    void Layout(const CKVLayout& layout)
    {
        const CKVLayout::CentreDisc& disc = layout.m_CentreDisc;
        Size(disc.m_LargestRadius, "el radio del centro");
        Size(disc.m_InnerRadius, "el radio del centro");
        Size(disc.m_OuterRadius, "el radio del centro");
        Switch(disc.m_Visible, "la visibilidad del centro");
        Colour(disc.m_FillColour, "un color del centro");
        Colour(disc.m_PenColour, "un color del centro");
        Scale(layout.m_Gradus);
        Planets(layout.m_PlanetLayout);
        const CKVZodiakLayout& z = layout.m_ZodiakLayout;
        Size(z.m_LargestRadius, "un radio del zodiaco");
        Size(z.m_GlyphRadius, "un radio del zodiaco");
        Size(z.m_InnerRadius, "un radio del zodiaco");
        Size(z.m_OuterRadius, "un radio del zodiaco");
        Size(z.m_GlyphFontHeight, "la letra del zodiaco", true);
        Width(z.m_LineWidth, "el grosor de línea del zodiaco");
        Each(z.m_GlyphColours, [this](int32_t c) { Colour(c, "un color del zodiaco"); });
        Colour(z.m_RingFillColour, "un color del zodiaco");
        Colour(z.m_PenColour, "un color del zodiaco");
        // The glyph style is held to 0 or 1 just like the three visibility flags; a third style
        // would need a test of its own here.
        for (int32_t v : {z.m_GlyphsVisible, z.m_RingVisible, z.m_BoundariesVisible, z.m_GlyphStyle})
            Switch(v, "un interruptor del zodiaco");
        Houses(layout.m_HouseLayout);
        const CKVAspectLayout& a = layout.m_AspectLayout;
        Size(a.m_LargestRadius, "un radio de los aspectos");
        Size(a.m_CircleInnerRadius, "un radio de los aspectos");
        Size(a.m_CircleOuterRadius, "un radio de los aspectos");
        Each(a.m_LineWidth, [this](int32_t w) { Width(w, "el grosor de línea de un aspecto"); });
        Each(a.m_Colours, [this](int32_t c) { Colour(c, "un color de los aspectos"); });
        Colour(a.m_CircleFillColour, "un color de los aspectos");
        Colour(a.m_CirclePenColour, "un color de los aspectos");
        Each(a.m_Switches, [this](int32_t v) { Switch(v, "un interruptor de los aspectos"); });
        Each(a.m_HiddenPairs, [this](int32_t v) { Switch(v, "un interruptor de los aspectos"); });
    }
    void Scale(const CKVGradus& g)
    {
        Size(g.m_LargestRadius, "un radio de la escala");
        Size(g.m_InnerRadius, "un radio de la escala");
        Size(g.m_OuterRadius, "un radio de la escala");
        Width(g.m_LineWidth, "el grosor de línea de la escala");
        Switch(g.m_Visible, "la visibilidad de la escala");
        Colour(g.m_FillColour, "un color de la escala");
        Colour(g.m_PenColour, "un color de la escala");
    }
    void Planets(const CKVPlanetLayout& p)
    {
        Size(p.m_LargestRadius, "un radio de los planetas");
        // The three radius tables have the same shape, so one loop covers them through pointers.
        for (const auto* table : {&p.m_GlyphRadius, &p.m_LineInnerRadius, &p.m_LineOuterRadius})
            for (const auto& row : *table)
                Each(row, [this](double r) { Size(r, "un radio de los planetas"); });
        Each(p.m_FontHeight, [this](double h) { Size(h, "la letra de los planetas", true); });
        Each(p.m_Colours, [this](int32_t c) { Colour(c, "un color de los planetas"); });
        for (const auto& row : p.m_Visible)
            Each(row, [this](int32_t v) { Switch(v, "la visibilidad de un planeta"); });
    }
    void Houses(const CKVHouseLayout& h)
    {
        Size(h.m_LargestRadius, "un radio de las casas");
        Size(h.m_NumeralRadius, "un radio de las casas");
        Size(h.m_InnerRadius, "un radio de las casas");
        Size(h.m_OuterRadius, "un radio de las casas");
        Size(h.m_NumeralFontHeight, "la letra de las casas", true);
        Width(h.m_LineWidth, "el grosor de línea de las casas");
        Colour(h.m_NumeralPenColour, "un color de las casas");
        Colour(h.m_RingFillColour, "un color de las casas");
        Colour(h.m_PenColour, "un color de las casas");
        // The house mode is checked as a two-way choice along with the flags.
        for (int32_t v : {h.m_RingVisible, h.m_Mode, h.m_CuspLinesVisible, h.m_NumeralsVisible})
            Switch(v, "un interruptor de las casas");
    }
    void Forecast(const CKVInfo& info)
    {
        for (const auto& row : info.GetPrognoseInfo().m_Switches)
            Each(row, [this](int32_t v) { Switch(v, "un interruptor del pronóstico"); });
    }

private:
    // Later finds are dropped, so the message names whichever bad value the calls reach first: a
    // bad radius of the centre hides a bad colour of the houses.
    void Note(const char* what)
    {
        if (m_problem.isEmpty())
            m_problem = QString::fromUtf8(what);
    }
    QString m_problem;
};

// The text is never empty, even without a reason. SaveDefaultSettings depends on that, because it
// takes an empty failure text for success.
QString WriteFailure(const QString& reason)
{
    return QStringLiteral("No se pudo guardar el proyecto: %1")
        .arg(reason.isEmpty() ? QStringLiteral("error de escritura") : reason);
}

// Gives the new object to the caller with its owner still unset; SetChartKind fills that in.
// Numbers outside 0 to 14 give null. ShowChart casts the result back to the class by number, so
// the two switches have to agree.
std::unique_ptr<CKVCalc> MakeChartKind(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<CKVRadix>();
    case 1: return std::make_unique<CKVSolar>();
    case 2: return std::make_unique<CKVLunar>();
    case 3: return std::make_unique<CKVKombin>();
    case 4: return std::make_unique<CKVKomposit>();
    case 5: return std::make_unique<CKVSynastrie>();
    case 6: return std::make_unique<CKVTransit>();
    case 10: return std::make_unique<CKVSecundar>();
    case 7: return std::make_unique<CKVPrognose>();
    case 8: return std::make_unique<CKVPrognoseDiagram>();
    case 9: return std::make_unique<CKVPrognoseList>();
    case 11: return std::make_unique<CKVPremier>();
    case 12: return std::make_unique<CKVHalbsumme>();
    case 13: return std::make_unique<CKVFortuna>();
    case 14: return std::make_unique<CKVBeruf>();
    default: return nullptr;
    }
}

// Person 1's second moment takes the place of residence; its date and time stay when asked,
// otherwise it is the present with the zone in force there now, so that the chart is cast for
// the machine's instant.
void CopyResidence(CKVPersonInfo& person, bool keepMoment, IAtlas* atlas)
{
    CKVTimePlace& second = person.GetSecondTimePlace();
    const CKVCurrentTimePlace& current = person.GetCurrentTimePlace();
    // The whole record is overwritten by the residence, so the moment is taken out first and put
    // back afterwards.
    if (keepMoment) {
        const COleDateTime moment = second.GetDateTime();
        second = static_cast<const CKVTimePlace&>(current);
        second.SetDateTime(moment);
        return;
    }
    // The instant is read once and used for both the zone lookup and the local time, so the two
    // cannot fall on different sides of a zone change.
    const QDateTime now = CurrentUniversalTime();
    const CZoneInForce::Reading zone = CZoneInForce(current, atlas).At(now);
    // The copy comes before the date and the zone are set; placed after them, it would overwrite
    // both.
    second = static_cast<const CKVTimePlace&>(current);
    second.SetDateTime(CZoneInForce::LocalAt(now, zone.offsetSeconds));
    CZoneInForce::Apply(second, zone);
}
} // namespace

// Kinds 5 to 12 draw on the two-chart layout. Kinds 3 and 4 also use two persons but end in one
// chart, so they stay on the single layout. Kind 12 gets the two-chart layout although its bodies
// are wired like those of a single chart.
bool UsesTwoChartLayout(int kind)
{
    return kind >= 5 && kind <= 12;
}

CKVObjects::CKVObjects()
{
    m_Person1.SetActiveTimePlace(nullptr);
    m_Person2.SetActiveTimePlace(nullptr);
    CIO io;
    io.LoadChartDisplaySettings();
    // An index outside the letter table leaves m_HouseSystem at its initial value.
    if (g_HouseSystem >= 0 && g_HouseSystem < kHouseSystemCount)
        m_HouseSystem = kHouseSystemLetters[g_HouseSystem];
    // The chart object has to exist before anything can be wired or cleared; both steps below
    // return without effect when there is none.
    SetChartKind(0);
    WireSingleLayouts();
    ResetElements();
    BindLayouts();
}

// Builds a model that only carries stored values. No chart object is made and the display settings
// are not read, so the aspect texts fall back to the text of the aspect itself.
CKVObjects::CKVObjects(StorageOnly)
    : m_Kind(kChartKindNone)
{
    m_Person1.SetActiveTimePlace(nullptr);
    m_Person2.SetActiveTimePlace(nullptr);
    // The layouts were built with their defaults; binding them again would change nothing.
    ClaimLayouts();
}

CKVObjects::~CKVObjects() = default;

QString CKVObjects::MakeAspectText(const CKVAspect& aspect) const
{
    return m_Current ? m_Current->MakeAspectText(aspect) : aspect.GetDisplayText();
}

QString CKVObjects::MakeAspectText2(const CKVAspect& aspect) const
{
    return m_Current ? m_Current->MakeAspectText2(aspect) : aspect.GetDisplayText();
}

// The atlas is passed on to the residence records of both persons and kept for the zone lookups in
// CopyResidence and ShowChart. The model does not delete it, so it has to outlive its use here.
void CKVObjects::SetAtlas(IAtlas* atlas)
{
    m_Atlas = atlas;
    m_Person1.GetCurrentTimePlace().SetAtlas(atlas);
    m_Person2.GetCurrentTimePlace().SetAtlas(atlas);
}

// Replaces the chart object even when the kind is the same, so earlier results are lost; callers
// that want to keep them compare m_Kind first. The new object is not yet wired or cleared. A kind
// out of range leaves no chart and does not touch m_ActiveLayout.
void CKVObjects::SetChartKind(int kind)
{
    m_Current.reset();
    if (kind < 0 || kind >= kChartKindCount) {
        m_Kind = kChartKindNone;
        return;
    }
    m_Kind = kind;
    // Kinds whose classes are not built yet have no object and show nothing.
    m_Current = MakeChartKind(kind);
    m_ActiveLayout = UsesTwoChartLayout(kind) ? static_cast<CKVLayout*>(&m_TwoChartLayout) : &m_SingleLayout;
    if (m_Current)
        m_Current->m_Owner = this;
}

// Takes over a ready-made chart object without changing m_Kind or the active layout. Wiring is
// left to the caller.
void CKVObjects::AdoptCalc(std::unique_ptr<CKVCalc> calc)
{
    m_Current = std::move(calc);
    if (m_Current)
        m_Current->m_Owner = this;
}

// Each case keeps the same order: set the kind, settle the moments, wire, clear, calculate. Many
// kinds keep their chart object on a repeated call, so its cached state survives; others build it
// afresh. The result is 0 for a failed calculation, but the forecast kinds and kind 12 return 1
// without asking m_CalculationFailed.
int CKVObjects::ShowChart(int kind)
{
    CWaitCursor wait;
    // Notes belong to one showing; without this, fallbacks and left-out bodies of the previous
    // chart would appear in the notice of this one.
    ClearCalculationNotes();
    switch (kind) {
    case 0:
        SetChartKind(0);
        m_Person1.SetActiveTimePlace(&m_Person1.GetBirthTimePlace());
        WireSingleLayouts();
        // The natal calculation clears the elements itself.
        if (m_Current)
            m_Current->Calculate();
        return m_CalculationFailed ? 0 : 1;
    case 7:
    case 8:
    case 9: {
        CKVPrognoseInfo& info = m_Info.GetPrognoseInfo();
        // Only a change of kind rebuilds the object. Switching between 7, 8 and 9 counts as a
        // change, because each has its own class.
        if (m_Kind != kind || !m_Current) {
            SetChartKind(kind);
            info.CommitSettings(0);
            WireTwoChartLayouts();
            ResetElements();
            ResetElements2();
        }
        // The cast is unchecked and holds because MakeChartKind builds a forecast class for 7, 8
        // and 9.
        auto& forecast = static_cast<CKVPrognose&>(*m_Current);
        forecast.ApplySettings(info.GetMode(), info.GetPeriodStart(), info.GetPeriodEnd());
        // Changed settings move person 1's second moment to the base date, and this has to happen
        // before the calculation.
        if (!info.IsUnchanged())
            m_Person1.GetSecondTimePlace().SetDateTime(info.GetBaseDate());
        forecast.Calculate();
        return 1;
    }
    case 12:
        // Kind 12 needs WireMidpointLayouts, because the usual wiring does not reach its
        // midpoints.
        if (m_Kind != kind || !m_Current) {
            SetChartKind(kind);
            WireMidpointLayouts();
            ResetElements();
        }
        if (m_Current)
            m_Current->Calculate();
        return 1;
    case 13:
    case 14: {
        SetChartKind(kind);
        m_Person1.SetActiveTimePlace(&m_Person1.GetBirthTimePlace());
        WireSingleLayouts();
        ResetElements();
        // SetChartKind has just replaced the object, so its switches are at their initial state.
        // They are set here, before Calculate; the casts find out which class was built.
        if (auto* fortune = dynamic_cast<CKVFortuna*>(m_Current.get()))
            fortune->ApplyStoredSwitches();
        if (auto* vocation = dynamic_cast<CKVBeruf*>(m_Current.get()))
            vocation->ResetSwitches();
        if (m_Current)
            m_Current->Calculate();
        return m_CalculationFailed ? 0 : 1;
    }
    case 1: {
        SetChartKind(1);
        // The second record takes the place and zone of the residence but keeps its date and time.
        // It then becomes the active record, so the return is calculated from it and not from the
        // birth record.
        CopyResidence(m_Person1, true, m_Atlas);
        m_Person1.SetActiveTimePlace(&m_Person1.GetSecondTimePlace());
        auto* solar = static_cast<CKVSolar*>(m_Current.get());
        if (solar->NeedsRecalculation()) {
            WireSingleLayouts();
            ResetElements();
        }
        solar->Calculate();
        return m_CalculationFailed ? 0 : 1;
    }
    case 2:
        // The residence is copied on entry only. Repeated calls keep the object, and with it the
        // list of returns cached for the year and the selected return.
        if (m_Kind != kind || !m_Current) {
            SetChartKind(kind);
            WireSingleLayouts();
            ResetElements();
            CopyResidence(m_Person1, true, m_Atlas);
            m_Person1.SetActiveTimePlace(&m_Person1.GetSecondTimePlace());
        }
        m_Current->Calculate();
        return m_CalculationFailed ? 0 : 1;
    case 3:
    case 4:
        // The moments are left alone here: the composite makes the birth records active itself in
        // its Calculate.
        if (m_Kind != kind || !m_Current) {
            SetChartKind(kind);
            WireSingleLayouts();
            ResetElements();
        }
        m_Current->Calculate();
        return m_CalculationFailed ? 0 : 1;
    case 5:
    case 6:
        // Showing the same kind again must not reset the second moment to the present, as the
        // branch for a new kind does. Kind 5 therefore just recalculates.
        if (m_Kind == kind && m_Current) {
            if (kind == 6) {
                // Only the zone of the residence follows; the moment is the user's.
                CKVTimePlace& second = m_Person1.GetSecondTimePlace();
                const CKVTimePlace& current = m_Person1.GetCurrentTimePlace();
                second.m_ExtraSeconds = current.m_ExtraSeconds;
                second.SetZoneName(current.GetZoneName());
                second.SetZoneText(current.GetZoneText());
                // The user's moment is a time of the residence's clock: cast in the zone in force
                // at it, as the present is.
                CZoneInForce::Apply(second, CZoneInForce(second, m_Atlas).AtLocal(second.GetDateTime()));
            }
        } else {
            // On entry the second moment becomes the present at the residence. This runs for kind
            // 5 too, although only kind 6 refreshes the zone later.
            SetChartKind(kind);
            CopyResidence(m_Person1, false, m_Atlas);
            WireTwoChartLayouts();
            ResetElements();
            ResetElements2();
        }
        m_Current->Calculate();
        return m_CalculationFailed ? 0 : 1;
    case 10:
    case 11:
        // Unlike kinds 5 and 6, these leave the second moment as it stands, so a date set before
        // is carried into the chart.
        if (m_Kind != kind || !m_Current) {
            SetChartKind(kind);
            WireTwoChartLayouts();
            ResetElements();
            ResetElements2();
        }
        m_Current->Calculate();
        return m_CalculationFailed ? 0 : 1;
    default:
        // Asking for a kind out of range removes the chart and reports success, because showing
        // nothing is what was asked for.
        if (kind < 0 || kind >= kChartKindCount) {
            SetChartKind(kind);
            return 1;
        }
        if (m_Kind != kind || !m_Current) {
            SetChartKind(kind);
            if (UsesTwoChartLayout(kind))
                WireTwoChartLayouts();
            else
                WireSingleLayouts();
            ResetElements();
            if (UsesTwoChartLayout(kind))
                ResetElements2();
        }
        // A kind without its class yet must not look like a shown chart.
        if (!m_Current) {
            m_CalculationFailed = 1;
            return 0;
        }
        m_Current->Calculate();
        return 1;
    }
}

// Links the parts of chart 1 to their layouts, to the model and to each other. A chart object may
// lack any of the collections, so each is tested. The links are plain pointers into this model and
// its chart object: they have to be set again after the object is replaced, while assigning new
// values to a layout in place leaves them valid.
void CKVObjects::WireChart1(CKVLayout& layout)
{
    CKVCalc* calc = m_Current.get();
    if (!calc)
        return;
    CKVPlanetLayout& planetLayout = layout.GetPlanetLayout();
    CKVAspectLayout& aspectLayout = layout.GetAspectLayout();
    planetLayout.SetOwner(this);
    CKVAspects* aspects = calc->GetAspects();
    if (CKVPlanets* bodies = calc->GetPlanets()) {
        bodies->SetLayout(&planetLayout);
        for (int i = 0; i < kBodyCount; ++i) {
            CKVPlanet* body = bodies->GetAt(i);
            // The pointer may be null for a chart without aspects.
            body->m_Aspects = aspects;
            body->m_Owner = this;
        }
    }
    if (aspects) {
        aspects->SetLayout(&aspectLayout);
        for (CKVAspect& cell : aspects->m_Cells)
            cell.m_Owner = this;
    }
    if (CKVZodiaks* signs = calc->GetZodiaks())
        signs->SetLayout(&layout.GetZodiakLayout());
    if (CKVHouses* houses = calc->GetHouses())
        houses->SetLayout(&layout.GetHouseLayout());
}

void CKVObjects::WireSingleLayouts()
{
    // The active layout was chosen by SetChartKind and may be the two-chart one, as for kind 12.
    WireChart1(*m_ActiveLayout);
    CKVCalc* calc = m_Current.get();
    if (!calc || !calc->GetAspects() || !calc->GetPlanets())
        return;
    // The bodies once, not twice for each of the 1,369 cells.
    std::array<CKVPlanet*, kBodyCount> bodies{};
    for (int i = 0; i < kBodyCount; ++i)
        bodies[std::size_t(i)] = calc->GetPlanet(i);
    CKVAspects& aspects = *calc->GetAspects();
    for (int i = 0; i < kBodyCount; ++i)
        for (int j = 0; j < kBodyCount; ++j) {
            // Both bodies of a cell come from chart 1: cell (2, 5) joins body 2 with body 5 of the
            // same chart.
            CKVAspect* cell = aspects.GetAt(i, j);
            cell->m_BodyA = bodies[std::size_t(i)];
            cell->m_BodyB = bodies[std::size_t(j)];
        }
}

// Does the wiring of chart 1 and adds chart 2 with the outer layouts. Cells then run across the
// charts: the row is a body of chart 1, the column a body of chart 2.
void CKVObjects::WireTwoChartLayouts()
{
    WireChart1(*m_ActiveLayout);
    CKVCalc* calc = m_Current.get();
    if (!calc)
        return;
    // These are null when the active layout is a single one.
    CKVPlanetLayout* planetLayout2 = m_ActiveLayout->GetPlanetLayout2();
    CKVHouseLayout* houseLayout2 = m_ActiveLayout->GetHouseLayout2();
    if (planetLayout2)
        planetLayout2->SetOwner(this);
    CKVHouses* houses2 = calc->GetHouses2();
    // A chart object may hand out its first house set as the second one too. Giving it the outer
    // layout would then move chart 1's houses, so shared sets are skipped.
    if (houses2 && houses2 != calc->GetHouses() && houseLayout2)
        houses2->SetLayout(houseLayout2);
    CKVPlanets* bodies2 = calc->GetPlanets2();
    CKVAspects* aspects = calc->GetAspects();
    // The same guard for the bodies: the composite, for one, returns its chart 1 bodies here once
    // they are placed.
    if (bodies2 && bodies2 != calc->GetPlanets()) {
        for (int i = 0; i < kBodyCount; ++i) {
            CKVPlanet* body = bodies2->GetAt(i);
            body->m_Layout = planetLayout2;
            body->m_Aspects = aspects;
            body->m_Owner = this;
        }
        bodies2->m_Layout = planetLayout2;
    }
    if (!aspects)
        return;
    for (int i = 0; i < kBodyCount; ++i)
        for (int j = 0; j < kBodyCount; ++j) {
            CKVAspect* cell = aspects->GetAt(i, j);
            cell->m_BodyA = calc->GetPlanet(i);
            // No test for a shared set is needed here, since the cell simply points to whatever
            // GetPlanet2 delivers.
            cell->m_BodyB = calc->GetPlanet2(j);
        }
}

// Wires the chart as a single one first, then hands the midpoints the planet and aspect layouts of
// the active layout. For another chart class the cast fails and only the single wiring remains.
void CKVObjects::WireMidpointLayouts()
{
    WireSingleLayouts();
    if (auto* midpoints = dynamic_cast<CKVHalbsumme*>(m_Current.get()))
        midpoints->WireMidpoints(&m_ActiveLayout->GetPlanetLayout(), &m_ActiveLayout->GetAspectLayout(), this);
}

// Empties chart 1 and its aspects before a calculation. ShowChart calls this after wiring and the
// Calculate methods call it again, so a Clear that dropped the layout or owner links would leave
// the chart unwired.
void CKVObjects::ResetElements()
{
    CKVCalc* calc = m_Current.get();
    if (!calc)
        return;
    if (CKVAspects* aspects = calc->GetAspects())
        aspects->Clear();
    if (CKVPlanets* bodies = calc->GetPlanets())
        bodies->Clear();
    if (CKVZodiaks* signs = calc->GetZodiaks())
        signs->Clear();
    if (CKVHouses* houses = calc->GetHouses())
        houses->Clear();
}

// Clears chart 2 alone. Sets shared with chart 1 are left out, because ResetElements already
// covers them and Clear2 would put chart 2's state on chart 1's bodies.
void CKVObjects::ResetElements2()
{
    CKVCalc* calc = m_Current.get();
    if (!calc)
        return;
    if (CKVPlanets* bodies2 = calc->GetPlanets2(); bodies2 && bodies2 != calc->GetPlanets())
        bodies2->Clear2();
    if (CKVHouses* houses2 = calc->GetHouses2(); houses2 && houses2 != calc->GetHouses())
        houses2->Clear();
}

// Derives what depends on the calculated longitudes: the place of each body in sign and house,
// then the texts. It has to run after bodies, houses and zodiac are calculated, and does nothing
// if one of these collections is missing.
void CKVObjects::UpdateElements()
{
    CKVCalc* calc = m_Current.get();
    if (!calc || !calc->GetPlanets() || !calc->GetZodiaks() || !calc->GetHouses())
        return;
    const CKVZodiaks& signs = *calc->GetZodiaks();
    const CKVHouses& houses = *calc->GetHouses();
    // A chart without a second house set uses its first in both roles.
    const CKVHouses& houses2 = calc->GetHouses2() ? *calc->GetHouses2() : houses;
    // A search goes through many moments and needs positions only, so the texts of signs, bodies,
    // houses and aspects are left as they were.
    if (m_SearchOnly) {
        for (int i = 0; i < kBodyCount; ++i)
            calc->GetPlanet(i)->UpdatePosition(signs, houses, houses2, false);
        return;
    }
    // The sign names first: the long texts of bodies and houses quote them, and a new chart
    // object has none yet.
    for (CKVZodiak& sign : calc->GetZodiaks()->m_Signs)
        sign.UpdateText();
    for (int i = 0; i < kBodyCount; ++i)
        calc->GetPlanet(i)->UpdatePosition(signs, houses, houses2);
    for (int h = 0; h < kHouseCount; ++h)
        calc->GetHouse(h)->Update(signs);
    if (CKVAspects* aspects = calc->GetAspects())
        for (int column = 0; column < kBodyCount; ++column)
            for (int row = 0; row < kBodyCount; ++row)
                aspects->GetAt(row, column)->MakeText();
}

// The counterpart for chart 2. The aspect texts are made again because their cells can quote
// bodies of chart 2, which are brought up to date only here.
void CKVObjects::UpdateElements2()
{
    CKVCalc* calc = m_Current.get();
    if (!calc || !calc->GetPlanets2() || !calc->GetZodiaks() || !calc->GetHouses2())
        return;
    const CKVZodiaks& signs = *calc->GetZodiaks();
    const CKVHouses& houses = calc->GetHouses() ? *calc->GetHouses() : *calc->GetHouses2();
    const CKVHouses& houses2 = *calc->GetHouses2();
    for (CKVZodiak& sign : calc->GetZodiaks()->m_Signs)
        sign.UpdateText();
    // The house sets are passed in reverse order compared with UpdateElements: for these bodies
    // chart 2's houses are their own and chart 1's the other ones.
    for (int i = 0; i < kBodyCount; ++i)
        calc->GetPlanets2()->GetAt(i)->UpdatePosition(signs, houses2, houses);
    for (int h = 0; h < kHouseCount; ++h)
        calc->GetHouse2(h)->Update(signs);
    if (CKVAspects* aspects = calc->GetAspects())
        for (int column = 0; column < kBodyCount; ++column)
            for (int row = 0; row < kBodyCount; ++row)
                aspects->GetAt(row, column)->MakeText();
}

// Puts both layouts back to their defaults, so a design loaded earlier is lost. Use ClaimLayouts
// where the values must stay.
void CKVObjects::BindLayouts()
{
    // The cast gives both list entries the same pointer type, which the braced list needs.
    for (CKVLayout* layout : {&m_SingleLayout, static_cast<CKVLayout*>(&m_TwoChartLayout)}) {
        layout->GetCentreDisc().SetDefaults();
        layout->GetPlanetLayout().SetOwner(this);
        layout->GetZodiakLayout().SetDefaults();
        layout->GetHouseLayout().SetDefaults();
        layout->GetAspectLayout().SetDefaults();
        layout->GetPlanetLayout().SetDefaults();
        layout->GetGradus().SetDefaults();
    }
    // No null test is needed: this member is the two-chart layout itself, whose getters return
    // addresses of its own parts.
    m_TwoChartLayout.GetPlanetLayout2()->SetOwner(this);
    m_TwoChartLayout.GetHouseLayout2()->SetDefaults2();
    m_TwoChartLayout.GetPlanetLayout2()->SetDefaults2();
    m_TwoChartLayout.GetGradus2()->SetDefaults2();
}

// Kind 5 compares two persons, kinds 6 to 11 a person with a second moment, and the rest, 12
// included, show one chart. A kind outside the table still gets an answer, but nothing is stored.
int CKVObjects::ResetViewMode(int kind)
{
    const int mode = kind == 5 ? kViewTwoPersons : (kind >= 6 && kind <= 11 ? kViewSecondMoment : kViewSingle);
    if (kind >= 0 && kind < int(m_ViewMode.size()))
        m_ViewMode[kind] = mode;
    return mode;
}

int CKVObjects::GetViewMode() const
{
    return m_Kind >= 0 && m_Kind < int(m_ViewMode.size()) ? m_ViewMode[m_Kind] : 0;
}

QString CKVObjects::GetChartKindName() const
{
    // Without a kind the entry after the last name would be some unrelated text.
    if (m_Kind < 0 || m_Kind >= kChartKindCount)
        return QString();
    return CIO().LoadStringPart(IDS_CHART_KIND_FIRST + m_Kind, 0);
}

namespace {
// The name strings have to follow the order of the letter table, since the position of the letter
// is added to the first string id. An unknown letter gives an empty name.
QString ChosenHouseSystemName(char letter)
{
    const char* letters = kHouseSystemLetters;
    for (int i = 0; i < kHouseSystemCount; ++i)
        if (letters[i] == letter)
            return CIO().LoadStringPart(IDS_HOUSE_SYSTEM_FIRST + i, 0);
    return QString();
}
} // namespace

// After a fallback this names the system the cusps really follow, while m_HouseSystem still holds
// the one that was chosen.
QString CKVObjects::GetHouseSystemName() const
{
    if (m_HousesFellBack)
        return CIO().LoadStringPart(IDS_PORPHYRY, 0);
    return ChosenHouseSystemName(m_HouseSystem);
}

void CKVObjects::ClearCalculationNotes()
{
    m_HousesFellBack = false;
    m_Houses2FellBack = false;
    m_UnavailableBodies.clear();
}

// The flag stays set until the next ShowChart, so one fallback among many calculated moments is
// enough to be reported.
void CKVObjects::NoteHousesFellBack(bool secondChart)
{
    (secondChart ? m_Houses2FellBack : m_HousesFellBack) = true;
}

void CKVObjects::NoteUnavailableBody(int body, bool secondChart, const QString& reason)
{
    // The forecast kinds calculate many moments: a body is named once.
    for (const UnavailableBody& known : m_UnavailableBodies)
        if (known.body == body && known.secondChart == secondChart)
            return;
    m_UnavailableBodies.push_back({body, secondChart, reason});
}

// Puts the notes into one line, houses first, then bodies in the order they were noted. The result
// is empty when nothing was noted.
QString CKVObjects::GetCalculationNotice() const
{
    CIO io;
    QStringList parts;
    // The notice names the chosen system, the one that could not be used, and not the Porphyry
    // houses shown instead.
    const QString chosen = ChosenHouseSystemName(m_HouseSystem);
    if (m_HousesFellBack)
        parts << io.LoadString(IDS_HOUSES_FELL_BACK).arg(chosen);
    if (m_Houses2FellBack)
        parts << io.LoadString(IDS_HOUSES2_FELL_BACK).arg(chosen);
    for (const UnavailableBody& b : m_UnavailableBodies)
        parts << io.LoadString(b.secondChart ? IDS_BODY2_LEFT_OUT : IDS_BODY_LEFT_OUT)
                     .arg(io.LoadStringPart(IDS_BODY_FIRST + b.body, 0), b.reason);
    return parts.join(u' ');
}

// Left-out bodies normally go into the notice only. An essential one explains a failure, so the
// first such reason is returned, whichever chart it belongs to; without one the text is empty.
QString CKVObjects::GetCalculationFailure() const
{
    for (const UnavailableBody& b : m_UnavailableBodies)
        if (IsEssentialBody(b.body))
            return b.reason;
    return {};
}

// The order of the records is the file format for reading and writing alike. On loading, a file
// may end after person 1 or after person 2, and the members after that point are not read.
void CKVObjects::Serialize(CArchive& ar, MarkerPolicy policy)
{
    m_Person1.Serialize(ar, policy);
    if (ar.IsLoading() && ar.IsBufferEmpty()) {
        // A file with a single person brings no design, so the remembered project supplies it.
        LoadDefaultSettings();
        return;
    }
    m_Person2.Serialize(ar, policy);
    if (ar.IsLoading() && ar.IsBufferEmpty())
        return;
    m_SingleLayout.Serialize(ar, policy);
    m_TwoChartLayout.Serialize(ar, policy);
    // When BeginRecord declines the record, the four values keep what they held.
    if (BeginRecord(ar, kMarkerModel, policy))
        Exchange(ar, m_BackgroundColour, m_StoredColour, m_StoredValue, m_StoredText);
    // The forecast record reads nothing when the file ends before it.
    m_Info.Serialize(ar, policy);
}

void CKVObjects::SerializeProject(CArchive& ar)
{
    ExchangeProject(ar, m_SingleLayout, m_TwoChartLayout, m_Info);
}

QString CKVObjects::ProjectPath(const QString& name)
{
    // Projects live in the shared folder only: a name with folders in it cannot point elsewhere.
    const QString file = CIO::GetFileNameOfPath(name);
    return CIO::GetSharedFolder() + (file.isEmpty() ? CIO().LoadString(IDS_DEFAULT_PROJECT) : file);
}

// Returns 1 only when the remembered project was applied. In every other case the layouts stay as
// they were, because LoadProject changes nothing on failure.
int CKVObjects::LoadDefaultSettings()
{
    if (g_LastLayout.isEmpty())
        return 0;
    QString error;
    if (LoadProject(g_LastLayout, &error))
        return 1;
    // A project that opens and still cannot be applied is damaged: it would be passed over
    // without a word for every chart. It is told once and forgotten; one that cannot be opened
    // (missing, unreadable) stays remembered.
    QFile file(ProjectPath(g_LastLayout));
    if (OpenRegularFileForReading(file)) {
        // Opening was the whole test; nothing is read from this handle.
        file.close();
        CIO().SaveLastLayout(QString());
        AfxMessageBox(CIO().LoadString(IDS_PROJECT_FORGOTTEN).arg(error), MB_OK | MB_ICONEXCLAMATION);
    }
    return 0;
}

// Reads the file whole and leaves the interpretation to ApplyProject. The caller may pass null for
// the error text.
bool CKVObjects::LoadProject(const QString& name, QString* error)
{
    const QString path = ProjectPath(name);
    const QString shown = CIO::GetFileNameOfPath(path);
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("No se puede cargar el proyecto %1: %2").arg(shown, reason);
        return false;
    };
    QFile file(path);
    QString reason;
    if (!OpenRegularFileForReading(file, &reason))
        return fail(reason + u'.');
    if (file.size() > kProjectSizeLimit)
        return fail(QStringLiteral("el archivo es demasiado grande para ser un proyecto."));
    // The read is bounded as well, in case the file has grown since its size was asked.
    const QByteArray bytes = file.read(kProjectSizeLimit + 1);
    // A broken read delivers fewer bytes, which ApplyProject would report as a damaged project;
    // the real reason is given here.
    if (file.error() != QFileDevice::NoError)
        return fail(FileErrorReason(file));
    return ApplyProject(bytes, shown, error);
}

// Applies a project completely or not at all: every check is passed before the first member is
// assigned. The text in shown serves the message only.
bool CKVObjects::ApplyProject(const QByteArray& bytes, const QString& shown, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("No se puede cargar el proyecto %1: %2").arg(shown, reason);
        return false;
    };
    // Every project starts with the aspect record of the single-chart layout; a file that does not
    // would otherwise pass as a project of foreign records only, changing nothing.
    if (bytes.size() < 4 || qFromLittleEndian<quint32>(bytes.constData()) != kMarkerAspectLayout)
        return fail(QStringLiteral("el archivo no es un proyecto de diseño o está dañado."));
    CArchive ar(CArchive::load, bytes);
    // Read into copies: a project that breaks off half-way must not leave half a layout.
    CKVLayout single = m_SingleLayout;
    CKVComLayout twoChart = m_TwoChartLayout;
    CKVInfo info = m_Info;
    try {
        ExchangeProject(ar, single, twoChart, info);
    } catch (const CArchiveException& e) {
        const QString reason = e.GetErrorMessage();
        return fail(reason.isEmpty() ? QStringLiteral("el archivo está dañado o incompleto.") : reason);
    }
    // The archive accepts any number in a field, so well-formed records can still hold impossible
    // values. They are tested on the copies, before anything of the model changes.
    RangeCheck check;
    check.Layout(single);
    check.Layout(twoChart);
    check.Scale(twoChart.m_Gradus2);
    check.Planets(twoChart.m_PlanetLayout2);
    check.Houses(twoChart.m_HouseLayout2);
    check.Forecast(info);
    if (!check.Problem().isEmpty())
        return fail(QStringLiteral("el archivo está dañado (%1 está fuera de su rango).").arg(check.Problem()));
    // Assigned in place, so the addresses of the layouts stay the same and the bodies, houses and
    // aspects wired to them see the new values at once.
    m_SingleLayout = single;
    m_TwoChartLayout = twoChart;
    m_Info = info;
    ClaimLayouts();
    // The chart on show keeps its aspects, so the switches of the new aspect layout have to be
    // applied to them here.
    if (m_Current && m_Current->GetAspects())
        m_Current->GetAspects()->ApplyTypeSwitches();
    return true;
}

bool CKVObjects::SaveDefaultSettings(const QString& name, QString* error)
{
    CIO().SaveLastLayout(name);
    // The result is not looked at: without the folder the archive fails to open, and that is
    // reported below.
    QDir().mkpath(CIO::GetSharedFolder());
    CArchive ar(ProjectPath(name), CArchive::store);
    QString failure;
    if (ar.IsOpen()) {
        try {
            SerializeProject(ar);
            // Closing is part of the writing, so a failure here counts as a failed save even
            // though every record went through.
            if (!ar.Close())
                failure = WriteFailure(ar.ErrorString());
        } catch (const CArchiveException& e) {
            // Records broke off half-way, so the archive is given up and not closed as a finished
            // project.
            ar.Abort();
            failure = WriteFailure(e.GetErrorMessage());
        }
    } else {
        failure = WriteFailure(ar.ErrorString());
    }
    // Written on success too, so an old message in the caller's string is cleared.
    if (error)
        *error = failure;
    return failure.isEmpty();
}

void CKVObjects::AdoptStoredState(const CKVObjects& other)
{
    if (&other == this)
        return;
    // The second moment and the sidereal-time text are not stored: they stay this model's.
    for (auto [mine, theirs] : {std::pair{&m_Person1, &other.m_Person1}, std::pair{&m_Person2, &other.m_Person2}}) {
        // These three are read before the assignment below overwrites the whole person.
        const CKVTimePlace second = mine->GetSecondTimePlace();
        const QString sidereal = mine->GetSiderealTimeText();
        const bool secondActive = mine->IsSecondMomentActive();
        *mine = *theirs;
        mine->GetSecondTimePlace() = second;
        mine->SetSiderealTimeText(sidereal);
        // The active record is a pointer into a person, so the one copied from the other model
        // could point into that model. It is set to this person's own record: the second moment if
        // that was active before, otherwise the birth.
        mine->SetActiveTimePlace(secondActive ? &mine->GetSecondTimePlace() : &mine->GetBirthTimePlace());
    }
    m_SingleLayout = other.m_SingleLayout;
    m_TwoChartLayout = other.m_TwoChartLayout;
    m_Info = other.m_Info;
    m_BackgroundColour = other.m_BackgroundColour;
    m_StoredColour = other.m_StoredColour;
    m_StoredValue = other.m_StoredValue;
    m_StoredText = other.m_StoredText;
    // The assigned planet layouts came from another model, and their owner has to be this one.
    ClaimLayouts();
    if (m_Current && m_Current->GetAspects())
        m_Current->GetAspects()->ApplyTypeSwitches();
}

// Only the planet layouts refer back to the model. Run this after any assignment of a whole
// layout; it changes no drawing value.
void CKVObjects::ClaimLayouts()
{
    m_SingleLayout.GetPlanetLayout().SetOwner(this);
    m_TwoChartLayout.GetPlanetLayout().SetOwner(this);
    m_TwoChartLayout.GetPlanetLayout2()->SetOwner(this);
}
