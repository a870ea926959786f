// The chart document's files: opening, saving, new charts, person data, the partner, closing,
// and the current moment's zone.
#include "DocFakes.h"

#include "app/ChartFileAccess.h"
#include "app/CommandIds.h"
#include "input/InputIds.h"
#include "model/IO.h"
#include "platform/core/Folders.h"

#include "support/ScriptedModal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class DocumentFileTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        DocumentTest::SetUp();
        CIO().SaveLastId(0);
        Calls().clear();
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // A complete chart file of a person, written by a document of its own.
    QString MakeChart(const QString& file, const QString& name, int year, const QString& place = QStringLiteral("París"))
    {
        TestDoc maker;
        SetNative(*maker.GetObjects()->GetPersonInfo(), name, year);
        maker.GetObjects()->GetPersonInfo()->GetBirthTimePlace().SetPlaceName(place);
        const QString path = Path(file);
        EXPECT_TRUE(maker.COrvantaDoc::OnSaveDocument(path));
        return path;
    }

    QTemporaryDir dir;
    FakeShell shell;
    FakeAtlas atlas;
};

} // namespace

TEST_F(DocumentFileTest, FilesThatAreNoChartsAreRefusedSilentlyAndDamagedOnesWithAMessage)
{
    const QString good = MakeChart(QStringLiteral("good.kvd"), QStringLiteral("Doe, John"), 1950);
    const QByteArray chart = ReadAll(good);
    struct Row
    {
        const char* name;
        QByteArray bytes;
        bool exists;
        size_t messages;
    };
    const Row rows[] = {
        {"missing", {}, false, 0},
        {"empty", QByteArray(), true, 0},
        {"magic letters without their length", QByteArray("KVD50"), true, 0},
        {"lower-case magic", QByteArray("\x05kvd50", 6) + chart.mid(6), true, 0},
        {"magic only", chart.left(6), true, 1},
        {"cut inside the first person", chart.left(40), true, 1},
        {"cut inside the second person", chart.left(chart.size() - 3), true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = Path(QStringLiteral("case.kvd"));
        QFile::remove(path);
        if (row.exists)
            WriteAll(path, row.bytes);
        TestDoc doc(&shell);
        doc.GetObjects()->GetPersonInfo()->SetName(QStringLiteral("before"));
        ScriptedModal modal;
        for (size_t i = 0; i < row.messages; ++i)
            modal.Then(IDOK);
        EXPECT_FALSE(doc.OnOpenDocument(path));
        EXPECT_EQ(modal.Asked().size(), row.messages);
        EXPECT_EQ(doc.GetObjects()->GetPersonInfo()->GetName(), "before");
        EXPECT_TRUE(g_KnownChartFiles.isEmpty());
    }
}

TEST_F(DocumentFileTest, OpeningAddsTheChartToTheKnownListOnceAndRemembersIt)
{
    const QString path = MakeChart(QStringLiteral("doe.kvd"), QStringLiteral("Doe, John"), 1950);
    shell.closeRequested = true;
    {
        TestDoc doc(&shell);
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(doc.IsValidFile(), 1);
        EXPECT_FALSE(shell.closeRequested);
        EXPECT_TRUE(Calls().contains("tb hide"));
        EXPECT_EQ(doc.GetObjects()->GetPersonInfo()->GetName(), "Doe, John");
    }
    EXPECT_EQ(g_KnownChartFiles, QStringList{path});
    EXPECT_EQ(CIO().GetLastId(), 1950);
    CIO::LoadUsersList();
    EXPECT_EQ(g_KnownChartFiles, QStringList{path});

    CIO().SaveLastId(0);
    TestDoc again(&shell);
    ASSERT_TRUE(again.OnOpenDocument(path));
    EXPECT_EQ(g_KnownChartFiles, QStringList{path});
    EXPECT_EQ(CIO().GetLastId(), 0);
}

TEST_F(DocumentFileTest, ChartWithoutBirthPlaceAsksForThePersonData)
{
    DialogScript script;
    DialogScope scope(script);
    const QString path = MakeChart(QStringLiteral("noplace.kvd"), QStringLiteral("Doe, John"), 1950, QString());
    script.result = IDCANCEL;
    {
        TestDoc doc(&shell);
        EXPECT_FALSE(doc.OnOpenDocument(path));
        EXPECT_EQ(script.runs, 1);
    }
    script.result = IDOK;
    TestDoc doc(&shell);
    doc.SetAtlas(&atlas);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(script.runs, 2);
    EXPECT_EQ(script.givenName, "Doe, John");
    EXPECT_EQ(script.givenPersonId, 1950);
    // Saved, then read again from the file.
    EXPECT_EQ(doc.GetObjects()->GetPersonInfo()->GetBirthTimePlace().GetPlaceName(), "París");
    CKVPersonInfo stored;
    ASSERT_TRUE(ReadChartPerson(path, stored).Ok());
    EXPECT_EQ(stored.GetBirthTimePlace().GetPlaceName(), "París");
    EXPECT_EQ(stored.m_PersonId, 4242);
}

TEST_F(DocumentFileTest, FailedWriteIsReportedAndKeepsThePreviousFile)
{
    const QString path = MakeChart(QStringLiteral("keep.kvd"), QStringLiteral("Doe, John"), 1950);
    const QByteArray before = ReadAll(path);
    TestDoc doc(&shell);
    SetNative(*doc.GetObjects()->GetPersonInfo(), QStringLiteral("Roe, Jane"), 1962);
    {
        // A file-size limit makes the system refuse the bytes beyond it, as a full disk would.
        ScriptedModal modal;
        modal.Then(IDOK);
        struct rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool saved = doc.OnSaveDocument(path);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
        EXPECT_FALSE(saved);
        ASSERT_EQ(modal.Asked().size(), 1u);
        EXPECT_TRUE(modal.Asked()[0].text.contains(QStringLiteral("keep.kvd")));
    }
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.kvd"});

    // A folder that is a file cannot take the chart either.
    ScriptedModal modal;
    modal.Then(IDOK);
    EXPECT_FALSE(doc.OnSaveDocument(path + QStringLiteral("/inside.kvd")));
    EXPECT_EQ(modal.Asked().size(), 1u);
}

TEST_F(DocumentFileTest, NewChartIsWrittenInItsFolderAndNeverOverwritesUnasked)
{
    DialogScript script;
    DialogScope scope(script);
    script.folder = dir.path();
    {
        TestDoc doc(&shell);
        ASSERT_TRUE(doc.OnNewDocument());
        const QString path = Path(QStringLiteral("Doe John.kvd"));
        EXPECT_EQ(doc.GetPathName(), path);
        EXPECT_EQ(doc.GetChartFolder(), dir.path() + u'/');
        EXPECT_EQ(g_KnownChartFiles, QStringList{path});
        CKVPersonInfo stored;
        ASSERT_TRUE(ReadChartPerson(path, stored).Ok());
        EXPECT_EQ(stored.GetName(), "Doe, John");
        EXPECT_EQ(stored.m_PersonId, 4242);
        EXPECT_EQ(stored.GetBirthTimePlace().m_Zone, 1.0);
        EXPECT_EQ(stored.GetCurrentTimePlace().GetZoneName(), "CET");
    }
    const QString existing = Path(QStringLiteral("Doe John.kvd"));
    WriteAll(existing, "precious");
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        ScriptedModal modal;
        modal.Then(answer);
        TestDoc doc(&shell);
        EXPECT_EQ(doc.OnNewDocument(), answer == IDYES);
        EXPECT_EQ(modal.Asked()[0].type & MB_TYPEMASK, MB_YESNO);
        EXPECT_EQ(ReadAll(existing) == "precious", answer == IDNO);
    }
    EXPECT_EQ(g_KnownChartFiles.size(), 1);

    for (const char* name : {"../escape.kvd", "sub/dir.kvd", "..", ""}) {
        SCOPED_TRACE(name);
        script.fileName = QString::fromUtf8(name);
        ScriptedModal modal;
        modal.Then(IDOK);
        TestDoc doc(&shell);
        EXPECT_FALSE(doc.OnNewDocument());
        EXPECT_EQ(modal.Asked().size(), 1u);
    }
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("../escape.kvd")));

    script.result = IDCANCEL;
    script.fileName = QStringLiteral("Other.kvd");
    TestDoc doc(&shell);
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Other.kvd"))));
}

