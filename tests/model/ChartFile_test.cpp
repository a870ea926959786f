#include "ChartFormat.h"

#include "model/Globals.h"
#include "model/IO.h"
#include "platform/core/Clock.h"

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <random>

#include <sys/resource.h>

namespace {

using namespace chartfiles;

// The clock the example charts were generated under (tools/make-samples.cpp).
const QDateTime kSampleNow(QDate(2026, 1, 1), QTime(12, 0));

class ChartFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSettingsGlobals();
        QDir().mkpath(CIO::GetSharedFolder());
    }
    void TearDown() override { ResetSettingsGlobals(); }

    QTemporaryDir dir;
};

TEST_F(ChartFileTest, ExamplesHoldTheirBirthDataInThePublishedLayout)
{
    const struct {
        const char* file;
        const char* name1;
        const char* name2;
        const char* place;
        int latitude, longitude;
        double zone;
        int extraSeconds;
        COleDateTime birth;
    } rows[] = {
        {"Einstein Albert.kvd", "Einstein, Albert", "", "Ulm", 174240, 35940, 0.0, 2396, COleDateTime(1879, 3, 14, 11, 30, 0)},
        {"Ejemplo Lucia.kvd", "Ejemplo, Lucía", "Ejemplo, Marcos", "Sevilla", 134580, -21540, 2.0, 0,
         COleDateTime(1990, 6, 21, 7, 45, 0)},
        {"Muestra Sofia.kvd", "Muestra, Sofía", "", "Buenos Aires", -124560, -210180, -3.0, 0,
         COleDateTime(2001, 2, 14, 14, 20, 0)},
    };
    for (const auto& r : rows) {
        const QByteArray bytes = ReadAll(Fixture(r.file));
        ASSERT_FALSE(bytes.isEmpty()) << r.file;
        const Walked walked = Walk(bytes);
        EXPECT_EQ(walked.name1, QString::fromUtf8(r.name1).toLatin1()) << r.file << ": names are Windows-1252 bytes";

        CKVObjects model;
        const ChartFileResult result = CChartFile::Load(Fixture(r.file), model);
        ASSERT_TRUE(result.Ok()) << r.file << ": " << qPrintable(result.message);
        const CKVPersonInfo& native = *model.GetPersonInfo();
        const CKVTimePlace& birth = native.GetBirthTimePlace();
        EXPECT_EQ(native.m_Name, QString::fromUtf8(r.name1)) << r.file;
        EXPECT_EQ(native.m_PersonId, CIO::StringCrc16(native.m_Name)) << r.file;
        EXPECT_EQ(model.GetPartnerInfo()->m_Name, QString::fromUtf8(r.name2)) << r.file;
        EXPECT_EQ(birth.m_PlaceName, QString::fromUtf8(r.place)) << r.file;
        EXPECT_EQ(birth.m_Latitude, r.latitude) << r.file;
        EXPECT_EQ(birth.m_Longitude, r.longitude) << r.file;
        EXPECT_EQ(birth.m_Zone, r.zone) << r.file;
        EXPECT_EQ(birth.m_ExtraSeconds, r.extraSeconds) << r.file;
        EXPECT_EQ(birth.GetDateTime(), r.birth) << r.file;
        EXPECT_FALSE(birth.m_Country.isEmpty()) << r.file;
        EXPECT_FALSE(birth.m_ZoneText.isEmpty()) << r.file;
        EXPECT_FALSE(native.GetCurrentTimePlace().m_PlaceName.isEmpty()) << r.file;
    }
}

TEST_F(ChartFileTest, SavingWhatWasLoadedGivesTheSameBytes)
{
    const ScopedClock sameNow(kSampleNow);
    for (const char* file : {"Einstein Albert.kvd", "Ejemplo Lucia.kvd"}) {
        CKVObjects model;
        ASSERT_TRUE(CChartFile::Load(Fixture(file), model).Ok()) << file;
        const QString copy = dir.filePath(QStringLiteral("copia.kvd"));
        const ChartFileResult saved = CChartFile::Save(copy, model);
        ASSERT_TRUE(saved.Ok()) << qPrintable(saved.message);
        const QByteArray again = ReadAll(copy);
        const QByteArray original = ReadAll(Fixture(file));
        qsizetype differ = 0;
        while (differ < again.size() && differ < original.size() && again[differ] == original[differ])
            ++differ;
        EXPECT_EQ(differ, original.size()) << file << ": first difference at byte " << differ;
        EXPECT_EQ(again.size(), original.size()) << file;
    }
}

