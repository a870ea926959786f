/*
 * Exercises the chart model as a whole: switching chart kinds, the long texts of bodies and
 * houses, taking over another model's stored parts, and writing a storage-only model to bytes. The
 * first tests cast a fixture chart and drive it through ShowChart, whose outcome is then read back
 * from GetCalc, the chart kind and the failure flag. The later ones build further CKVObjects and
 * compare state or written bytes between two models.
 */
#include "ChartFixture.h"

#include "model/ChartFile.h"
#include "model/KVCalc.h"
#include "model/KVHouse.h"
#include "model/KVPlanet.h"
#include "platform/core/Archive.h"
#include "platform/core/Clock.h"

namespace {

using fixture::ChartTest;
using fixture::kCharts;

class ObjectsTest : public ChartTest {};

TEST_F(ObjectsTest, EveryKindShowsAChartOrFailsVisibly)
{
    Cast(kCharts[0]);
    for (int kind = 0; kind < kChartKindCount; ++kind) {
        // Reset for each kind, so that a failure left by the kind before cannot satisfy the flag
        // check below.
        model->m_CalculationFailed = 0;
        const int shown = model->ShowChart(kind);
        EXPECT_EQ(model->GetChartKind(), kind);
        if (model->GetCalc() == nullptr) {
            // A kind whose class is not built yet must not pass for a shown chart.
            EXPECT_EQ(shown, 0) << kind;
            EXPECT_NE(model->IsCalculationFailed(), 0) << kind;
        }
    }
    // The flag is not reset by hand here, so ShowChart itself has to clear a failure left by the
    // loop.
    EXPECT_EQ(model->ShowChart(0), 1);
    EXPECT_EQ(model->IsCalculationFailed(), 0) << "a good natal calculation clears the flag";
    EXPECT_EQ(model->ShowChart(15), 1);
    EXPECT_EQ(model->GetChartKindName(), QString()) << "no kind has no name";
}

TEST_F(ObjectsTest, LongTextsNameTheSignAlreadyAfterTheFirstCalculation)
{
    // Kinds 0, 1 and 13 build a new chart object every time, so every calculation is a first one.
    Cast(kCharts[0]);
    for (int kind : {0, 5, 12}) {
        SCOPED_TRACE(kind);
        // This must be an ASSERT, because GetCalc() is dereferenced next and can be null for a
        // kind without a calculation.
        ASSERT_EQ(model->ShowChart(kind), 1);
        CKVCalc& chart = *model->GetCalc();
        for (int i : {0, 1, 9}) {
            const CKVPlanet& body = *chart.GetPlanet(i);
            EXPECT_EQ(body.GetLongText(), body.GetName() + u' ' + body.GetSignPositionText() + u' '
                                              + model->GetActiveLayout().GetZodiakLayout().GetSignName(body.m_Sign));
        }
        // House indices start at zero while the text counts from one, so index 3 reads as "4.
        // Casa".
        const CKVHouse& house = *chart.GetHouse(3);
        EXPECT_EQ(house.GetLongText(), QStringLiteral("4. Casa %1 %2")
                                           .arg(model->GetActiveLayout().GetZodiakLayout().GetSignName(house.m_Sign),
                                                house.GetPositionText()));
    }
}

TEST_F(ObjectsTest, TakingAnotherModelsStoredPartsKeepsWhatIsNotStored)
{
    CKVObjects loaded;
    loaded.GetPersonInfo()->m_Name = QStringLiteral("Cargada");
    loaded.GetPartnerInfo()->m_Name = QStringLiteral("Pareja");
    loaded.GetTwoChartLayout().GetPlanetLayout2()->m_Colours[4] = 0x0000AA;
    loaded.m_BackgroundColour = 0x101010;

    CKVPersonInfo& native = *model->GetPersonInfo();
    // The second moment and the choice of active moment are not stored. Adopting must leave both
    // alone, and the active pointer must still point into this model's own person, not into
    // `loaded`.
    native.GetSecondTimePlace().SetDateTime(COleDateTime(2030, 5, 5, 5, 5, 0));
    native.SetActiveTimePlace(&native.GetSecondTimePlace());
    model->AdoptStoredState(loaded);
    EXPECT_EQ(native.m_Name, QStringLiteral("Cargada"));
    EXPECT_EQ(model->GetPartnerInfo()->m_Name, QStringLiteral("Pareja"));
    EXPECT_EQ(model->GetTwoChartLayout().GetPlanetLayout2()->GetColour(4), 0x0000AA);
    EXPECT_EQ(model->m_BackgroundColour, 0x101010);
    EXPECT_EQ(native.GetSecondTimePlace().GetDateTime(), COleDateTime(2030, 5, 5, 5, 5, 0));
    EXPECT_EQ(native.GetActiveTimePlace(), &native.GetSecondTimePlace());

    // The copied layouts answer to this model: their rows follow its kind, not the other's.
    model->ShowChart(0);
    loaded.SetChartKind(5);
    // Rows 0 and 5 get opposite values for body 3. A layout that still followed `loaded`, now at
    // kind 5, would read 0 instead of 1.
    model->GetSingleLayout().GetPlanetLayout().m_Visible[0][3] = 1;
    model->GetSingleLayout().GetPlanetLayout().m_Visible[5][3] = 0;
    EXPECT_EQ(model->GetSingleLayout().GetPlanetLayout().IsVisible(3), 1);
}

TEST_F(ObjectsTest, AStorageModelStoresWhatANewModelStores)
{
    // The two models are made and written one after the other, so a running clock could make
    // time-dependent bytes differ.
    const ScopedClock fixed(QDateTime(QDate(2025, 9, 1), QTime(8, 15)));
    const auto bytes = [](CKVObjects& m) {
        CArchive ar(CArchive::store);
        CChartFile::Write(ar, m);
        return ar.GetBuffer();
    };
    CKVObjects full;
    CKVObjects storage{CKVObjects::StorageOnly{}};
    EXPECT_EQ(bytes(storage), bytes(full));
    EXPECT_EQ(storage.GetCalc(), nullptr);
}

} // namespace
