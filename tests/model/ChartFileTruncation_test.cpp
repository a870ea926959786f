// Every length of a real chart file, loaded: only the three valid early ends and the whole file
// load; every other length fails and leaves the model as it was. A program of its own, since it
// loads the file some 64 000 times.
#include "ChartFormat.h"

#include "model/Globals.h"
#include "model/IO.h"

#include <QDir>

namespace {

using namespace chartfiles;

class ChartFileTruncation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSettingsGlobals();
        QDir().mkpath(CIO::GetSharedFolder());
    }
    void TearDown() override { ResetSettingsGlobals(); }
};

TEST_F(ChartFileTruncation, TruncatedAtEveryLengthLoadsOnlyAtTheThreeValidEnds)
{
    // A remembered project gives the layouts of a file that ends after person 1.
    {
        CKVObjects designer;
        designer.GetSingleLayout().GetGradus().m_Flags = 0x4242;
        ASSERT_TRUE(designer.SaveDefaultSettings(QStringLiteral("Proyecto.alt")));
    }
    const QByteArray bytes = ReadAll(Fixture("Ejemplo Lucia.kvd"));
    const Walked walked = Walk(bytes);
    ASSERT_EQ(walked.validEnds.size(), 4u);
    CKVObjects model;
    for (qsizetype n = 0; n <= bytes.size(); ++n) {
        Mark(model);
        const ChartFileResult result = ReadBytes(bytes.left(n), model);
        const bool valid = walked.validEnds.count(n) != 0;
        ASSERT_EQ(result.Ok(), valid) << "truncated at " << n << ": " << qPrintable(result.message);
        if (!valid) {
            ASSERT_FALSE(result.message.isEmpty()) << n;
            ExpectMarked(model, "truncated at " + std::to_string(n));
            continue;
        }
        EXPECT_EQ(model.GetPersonInfo()->m_Name, QStringLiteral("Ejemplo, Lucía")) << n;
        const bool afterPerson1 = n == *walked.validEnds.begin();
        // Whatever the file does not hold is as a new model has it, never the previous chart's.
        EXPECT_EQ(model.GetPartnerInfo()->m_Name, afterPerson1 ? QString() : QStringLiteral("Ejemplo, Marcos")) << n;
        EXPECT_EQ(model.GetSingleLayout().GetGradus().m_Flags, afterPerson1 ? 0x4242 : CKVGradus().m_Flags) << n;
        EXPECT_EQ(model.GetSingleLayout().GetCentreDisc().m_FillColour, 0x0000FF) << n;
        EXPECT_EQ(model.m_StoredText, QString()) << n;
        EXPECT_EQ(model.GetInfo()->GetPrognoseInfo().m_Mode, 0) << n;
    }
}

} // namespace
