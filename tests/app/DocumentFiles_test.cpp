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

// Gives the same empty array for a missing file, an unreadable one and one of no bytes.
// Comparisons with bytes read earlier therefore mean something only while those bytes are not
// empty; where absence matters, the tests ask QFile::exists.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs a void function. A failed open ends only this helper, and
// the calling test goes on. The file is truncated on opening, then flushed and closed when the
// local QFile goes out of scope, so the document under test reads complete bytes.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives every test its own temporary folder, which QTemporaryDir removes afterwards, so file names
// such as own.kvd can be used again in several tests without meeting.
class DocumentFileTest : public DocumentTest
{
protected:
    // The remembered id is set to 0 so that a later 1950 can only come from the test itself. The
    // journal is cleared last, which drops whatever the base set-up noted in it.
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
        // This document lives only inside the helper, so the chart reaches a test through its file
        // alone. The year doubles as the person's id, which is why tests that pass 1950 later
        // expect 1950 as id. The qualified call runs the save of COrvantaDoc itself, past any
        // override in TestDoc.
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

TEST_F(DocumentFileTest, FilesThatCannotBeOpenedAreRefusedWithAMessageSayingWhichAndWhy)
{
    // One good chart supplies the bytes that the rows below cut or alter, so each bad file differs
    // from a readable one in a known place.
    const QString good = MakeChart(QStringLiteral("good.kvd"), QStringLiteral("Doe, John"), 1950);
    const QByteArray chart = ReadAll(good);
    struct Row
    {
        const char* name;
        QByteArray bytes;
        bool exists;
        const char* reason;
    };
    // The first six bytes decide the message. They are a length byte of 5 and the five letters
    // KVD50; if they do not match exactly, the file is no chart. With left(6) the match succeeds
    // but nothing follows, so the reason changes to damaged, as it does for cuts further in, up to
    // one that lacks just the last three bytes.
    const Row rows[] = {
        {"missing", {}, false, "no existe"},
        {"empty", QByteArray(), true, "no es un archivo de carta"},
        {"magic letters without their length", QByteArray("KVD50"), true, "no es un archivo de carta"},
        {"lower-case magic", QByteArray("\x05kvd50", 6) + chart.mid(6), true, "no es un archivo de carta"},
        {"magic only", chart.left(6), true, "dañado"},
        {"cut inside the first person", chart.left(40), true, "dañado"},
        {"cut inside the second person", chart.left(chart.size() - 3), true, "dañado"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = Path(QStringLiteral("case.kvd"));
        // The path is shared by all rows, so the file of the previous row has to go first;
        // otherwise the missing row would find an old one.
        QFile::remove(path);
        if (row.exists)
            WriteAll(path, row.bytes);
        TestDoc doc(&shell);
        // A marker name: if a failed open had already read part of the file into the document, the
        // name would no longer be "before" at the end of the row.
        doc.GetObjects()->GetPersonInfo()->SetName(QStringLiteral("before"));
        ScriptedModal modal;
        modal.Then(IDOK);
        EXPECT_FALSE(doc.OnOpenDocument(path));
        // An ASSERT, because the next lines index the first message and would read past the end if
        // none had been shown.
        ASSERT_EQ(modal.Asked().size(), 1u);
        EXPECT_TRUE(modal.Asked()[0].text.contains(path)) << modal.Asked()[0].text.toStdString();
        EXPECT_TRUE(modal.Asked()[0].text.contains(QString::fromUtf8(row.reason))) << modal.Asked()[0].text.toStdString();
        EXPECT_EQ(doc.GetObjects()->GetPersonInfo()->GetName(), "before");
        // A refused file must leave no trace: it is not listed as a known chart, and a missing
        // file is not created by the attempt to open it.
        EXPECT_TRUE(g_KnownChartFiles.isEmpty());
        EXPECT_EQ(QFile::exists(path), row.exists);
    }
}

TEST_F(DocumentFileTest, OpeningAddsTheChartToTheKnownListOnceAndRemembersIt)
{
    const QString path = MakeChart(QStringLiteral("doe.kvd"), QStringLiteral("Doe, John"), 1950);
    // Set beforehand so that the check after opening shows the flag being reset, and not merely a
    // default value.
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
    // Loads the list again, so the second comparison covers what was stored and not only the list
    // held in memory.
    CIO::LoadUsersList();
    EXPECT_EQ(g_KnownChartFiles, QStringList{path});

    // Back to 0 to see whether the second opening writes the id. It does not: a chart already in
    // the list is neither added again nor remembered anew, so 0 is still there at the end.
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
    // The last argument replaces the default place with an empty one, and this is what makes
    // opening ask for the person data.
    const QString path = MakeChart(QStringLiteral("noplace.kvd"), QStringLiteral("Doe, John"), 1950, QString());
    // The scope holds the script by reference, so the answer can be changed between two openings.
    // Cancelling the dialog makes the whole opening fail.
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
    // The counter runs on across both documents: one run for the cancelled opening and one for
    // this one.
    EXPECT_EQ(script.runs, 2);
    EXPECT_EQ(script.givenName, "Doe, John");
    EXPECT_EQ(script.givenPersonId, 1950);
    // Saved, then read again from the file.
    EXPECT_EQ(doc.GetObjects()->GetPersonInfo()->GetBirthTimePlace().GetPlaceName(), "París");
    // Reads the file apart from the document, which shows that the place entered in the dialog was
    // written and not only kept in memory. The id in the file is 4242 and no longer the 1950 the
    // dialog was given, so the dialog's answer replaces the id too.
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
    // A different person from the one in the file, so that even a partly successful write would
    // change the bytes compared below.
    SetNative(*doc.GetObjects()->GetPersonInfo(), QStringLiteral("Roe, Jane"), 1962);
    {
        // A file-size limit makes the system refuse the bytes beyond it, as a full disk would.
        ScriptedModal modal;
        modal.Then(IDOK);
        struct rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write return an error, which is the failure the document has to handle.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // Only the soft limit is lowered, so the old value can be restored without privileges.
        // Sixteen bytes are less than any chart here needs: the first six are the magic, and a cut
        // at 40 still falls inside the first person.
        small.rlim_cur = 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        // The result is kept and checked only after limit and signal are restored, because the
        // limit holds for the whole process and would also hit a test report written to a file.
        const bool saved = doc.OnSaveDocument(path);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
        EXPECT_FALSE(saved);
        ASSERT_EQ(modal.Asked().size(), 1u);
        EXPECT_TRUE(modal.Asked()[0].text.contains(QStringLiteral("keep.kvd")));
    }
    EXPECT_EQ(ReadAll(path), before);
    // The folder holds the old chart and nothing else, so the failed save leaves no half-written
    // or temporary file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.kvd"});

    // A folder that is a file cannot take the chart either.
    ScriptedModal modal;
    modal.Then(IDOK);
    // keep.kvd is a regular file, so a path that goes through it cannot be created. This failure
    // does not depend on the size limit, which is already lifted.
    EXPECT_FALSE(doc.OnSaveDocument(path + QStringLiteral("/inside.kvd")));
    EXPECT_EQ(modal.Asked().size(), 1u);
}

TEST_F(DocumentFileTest, NewChartIsWrittenInItsFolderAndNeverOverwritesUnasked)
{
    DialogScript script;
    DialogScope scope(script);
    // The scripted dialog also names the folder, so the new chart lands in the test's own
    // directory and not in the user's chart folder.
    script.folder = dir.path();
    {
        TestDoc doc(&shell);
        ASSERT_TRUE(doc.OnNewDocument());
        const QString path = Path(QStringLiteral("Doe John.kvd"));
        EXPECT_EQ(doc.GetPathName(), path);
        // The chart folder ends with a slash, so a file name can be appended to it directly.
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
    // Bytes that are no chart, so it is plain afterwards whether the file was replaced.
    WriteAll(existing, "precious");
    // The order matters: No has to come first, because Yes replaces the file and would leave no
    // "precious" bytes for the other answer to keep.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        ScriptedModal modal;
        modal.Then(answer);
        TestDoc doc(&shell);
        EXPECT_EQ(doc.OnNewDocument(), answer == IDYES);
        // The mask strips the icon and default-button bits from the message type, leaving only the
        // button set to compare.
        EXPECT_EQ(modal.Asked()[0].type & MB_TYPEMASK, MB_YESNO);
        EXPECT_EQ(ReadAll(existing) == "precious", answer == IDNO);
    }
    // Replacing the file does not list it a second time: the path is the one added by the first
    // new chart.
    EXPECT_EQ(g_KnownChartFiles.size(), 1);

    // The file name must stay a plain name inside the chosen folder. Names that climb out of it or
    // lead into a subfolder are refused with one message each, and no chart is made.
    for (const char* name : {"../escape.kvd", "sub/dir.kvd", "..", ""}) {
        SCOPED_TRACE(name);
        script.fileName = QString::fromUtf8(name);
        ScriptedModal modal;
        modal.Then(IDOK);
        TestDoc doc(&shell);
        EXPECT_FALSE(doc.OnNewDocument());
        EXPECT_EQ(modal.Asked().size(), 1u);
    }
    // Resolves to the parent of the temporary folder, the place where the first of these names
    // would have put the chart.
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("../escape.kvd")));

