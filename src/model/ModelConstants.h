#pragma once

#include <cmath>

// Numbers of the chart model shared by the calculation and everything that reads its results.

// Body indices 0-36 of a chart.
namespace Body {
constexpr int Sun = 0;
constexpr int Moon = 1;
constexpr int Pluto = 9;
constexpr int Chiron = 10;
constexpr int Ceres = 11;
constexpr int Vesta = 14;
constexpr int Pholus = 15;
constexpr int FirstUranian = 16;     // eight Uranian points, then seven hypothetical planets
constexpr int LastHypothetical = 30;
constexpr int Lilith = 31;           // mean lunar apogee
constexpr int NorthNode = 32;        // mean node
constexpr int SouthNode = 33;
constexpr int Fortune = 34;
constexpr int Ascendant = 35;
constexpr int Midheaven = 36;
constexpr int Count = 37;          // kBodyCount of Globals.h
} // namespace Body

// Ephemeris library body numbers the chart's bodies map to.
namespace LibraryBody {
constexpr int Sun = 0;
constexpr int MeanNode = 10;
constexpr int MeanApogee = 12;
constexpr int Earth = 14;
constexpr int Chiron = 15;
constexpr int Pholus = 16;
constexpr int Ceres = 17;
constexpr int FirstFictitious = 40;  // Cupido; 40-54 in the order of bodies 16-30
} // namespace LibraryBody

// Library flags the callers pass: ephemeris files (2), speeds (256), heliocentric (8).
constexpr int kCalcFlagsFiles = 2;
constexpr int kCalcFlagsWithSpeed = 258;
constexpr int kCalcFlagsHeliocentric = 266;

// Each planet or moon file of the ephemeris covers this many years from the year in its name.
constexpr int kEphemerisFileYears = 600;

// A value the ephemeris could not deliver. It is recognised by its whole part only.
constexpr double kFailureValue = 5000.0;

inline bool IsFailedValue(double value)
{
    return std::trunc(value) == kFailureValue;
}

// Without the Sun to Pluto a chart means nothing: when one of them cannot be delivered the whole
// calculation fails. Any other body the ephemeris lacks for the date is left out of the chart.
inline bool IsEssentialBody(int body)
{
    return body >= Body::Sun && body <= Body::Pluto;
}

// Fortuna, the Ascendant and the Midheaven are worked out from other points, not read from the
// ephemeris: they have no daily motion or distance of their own.
inline bool HasSpeedAndDistance(int body)
{
    return body >= Body::Sun && body < Body::Fortune;
}

// What a design may hold. Radii and font heights of a wheel 200 units across stay well inside
// the first limit, line widths inside the second; colours are 0x00BBGGRR and switches 0 or 1.
// A project beyond them is damaged.
constexpr double kLayoutSizeLimit = 1000.0;
constexpr int kLayoutLineWidthLimit = 100;
constexpr int kLayoutColourLimit = 0xFFFFFF;
// A project holds two layouts and the forecast settings, some 60 KB; far beyond that it is no project.
constexpr qint64 kProjectSizeLimit = 16 * 1024 * 1024;
