#pragma once

#include "model/Globals.h"
#include "platform/core/OleDateTime.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class CKVAspect;
class CKVObjects;
class IAtlas;

// The midpoints of the midpoint kind and their aspects, as the midpoint driver visits them.
class IMidpointAspects {
public:
    static constexpr int kMidpointCount = 37 * 37;
    virtual ~IMidpointAspects() = default;
    // The midpoint's key, or -1 while it is not in use.
    virtual int GetMidpointKey(int midpoint) const = 0;
    virtual double GetMidpointLongitude(int midpoint) const = 0;
    virtual CKVAspect* GetMidpointAspect(int body, int midpoint) = 0;
};

// Separation of two wheel angles folded to 0..180, whatever turns either angle has.
double AspectSeparation(double a, double b);
// The first aspect type 0..10 whose orb (the larger of both bodies' orbs of the kind) holds
// the separation, or -1; the deviation from the exact angle goes to *deviation.
int MatchAspect(int kind, int bodyA, int bodyB, double longitudeA, double longitudeB, double* deviation);
// The orbs of one pair of bodies in a kind, looked up once for the many separations of a series.
class AspectOrbs {
public:
    using BodyOrbs = std::array<double, kAspectTypeCount>;
    // One body's orbs of the kind for every aspect type.
    static BodyOrbs Of(int kind, int body);

    AspectOrbs(int kind, int bodyA, int bodyB);
    // From both bodies' orbs, already looked up: the larger one counts.
    AspectOrbs(const BodyOrbs& orbsA, const BodyOrbs& orbsB);
    // MatchAspect for longitudes already reduced to 0..360 by NormalizeAngle.
    int MatchReduced(double reducedA, double reducedB, double* deviation = nullptr) const;

private:
    std::array<double, kAspectTypeCount> m_orb{};
};

// The drivers: they fill the current chart-kind object's elements from the persons' active
// moments. Positions are wheel angles from chart 1's Ascendant unless told otherwise.
void CalcHouses(CKVObjects& model, int absolute);
void CalcZodiac(CKVObjects& model);
// A body the ephemeris cannot deliver for the moment keeps the failure value as its longitude
// (it is then hidden and gets no aspects) and the model notes it with the reason; the result is
// 1, or 0 when one of the Sun to Pluto failed (the first one for CalcPlanets, which stops there).
int CalcPlanets(CKVObjects& model, int flags);
int CalcPlanets2(CKVObjects& model, int allBodies, int flags);
// Chart 2's bodies at one moment: wheel angles (the failure value where the ephemeris could not
// deliver) and retrograde flags.
struct MovingStep {
    std::array<double, kBodyCount> longitude{};
    std::array<std::int32_t, kBodyCount> retrograde{};
};
// Chart 2's shown bodies at `count` moments of the partner's active record, each step as
// CalcPlanets2(model, 0, flags) gives them; the bodies not shown keep what the steps held.
// setMoment(s) puts step s's moment on the record: it is called on this thread, in order,
// before any position is computed. The positions are computed on up to `threads` threads (0:
// one per core), each with its own state of the ephemeris library, which keeps one per thread.
// The chart's bodies themselves are left as they were.
void CalcPlanets2Series(CKVObjects& model, int flags, std::size_t count,
                        const std::function<void(std::size_t)>& setMoment, std::vector<MovingStep>& steps,
                        int threads = 0);
int CalcCompositePlanets(CKVObjects& model, int flags);
// Both house drivers note in the model when the library had to give Porphyry cusps instead.
void CalcHouses2(CKVObjects& model, int absolute);
void CalcAspects(CKVObjects& model, int kind);
int CalcAspectPair(int kind, int bodyA, int bodyB, double longitudeA, double longitudeB);
void CalcMidpointAspects(CKVObjects& model, int kind);
// The moment of the return, local time of person 1's current place; an invalid date when the
// Sun or Moon cannot be computed or the search does not settle.
COleDateTime FindSolarReturn(CKVObjects& model, int year);
COleDateTime FindLunarReturn(CKVObjects& model, int day, int month, int year);
// The zone of an atlas place at a date, in hours east; the zone text goes to *zoneText.
double LookupPlaceZone(IAtlas& atlas, int placeNumber, const COleDateTime& date, QString* zoneText);
