/*
 * Drives the reading and writing of chart files and project files, on the example charts and on
 * bytes altered in memory or on disk. The refusal tests of charts share one pattern: Mark puts a
 * model in a known state, a load is tried, and ExpectMarked shows that the failure changed
 * nothing, while status and message tell the reason. Project tests work on files in the shared
 * folder and on the global g_LastLayout, the name LoadDefaultSettings goes by, so the settings are
 * reset around each test. Failed writes are provoked with file-size limits, in this process or in
 * a forked child.
 */
#include "ChartFormat.h"
#include "support/FileSizeLimit.h"

#include "model/Globals.h"
#include "model/IO.h"
#include "platform/core/Clock.h"
#include "platform/core/Clock.h"
#include "platform/core/ModalHook.h"
#include "platform/core/SafeFileWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <csignal>
#include <random>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace chartfiles;

// The clock the example charts were generated under (tools/make-samples.cpp).
const QDateTime kSampleNow(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

class ChartFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSettingsGlobals();
        // The project tests put files, folders and FIFOs straight into the shared folder, so it
        // has to exist before they start.
        QDir().mkpath(CIO::GetSharedFolder());
    }
    void TearDown() override { ResetSettingsGlobals(); }

    // Each test gets a new fixture and with it a new folder, which QTemporaryDir deletes at the
    // end, so no test finds the files of another.
    QTemporaryDir dir;
};

// Compares the examples with known birth data twice over: the name as raw bytes through Walk, the
// rest as the loaded model holds it.
TEST_F(ChartFileTest, ExamplesHoldTheirBirthDataInThePublishedLayout)
{
    const struct {
        const char* file;
        const char* name1;
        const char* name2;
        const char* place;
        // Arc seconds, with north and east positive: Ulm's 174240 / 3600 is 48.4, or 48°24' north,
        // and Sevilla's -21540 is 5°59' west.
        int latitude, longitude;
        double zone;
        // Seconds on top of the zone's hours. Einstein's 2396 are his longitude turned into time,
        // 35940 / 15, which is local mean time at 9°59' east.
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
        // toLatin1 serves for Windows-1252 because both give the accented letters of these names
        // the same byte: í is the single byte ED, where UTF-8 would store two.
        EXPECT_EQ(walked.name1, QString::fromUtf8(r.name1).toLatin1()) << r.file << ": names are Windows-1252 bytes";

        CKVObjects model;
        const ChartFileResult result = CChartFile::Load(Fixture(r.file), model);
        ASSERT_TRUE(result.Ok()) << r.file << ": " << qPrintable(result.message);
        const CKVPersonInfo& native = *model.GetPersonInfo();
        const CKVTimePlace& birth = native.GetBirthTimePlace();
        EXPECT_EQ(native.m_Name, QString::fromUtf8(r.name1)) << r.file;
        // The person's id follows from the name, so it has to agree with the checksum of the name
        // as loaded.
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
    // Anything taken from the current time while loading or saving must equal what the examples
    // were generated with, so the clock is held at that moment for the whole test.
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
        // Counts the bytes the two files share from the start. The count reaches original.size()
        // only if the whole original is reproduced; the size check after it catches bytes added
        // behind the end.
        while (differ < again.size() && differ < original.size() && again[differ] == original[differ])
            ++differ;
        EXPECT_EQ(differ, original.size()) << file << ": first difference at byte " << differ;
        EXPECT_EQ(again.size(), original.size()) << file;
    }
}

