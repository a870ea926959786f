#pragma once

#include "model/KVRadix.h"

class CKVTimePlace;

// A natal-type chart for the middle of both persons' birth moments and birth places.
class CKVKombin : public CKVRadix {
public:
    void Calculate() override;
};

// The record the combination is cast for: the mean of both moments on the time line, the mean
// of both places (whole arc seconds, towards zero) and of both zones with their extra seconds.
CKVTimePlace CombinedTimePlace(const CKVTimePlace& first, const CKVTimePlace& second);