TEST_F(ChartFileTest, DamagedFilesFailAndLeaveTheModelAsItWas)
{
    const QByteArray good = ReadAll(Fixture("Einstein Albert.kvd"));
    ASSERT_FALSE(good.isEmpty());
    const auto patched = [&](qsizetype at, const QByteArray& with) {
        QByteArray b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    // Offsets in the Einstein file: the person record starts at 6, its text-database string at 10,
    // the name's length byte at 19; the first layout record follows both persons.
    const qsizetype firstLayout = [&] {
        FormatWalker f(good);
        f.Skip(6);
        f.Person();
        f.Person();
        return f.At();
    }();
    const auto notAChart = ChartFileStatus::NotAChart;
    const auto damaged = ChartFileStatus::Damaged;
    const struct {
        const char* name;
        QByteArray bytes;
        ChartFileStatus status;
    } rows[] = {
        {"empty", QByteArray(), notAChart},
        {"magic only", good.left(6), damaged},
        {"magic in lower case", patched(1, "kvd50"), notAChart},
        {"another program's file", QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj"), notAChart},
        {"name length beyond the end", patched(19, QByteArray("\xFF\xF0\xFF", 3)).left(200), damaged},
        {"huge long-form length", patched(19, QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7)), damaged},
        {"foreign person marker", patched(6, QByteArray("\x07\x01\x00\x02", 4)), damaged},
        {"foreign layout marker", patched(firstLayout, QByteArray("\x99\x99\x99\x99", 4)), damaged},
    };
    CKVObjects model;
    for (const auto& r : rows) {
        Mark(model);
        const ChartFileResult result = ReadBytes(r.bytes, model);
        EXPECT_EQ(result.status, r.status) << r.name;
        EXPECT_FALSE(result.message.isEmpty()) << r.name;
        ExpectMarked(model, r.name);
    }

    // Random bytes, alone and behind a good magic, never load and never touch the model.
    std::mt19937 random(20260101);
    for (int i = 0; i < 300; ++i) {
        QByteArray noise(int(random() % 3000), Qt::Uninitialized);
        for (char& c : noise)
            c = char(random());
        Mark(model);
        EXPECT_FALSE(ReadBytes(noise, model).Ok()) << "noise " << i;
        EXPECT_FALSE(ReadBytes(good.left(6) + noise, model).Ok()) << "magic and noise " << i;
        ExpectMarked(model, "noise " + std::to_string(i));
    }
}

TEST_F(ChartFileTest, MissingOrForeignFilesAreRefusedWithTheirName)
{
    CKVObjects model;
    Mark(model);
    const ChartFileResult missing = CChartFile::Load(dir.filePath(QStringLiteral("no existe.kvd")), model);
    EXPECT_EQ(missing.status, ChartFileStatus::CannotOpen);
    EXPECT_TRUE(missing.message.contains(QStringLiteral("no existe.kvd"))) << qPrintable(missing.message);
    const QString text = dir.filePath(QStringLiteral("notas.kvd"));
    WriteAll(text, "Esto no es una carta");
    const ChartFileResult foreign = CChartFile::Load(text, model);
    EXPECT_EQ(foreign.status, ChartFileStatus::NotAChart);
    EXPECT_TRUE(foreign.message.contains(QStringLiteral("notas.kvd"))) << qPrintable(foreign.message);
    ExpectMarked(model, "files");
}

// A write that the system refuses half-way: the file-size limit makes the writes fail, as a full
// disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST_F(ChartFileTest, AFailedWriteKeepsThePreviousFileAndSaysSo)
{
    CKVObjects model;
    ASSERT_TRUE(CChartFile::Load(Fixture("Einstein Albert.kvd"), model).Ok());
    const QString chart = dir.filePath(QStringLiteral("Einstein Albert.kvd"));
    ASSERT_TRUE(CChartFile::Save(chart, model).Ok());
    ASSERT_TRUE(model.SaveDefaultSettings(QStringLiteral("Mío.alt")));
    const QString project = CKVObjects::ProjectPath(QStringLiteral("Mío.alt"));
    const QByteArray chartBefore = ReadAll(chart);
    const QByteArray projectBefore = ReadAll(project);

    model.GetPersonInfo()->m_Name = QStringLiteral("Otro nombre");
    QString projectError;
    ChartFileResult saved;
    {
        const FileSizeLimit limit(4096);
        saved = CChartFile::Save(chart, model);
        EXPECT_FALSE(model.SaveDefaultSettings(QStringLiteral("Mío.alt"), &projectError));
    }
    EXPECT_EQ(saved.status, ChartFileStatus::WriteFailed);
    EXPECT_TRUE(saved.message.contains(QStringLiteral("Einstein Albert.kvd"))) << qPrintable(saved.message);
    EXPECT_FALSE(projectError.isEmpty());
    EXPECT_EQ(ReadAll(chart), chartBefore);
    EXPECT_EQ(ReadAll(project), projectBefore);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Einstein Albert.kvd")})
        << "no temporary file is left behind";

    // A folder that is a file cannot take the chart at all.
    const QString blocker = dir.filePath(QStringLiteral("archivo"));
    WriteAll(blocker, "x");
    const ChartFileResult impossible = CChartFile::Save(blocker + QStringLiteral("/carta.kvd"), model);
    EXPECT_EQ(impossible.status, ChartFileStatus::WriteFailed);
    EXPECT_FALSE(impossible.message.isEmpty());
}

TEST_F(ChartFileTest, ProjectsCarryLayoutsAndForecastButNoPersons)
{
    CKVObjects designer;
    designer.GetSingleLayout().GetCentreDisc().m_FillColour = 0x00FF00;
    designer.GetTwoChartLayout().GetHouseLayout2()->m_NumeralRadius = 91.5;
    designer.GetSingleLayout().GetAspectLayout().m_Switches[2] = 0;
    designer.GetInfo()->GetPrognoseInfo().SetFlag(3, 20, 1);
    ASSERT_TRUE(designer.SaveDefaultSettings(QString()));
    EXPECT_EQ(g_LastLayout, QString()) << "an empty name is remembered as no project";
    const QString defaultPath = CKVObjects::ProjectPath(QString());
    EXPECT_TRUE(defaultPath.endsWith(QStringLiteral("/Diseño50.alt"))) << qPrintable(defaultPath);
    EXPECT_EQ(ReadAll(defaultPath).size(), 2 * (5684 + 48 + 64 + 17172 + 116 + 44) + 48 + 64 + 17172 + 636);

    CKVObjects chart;
    chart.GetPersonInfo()->m_Name = QStringLiteral("Nativa");
    EXPECT_EQ(chart.LoadDefaultSettings(), 0) << "no project is remembered";
    g_LastLayout = QStringLiteral("Diseño50.alt");
    ASSERT_EQ(chart.LoadDefaultSettings(), 1);
    EXPECT_EQ(chart.GetSingleLayout().GetCentreDisc().m_FillColour, 0x00FF00);
    EXPECT_EQ(chart.GetTwoChartLayout().GetHouseLayout2()->m_NumeralRadius, 91.5);
    EXPECT_EQ(chart.GetSingleLayout().GetAspectLayout().GetSwitch(2), 0);
    EXPECT_EQ(chart.GetInfo()->GetPrognoseInfo().GetFlag(3, 20), 1);
    EXPECT_EQ(chart.GetPersonInfo()->m_Name, QStringLiteral("Nativa"));

    EXPECT_EQ(CKVObjects::ProjectPath(QStringLiteral("../../fuera.alt")), CIO::GetSharedFolder() + "fuera.alt");
}

TEST_F(ChartFileTest, AShortOrDamagedProjectChangesNothing)
{
    CKVObjects designer;
    designer.GetSingleLayout().GetCentreDisc().m_FillColour = 0x00FF00;
    designer.GetTwoChartLayout().GetGradus2()->m_Flags = 0x77;
    designer.GetInfo()->GetPrognoseInfo().SetFlag(0, 30, 1);
    ASSERT_TRUE(designer.SaveDefaultSettings(QStringLiteral("Entero.alt")));
    const QByteArray whole = ReadAll(CKVObjects::ProjectPath(QStringLiteral("Entero.alt")));
    const qsizetype singleLayout = 5684 + 48 + 64 + 17172 + 116 + 44;
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"empty", QByteArray()},
        {"cut inside the first planet layout", whole.left(6000)},
        {"cut after the single-chart layout", whole.left(singleLayout)},
        {"cut before the forecast record", whole.left(whole.size() - 636)},
        {"cut inside the forecast record", whole.left(whole.size() - 1)},
    };
    CKVObjects chart;
    for (const auto& r : rows) {
        WriteAll(CKVObjects::ProjectPath(QStringLiteral("Roto.alt")), r.bytes);
        g_LastLayout = QStringLiteral("Roto.alt");
        EXPECT_EQ(chart.LoadDefaultSettings(), 0) << r.name;
        EXPECT_EQ(chart.GetSingleLayout().GetCentreDisc().m_FillColour, 0x0000FF) << r.name;
        EXPECT_EQ(chart.GetTwoChartLayout().GetGradus2()->m_Flags, CKVComLayout().GetGradus2()->m_Flags) << r.name;
        EXPECT_EQ(chart.GetInfo()->GetPrognoseInfo().GetFlag(0, 30), 0) << r.name;
    }
    // Projects keep the old rule for a foreign record: only its marker is read and the record
    // keeps its values, here the forecast record at the end.
    QByteArray foreign = whole;
    foreign.replace(whole.size() - 636, 4, QByteArray("\x12\x34\x56\x78", 4));
    WriteAll(CKVObjects::ProjectPath(QStringLiteral("Ajeno.alt")), foreign);
    g_LastLayout = QStringLiteral("Ajeno.alt");
    ASSERT_EQ(chart.LoadDefaultSettings(), 1);
    EXPECT_EQ(chart.GetSingleLayout().GetCentreDisc().m_FillColour, 0x00FF00);
    EXPECT_EQ(chart.GetInfo()->GetPrognoseInfo().GetFlag(0, 30), 0);
}

} // namespace