// Damage is tried in two ways: single places altered in a good file, each with the status it must
// give, and then random bytes in bulk.
TEST_F(ChartFileTest, DamagedFilesFailAndLeaveTheModelAsItWas)
{
    const QByteArray good = ReadAll(Fixture("Einstein Albert.kvd"));
    ASSERT_FALSE(good.isEmpty());
    // Puts in as many bytes as it takes out, so the file keeps its length and the offsets behind
    // the patch stay valid.
    const auto patched = [&](qsizetype at, const QByteArray& with) {
        QByteArray b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    // Offsets in the Einstein file: the person record starts at 6, its text-database string at 10,
    // the name's length byte at 19; the first layout record follows both persons.
    const qsizetype firstLayout = [&] {
        // The person records hold strings and so vary in length; the layout's offset is therefore
        // found by walking over the six bytes of the magic and both persons.
        FormatWalker f(good);
        f.Skip(6);
        f.Person();
        f.Person();
        return f.At();
    }();
    const auto notAChart = ChartFileStatus::NotAChart;
    const auto damaged = ChartFileStatus::Damaged;
    // The magic decides the status: without it the file is NotAChart, and with it whatever is
    // wrong further on is Damaged, even when nothing follows. In the two length rows, FF announces
    // a 16-bit length and FF FF after it a 32-bit one, as MFC archives write strings: F0 FF means
    // 65520 bytes where only 200 are kept, and the huge row claims 2147483647.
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
        // Marked afresh for each row, so that a change found afterwards can only come from this
        // row's load.
        Mark(model);
        const ChartFileResult result = ReadBytes(r.bytes, model);
        EXPECT_EQ(result.status, r.status) << r.name;
        EXPECT_FALSE(result.message.isEmpty()) << r.name;
        ExpectMarked(model, r.name);
    }

    // Random bytes, alone and behind a good magic, never load and never touch the model.
    std::mt19937 random(20260101);
    for (int i = 0; i < 300; ++i) {
        // Lengths run from 0 to 2999. The bytes start uninitialised and are filled by the loop
        // below.
        QByteArray noise(int(random() % 3000), Qt::Uninitialized);
        for (char& c : noise)
            c = char(random());
        Mark(model);
        EXPECT_FALSE(ReadBytes(noise, model).Ok()) << "noise " << i;
        // Noise alone is normally stopped at the magic; behind the six good bytes it gets as far
        // as the records. The check that follows covers both loads.
        EXPECT_FALSE(ReadBytes(good.left(6) + noise, model).Ok()) << "magic and noise " << i;
        ExpectMarked(model, "noise " + std::to_string(i));
    }
}

// The rows try both persons' dates, since a bad date of either one has to refuse the whole file.
TEST_F(ChartFileTest, StoredBirthDatesOutsideTheChartsDatesAreRefused)
{
    // Sets the dates directly in m_DateTime and writes the chart to memory. Writing lets a bad
    // date through, so the refusal under test is that of the reader.
    const auto withBirths = [](const COleDateTime& birth1, const COleDateTime& birth2) {
        CKVObjects source{CKVObjects::StorageOnly{}};
        source.GetPersonInfo()->GetBirthTimePlace().m_DateTime = birth1;
        source.GetPartnerInfo()->GetBirthTimePlace().m_DateTime = birth2;
        CArchive ar(CArchive::store);
        CChartFile::Write(ar, source);
        return ar.GetBuffer();
    };
    const COleDateTime good(1950, 7, 15, 15, 30, 0);
    COleDateTime invalid = good;
    // The date's value stays a good one and only its status changes, so a reader that looked at
    // the number alone would accept it.
    invalid.SetStatus(COleDateTime::invalid);
    // The upper end is open: kOleDateEnd itself is refused in the partner's row, while the last
    // second of 31-12-9999 loads further down.
    const struct {
        const char* name;
        COleDateTime birth1, birth2;
    } rows[] = {
        {"year 99", COleDateTime(kOleDateMin - 1.0), good},
        {"year 10000", COleDateTime(kOleDateEnd + 0.5), good},
        {"not a number", COleDateTime(std::nan("")), good},
        {"stored as invalid", invalid, good},
        {"the partner's", good, COleDateTime(kOleDateEnd)},
    };
    CKVObjects model;
    for (const auto& r : rows) {
        // Without this, a row that wrongly changed the model would also spoil the check of the
        // rows after it.
        Mark(model);
        const ChartFileResult result = ReadBytes(withBirths(r.birth1, r.birth2), model);
        EXPECT_EQ(result.status, ChartFileStatus::Damaged) << r.name;
        EXPECT_TRUE(result.message.contains(QStringLiteral("del 1-1-100 al 31-12-9999"))) << r.name;
        ExpectMarked(model, r.name);
    }
    // The first and the last day of the range load.
    const COleDateTime first(100, 1, 1, 0, 0, 0);
    const COleDateTime last(9999, 12, 31, 23, 59, 59);
    ASSERT_TRUE(ReadBytes(withBirths(first, last), model).Ok());
    EXPECT_EQ(model.GetPersonInfo()->GetBirthTimePlace().GetDateTime(), first);
    EXPECT_EQ(model.GetPartnerInfo()->GetBirthTimePlace().GetDateTime(), last);
}

