#pragma once

#include "model/KVSynastrie.h"
#include "platform/core/OleDateTime.h"

// Person 1's birth chart (chart 1) with the sky at the moment of person 1's second-moment record
// (chart 2), and the searches for the next moment a transiting body reaches an aspect, a house
// or a sign. Base of the progressions, the directions and the forecast kinds.
class CKVTransit : public CKVSynastrie {
public:
    CKVTransit();

    QString MakeAspectText(const CKVAspect& aspect) const override;
    void Calculate() override;

    // The coarse step of a search for the body.
    static COleDateTimeSpan GetSearchStep(int body);
    // The next moment the transiting body (chart-2 flag ignored) stands in the aspect type to the
    // natal body, strictly within the larger of both transit orbs; an invalid moment when it
    // does not happen within the body's full cycle or the body cannot be computed.
    COleDateTime FindTransitTime(int body, int aspectType, int natalBody);
    // ... enters natal house 0-11 (counting the house border as the chart does).
    COleDateTime FindTransitTime2(int body, int house);
    // ... stands in sign 0-11 of the chart.
    COleDateTime FindTransitTime3(int body, int sign);

    COleDateTime GetTransitMoment() const { return m_TransitMoment; }

    COleDateTime m_TransitMoment = COleDateTime(0.0);

protected:
    CKVPlanet* TreePlanet(int body) override;
    int TreeBodyIndex(int body) const override;
    uint32_t TreeBodyKind() const override;
    bool TreeAspectOf(int body, int other, TreeAspect* out) override;

    // Chart 1 is person 1's birth, chart 2 the second-moment record as the caller left it.
    void CalculateTwoCharts();
};
