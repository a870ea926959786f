#pragma once

#include "model/KVTransit.h"
#include "platform/core/OleDateTime.h"

#include <array>
#include <vector>

// Forecast modes of the period combo box.
inline constexpr int kForecastWeek = 0;
inline constexpr int kForecastMonth = 1;
inline constexpr int kForecastYear = 2;
inline constexpr int kForecastUser = 3;

// Kinds 7 to 9: a transit chart that also holds an ephemeris of the moving bodies over the
// forecast period, and the house, sign and aspect periods derived from it.
class CKVPrognose : public CKVTransit {
public:
    // One step of the ephemeris: chart-2 wheel angles (degrees from the natal Ascendant), their
    // retrograde flags and the moment.
    struct CKVEpheElement {
        std::array<double, kBodyCount> longitude{};
        std::array<int32_t, kBodyCount> retrograde{};
        COleDateTime moment;
    };
    // A body's stay in one natal house (1..12, 0 outside every house).
    struct CKVHouseList {
        COleDateTime from = COleDateTime(0.0);
        COleDateTime to = COleDateTime(0.0);
        int house = -1;
        int body = -1;
    };
    // A body's stay in one sign (0..11 from the chart's first sign).
    struct CKVZodiakList {
        COleDateTime from = COleDateTime(0.0);
        COleDateTime to = COleDateTime(0.0);
        int sign = -1;
        int body = -1;
    };
    // A period during which a moving body forms one aspect to a natal body.
    struct CKVAspectList {
        COleDateTime from = COleDateTime(0.0);
        COleDateTime to = COleDateTime(0.0);
        int type = -1;
        int transitBody = -1;
        int transitRetrograde = 0;
        int natalBody = -1;
        int natalRetrograde = 0;
        int absent = 1;   // working flags of the builder
        int open = 0;
    };

    CKVPrognose();

    int IsBodyExcluded(int body) const override;
    void Calculate() override;
    // Rebuilds the ephemeris over the period; false when the period was refused (its end lies
    // before its start), which the user is told.
    virtual bool BuildEphemeris(int useStoredStep);

    // Body switches, exclusions, step and label interval of a mode; start and end as whole days.
    void ApplySettings(int mode, const COleDateTime& start, const COleDateTime& end);
    // Threads the ephemeris is computed on: 0 one per core.
    void SetThreadCount(int threads) { m_Threads = threads; }
    // A copy of step i; an empty element outside the ephemeris.
    CKVEpheElement GetEpheElement(int i) const;
    int GetEpheCount() const { return int(m_Ephemeris.size()); }

    // Each rebuilds its list from the ephemeris, sorted by date (non-zero) or by body; an empty
    // ephemeris gives an empty list.
    void BuildHouseList(int byDate);
    void BuildSignList(int byDate);
    void BuildAspectList(int byDate);

    // Copies of entry i of a list; i lies from 0 to the list's count - 1, which the caller tests.
    CKVHouseList GetHouseEntry(int i) const { return m_HouseList[std::size_t(i)]; }
    CKVZodiakList GetSignEntry(int i) const { return m_SignList[std::size_t(i)]; }
    CKVAspectList GetAspectEntry(int i) const { return m_AspectList[std::size_t(i)]; }

    COleDateTime GetPeriodStart() const { return m_PeriodStart; }
    COleDateTime GetPeriodEnd() const { return m_PeriodEnd; }
    COleDateTimeSpan GetTimeStep() const { return m_TimeStep; }
    // The time between two samples of the ephemeris (an hour for short periods).
    COleDateTimeSpan GetStep() const { return m_EphemerisStep; }
    double GetLabelInterval() const { return m_LabelInterval; }

    std::vector<CKVEpheElement> m_Ephemeris;
    std::vector<CKVHouseList> m_HouseList;
    std::vector<CKVZodiakList> m_SignList;
    std::vector<CKVAspectList> m_AspectList;
    COleDateTime m_PeriodStart;
    COleDateTime m_PeriodEnd;
    COleDateTimeSpan m_TimeStep = COleDateTimeSpan(1.0);
    COleDateTimeSpan m_EphemerisStep = COleDateTimeSpan(1.0);
    double m_LabelInterval = 0.0;
    // Bodies the body commands and the circular diagram leave out; kept per chart so that two
    // open forecasts do not overwrite each other's.
    std::array<int32_t, kBodyCount> m_Excluded{};

private:
    int m_Threads = 0;
    // Step of the year and user modes: a day, or ten days when no moving body is shown.
    COleDateTimeSpan LongPeriodStep() const;
    template <typename Entry, typename Place>
    void BuildStayList(std::vector<Entry>& list, int byDate, int Entry::*field, Place placeOf);
};

// Kind 8, the line diagram: the forecast shown by another view.
class CKVPrognoseDiagram : public CKVPrognose {
};

// Kind 9, the aspect-period list: every body command is disabled while it is shown.
class CKVPrognoseList : public CKVPrognose {
public:
    int IsBodyExcluded(int body) const override;
};
