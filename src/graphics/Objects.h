#pragma once

#include <cstdint>
#include <functional>

class COleDateTime;
class CKVCalc;
class CKVGradus;
class CKVHouseLayout;
class CKVObjects;
class CKVPlanetLayout;
class CVView;
struct CTransitPeriod;

// The figure composer: turns the chart model of one chart document into the drawing elements of
// its view. Almost every property of an element is bound to its display layout or its chart
// element, so edits of the layouts show at the next paint without a new composition; a new
// composition follows every calculation and every change of chart kind.
class CObjects {
public:
    explicit CObjects(CVView* view) : m_View(view) {}
    virtual ~CObjects() = default;
    CObjects(const CObjects&) = delete;
    CObjects& operator=(const CObjects&) = delete;

    // Empties the view and builds the figure of the model's current chart kind.
    void Compose(CKVObjects& model);

    // Called for the aspect-period list kind, whose figure is a list view of the chart view.
    void SetForecastListRefresh(std::function<void()> refresh) { m_RefreshForecastList = std::move(refresh); }

    // The builders, in the order Compose calls them for a kind. A non-zero automatic centring
    // leaves out the extent frame; a non-zero lock makes house lines and numerals unselectable.
    void AddExtentFrame(CKVObjects& model, int autoCenter);
    void AddSecondExtentFrame(CKVObjects& model, int autoCenter);
    void AddHouseRing(CKVObjects& model, int locked);
    void AddSecondHouseRing(CKVObjects& model, int locked);
    void AddZodiacRing(CKVObjects& model);
    void AddDegreeScale(CKVObjects& model);
    void AddSecondDegreeScale(CKVObjects& model);
    void AddPlanetsAndAspects(CKVObjects& model);
    // The time rings, date circles, current-moment circle and trajectories of a forecast period.
    void AddTransitPeriod(CKVObjects& model, const CTransitPeriod& period);
    void AddMidpoints(CKVObjects& model);
    void AddCentralCircle(CKVObjects& model);

    // Radius of the time ring of chart 2's moment in the circular period diagram: the period
    // start is at the inner edge, the end at the outer one; a period without length keeps
    // everything at the inner edge.
    static double PeriodMomentRadius(const CTransitPeriod& period, double secondMoment);
    // The days between two time rings of the period: an hour for a period up to a month, else
    // the period's own step.
    static double PeriodStepDays(const CTransitPeriod& period);
    // Radius of the current moment's circle in the period wheel; 0 when the moment lies outside
    // the period and no such circle is drawn.
    static double MomentCircleRadius(const CTransitPeriod& period, double secondMoment);
    // The date beside a date circle of the period wheel (with the hour where dates fall within a
    // day): just outside the circle of the given radius at the given angle, opaque where it
    // stands over the next circle.
    void AddPeriodLabel(const COleDateTime& moment, double radius, uint32_t n, bool withHour, double angle,
                        bool opaque);

    // Grows the view's extents over every painted text (after a composition, and after the view
    // recomputed its extents for a new fit).
    void KeepLabelsInside();

private:
    void AddFrame(CKVObjects& model, const CKVPlanetLayout* layout, int autoCenter);
    void AddHouses(CKVCalc& calc, CKVHouseLayout& layout, bool second, int locked);
    void AddScale(CKVCalc& calc, CKVGradus& scale, unsigned tickCode);

    CVView* m_View;
    std::function<void()> m_RefreshForecastList;
};