TEST_F(DocumentFileTest, PersonDataAndPartnerGoToTheChartsOwnFile)
{
    // Another person of the same name comes first in the known-chart list.
    const QString namesake = MakeChart(QStringLiteral("namesake.kvd"), QStringLiteral("Doe, John"), 1971);
    const QString own = MakeChart(QStringLiteral("own.kvd"), QStringLiteral("Doe, John"), 1950);
    const QByteArray namesakeBytes = ReadAll(namesake);
    g_KnownChartFiles = {namesake, own};
    DialogScript script;
    DialogScope scope(script);
    script.name = QStringLiteral("Doe, Johnny");
    TestDoc doc(&shell);
    doc.SetAtlas(&atlas);
    ASSERT_TRUE(doc.OnOpenDocument(own));
    doc.SetPathName(own, false);
    doc.GetObjects()->GetPersonInfo()->m_PartnerId = 77;

    EXPECT_EQ(doc.EditPersonData(QString()), 1);
    EXPECT_EQ(ReadAll(namesake), namesakeBytes);
    CKVPersonInfo stored;
    ASSERT_TRUE(ReadChartPerson(own, stored).Ok());
    EXPECT_EQ(stored.GetName(), "Doe, Johnny");
    // The chosen partner stays.
    EXPECT_EQ(stored.m_PartnerId, 77);
    EXPECT_EQ(script.givenPartnerId, 77);

    // The partner kinds take the first known chart as partner and store the choice in this file.
    doc.GetObjects()->GetPersonInfo()->m_PartnerId = 0;
    doc.LoadPartnerChart();
    EXPECT_EQ(doc.GetObjects()->GetPartnerInfo()->GetName(), "Doe, John");
    EXPECT_EQ(doc.GetObjects()->GetPersonInfo()->m_PartnerId, CIO::StringCrc16(QStringLiteral("Doe, John")));
    EXPECT_EQ(ReadAll(namesake), namesakeBytes);
    ASSERT_TRUE(ReadChartPerson(own, stored).Ok());
    EXPECT_EQ(stored.m_PartnerId, CIO::StringCrc16(QStringLiteral("Doe, John")));

    script.result = IDCANCEL;
    EXPECT_EQ(doc.EditPersonData(QString()), 0);
}

