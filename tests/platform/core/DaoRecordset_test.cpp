/*
 * Exercises CDaoDatabase, CDaoRecordset and ParseDaoFilter on a small database file. The fixture
 * creates a table of four texts in a temporary folder for each test that uses it. Those tests open
 * recordsets by table name, with filter and sort set beforehand, or by SQL with bound values; they
 * walk, search and change the records, and reopen the file to see what was kept. The parser test
 * needs no database.
 */
#include "platform/core/DaoRecordset.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class DaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("texts.adb");
        db.Create(path);
        db.Execute("CREATE TABLE \"Komposit_&_KombinTexte\" (TextID TEXT, Titel TEXT, Text TEXT)");
        // The order of insertion matters: L'Aquila comes before 003000000, so the search test can
        // tell table order from sorted order.
        for (const auto& [id, title] : {std::pair{"001014000", "Sol en Tauro"}, {"002000000", "Luna"},
                                        {"L'Aquila", "apostrophe"}, {"003000000", "Mercurio"}})
            db.Execute("INSERT INTO \"Komposit_&_KombinTexte\" VALUES (?, ?, 'body')", {id, title});
    }

    QTemporaryDir dir;
    QString path;
    CDaoDatabase db;
};

TEST_F(DaoTest, OpenRefusesMissingAndForeignFiles)
{
    CDaoDatabase other;
    EXPECT_THROW(other.Open(dir.filePath("missing.adb")), CDaoException);
    // A failed Open must not leave a new, empty file under the mistyped name.
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.adb")));
    QFile junk(dir.filePath("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_THROW(other.Open(junk.fileName()), CDaoException);
    EXPECT_FALSE(other.IsOpen());
    // The fixture's file already exists at this path, and Create must not overwrite it.
    EXPECT_THROW(other.Create(path), CDaoException);
}

TEST_F(DaoTest, FilterBindsPastedValuesAndWalksRecords)
{
    CDaoRecordset rs(&db);
    // The apostrophe inside the value is not doubled, as happens when text is pasted between
    // quotes. It must still be read as one value, L'Aquila.
    rs.m_strFilter = "TextID = 'L'Aquila'";
    rs.Open(dbOpenDynaset, "[Komposit_&_KombinTexte]");
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue("Titel").toString(), "apostrophe");
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());

    // Here the quotes are doubled, so everything after the equals sign is one long text. It
    // matches no TextID; read as a condition, it would return all four rows.
    rs.m_strFilter = "TextID = '1'' OR ''1''=''1'";
    rs.Open(dbOpenDynaset, "Komposit_&_KombinTexte");
    EXPECT_TRUE(rs.IsEOF());

    rs.m_strFilter.clear();
    // Letters sort after digits, so descending order puts L'Aquila first and 001014000 last.
    rs.m_strSort = "TextID DESC";
    rs.Open(dbOpenDynaset, "Komposit_&_KombinTexte");
    EXPECT_EQ(rs.GetRecordCount(), 4);
    EXPECT_EQ(rs.GetFieldValue(0).toString(), "L'Aquila");
    rs.MoveLast();
    EXPECT_EQ(rs.GetFieldValue("[TextID]").toString(), "001014000");
    EXPECT_THROW(rs.GetFieldValue("Nope"), CDaoException);
}

TEST_F(DaoTest, FindFirstAndNextPositionOrKeepPlace)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, "Komposit_&_KombinTexte");
    ASSERT_TRUE(rs.FindFirst("TextID = '002000000'"));
    EXPECT_EQ(rs.GetFieldValue("Titel").toString(), "Luna");
    // A search without a match returns false and stays on the current record, still Luna.
    EXPECT_FALSE(rs.FindFirst("TextID = '999999999'"));
    EXPECT_EQ(rs.GetFieldValue("Titel").toString(), "Luna");
    // Two rows qualify. L'Aquila wins because it was inserted earlier, though 003000000 would come
    // first by value.
    ASSERT_TRUE(rs.FindFirst("Text = 'body' AND TextID > '002000000'"));
    EXPECT_EQ(rs.GetFieldValue("TextID").toString(), "L'Aquila");
    // The search goes on behind the current record: L'Aquila is third, so the fourth row is found
    // and then nothing more.
    ASSERT_TRUE(rs.FindNext("Text = 'body'"));
    EXPECT_EQ(rs.GetFieldValue("TextID").toString(), "003000000");
    EXPECT_FALSE(rs.FindNext("Text = 'body'"));
    // An unfinished condition throws, which keeps it apart from a search that simply finds
    // nothing.
    EXPECT_THROW(rs.FindFirst("TextID = "), CDaoException);
}

