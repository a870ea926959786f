/*
 * Reads data that only one chart kind holds, a forecast's period or a midpoint, out of a general
 * chart object. Each reader tries a dynamic cast, which also gives null for a null object, and
 * reports failure when the cast or its build flag does not fit.
 */
#include "graphics/ChartSources.h"

#include "model/KVCalc.h"

// The forecast and midpoint kinds may be absent from a build of the model; the composer then
// draws those kinds without their own diagrams.
#if __has_include("model/KVPrognose.h")
#include "model/KVPrognose.h"
#define ORVANTA_HAS_FORECAST_KINDS 1
#endif
#if __has_include("model/KVHalbsumme.h")
#include "model/KVHalbsumme.h"
#define ORVANTA_HAS_MIDPOINT_KIND 1
#endif

bool ReadTransitPeriod(const CKVCalc* calc, CTransitPeriod& out)
{
#ifdef ORVANTA_HAS_FORECAST_KINDS
    const auto* forecast = dynamic_cast<const CKVPrognose*>(calc);
    if (!forecast)
        return false;
    out.start = forecast->GetPeriodStart();
    out.end = forecast->GetPeriodEnd();
    out.step = forecast->GetTimeStep();
    out.labelInterval = forecast->GetLabelInterval();
    // Entries left by an earlier call are dropped here; on the false return above, out keeps what
    // it held.
    out.longitudes.clear();
    out.longitudes.reserve(forecast->m_Ephemeris.size());
    for (const auto& entry : forecast->m_Ephemeris)
        out.longitudes.push_back(entry.longitude);
    return true;
#else
    (void)calc;
    (void)out;
    return false;
#endif
}

CKVPlanet* MidpointElement(CKVCalc* calc, int first, int second)
{
#ifdef ORVANTA_HAS_MIDPOINT_KIND
    auto* midpoints = dynamic_cast<CKVHalbsumme*>(calc);
    if (!midpoints || first < 0 || first >= kBodyCount || second < 0 || second >= kBodyCount)
        return nullptr;
    // The address points into the chart object's own midpoints, so it must not outlive that
    // object.
    return &midpoints->m_Midpoints.GetMidpoint(MidpointIndex(first, second));
#else
    (void)calc;
    (void)first;
    (void)second;
    return nullptr;
#endif
}
