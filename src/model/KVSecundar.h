#pragma once

#include "model/KVTransit.h"

// One day of life per tropical year, in days of the progression.
inline constexpr double kProgressionDaysPerDay = 0.002737909255830788;
// Daily addition to the progressed cusps: 0.785 degrees per year.
inline constexpr double kProgressedCuspPerDay = 0.002149258765827169;

// Secondary progressions: chart 2 is the sky one day after birth for each year of life.
class CKVSecundar : public CKVTransit {
public:
    void Calculate() override;

    double m_ProgressionOffset = 0.0;   // days
    COleDateTime m_TargetMoment = COleDateTime(0.0);
    COleDateTime m_SavedTarget = COleDateTime(0.0);
};

// The last birthday at or before the moment: the birth's month, day and time of day in the
// moment's year or the year before; a 29 February birthday falls on the 28th in common years.
COleDateTime LastBirthday(const COleDateTime& birth, const COleDateTime& moment);