TEST_F(DocumentFileTest, PartnerFileIsCheckedBeforeItIsUsed)
{
    const QString own = MakeChart(QStringLiteral("own.kvd"), QStringLiteral("Doe, John"), 1950);
    const QByteArray ownBytes = ReadAll(own);
    const QString bad = Path(QStringLiteral("bad.kvd"));
    const QByteArray good = ReadAll(own);
    for (const QByteArray& bytes : {QByteArray("KVD50 but no chart"), good.left(30)}) {
        WriteAll(bad, bytes);
        g_KnownChartFiles = {bad, own};
        TestDoc doc(&shell);
        doc.SetPathName(own, false);
        doc.GetObjects()->GetPartnerInfo()->SetName(QStringLiteral("kept"));
        ScriptedModal modal;
        modal.Then(IDOK);
        doc.LoadPartnerChart();
        EXPECT_EQ(modal.Asked().size(), 1u);
        EXPECT_EQ(doc.GetObjects()->GetPartnerInfo()->GetName(), "kept");
        EXPECT_EQ(doc.GetObjects()->GetPersonInfo()->m_PartnerId, 0);
        EXPECT_EQ(ReadAll(own), ownBytes);
    }
    // Nothing to read without known charts.
    g_KnownChartFiles.clear();
    TestDoc doc(&shell);
    doc.LoadPartnerChart();
    EXPECT_EQ(doc.GetObjects()->GetPersonInfo()->m_PartnerId, 0);
}

