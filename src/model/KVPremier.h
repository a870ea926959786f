#pragma once

#include "model/KVSecundar.h"

// Solar-arc directions: chart 2 is the natal chart turned by the arc the progressed Sun has made.
class CKVPremier : public CKVSecundar {
public:
    void Calculate() override;

    // The moment one day of life per year stands for: birth + age days + the differences of
    // month, day and hour from the birth as hours, minutes and seconds.
    static COleDateTime DirectionKey(const COleDateTime& birth, const COleDateTime& target, int age);

    COleDateTime m_DirectionDate = COleDateTime(0.0);
    int m_Age = 0;
    int m_DisplayedAge = 0;
    double m_SolarArc = 0.0;
};
