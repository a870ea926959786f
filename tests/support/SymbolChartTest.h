#pragma once

// Chart tests that draw glyphs: the symbol font registered once, the sample chart with its partner.
#include "model/ChartFixture.h"

#include "platform/gui/SymbolFont.h"

class SymbolChartTest : public fixture::ChartTest
{
protected:
    static void SetUpTestSuite()
    {
        fixture::ChartTest::SetUpTestSuite();
        RegisterSymbolFont();
    }
    // Person 1 born in Paris 1950, person 2 in Berlin 1999.
    void CastWithPartner()
    {
        Cast(fixture::kCharts[0]);
        fixture::SetRecord(model->GetPartnerInfo()->GetBirthTimePlace(), fixture::kCharts[4]);
    }
};
