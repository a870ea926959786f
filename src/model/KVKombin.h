#pragma once

#include "model/KVRadix.h"
#include "model/KVTimePlace.h"


// A natal-type chart for the middle of both persons' birth moments and birth places.
class CKVKombin : public CKVRadix {
public:
    void Calculate() override;
    // The moment and place the chart was last cast for; person 1's own records stay as stored.
    const CKVTimePlace& GetCastTimePlace() const { return m_Cast; }

private:
    CKVTimePlace m_Cast;
};

// The record the combination is cast for: the mean of both moments on the time line, the mean
// of both places (whole arc seconds, towards zero) and of both zones with their extra seconds.
CKVTimePlace CombinedTimePlace(const CKVTimePlace& first, const CKVTimePlace& second);
