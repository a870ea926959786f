/*
 * Checks the pages CHTMLPrepare writes by comparing the files' bytes with pages put together by
 * hand. The fixture builds a small text database in a temporary home and points a fake document at
 * it. Each call that writes a page passes its path to a callback, which the tests collect in a
 * list and read the files from. On midpoint pages the document's selected code counts as well as
 * the arguments, so it is set before those calls.
 */
#include "texts/HTMLPrepare.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ElementCode.h"
#include "model/IChartDocument.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/Folders.h"
#include "support/ScriptedModal.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// The fields are public so that a test can change the selection or the database between two calls
// on the same CHTMLPrepare. GetObjects() returns null, so the pages here have to come out without
// chart objects.
class FakeDocument : public IChartDocument
{
public:
    CKVObjects* GetObjects() override { return nullptr; }
    uint32_t GetSelectedElementCode() const override { return selected; }
    QString GetTextDatabasePath() const override { return path; }
    void ToggleChartKind() override {}
    int Recalculate() override { return 1; }

    uint32_t selected = 0;
    QString path;
};

// A file that can't be opened gives "<missing>" rather than empty bytes, so a failed comparison
// tells it from an empty page.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The page as the program writes it, by hand: every line feed of the text follows a carriage
// return already, and the file's text mode adds one more.
QByteArray HandWritten(const QByteArray& base, const QByteArray& images, const QByteArray& title, const QByteArray& body)
{
    QByteArray page = "<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"content-type\" CONTENT=\"text/html;CHARSET=iso8859-1\">\r\n"
                      "</HEAD>\r\n\r\n<BODY BACKGROUND=\"" +
                      base +
                      "bluestar.gif\" BGCOLOR=\"#000052\" TEXT=\"#FFFFFF\"\r\nLINK=\"#0080FF\" VLINK=\"#0080FF\" "
                      "ALINK=\"#0080FF\">\r\n<BR>\r\n<CENTER>\r\n<TABLE BORDER=0 WIDTH=\"90%\">\r\n<TR>\r\n"
                      "<TD ALIGN=CENTER>" +
                      images +
                      "</TD>\r\n</TR><TD ALIGN=LEFT><FONT SIZE=3 FACE=\",Arial\"><B>" + title +
                      "</B><BR><BR></FONT></TD>\r\n</TR>\r\n<TR>\r\n<TD><FONT SIZE=2 FACE=\",Arial\">\r\n" + body +
                      "</FONT><BR><BR><BR></TD>\r\n</TR>\r\n</TABLE>\r\n</CENTER>\r\n</BODY>\r\n</HTML>\r\n";
    // Runs over the finished page, so line feeds inside title and body are doubled too: "\r\n"
    // ends up as "\r\r\n".
    page.replace("\n", "\r\n");
    return page;
}

class HtmlPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to agree with the folder in base below, from which the expected picture addresses
        // are built. The environment belongs to the whole process, so TearDown takes the variable
        // out again for later tests.
        qputenv("ORVANTA_PROGRAM_DIR", "/opt/orvanta");
        document.path = home.Path() + "/textos.adb";
        CDaoDatabase db;
        db.Create(document.path);
        CreateTextTables(db);
        // The text holds a line break, a tag and an en dash (U+2013), which the page must turn
        // into <BR>, leave alone and write as &#8211;.
        Insert(db, "AstroTexte", "001000000", "Sol", "Primera\r\nSegunda <B>fuerte</B> – fin");
        Insert(db, "AstroTexte", "001014000", "Sol en Aries", "Texto");
        Insert(db, "AstroTexte", "002000000", "Luna", "");
        Insert(db, "HalbsummeTexte", QString::number(MakeObjectKey(37, 0, 0, MakeShortKey(0, 1))), "Sol/Luna", "Mitad");
    }
    void TearDown() override { qunsetenv("ORVANTA_PROGRAM_DIR"); }

    static void Insert(CDaoDatabase& db, const QString& table, const QString& id, const QString& title,
                       const QString& text)
    {
        // The arg() with several strings fills the markers in one pass, so a "%1" inside a text
        // would not be replaced again.
        db.Execute(QStringLiteral("INSERT INTO \"%1\" VALUES ('%2', '%3', '%4')").arg(table, id, title, text));
    }

    TempHome home;
    FakeDocument document;
    QStringList shown;
    const QByteArray base = "file:///opt/orvanta/html/ESP/";
};