    // Cancelling is no error: no message is scripted here, the call just returns false and the
    // named file does not appear.
    script.result = IDCANCEL;
    script.fileName = QStringLiteral("Other.kvd");
    TestDoc doc(&shell);
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Other.kvd"))));
}

// Coordinates off the Earth from the person dialog are refused with a message; nothing is
// stored, neither in a new chart nor over an existing one.
TEST_F(DocumentFileTest, PlacesOffTheEarthFromTheDialogAreNeverStored)
{
    DialogScript script;
    DialogScope scope(script);
    script.folder = dir.path();
    // Coordinates are in seconds of arc, so this is 100 degrees, past the pole at 90. A valid
    // latitude such as 175884 is 175884 / 3600, about 48.86 degrees.
    script.birthLatitude = 100 * 3600;
    {
        ScriptedModal modal;
        modal.Then(IDOK);
        TestDoc doc(&shell);
        EXPECT_FALSE(doc.OnNewDocument());
        EXPECT_TRUE(modal.Asked()[0].text.contains(QStringLiteral("fuera de rango"))) << qPrintable(modal.Asked()[0].text);
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Doe John.kvd"))));
    }

    // A valid latitude again, so that this time a chart is created and the second half has an
    // existing file to protect.
    script.birthLatitude = 175884;
    TestDoc doc(&shell);
    ASSERT_TRUE(doc.OnNewDocument());
    const QString path = doc.GetPathName();
    const QByteArray before = ReadAll(path);
    // 500 degrees, beyond the 180 a longitude can have. The birth place stays valid, so the
    // message has to name the residence as the wrong one.
    script.residenceLongitude = 500 * 3600;
    // The name is valid but changed along with the bad longitude. If the document took over the
    // data field by field before checking, the new name would show up in the record below.
    script.name = QStringLiteral("Otro, Nombre");
    ScriptedModal modal;
    modal.Then(IDOK);
    // The result 0 stands for data not taken, the same value that a cancelled dialog gives.
    EXPECT_EQ(doc.EditPersonData(path), 0);
    ASSERT_EQ(modal.Asked().size(), 1u);
    EXPECT_TRUE(modal.Asked()[0].text.contains(QStringLiteral("residencia"))) << qPrintable(modal.Asked()[0].text);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(doc.GetObjects()->GetPersonInfo()->GetName(), "Doe, John");
    EXPECT_EQ(doc.GetObjects()->GetPersonInfo()->GetCurrentTimePlace().m_Longitude, 8468);
}

