#pragma once

#include "model/Globals.h"
#include "platform/core/OleDateTime.h"

#include <array>
#include <vector>

class CKVCalc;
class CKVPlanet;

// What the composer reads of the forecast period of the circular period diagram: the period,
// its step and label interval, and the chart-2 wheel angles of every ephemeris entry.
struct CTransitPeriod {
    COleDateTime start;
    COleDateTime end;
    COleDateTimeSpan step = COleDateTimeSpan(1.0);   // the period's own step
    double labelInterval = 0.0;
    std::vector<std::array<double, kBodyCount>> longitudes;
};

// The forecast period of a chart-kind object; false when the object has none.
bool ReadTransitPeriod(const CKVCalc* calc, CTransitPeriod& out);

// The midpoint of the pair (first, second) of the midpoint kind, or null when the object holds
// no midpoints. Its body index is the pair key, its longitude the midpoint's wheel angle.
CKVPlanet* MidpointElement(CKVCalc* calc, int first, int second);