TEST_F(HtmlPages, SixCellFormatsAgainstHandWrittenPages)
{
    CHTMLPrepare prepare([this](const QString& path) { shown << path; });
    prepare.SetDocument(&document);
    // Single Latin-1 bytes, matching the charset the page declares. A hex escape runs on while hex
    // digits follow; here N, g and n end it.
    const QByteArray noTitle = "\xA1No hay texto!";
    const QByteArray noBody = "Para este tema astrol\xF3gico no existe ning\xFAn texto en la base de datos.";
    auto img = [this](const char* name, int n) { return "<IMG SRC=\"" + base + name + QByteArray::number(n) + ".gif\">"; };

    ASSERT_TRUE(prepare.WritePlanetPage(2, 1));
    EXPECT_EQ(ReadAll(shown.last()), HandWritten(base, img("Planet", 1), "Sol",
                                                 "Primera<BR>Segunda <B>fuerte</B> &#8211; fin"));
    // Planet 1 and sign 14 lead to the row 001014000, but only the sign gets a picture.
    ASSERT_TRUE(prepare.WritePlanetInSignPage(2, 1, 14));
    EXPECT_EQ(ReadAll(shown.last()), HandWritten(base, img("Zodiak", 14), "Sol en Aries", "Texto"));
    // No row exists for 001037000, so the stock title and body appear while the house picture
    // stays.
    ASSERT_TRUE(prepare.WritePlanetInHousePage(2, 1, 37));
    EXPECT_EQ(ReadAll(shown.last()), HandWritten(base, img("House", 37), noTitle, noBody));
    ASSERT_TRUE(prepare.WriteAspectPage(2, 1, 26, 2));
    EXPECT_EQ(ReadAll(shown.last()),
              HandWritten(base, img("Planet", 1) + img("Aspect", 26) + img("Planet", 2), noTitle, noBody));
    // A title with an empty body gives neither.
    ASSERT_TRUE(prepare.WritePlanetPage(2, 2));
    // The row for Luna exists, so the stock words must not appear either.
    EXPECT_EQ(ReadAll(shown.last()), HandWritten(base, img("Planet", 2), "", ""));

    // The midpoint table: Sun/Moon as the tree carries it, Moon first.
    document.selected = MakeObjectKey(2, 3, 0, MakeShortKey(1, 0));
    // Key parts count from 0 and picture numbers from 1, so the pair (0, 1) shows Planet1 and
    // Planet2.
    ASSERT_TRUE(prepare.WritePlanetPage(11, int(MakeShortKey(0, 1))));
    EXPECT_EQ(ReadAll(shown.last()), HandWritten(base, img("Planet", 1) + img("Planet", 2), noTitle, noBody));
    document.selected = 37 + 256 * MakeShortKey(1, 0); // the wheel's label of the same midpoint
    // Same arguments as the call before, yet now the text is found: the selected code takes part
    // in the lookup. It carries the pair as (1, 0) while the row is stored under (0, 1).
    ASSERT_TRUE(prepare.WritePlanetPage(11, int(MakeShortKey(0, 1))));
    EXPECT_EQ(ReadAll(shown.last()), HandWritten(base, img("Planet", 1) + img("Planet", 2), "Sol/Luna", "Mitad"));
    document.selected = MakeObjectKey(4, 0, 0, 0);
    ASSERT_TRUE(prepare.WritePlanetPage(11, 0));
    EXPECT_EQ(ReadAll(shown.last()), HandWritten(base, img("Planet", 1), noTitle, noBody));
    // Body 3 becomes Planet4 and aspect 1 becomes Aspect27. The pair (0, 1) comes out as Planet2,
    // Planet1 here, the reverse of the planet page.
    ASSERT_TRUE(prepare.WriteAspectPage(11, 3, 1, int(MakeShortKey(0, 1))));
    EXPECT_EQ(ReadAll(shown.last()), HandWritten(base,
                                                 img("Planet", 4) + img("Aspect", 27) + img("Planet", 2) +
                                                     img("Planet", 1),
                                                 noTitle, noBody));
    // Raw key parts beyond the key tables give no picture rather than a read past them.
    ASSERT_TRUE(prepare.WriteAspectPage(11, 3, 15, 0xFFFF));
    EXPECT_EQ(ReadAll(shown.last()), HandWritten(base, img("Planet", 4), noTitle, noBody));
}