TEST_F(DocumentFileTest, PersonDataAndPartnerGoToTheChartsOwnFile)
{
    // Another person of the same name comes first in the known-chart list.
    const QString namesake = MakeChart(QStringLiteral("namesake.kvd"), QStringLiteral("Doe, John"), 1971);
    const QString own = MakeChart(QStringLiteral("own.kvd"), QStringLiteral("Doe, John"), 1950);
    const QByteArray namesakeBytes = ReadAll(namesake);
    // The namesake is put first on purpose: a search for the file by the person's name would stop
    // there and write the edits into the wrong chart.
    g_KnownChartFiles = {namesake, own};
    DialogScript script;
    DialogScope scope(script);
    script.name = QStringLiteral("Doe, Johnny");
    TestDoc doc(&shell);
    doc.SetAtlas(&atlas);
    ASSERT_TRUE(doc.OnOpenDocument(own));
    // The edit below is called with an empty path, so the file to write has to come from the path
    // name the document holds.
    doc.SetPathName(own, false);
    // Set only in memory and not yet in the file. Finding 77 in the file afterwards shows that the
    // edit saves the document's record with its partner, and does not drop what the dialog leaves
    // alone.
    doc.GetObjects()->GetPersonInfo()->m_PartnerId = 77;

    EXPECT_EQ(doc.EditPersonData(QString()), 1);
    EXPECT_EQ(ReadAll(namesake), namesakeBytes);
    CKVPersonInfo stored;
    ASSERT_TRUE(ReadChartPerson(own, stored).Ok());
    EXPECT_EQ(stored.GetName(), "Doe, Johnny");
    // The chosen partner stays.
    EXPECT_EQ(stored.m_PartnerId, 77);
    EXPECT_EQ(script.givenPartnerId, 77);

    // Without a chosen partner the partner kinds take another person's known chart, and no file
    // is written: the user chose nothing.
    const QByteArray ownBytes = ReadAll(own);
    // Zero means that no partner is chosen. The document's person is Doe, Johnny by now, so the
    // Doe, John of the first file counts as another person and becomes the partner.
    doc.GetObjects()->GetPersonInfo()->m_PartnerId = 0;
    doc.LoadPartnerChart();
    EXPECT_EQ(doc.GetObjects()->GetPartnerInfo()->GetName(), "Doe, John");
    // The partner's id is the 16-bit CRC of the name. It is set in the open document only; the
    // byte comparisons that follow show that neither file received it.
    EXPECT_EQ(doc.GetObjects()->GetPersonInfo()->m_PartnerId, CIO::StringCrc16(QStringLiteral("Doe, John")));
    EXPECT_EQ(ReadAll(namesake), namesakeBytes);
    EXPECT_EQ(ReadAll(own), ownBytes);

    script.result = IDCANCEL;
    EXPECT_EQ(doc.EditPersonData(QString()), 0);
}

