#pragma once

#include "model/KVRadix.h"
#include "model/ZoneInForce.h"
#include "platform/core/OleDateTime.h"

#include <vector>

// The return a list shows for the present: the latest at or before now, the first return when
// now lies before all of them; -1 only for an empty list.
int SelectCurrentReturn(const std::vector<COleDateTime>& returns, const COleDateTime& now);

// A natal-type chart of person 1 cast for one moment of a list of returns; the moment goes into
// person 1's second-moment record. The list holds local times at the residence's offset the
// search ran with, which the chart keeps; what a clock at the residence showed at a return is
// the shown moment.
class CKVReturnChart : public CKVRadix {
public:
    const std::vector<COleDateTime>& GetReturns() const { return m_Returns; }
    int GetSelectedIndex() const { return m_Selected; }
    COleDateTime GetSelectedMoment() const { return m_SelectedMoment; }

    // The instant of return n.
    QDateTime UniversalOf(int n) const;
    // Return n in the zone in force at the residence at that instant (the model's atlas, the
    // residence's zone name or its stored offset); invalid outside the list.
    COleDateTime ShownMoment(int n) const;
    std::vector<COleDateTime> ShownMoments() const;
    // The residence's zone in force at return n.
    CZoneInForce::Reading ShownZone(int n) const;
    // The second-moment record's moment (the return the chart is cast for) on the residence's
    // clock, and the zone in force then; invalid when the record holds no moment.
    COleDateTime ShownEventMoment(CZoneInForce::Reading* zone = nullptr) const;

    COleDateTime m_SelectedMoment;
    std::vector<COleDateTime> m_Returns;
    int m_Selected = -1;

protected:
    CKVReturnChart();
    // Casts the chart for return n with the orb table of the given kind; an index outside the
    // list is brought to its nearer end, an empty list fails the chart.
    void CastReturn(int n, int orbKind);
    // The residence's zone as the search is about to use it.
    void RememberSearchZone();
    // The second-moment record takes that zone, so that its local times mean the returns' instants.
    void UseSearchZone();
    // The present as a local time of the search's offset, comparable with the list.
    COleDateTime NowAtSearchOffset() const;

private:
    double m_SearchZone = 0.0;
    int32_t m_SearchExtraSeconds = 0;
};