// The status keeps two cases apart: a file that cannot be opened, and one that opens but does not
// begin as a chart. Both messages must name the file for the user.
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
    // The model was marked once, before the first load, so this covers both refusals.
    ExpectMarked(model, "files");
}


// Saving over an existing file must either succeed whole or leave the old bytes, for a chart as
// well as for a project.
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

    // The new name makes the chart differ from the one on disk; otherwise a save that went through
    // could not be told from one that kept the old file.
    model.GetPersonInfo()->m_Name = QStringLiteral("Otro nombre");
    QString projectError;
    ChartFileResult saved;
    {
        // The limit lives only as long as this block, so the reads and writes further down run
        // without it. 4096 bytes is far too little for a project, which takes 64176.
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
    // With an ordinary file where the path needs a folder, nothing can be created below it,
    // whatever the user's rights are.
    WriteAll(blocker, "x");
    const ChartFileResult impossible = CChartFile::Save(blocker + QStringLiteral("/carta.kvd"), model);
    EXPECT_EQ(impossible.status, ChartFileStatus::WriteFailed);
    EXPECT_FALSE(impossible.message.isEmpty());
}

// The program ignores SIGXFSZ at start; a child process under a file-size limit then gets the
// failure reported instead of being killed, and the chart on disk stays as it was.
TEST_F(ChartFileTest, ASaveBeyondTheFileSizeLimitIsReportedNotFatal)
{
    CKVObjects model;
    ASSERT_TRUE(CChartFile::Load(Fixture("Einstein Albert.kvd"), model).Ok());
    const QString chart = dir.filePath(QStringLiteral("Einstein Albert.kvd"));
    ASSERT_TRUE(CChartFile::Save(chart, model).Ok());
    const QByteArray before = ReadAll(chart);
    model.GetPersonInfo()->m_Name = QStringLiteral("Otro nombre");

    // The child reports its message through this pipe and its result through the exit code,
    // because a test assertion failing in a forked process would not be recorded in the parent.
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        std::signal(SIGXFSZ, SIG_DFL); // as a new process starts
        // By default SIGXFSZ kills the process that writes past the limit. Once it is ignored, the
        // write fails with an error instead, which the save can report.
        IgnoreFileSizeSignal();
        rlimit limit{};
        // Read first so that the hard limit is handed back unchanged; only the soft one is
        // lowered, and only in the child, since limits are held per process.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 8192;
        setrlimit(RLIMIT_FSIZE, &limit);
        const ChartFileResult saved = CChartFile::Save(chart, model);
        const QByteArray message = saved.Ok() ? QByteArray("guardado") : saved.message.toUtf8();
        [[maybe_unused]] const ssize_t n = write(report[1], message.constData(), size_t(message.size()));
        // Leaves at once, without running the exit handlers or flushing the output buffers copied
        // from the parent. The code is 0 when the save failed as it should and 1 when it went
        // through.
        _exit(saved.Ok() ? 1 : 0);
    }
    // The parent has to give up its own copy of the write end: while it is open, the read loop
    // below would never see the end of the data.
    close(report[1]);
    QByteArray message;
    char buffer[512];
    // Reads until the child has closed its end. Doing this before waitpid means that the child
    // cannot be stuck writing to a full pipe while the parent waits for it.
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, n);
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code below has a meaning only if the child ended by itself, so death by a signal is
    // ruled out first.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << message.constData();
    EXPECT_TRUE(QString::fromUtf8(message).contains(QStringLiteral("límite de tamaño"))) << message.constData();
    EXPECT_EQ(ReadAll(chart), before);
}