// The two-person example stores its partner, who has no chart file of their own: the partner
// kinds use that partner, as the chart tool does, and nothing is written.
TEST_F(DocumentFileTest, AStoredPartnerWithoutAChartFileIsUsedAsStored)
{
    const QString own = Path(QStringLiteral("Ejemplo Lucia.kvd"));
    const QString other = Path(QStringLiteral("Einstein Albert.kvd"));
    // The tests work on copies, so a stray write would spoil the copy and not the sample in the
    // source tree.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/Ejemplo Lucia.kvd"), own));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/Einstein Albert.kvd"), other));
    const QByteArray ownBytes = ReadAll(own);
    TestDoc doc(&shell);
    doc.SetAtlas(&atlas);
    ASSERT_TRUE(doc.OnOpenDocument(own));
    doc.SetPathName(own, false);
    // Assigned after opening, since opening adds to the list by itself. The other chart comes
    // first, so a partner picked from the known charts would be Einstein and not the stored one.
    g_KnownChartFiles = {other, own};
    const int32_t marcos = CIO::StringCrc16(QStringLiteral("Ejemplo, Marcos"));
    // A precondition of the test: the sample must already refer to its partner by the CRC of his
    // name, or the check after loading would prove nothing.
    ASSERT_EQ(doc.GetObjects()->GetPersonInfo()->m_PartnerId, marcos);
    doc.LoadPartnerChart();
    EXPECT_EQ(doc.GetObjects()->GetPartnerInfo()->GetName(), "Ejemplo, Marcos");
    EXPECT_EQ(doc.GetObjects()->GetPersonInfo()->m_PartnerId, marcos);
    EXPECT_EQ(ReadAll(own), ownBytes);
}

