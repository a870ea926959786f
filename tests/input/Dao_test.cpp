/*
 * Runs the text look-up against databases built in temporary folders, from forming a key to
 * choosing the file it is read from. Number triples and midpoint factors become a TextID, a kind
 * chooses the table, and CDao opens the record the ID names. ReadFactorText and LookUpFactorText
 * then work on whole files, where a lock, a junk file or a missing entry decides what comes back.
 * The shipped editions are opened only to check the shape of their tables. g_LastTextId and
 * ORVANTA_PROGRAM_DIR outlive a single test, so the tests that depend on them set them first.
 */
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ElementCode.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/ModalHook.h"
#include "platform/core/Folders.h"
#include "support/LockedDatabase.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <tuple>
#include <vector>

namespace {

// An ID is three numbers, each padded to three digits and joined: 1, 14, 0 gives 001014000. The
// filter quotes it because it is compared as text, where the leading zeros count.
TEST(TextKeys, TextIdsAndKeyTables)
{
    EXPECT_EQ(MakeTextId(1, 14, 0), "001014000");
    EXPECT_EQ(MakeTextIdFilter(1, 14, 0), "TextID = '001014000'");
    struct Case
    {
        int index, position, selector, key;
    };
    // One index has several keys, told apart by position and selector: index 0 gives 1 at position
    // 2 and 26 at position 0 under selector 2, but 37 under selector 39. Where there is no key the
    // result is 0, as for the indexes 39 and -1 under selector 4.
    const Case cases[] = {
        {0, 2, 2, 1},   {0, 0, 2, 26},  {3, 1, 4, 0},   {34, 0, 4, 53}, {31, 0, 4, 12}, {11, 0, 6, 48},
        {32, 0, 4, 11}, {33, 0, 4, 34}, {37, 0, 4, 51}, {38, 0, 4, 52}, {11, 1, 40, 25}, {0, 0, 39, 37},
        {10, 0, 4, 13}, {30, 2, 2, 33}, {5, 2, 6, 42}, {2, 1, 6, 39},  {39, 0, 4, 0},  {-1, 0, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextIndexFor(c.index, c.position, c.selector), c.key)
            << c.index << ',' << c.position << ',' << c.selector;
}

// The two bodies of a midpoint can arrive in either order. Both orders must end in one key, or a
// stored text would be found from one side only.
TEST(TextKeys, MidpointTextsKeyedAlikeWhateverFormTheFactorCameIn)
{
    const uint32_t sunMoon = MakeShortKey(0, 1);
    const uint32_t moonSun = MakeShortKey(1, 0);
    const uint32_t meaning = MakeObjectKey(37, 0, 0, sunMoon);
    struct Case
    {
        uint32_t factor, key;
    };
    // The smaller number of a pair goes first, so (36, 35) becomes (35, 36). The first argument
    // decides what happens to the fourth: for 1 it is dropped (7 becomes 0), for 2, 37, 42 and 43
    // it is a pair to put in order. The second and third arguments stay, so 42 with 4 and 42 with
    // 5 remain separate texts. A key already in order comes back unchanged.
    const Case cases[] = {
        {MakeObjectKey(4, 3, 0, 0), 196},
        {37 + 256 * moonSun, meaning},                 // the wheel's label of the far midpoint
        {37 + 256 * sunMoon, meaning},
        {meaning, meaning},
        {MakeObjectKey(2, 3, 1, moonSun), MakeObjectKey(2, 3, 1, sunMoon)},
        {MakeObjectKey(2, 3, 1, MakeShortKey(36, 35)), MakeObjectKey(2, 3, 1, MakeShortKey(35, 36))},
        {MakeObjectKey(1, 3, 5, 7), MakeObjectKey(1, 3, 5, 0)},
        {MakeObjectKey(6, 3, 5, 0), MakeObjectKey(6, 3, 5, 0)},
        {MakeObjectKey(42, 0, 4, moonSun), MakeObjectKey(42, 0, 4, sunMoon)}, // a midpoint's sign, pair either way
        {MakeObjectKey(43, 0, 9, MakeShortKey(36, 2)), MakeObjectKey(43, 0, 9, MakeShortKey(2, 36))},
        {MakeObjectKey(42, 0, 4, sunMoon), MakeObjectKey(42, 0, 4, sunMoon)},
        {MakeObjectKey(43, 0, 9, MakeShortKey(30, 2)), MakeObjectKey(43, 0, 9, MakeShortKey(2, 30))},
        {MakeObjectKey(42, 0, 5, moonSun), MakeObjectKey(42, 0, 5, sunMoon)},   // the far midpoint in a sign
        {MakeObjectKey(43, 0, 11, moonSun), MakeObjectKey(43, 0, 11, sunMoon)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MidpointTextKey(c.factor), c.key) << c.factor;
    // Midpoint IDs are the key in plain decimal without padding, here 4 + 3 * 64 = 196, unlike the
    // nine digits of MakeTextId.
    EXPECT_EQ(MidpointTextId(MakeObjectKey(4, 3, 0, 0)), "196");
    EXPECT_EQ(MidpointTextId(meaning), QString::number(meaning));
}

TEST(TextKeys, ChartKindsChooseTables)
{
    // With neither a database nor a path the constructor does not throw, which is enough here
    // because only the chosen table name is read.
    CDao dao(nullptr, QString());
    EXPECT_EQ(dao.GetDefaultSQL(), "[AstroTexte]");
    const char* tables[] = {"[AstroTexte]",       "[SolarTexte]",       "[LunarTexte]",     "[Komposit_&_KombinTexte]",
                            "[Komposit_&_KombinTexte]", "[SynastrieTexte]", "[TransitTexte]", "[TransitTexte]",
                            "[TransitTexte]",     "[TransitTexte]",     "[SekDirectionTexte]", "[SonnenbogenTexte]",
                            "[HalbsummeTexte]",   "[KurzdeutungTexte]", "[BerufsTexte]"};
    // Several chart kinds share a table: 3 and 4 read the composite texts, 6 to 9 the transit
    // texts. The chart kind is therefore not the number of a table.
    for (int kind = 0; kind <= 14; ++kind) {
        dao.SetChartKind(kind);
        EXPECT_EQ(dao.GetDefaultSQL(), tables[kind]) << kind;
    }
    // Kind 15 lies past the list and still gives the table of kind 14, which the loop left
    // selected.
    dao.SetChartKind(15);
    EXPECT_EQ(dao.GetDefaultSQL(), "[BerufsTexte]");
    // SetTextKind counts differently from SetChartKind: 12 gives KurzdeutungTexte here, but
    // HalbsummeTexte as a chart kind.
    dao.SetTextKind(8);
    EXPECT_EQ(dao.GetDefaultSQL(), "[TransitTexte]");
    dao.SetTextKind(12);
    EXPECT_EQ(dao.GetDefaultSQL(), "[KurzdeutungTexte]");
}

// Gives each test a fresh Grupo.mdb. SetUp's own connection ends with SetUp, so the tests open the
// file anew through its path.
class TextDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("Grupo.mdb");
        CDaoDatabase db;
        db.Create(path);
        CreateTextTables(db);
        // The ampersand in the table's name makes the quotes necessary; the other two names go
        // without.
        db.Execute("INSERT INTO \"Komposit_&_KombinTexte\" VALUES ('001014000', 'Sol en Aries', 'Texto')");
        db.Execute("INSERT INTO AstroTexte VALUES ('002000000', 'Solo título', '')");
        // A midpoint row under a decimal key, with a body that starts with a brace, to show that
        // GetText hands such a body back with its opening intact.
        db.Execute("INSERT INTO HalbsummeTexte VALUES ('4198', 'Sol/Luna', '{\\rtf1 x}')");
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(TextDatabase, ReadsOneTextByItsId)
{
    // g_LastTextId is global and may still hold the ID of an earlier test.
    g_LastTextId.clear();
    CDao dao(nullptr, path);
    dao.SetChartKind(4);
    // The table comes from the 7 given here, and the other three numbers form the ID.
    dao.SetTextId(7, 1, 14, 0);
    EXPECT_EQ(g_LastTextId, "001014000");
    dao.Open();
    ASSERT_FALSE(dao.IsEOF());
    EXPECT_EQ(dao.GetTitel(), "Sol en Aries");
    EXPECT_EQ(dao.GetText(), "Texto");
    dao.Close();

    // SetFilter takes a finished ID. It leaves g_LastTextId alone, so the ID from SetTextId is
    // still there below.
    dao.SetFilter(11, "4198");
    dao.Open();
    ASSERT_FALSE(dao.IsEOF());
    EXPECT_TRUE(dao.GetText().startsWith('{'));
    EXPECT_EQ(g_LastTextId, "001014000");
    dao.Close();

    // This row has a title but an empty body, and it reads as empty in both: a title without a
    // text is not shown.
    dao.SetTextId(2, 2, 0, 0);
    dao.Open();
    ASSERT_FALSE(dao.IsEOF());
    EXPECT_EQ(dao.GetTitel(), "");
    EXPECT_EQ(dao.GetText(), "");
    dao.Close();

    // An ID that is not stored ends in EOF, not in an exception.
    dao.SetTextId(2, 9, 9, 9);
    dao.Open();
    EXPECT_TRUE(dao.IsEOF());
}

// Writes through a recordset narrowed to one ID, then searches and deletes through one that spans
// the whole table.
TEST_F(TextDatabase, WritesAndFindsTexts)
{
    CDaoDatabase db;
    db.Open(path);
    {
        CDao dao(&db, QString());
        dao.SetTextId(5, 1, 26, 2);
        dao.Open();
        ASSERT_TRUE(dao.IsEOF());
        dao.AddNew();
        dao.m_TextID = MakeTextId(1, 26, 2);
        dao.m_Titel = "Sol conjunción Luna";
        // The apostrophe would end a quoted SQL string early if the text were pasted into a
        // statement unescaped.
        dao.m_Text = "L'amour";
        dao.Update();
        // The new record is looked up again from the table, so the check below sees what was
        // stored and not the fields just set.
        dao.Close();
        dao.Open();
        ASSERT_FALSE(dao.IsEOF());
        dao.Edit();
        dao.m_Text = "Nuevo";
        dao.Update();
        EXPECT_EQ(dao.GetText(), "Nuevo");
    }
    CDao many(&db, QString());
    many.SetTextKind(5);
    many.Open();
    EXPECT_TRUE(many.FindFirst(MakeTextIdFilter(1, 26, 2)));
    EXPECT_EQ(many.GetTitel(), "Sol conjunción Luna");
    EXPECT_EQ(many.GetText(), "Nuevo");
    EXPECT_FALSE(many.FindFirst(MakeTextIdFilter(1, 27, 2)));
    // The search before this one failed, so the record is found again before Delete acts on the
    // current one.
    many.FindFirst(MakeTextIdFilter(1, 26, 2));
    many.Delete();
    many.Close();
    many.Open();
    EXPECT_TRUE(many.IsEOF());
}

TEST_F(TextDatabase, PathsAndPasswords)
{
    const QString folder = dir.path() + '/';
    // Grupo.mdb exists in the folder and is taken. Borrado.mdb does not, so the sex chooses the
    // edition: 1 the _m file, 0 the _f file. Neither edition exists here, so the returned path is
    // no proof of a file.
    EXPECT_EQ(TextDatabasePath(folder, "Grupo.mdb", 1), folder + "Grupo.mdb");
    EXPECT_EQ(TextDatabasePath(folder, "Borrado.mdb", 1), folder + "kv50esp_m.adb");
    EXPECT_EQ(TextDatabasePath(folder, "", 0), folder + "kv50esp_f.adb");
    // A name that leads elsewhere is no name, even when the file it leads to is there.
    QDir().mkpath(dir.path() + "/otra");
    QDir().mkpath(dir.path() + "/Textos");
    QFile elsewhere(dir.path() + "/otra/half.mdb");
    ASSERT_TRUE(elsewhere.open(QIODevice::WriteOnly));
    elsewhere.close();
    for (const QString& name : QStringList{"../otra/half.mdb", "./../otra/half.mdb", dir.path() + "/otra/half.mdb",
                                           "..\\otra\\half.mdb", "..", "."})
        EXPECT_EQ(TextDatabasePath(folder + "Textos/", name, 1), folder + "Textos/kv50esp_m.adb") << name.toStdString();
    EXPECT_NE(TextDatabaseConnect("/x/Grupo.mdb"), TextDatabaseConnect("/x/kv50esp_m.adb"));
    // The case of the extension counts: .MDB gets the same connect string as .adb, not that of
    // .mdb.
    EXPECT_EQ(TextDatabaseConnect("/x/Grupo.MDB"), TextDatabaseConnect("/x/kv50esp_m.adb"));
    EXPECT_THROW(CDao(nullptr, folder + "missing.adb"), CDaoException);
}

TEST(EditionDatabases, ShipWithTheElevenTables)
{
    for (const char* name : {"kv50esp_m.adb", "kv50esp_f.adb"}) {
        const QString path = QStringLiteral(ORVANTA_TEXTDB_DIR "/") + name;
        CDaoDatabase db;
        // Not exclusive and read-only, so the test leaves the shipped files as they are.
        db.Open(path, false, true);
        EXPECT_EQ(TextTableNames().size(), 11);
        for (const QString& table : TextTableNames()) {
            CDaoRecordset rs(&db);
            rs.Open(dbOpenDynaset, table);
            EXPECT_EQ(rs.GetFieldCount(), 3) << name << ' ' << qPrintable(table);
            EXPECT_EQ(rs.GetFieldName(0), "TextID");
        }
    }
}


// A text database another program holds locked is told once; once the other program lets go, the
// next look-up reads the texts, though the file itself never changed.
TEST(TextDatabaseLock, ToldOnceAndReadAgainOnceTheLockEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bloqueada.adb");
    {
        CDaoDatabase db;
        db.Create(path);
        CreateTextTables(db);
        db.Execute("INSERT INTO AstroTexte VALUES (?, ?, ?)", {MakeTextId(1, 0, 0), "El Sol", "Luz."});
    }
    const int sun[3] = {1, 0, 0};
    QStringList told;
    // Answers each message with OK and keeps its text, so the messages can be counted at the end.
    ModalHook::Scope scope([&](const ModalRequest& request) {
        told << request.text;
        return ModalAnswer(IDOK);
    });
    const QFileInfo before(path);
    // Two locks with two failed reads each make four failures but one message: the successful read
    // between them does not cause a second one. The inner block ends the lock before the text is
    // read again.
    for (int lock = 0; lock < 2; ++lock) {
        SCOPED_TRACE(lock);
        {
            LockedDatabase locked(path);
            ASSERT_TRUE(locked.Locked());
            EXPECT_TRUE(ReadFactorText(path, 2, sun, nullptr).isEmpty());
            EXPECT_TRUE(ReadFactorText(path, 2, sun, nullptr).isEmpty());
        }
        EXPECT_EQ(ReadFactorText(path, 2, sun, nullptr), "El Sol\r\n\r\nLuz.");
    }
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("bloqueado por otro programa")) << told[0].toStdString();
    const QFileInfo after(path);
    EXPECT_EQ(after.lastModified(), before.lastModified());
    EXPECT_EQ(after.size(), before.size());
}

// Where a factor's text comes from: the chart's database first, then the shipped database a user's
// copy stands in for, then the edition of the native's sex, the user's copy first. A text from
// elsewhere than the chart's database says where it came from; an unreadable one says why.
TEST(FactorTextLookup, ChartDatabaseThenTheEditionOfTheSex)
{
    TempHome home;
    QTemporaryDir program;
    // Points the program folder at a temporary one, so the installed databases are the ones made
    // below.
    qputenv("ORVANTA_PROGRAM_DIR", program.path().toUtf8());
    ModalHook::Scope quiet([](const ModalRequest&) { return ModalAnswer(IDOK); });
    ASSERT_TRUE(QDir().mkpath(UserTextFolder()));
    ASSERT_TRUE(QDir().mkpath(ProgramTextFolder()));
    // Stores each text under the key TextIndexFor gives for the body, the same call the look-up
    // below uses.
    const auto make = [](const QString& path, const std::vector<std::tuple<int, const char*, const char*>>& texts) {
        CDaoDatabase db;
        db.Create(path);
        CreateTextTables(db);
        for (const auto& [body, title, text] : texts)
            db.Execute("INSERT INTO AstroTexte VALUES (?, ?, ?)",
                       {MakeTextId(TextIndexFor(body, 0, 4), 0, 0), QString::fromUtf8(title), QString::fromUtf8(text)});
    };
    const QString shippedMale = ProgramTextFolder() + "kv50esp_m.adb", copyMale = UserTextFolder() + "kv50esp_m.adb";
    make(shippedMale, {{0, "Sol", "Instalado."}, {1, "Luna", "Instalada."}, {4, "Marte", "Instalado."}});
    make(ProgramTextFolder() + "kv50esp_f.adb", {{0, "Sol", "Femenino."}});
    // The user's copy: the Sun rewritten, the Moon emptied, Mars missing (new in the shipped one).
    make(copyMale, {{0, "Sol", "Mío."}, {1, "", ""}});
    make(UserTextFolder() + "Grupo.mdb", {{3, "Venus", "Del grupo."}});
    QFile junk(UserTextFolder() + "Roto.mdb");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no es una base de datos");
    junk.close();

    EXPECT_EQ(FindTextDatabase(QString(), 1), copyMale);
    // A name that is given wins over the sex: the _f edition is found although the sex is 1, and
    // in the program folder because the user has no copy of it.
    EXPECT_EQ(FindTextDatabase("kv50esp_f.adb", 1), ProgramTextFolder() + "kv50esp_f.adb");
    EXPECT_EQ(FactorTextDatabases(UserTextFolder() + "Grupo.mdb", 1),
              QStringList({UserTextFolder() + "Grupo.mdb", copyMale, shippedMale}));

    struct Case
    {
        const char* database;
        int sex, body;
        const char* text;
        const char* note;
    };
    // An entry the user emptied stays empty, without a note and without falling back to the
    // installed text; only a missing entry moves on to the next database. For sex 0 no user copy
    // exists, so Grupo.mdb is followed by the installed _f file. Body 5 is stored nowhere, so its
    // text is empty and the note tells only that Roto.mdb cannot be read.
    const Case cases[] = {
        {"kv50esp_m.adb", 1, 0, "Sol\r\n\r\nMío.", ""},
        {"kv50esp_m.adb", 1, 1, "", ""},
        {"kv50esp_m.adb", 1, 4, "Marte\r\n\r\nInstalado.",
         "Texto de la base de datos instalada kv50esp_m.adb: su copia de kv50esp_m.adb no tiene texto para este "
         "factor."},
        {"Grupo.mdb", 1, 3, "Venus\r\n\r\nDel grupo.", ""},
        {"Grupo.mdb", 1, 0, "Sol\r\n\r\nMío.",
         "Texto de su copia de kv50esp_m.adb: la base de datos Grupo.mdb no tiene texto para este factor."},
        {"Grupo.mdb", 0, 0, "Sol\r\n\r\nFemenino.",
         "Texto de la base de datos instalada kv50esp_f.adb: la base de datos Grupo.mdb no tiene texto para este "
         "factor."},
        {"Roto.mdb", 1, 0, "Sol\r\n\r\nMío.",
         "Texto de su copia de kv50esp_m.adb: la base de datos Roto.mdb no se puede leer (no es una base de datos "
         "válida)."},
        {"Roto.mdb", 1, 5, "", "La base de datos Roto.mdb no se puede leer (no es una base de datos válida)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.database << " sex " << c.sex << " body " << c.body);
        const int numbers[3] = {TextIndexFor(c.body, 0, 4), 0, 0};
        const FactorText found = LookUpFactorText(
            FactorTextDatabases(FindTextDatabase(QString::fromUtf8(c.database), c.sex), c.sex), 2, numbers, nullptr);
        EXPECT_EQ(found.PaneText(), QString::fromUtf8(c.text));
        EXPECT_EQ(found.note, QString::fromUtf8(c.note));
    }
    qunsetenv("ORVANTA_PROGRAM_DIR");
}

} // namespace