// Coordinates that are no place on Earth make the file damaged: nothing of it is taken.
TEST_F(ChartFileTest, CoordinatesOffTheEarthAreRefusedAsDamage)
{
    CKVObjects source;
    ASSERT_TRUE(CChartFile::Load(Fixture("Einstein Albert.kvd"), source).Ok());
    // Coordinates are stored in arc seconds, 3600 to the degree.
    constexpr int32_t kDegree = 3600;
    // Both ranges include their ends, 180 and 90 degrees either way. 596523 degrees are 2147482800
    // arc seconds, only 847 below the largest 32-bit integer, and the smallest integer has no
    // positive counterpart in 32 bits, so a check that adds to the value or negates it could
    // overflow.
    const struct {
        const char* name;
        int32_t longitude, latitude;
        bool ok;
    } rows[] = {
        {"latitude 100", 10 * kDegree, 100 * kDegree, false},
        {"latitude -1000", 10 * kDegree, -1000 * kDegree, false},
        {"latitude 596523", 10 * kDegree, 596523 * kDegree, false},
        {"longitude 500", 500 * kDegree, 10 * kDegree, false},
        {"longitude of the smallest integer", INT32_MIN, 0, false},
        {"the poles and the date line", -180 * kDegree, 90 * kDegree, true},
        {"the south pole, east", 180 * kDegree, -90 * kDegree, true},
    };
    for (const auto& r : rows) {
        // The birth place of person 1, and the residence of person 2.
        for (int which = 0; which < 2; ++which) {
            // Loaded anew for each round, so that exactly one place in the file is out of range.
            CKVObjects changed;
            ASSERT_TRUE(CChartFile::Load(Fixture("Einstein Albert.kvd"), changed).Ok());
            CKVTimePlace& place = which == 0 ? changed.GetPersonInfo()->GetBirthTimePlace()
                                             : static_cast<CKVTimePlace&>(changed.GetPartnerInfo()->GetCurrentTimePlace());
            place.m_Longitude = r.longitude;
            place.m_Latitude = r.latitude;
            CArchive ar(CArchive::store);
            // Writing takes the coordinates as they are; the refusal has to come from reading them
            // back.
            CChartFile::Write(ar, changed);
            CKVObjects model;
            Mark(model);
            const ChartFileResult result = ReadBytes(ar.GetBuffer(), model);
            const std::string where = std::string(r.name) + (which ? " (person 2)" : " (person 1)");
            if (r.ok) {
                EXPECT_TRUE(result.Ok()) << where << ": " << qPrintable(result.message);
                continue;
            }
            EXPECT_EQ(result.status, ChartFileStatus::Damaged) << where;
            EXPECT_TRUE(result.message.contains(QStringLiteral("fuera de rango"))) << qPrintable(result.message);
            ExpectMarked(model, where);
        }
    }
}

// A FIFO (or a folder) named as a chart is refused before it is opened: the open of a FIFO
// would wait for a writer for ever.
TEST_F(ChartFileTest, WhatIsNotARegularFileIsRefusedAtOnce)
{
    const QString fifo = dir.filePath(QStringLiteral("tubo.kvd"));
    // Nobody ever opens this FIFO for writing, so a plain open for reading would block.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("carpeta.kvd"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {fifo, folder}) {
        CKVObjects model;
        Mark(model);
        QElapsedTimer timer;
        timer.start();
        const ChartFileResult result = CChartFile::Load(path, model);
        // Catches a refusal that is merely slow; an open that waited for a writer would never get
        // as far as this line.
        EXPECT_LT(timer.elapsed(), 1000);
        EXPECT_EQ(result.status, ChartFileStatus::NotAFile) << qPrintable(path);
        EXPECT_TRUE(result.message.contains(QFileInfo(path).fileName())) << qPrintable(result.message);
        EXPECT_TRUE(result.message.contains(QStringLiteral("no es un archivo normal"))) << qPrintable(result.message);
        // These two look at a file on their own, apart from Load, and must not wait on the FIFO
        // either.
        EXPECT_EQ(CIO::IsChartFile(path), 0);
        EXPECT_TRUE(CIO::ReadChartFileName(path).isEmpty());
        ExpectMarked(model, path.toStdString());
    }
}

