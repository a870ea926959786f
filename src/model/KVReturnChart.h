#pragma once

#include "model/KVRadix.h"
#include "platform/core/OleDateTime.h"

#include <vector>

// The return a list shows for the present: the latest at or before now, the first return when
// now lies before all of them; -1 only for an empty list.
int SelectCurrentReturn(const std::vector<COleDateTime>& returns, const COleDateTime& now);

// A natal-type chart of person 1 cast for one moment of a list of returns; the moment goes into
// person 1's second-moment record.
class CKVReturnChart : public CKVRadix {
public:
    const std::vector<COleDateTime>& GetReturns() const { return m_Returns; }
    int GetSelectedIndex() const { return m_Selected; }
    COleDateTime GetSelectedMoment() const { return m_SelectedMoment; }

    COleDateTime m_SelectedMoment;
    std::vector<COleDateTime> m_Returns;
    int m_Selected = -1;

protected:
    CKVReturnChart();
    // Casts the chart for return n with the orb table of the given kind; an index outside the
    // list is brought to its nearer end, an empty list fails the chart.
    void CastReturn(int n, int orbKind);
};