TEST_F(DocumentFileTest, BirthDatesOutsideTheChartsDatesAreRefusedOnEntry)
{
    const QString own = MakeChart(QStringLiteral("own.kvd"), QStringLiteral("Doe, John"), 1950);
    const QByteArray ownBytes = ReadAll(own);
    g_KnownChartFiles = {own};
    DialogScript script;
    DialogScope scope(script);
    TestDoc doc(&shell);
    doc.SetAtlas(&atlas);
    ASSERT_TRUE(doc.OnOpenDocument(own));
    doc.SetPathName(own, false);
    const COleDateTime before = doc.GetObjects()->GetPersonInfo()->GetBirthTimePlace().GetDateTime();

    // Dates are counted in days, so 0.25 puts the moment six hours past the constant.
    COleDateTime year10000(kOleDateEnd + 0.25);   // valid status, beyond the date type
    // One date on each side of the range the message names: the year 50 lies before 1-1-100, the
    // other after 31-12-9999.
    for (const COleDateTime& birth : {COleDateTime(50, 1, 1, 0, 0, 0), year10000}) {
        script.birth = birth;
        // A valid change made together with the bad date. The name has to stay Doe, John, so the
        // refusal covers the whole record and not only the date.
        script.name = QStringLiteral("Doe, Johnny");
        ScriptedModal modal;
        modal.Then(IDOK);
        EXPECT_EQ(doc.EditPersonData(QString()), 0);
        ASSERT_EQ(modal.Asked().size(), 1u);
        EXPECT_TRUE(modal.Asked()[0].text.contains(QStringLiteral("del 1-1-100 al 31-12-9999")));
        EXPECT_EQ(doc.GetObjects()->GetPersonInfo()->GetBirthTimePlace().GetDateTime(), before);
        EXPECT_EQ(doc.GetObjects()->GetPersonInfo()->GetName(), "Doe, John");
        EXPECT_EQ(ReadAll(own), ownBytes);

        // The same date goes through the second way in, a new chart. No folder is scripted, so the
        // file would appear in the default chart folder, and that is where its absence is checked.
        script.fileName = QStringLiteral("Nuevo.kvd");
        ScriptedModal refused;
        refused.Then(IDOK);
        TestDoc fresh(&shell);
        EXPECT_FALSE(fresh.OnNewDocument());
        EXPECT_EQ(refused.Asked().size(), 1u);
        EXPECT_FALSE(QFile::exists(Folders::ChartFolder() + QStringLiteral("Nuevo.kvd")));
    }
}