// A design is saved from one model and loaded into another, so the values found there can only
// come from the file. The person's name set beforehand has to survive.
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
    // The single-chart layout takes 5684 + 48 + 64 + 17172 + 116 + 44 = 23128 bytes. Twice that, a
    // further 48 + 64 + 17172 and the forecast record of 636 make 64176, which leaves no room for
    // persons.
    EXPECT_EQ(ReadAll(defaultPath).size(), 2 * (5684 + 48 + 64 + 17172 + 116 + 44) + 48 + 64 + 17172 + 636);

    CKVObjects chart;
    chart.GetPersonInfo()->m_Name = QStringLiteral("Nativa");
    EXPECT_EQ(chart.LoadDefaultSettings(), 0) << "no project is remembered";
    // This is the file name under which the empty name was saved above; once it is remembered,
    // LoadDefaultSettings reads that file.
    g_LastLayout = QStringLiteral("Diseño50.alt");
    ASSERT_EQ(chart.LoadDefaultSettings(), 1);
    EXPECT_EQ(chart.GetSingleLayout().GetCentreDisc().m_FillColour, 0x00FF00);
    EXPECT_EQ(chart.GetTwoChartLayout().GetHouseLayout2()->m_NumeralRadius, 91.5);
    EXPECT_EQ(chart.GetSingleLayout().GetAspectLayout().GetSwitch(2), 0);
    EXPECT_EQ(chart.GetInfo()->GetPrognoseInfo().GetFlag(3, 20), 1);
    EXPECT_EQ(chart.GetPersonInfo()->m_Name, QStringLiteral("Nativa"));

    // Only the last part of the name counts: the folders in front of it are dropped, so the path
    // stays in the shared folder.
    EXPECT_EQ(CKVObjects::ProjectPath(QStringLiteral("../../fuera.alt")), CIO::GetSharedFolder() + "fuera.alt");
}