TEST_F(DaoTest, EditAddNewAndDeleteReachTheFile)
{
    {
        CDaoRecordset rs(&db);
        rs.m_strFilter = "TextID = '002000000'";
        // The failed Open must leave the recordset fit for the next one, with its filter still
        // set.
        EXPECT_THROW(rs.Open(dbOpenDynaset, "[NoSuchTable]"), CDaoException);
        rs.Open(dbOpenDynaset, "Komposit_&_KombinTexte");
        rs.Edit();
        rs.SetFieldValue("Titel", "Luna nueva");
        rs.Update();
        EXPECT_EQ(rs.GetFieldValue("Titel").toString(), "Luna nueva");
        rs.AddNew();
        rs.SetFieldValue("TextID", "004000000");
        rs.SetFieldValue("Titel", "Venus");
        rs.Update();
        rs.m_strFilter = "TextID = '003000000'";
        rs.Open(dbOpenDynaset, "Komposit_&_KombinTexte");
        rs.Delete();
        // After Delete the recordset still stands on the removed record, whose fields can no
        // longer be read until MoveNext leaves it.
        EXPECT_THROW(rs.GetFieldValue("Titel"), CDaoException);
        rs.MoveNext();
        EXPECT_TRUE(rs.IsEOF());
    }
    // The recordset above is gone by now. Reading through a second database object proves that the
    // changes are in the file, not just in memory.
    db.Close();
    CDaoDatabase reopened;
    reopened.Open(path);
    CDaoRecordset rs(&reopened);
    // Venus was added without a Text, so it is null and needs the second condition to appear.
    rs.OpenQuery("SELECT TextID, Titel FROM \"Komposit_&_KombinTexte\" WHERE Text = ? OR Text IS NULL ORDER BY TextID",
                 {"body"});
    QStringList seen;
    for (; !rs.IsEOF(); rs.MoveNext())
        seen << rs.GetFieldValue(0).toString() + '=' + rs.GetFieldValue(1).toString();
    EXPECT_EQ(seen, QStringList({"001014000=Sol en Tauro", "002000000=Luna nueva", "004000000=Venus", "L'Aquila=apostrophe"}));
    EXPECT_THROW(rs.Edit(), CDaoException);
}

TEST(DaoFilter, ReadsTheDesignsLiterals)
{
    struct Case
    {
        const char* filter;
        const char* field;
        const char* op;
        QVariant value;
    };
    // Brackets, table names and outer parentheses fall away from the field. A date between # signs
    // is read month first and becomes text with the year first; a whole number becomes a 64-bit
    // integer.
    const Case cases[] = {
        {"TextID = '001014000'", "TextID", "=", QString("001014000")},
        {"[Orte].[OrtsName] LIKE \"Ma*\"", "OrtsName", "LIKE", QString("Ma*")},
        {"((WechselDatum_EUROPA.WDatum)<=#10/29/1995 02:00:00#)", "WDatum", "<=", QString("1995-10-29 02:00:00")},
        {"OrtsNummer = 42", "OrtsNummer", "=", QVariant(qlonglong(42))},
        {"OrtsName = 'N'Djamena'", "OrtsName", "=", QString("N'Djamena")},
        {"((Orte.OrtsName)='Santa Cruz (Tenerife)')", "OrtsName", "=", QString("Santa Cruz (Tenerife)")},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseDaoFilter(c.filter);
        ASSERT_TRUE(parsed) << c.filter;
        ASSERT_EQ(parsed->size(), 1u) << c.filter;
        EXPECT_EQ(parsed->front().field, c.field) << c.filter;
        EXPECT_EQ(parsed->front().op, c.op) << c.filter;
        EXPECT_EQ(parsed->front().value, c.value) << c.filter;
    }
    // No value comes back for a lone field name or for conditions joined by OR, so a caller cannot
    // mistake part of a filter for the whole.
    EXPECT_FALSE(ParseDaoFilter("TextID"));
    EXPECT_FALSE(ParseDaoFilter("TextID = 'x' OR 1=1"));
}

} // namespace