TEST_F(HtmlPages, NamesByInstanceKindAndTextIdApartForEveryInstance)
{
    // Makes the numbers in the names predictable: the next two objects get 0 and 1, whatever ran
    // earlier.
    g_HtmlPageCounter = 0;
    CHTMLPrepare first;
    CHTMLPrepare second;
    const QString temp = Folders::TempFolder();
    EXPECT_EQ(first.MakePageFileName(2, 1, 0, 0), temp + "Page02001000000.html");
    EXPECT_EQ(second.MakePageFileName(2, 1, 0, 0), temp + "Page12001000000.html");
    // Instance 1 with kind 10 would read like instance 11 with kind 0.
    g_HtmlPageCounter = 11;
    CHTMLPrepare next;
    EXPECT_EQ(next.GetInstance(), 12);
    // Simply joined, 1 with 10 and 11 with 0 would both give "Page110001000000.html", and one
    // window's page would overwrite the other's.
    EXPECT_NE(next.MakePageFileName(0, 1, 0, 0), second.MakePageFileName(10, 1, 0, 0));
}

TEST_F(HtmlPages, EditedTextShownAnewAndPagesDeletedAtClosing)
{
    // Kept outside the block because the pages are deleted when prepare is destroyed at its end.
    QString page;
    {
        CHTMLPrepare prepare([this](const QString& path) { shown << path; });
        prepare.SetDocument(&document);
        ASSERT_TRUE(prepare.WritePlanetPage(2, 1));
        {
            CDaoDatabase db;
            db.Open(document.path, false, false, TextDatabaseConnect(document.path));
            db.Execute("UPDATE AstroTexte SET Text = 'Nuevo' WHERE TextID = '001000000'");
        }
        ASSERT_TRUE(prepare.WritePlanetPage(2, 1));
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0], shown[1]);
        EXPECT_TRUE(ReadAll(shown[1]).contains("<B>Sol</B>") && ReadAll(shown[1]).contains("\r\nNuevo</FONT>"));
        ASSERT_TRUE(prepare.WriteHousePage(2, 37));
        // Three writes but two pages, since rewriting the same page reuses its name and is listed
        // once.
        EXPECT_EQ(prepare.GetWrittenPages().size(), 2);
        page = shown[0];
        EXPECT_TRUE(QFile::exists(page));
    }
    EXPECT_FALSE(QFile::exists(page));
    EXPECT_FALSE(QFile::exists(shown.last()));
}

TEST_F(HtmlPages, ForeignFolderAndUnreadableDatabaseAreRefused)
{
    CHTMLPrepare prepare([this](const QString& path) { shown << path; });
    prepare.SetDocument(&document);
    const QString temp = Folders::TempFolder();
    {
        // A folder others may enter is not written into.
        QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                        QFile::WriteOther | QFile::ExeOther);
        ScriptedModal modal;
        modal.Then(IDOK);
        EXPECT_FALSE(prepare.WritePlanetPage(2, 1));
        EXPECT_TRUE(modal.Asked().at(0).text.contains("no es una carpeta propia"));
        // The refusal has to come before any file is created.
        EXPECT_TRUE(QDir(temp).entryList(QDir::Files).isEmpty());
        // Restored so that the next refusal can only come from the database.
        QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    {
        document.path = home.Path() + "/nada.adb";
        QFile junk(document.path);
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("no es una base de datos");
        junk.close();
        ScriptedModal modal;
        modal.Then(IDOK);
        EXPECT_FALSE(prepare.WritePlanetPage(2, 1));
        EXPECT_TRUE(modal.Asked().at(0).text.startsWith("No se puede leer la base de datos de textos"));
    }
    // Checked before the last write, which succeeds and fills the list; shown.value(0) below is
    // therefore that page.
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(prepare.GetWrittenPages().isEmpty());
    // No database at all: the page without text, and nothing to say.
    document.path = home.Path() + "/falta.adb";
    EXPECT_TRUE(prepare.WritePlanetPage(2, 1));
    EXPECT_TRUE(ReadAll(shown.value(0)).contains("<B>\xA1No hay texto!</B>"));
    EXPECT_TRUE(CHTMLPrepare::PrivateTempFolder(home.Path() + "/no-existe").isEmpty());
}

} // namespace