// The three values set here lie in different parts of the file, two layouts and the forecast
// record at the end, so a project applied only in part would show.
TEST_F(ChartFileTest, AShortOrDamagedProjectChangesNothing)
{
    CKVObjects designer;
    designer.GetSingleLayout().GetCentreDisc().m_FillColour = 0x00FF00;
    designer.GetTwoChartLayout().GetGradus2()->m_Flags = 0x77;
    designer.GetInfo()->GetPrognoseInfo().SetFlag(0, 30, 1);
    ASSERT_TRUE(designer.SaveDefaultSettings(QStringLiteral("Entero.alt")));
    const QByteArray whole = ReadAll(CKVObjects::ProjectPath(QStringLiteral("Entero.alt")));
    // 23128 bytes, the length of the first layout in the file.
    const qsizetype singleLayout = 5684 + 48 + 64 + 17172 + 116 + 44;
    // The cuts fall both inside records and exactly between two of them. The planet layout begins
    // at 5684 + 48 + 64 = 5796, so 6000 lies 204 bytes into it; a cut between records leaves each
    // record before it whole and must be refused just the same.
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
    QStringList told;
    // Keeps the text of each message the program wants to show and leaves it unanswered, so the
    // test can count what the user is told.
    const ModalHook::Scope hook([&](const ModalRequest& request) {
        told << request.text;
        return ModalHook::Unanswered(request);
    });
    for (const auto& r : rows) {
        told.clear();
        WriteAll(CKVObjects::ProjectPath(QStringLiteral("Roto.alt")), r.bytes);
        // Remembered through CIO and not by setting g_LastLayout alone, because the name must
        // later be gone from LoadLastLayout too.
        ASSERT_TRUE(CIO().SaveLastLayout(QStringLiteral("Roto.alt")));
        EXPECT_EQ(chart.LoadDefaultSettings(), 0) << r.name;
        // The green of the saved design lies in the first layout, which is complete in three of
        // the cut files. Finding the default colour shows that even what could be read was not
        // taken over.
        EXPECT_EQ(chart.GetSingleLayout().GetCentreDisc().m_FillColour, 0x0000FF) << r.name;
        EXPECT_EQ(chart.GetTwoChartLayout().GetGradus2()->m_Flags, CKVComLayout().GetGradus2()->m_Flags) << r.name;
        EXPECT_EQ(chart.GetInfo()->GetPrognoseInfo().GetFlag(0, 30), 0) << r.name;
        // Said once, with the reason, and forgotten for the next chart and the next start.
        ASSERT_EQ(told.size(), 1) << r.name;
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("No se puede cargar el proyecto Roto.alt: "))) << qPrintable(told[0]);
        EXPECT_TRUE(told[0].contains(QStringLiteral("deja de recordar"))) << qPrintable(told[0]);
        EXPECT_EQ(g_LastLayout, QString()) << r.name;
        EXPECT_EQ(CIO().LoadLastLayout(), QString()) << r.name;
        // With the name forgotten, a second call has nothing to load and adds no second message.
        EXPECT_EQ(chart.LoadDefaultSettings(), 0) << r.name;
        EXPECT_EQ(told.size(), 1) << r.name;
    }
    // A project that is not there is no damaged one: it stays remembered, without a word.
    told.clear();
    g_LastLayout = QStringLiteral("Falta.alt");
    EXPECT_EQ(chart.LoadDefaultSettings(), 0);
    EXPECT_EQ(g_LastLayout, QStringLiteral("Falta.alt"));
    EXPECT_TRUE(told.isEmpty());
    // Projects keep the old rule for a foreign record: only its marker is read and the record
    // keeps its values, here the forecast record at the end.
    QByteArray foreign = whole;
    // The forecast record is the last 636 bytes. Only its first four, the marker, are replaced, so
    // the length stays right and the values behind the marker are still those of the design.
    foreign.replace(whole.size() - 636, 4, QByteArray("\x12\x34\x56\x78", 4));
    WriteAll(CKVObjects::ProjectPath(QStringLiteral("Ajeno.alt")), foreign);
    g_LastLayout = QStringLiteral("Ajeno.alt");
    ASSERT_EQ(chart.LoadDefaultSettings(), 1);
    EXPECT_EQ(chart.GetSingleLayout().GetCentreDisc().m_FillColour, 0x00FF00);
    // The file holds 1 for this flag; the 0 the chart had before shows that the record was passed
    // over.
    EXPECT_EQ(chart.GetInfo()->GetPrognoseInfo().GetFlag(0, 30), 0);
}