TEST_F(DocumentFileTest, PartnerFileIsCheckedBeforeItIsUsed)
{
    const QString own = MakeChart(QStringLiteral("own.kvd"), QStringLiteral("Doe, John"), 1950);
    const QByteArray ownBytes = ReadAll(own);
    const QString bad = Path(QStringLiteral("bad.kvd"));
    struct Row
    {
        const char* name;
        QByteArray bytes;
        size_t messages;
    };
    // A file whose header cannot be read names no one: it is no entry of the partner list, and
    // the partner stays as it was.
    const Row rows[] = {{"no chart", QByteArray("KVD50 but no chart"), 0}, {"cut in its header", ownBytes.left(30), 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteAll(bad, row.bytes);
        // The bad file comes first, so it is met before the good one. The only readable chart in
        // the list is the document's own, and a document does not become its own partner, so the
        // search ends with nobody.
        g_KnownChartFiles = {bad, own};
        TestDoc doc(&shell);
        doc.SetPathName(own, false);
        // A marker that would be lost if the search cleared or half filled the partner before
        // finding it had none.
        doc.GetObjects()->GetPartnerInfo()->SetName(QStringLiteral("kept"));
        ScriptedModal modal;
        for (size_t i = 0; i < row.messages; ++i)
            modal.Then(IDOK);
        doc.LoadPartnerChart();
        EXPECT_EQ(modal.Asked().size(), row.messages);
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
        // Reset for every row, as the remembered id outlives the documents. The 0 expected in the
        // last row therefore means that closing did not write it.
        CIO().SaveLastId(0);
        Calls().clear();
        shell.closeRequested = row.closeRequested;
        shell.designer = row.designer;
        // Made with new because closing deletes a document with auto-delete set. The pointer is
        // dangling after OnCloseDocument, so the checks use only the stored id and the journal.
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
    // A zone of two and a half hours, matching the text GMT +02h30m, which the atlas entry used
    // below would not give. If it is still there after the update, the failed lookup changed
    // nothing.
    current.m_Zone = 2.5;
    current.SetZoneText(QStringLiteral("GMT +02h30m"));
    current.m_PlaceNumber = 99;   // not in the atlas
    doc.UpdateCurrentTimePlace();
    EXPECT_EQ(current.m_Zone, 2.5);
    EXPECT_EQ(current.GetZoneText(), "GMT +02h30m");
    // The second moment took the residence.
    EXPECT_EQ(native.GetSecondTimePlace().GetPlaceName(), "Madrid");
    EXPECT_EQ(native.GetSecondTimePlace().m_PlaceNumber, 99);

    // The known number goes only into the second moment, yet the current moment's zone changes.
    // The second update thus looks up the place held by the second moment, and then sets value,
    // name and text together: 1.0 becomes GMT +01h00m.
    native.GetSecondTimePlace().m_PlaceNumber = 7;
    doc.UpdateCurrentTimePlace();
    EXPECT_EQ(current.m_Zone, 1.0);
    EXPECT_EQ(current.GetZoneName(), "CET");
    EXPECT_EQ(current.GetZoneText(), "GMT +01h00m");
}

TEST_F(DocumentFileTest, TextDatabaseFallsBackToTheDefaultBySex)
{
    QTemporaryDir program;
    // Points the program folder to an empty temporary one, so the result does not depend on text
    // databases installed on the machine.
    qputenv("ORVANTA_PROGRAM_DIR", program.path().toUtf8());
    const QString folder = program.path() + QStringLiteral("/Textos/");
    QDir().mkpath(folder);
    // The only database that exists. The defaults are not created, yet their paths are expected
    // below, so the fallback returns its path without looking whether the file is there.
    WriteAll(folder + QStringLiteral("grupo.adb"), "db");
    TestDoc doc(&shell);
    CKVPersonInfo& native = *doc.GetObjects()->GetPersonInfo();
    struct Row
    {
        const char* database;
        int sex;
        QString expected;
    };
    // A database that exists wins whatever the sex: grupo.adb is returned as it is. For
    // missing.adb the sex decides, 1 giving the file ending in _m and 0 the one ending in _f.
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
    // The variable belongs to the process, and the folder it names is deleted with this test, so
    // later tests must not see it.
    qunsetenv("ORVANTA_PROGRAM_DIR");
}