TEST_F(DocumentFileTest, ClosingRemembersTheChartUnlessItsCloseWasRequested)
{
    struct Row
    {
        const char* name;
        bool closeRequested;
        bool designer;
        uint16_t lastId;
        QStringList calls;
    };
    const Row rows[] = {
        {"plain", false, false, 1950, {"combos clear"}},
        {"designer open", false, true, 1950, {"combos clear", "command 32802"}},
        {"close requested", true, true, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CIO().SaveLastId(0);
        Calls().clear();
        shell.closeRequested = row.closeRequested;
        shell.designer = row.designer;
        auto* doc = new TestDoc(&shell);
        SetNative(*doc->GetObjects()->GetPersonInfo(), QStringLiteral("Doe, John"), 1950);
        doc->SetAutoDelete(true);
        doc->OnCloseDocument();
        EXPECT_EQ(CIO().GetLastId(), row.lastId);
        EXPECT_EQ(Calls(), row.calls);
    }
}

TEST_F(DocumentFileTest, CurrentZoneComesFromTheAtlasAndStaysWhenThePlaceIsUnknown)
{
    TestDoc doc(&shell);
    doc.SetAtlas(&atlas);
    CKVPersonInfo& native = *doc.GetObjects()->GetPersonInfo();
    SetNative(native, QStringLiteral("Doe, John"), 1950);
    CKVTimePlace& current = native.GetCurrentTimePlace();
    current.m_Zone = 2.5;
    current.SetZoneText(QStringLiteral("GMT +02h30m"));
    current.m_PlaceNumber = 99;   // not in the atlas
    doc.UpdateCurrentTimePlace();
    EXPECT_EQ(current.m_Zone, 2.5);
    EXPECT_EQ(current.GetZoneText(), "GMT +02h30m");
    // The second moment took the residence.
    EXPECT_EQ(native.GetSecondTimePlace().GetPlaceName(), "Madrid");
    EXPECT_EQ(native.GetSecondTimePlace().m_PlaceNumber, 99);

    native.GetSecondTimePlace().m_PlaceNumber = 7;
    doc.UpdateCurrentTimePlace();
    EXPECT_EQ(current.m_Zone, 1.0);
    EXPECT_EQ(current.GetZoneName(), "CET");
    EXPECT_EQ(current.GetZoneText(), "GMT +01h00m");
}

TEST_F(DocumentFileTest, TextDatabaseFallsBackToTheDefaultBySex)
{
    QTemporaryDir program;
    qputenv("ORVANTA_PROGRAM_DIR", program.path().toUtf8());
    const QString folder = program.path() + QStringLiteral("/Textos/");
    QDir().mkpath(folder);
    WriteAll(folder + QStringLiteral("grupo.adb"), "db");
    TestDoc doc(&shell);
    CKVPersonInfo& native = *doc.GetObjects()->GetPersonInfo();
    struct Row
    {
        const char* database;
        int sex;
        QString expected;
    };
    const Row rows[] = {
        {"grupo.adb", 0, "grupo.adb"},
        {"missing.adb", 1, "kv50esp_m.adb"},
        {"missing.adb", 0, "kv50esp_f.adb"},
        {"", 1, "kv50esp_m.adb"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.database);
        native.SetTextDatabase(QString::fromUtf8(row.database));
        native.m_Sex = row.sex;
        EXPECT_EQ(doc.GetTextDatabasePath(), folder + row.expected);
    }
    qunsetenv("ORVANTA_PROGRAM_DIR");
}