// Every form of damage a project may come in: each is refused with its Spanish reason naming the
// file, and the model keeps its design.
TEST_F(ChartFileTest, ADamagedProjectIsRefusedWithItsReason)
{
    CKVObjects designer;
    // A colour unlikely to occur elsewhere: its bytes 56 34 12 00, with the flags behind them, are
    // searched for below to find the disc's record in the file.
    designer.GetSingleLayout().GetCentreDisc().m_FillColour = 0x123456;
    ASSERT_TRUE(designer.SaveDefaultSettings(QStringLiteral("Entero.alt")));
    const QByteArray whole = ReadAll(CKVObjects::ProjectPath(QStringLiteral("Entero.alt")));
    const auto patched = [&](qsizetype offset, const QByteArray& value) {
        QByteArray bytes = whole;
        bytes.replace(offset, value.size(), value);
        return bytes;
    };
    // Inverting a byte is sure to change it. Starting at 0 hits the very first byte of the file;
    // starting at 99 leaves the first 99 bytes as they were.
    const auto flipped = [&](qsizetype first) {
        QByteArray bytes = whole;
        for (qsizetype i = first; i < bytes.size(); i += 100)
            bytes[i] = char(~bytes[i]);
        return bytes;
    };
    std::mt19937 random(54);
    // As long as a real project, so that it cannot be refused for its size alone. The fixed seed
    // gives the same bytes in each run.
    QByteArray noise(whole.size(), '\0');
    for (char& c : noise)
        c = char(random());
    // The central disc's record: fill colour, flags, pen colour, three radii, the switch.
    const qsizetype discFill = whole.indexOf(QByteArray("\x56\x34\x12\x00\x09\x00\x00\x00", 8));
    // Three fields of 4 bytes and three radii of 8 put the switch 36 bytes behind the fill colour.
    // The radii begin at 12, 20 and 28, and the first two are the ones patched below.
    const qsizetype discSwitch = discFill + 4 + 4 + 4 + 3 * 8;
    // indexOf gives -1 when the bytes are not found, and the patches would then land in the wrong
    // place.
    ASSERT_GT(discFill, 0);
    // What stands at the project's path: a file with the row's bytes, a folder, or a FIFO.
    enum class Form { Bytes, Folder, Fifo };
    const struct {
        const char* name;
        Form form;
        QByteArray bytes;
        const char* reason;
    } rows[] = {
        {"empty", Form::Bytes, QByteArray(), "no es un proyecto"},
        {"random", Form::Bytes, noise, "no es un proyecto"},
        {"truncated", Form::Bytes, whole.left(whole.size() / 2), ""},
        {"every 100th byte flipped", Form::Bytes, flipped(0), ""},
        {"every 100th byte flipped after the first record", Form::Bytes, flipped(99), ""},
        {"colour beyond 24 bits", Form::Bytes, patched(discFill, QByteArray("\x00\x00\x00\x01", 4)), "color"},
        {"negative colour", Form::Bytes, patched(discFill, QByteArray("\xFF\xFF\xFF\xFF", 4)), "color"},
        {"radius not a number", Form::Bytes, patched(discFill + 12, QByteArray("\x00\x00\x00\x00\x00\x00\xF8\x7F", 8)), "radio"},
        {"radius beyond the page", Form::Bytes, patched(discFill + 20, QByteArray("\x00\x00\x00\x00\x00\x00\xF0\x7F", 8)), "radio"},
        {"switch neither on nor off", Form::Bytes, patched(discSwitch, QByteArray("\x02\x00\x00\x00", 4)), "visibilidad"},
        {"folder", Form::Folder, QByteArray(), "carpeta"},
        {"fifo", Form::Fifo, QByteArray(), "FIFO"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString path = CKVObjects::ProjectPath(QStringLiteral("Roto.alt"));
        // The path may be taken by a file, a FIFO or a folder. QFile::remove deals with the first
        // two and removeRecursively with the folder, so each row starts with the path free.
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (r.form == Form::Bytes)
            WriteAll(path, r.bytes);
        else if (r.form == Form::Folder)
            ASSERT_TRUE(QDir().mkpath(path));
        else
            ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        CKVObjects chart;
        // A project asked for by name that fails must leave the remembered name alone, whereas
        // LoadDefaultSettings forgets a damaged project it remembered.
        g_LastLayout = QStringLiteral("Anterior.alt");
        QString error;
        EXPECT_FALSE(chart.LoadProject(QStringLiteral("Roto.alt"), &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("No se puede cargar el proyecto Roto.alt: "))) << qPrintable(error);
        EXPECT_TRUE(error.contains(QString::fromUtf8(r.reason))) << qPrintable(error);
        EXPECT_EQ(chart.GetSingleLayout().GetCentreDisc().m_FillColour, 0x0000FF);
        EXPECT_EQ(g_LastLayout, QStringLiteral("Anterior.alt"));
        QFile::remove(path);
        QDir(path).removeRecursively();
    }
    CKVObjects chart;
    QString error;
    // The unaltered file loads, so the refusals above come from the damage and not from the design
    // or the way it was saved.
    EXPECT_TRUE(chart.LoadProject(QStringLiteral("Entero.alt"), &error)) << qPrintable(error);
    EXPECT_EQ(chart.GetSingleLayout().GetCentreDisc().m_FillColour, 0x123456);
}

} // namespace
