#pragma once

#include "platform/core/OleDateTime.h"

#include <QString>

#include <cstdint>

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

// The drivers: they fill the current chart-kind object's elements from the persons' active
// moments. Positions are wheel angles from chart 1's Ascendant unless told otherwise.
void CalcHouses(CKVObjects& model, int absolute);
void CalcZodiac(CKVObjects& model);
// 1, or 0 at the first body the ephemeris cannot deliver.
int CalcPlanets(CKVObjects& model, int flags);
// A body that cannot be delivered keeps the failure value as its longitude and gets no aspects;
// 1, or 0 when any body failed.
int CalcPlanets2(CKVObjects& model, int allBodies, int flags);
int CalcCompositePlanets(CKVObjects& model, int flags);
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
