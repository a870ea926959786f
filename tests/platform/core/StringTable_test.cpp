/*
 * Tests turning a tab-separated table into texts found by id, and cutting a text into parts at
 * line breaks. Parse is given a small text with one case per line; it returns the table and fills
 * a list of warnings for the lines it objects to. The last test uses the free functions, which
 * take no table and read the program's own one.
 */
#include "platform/core/StringTable.h"

#include <gtest/gtest.h>

TEST(StringTable, ParsesEntriesEscapesAndReportsBadLines)
{
    const QString text = QString::fromUtf8(
        "# comment\t99\tnot an entry\n"
        "\n"
        "0\tSol\\nSO\r\n"
        "1\tLuna\tcon tabulador\\t y barra \\\\n\n"
        "120\tHoróscopos\n"
        "200\t") + QChar(0x80) + QChar(0x9D) + QChar(0xFF) + QString::fromUtf8("\n"
        "7\t\n"
        "0\tduplicate\n"
        "abc\tbad id\n"
        "12 no tab\n"
        "13\tstray \\q escape\n");
    QStringList warnings;
    const StringTable table = StringTable::Parse(text, &warnings);

    EXPECT_EQ(table.Get(0), "Sol\nSO");
    // Only the first tab separates; a later one belongs to the text. The table's \\n is an escaped
    // backslash followed by n, not a line break.
    EXPECT_EQ(table.Get(1), "Luna\tcon tabulador\t y barra \\n");
    EXPECT_EQ(table.Get(120), QString::fromUtf8("Horóscopos"));
    EXPECT_EQ(table.Get(200), QString() + QChar(0x80) + QChar(0x9D) + QChar(0xFF));
    EXPECT_TRUE(table.Has(7));
    // Get returns an empty text for an unknown id as well, so only Has tells the empty entry 7
    // from an absent one.
    EXPECT_EQ(table.Get(7), "");
    EXPECT_FALSE(table.Has(99));
    EXPECT_FALSE(table.Has(12));
    EXPECT_EQ(table.Get(4711), "");
    EXPECT_EQ(table.Get(13), "stray \\q escape");
    EXPECT_EQ(table.Size(), 6u);

    ASSERT_EQ(warnings.size(), 4);
    // Line numbers count from 1 and include the comment and the blank line.
    EXPECT_TRUE(warnings[0].contains("line 8") && warnings[0].contains("duplicate id 0"));
    EXPECT_TRUE(warnings[1].contains("line 9"));
    EXPECT_TRUE(warnings[2].contains("line 10"));
    EXPECT_TRUE(warnings[3].contains("line 11"));
}

TEST(StringTable, PartsAreTheSegmentsBetweenLineBreaks)
{
    struct Case
    {
        QString text;
        int part;
        QString expected;
    };
    const Case cases[] = {
        {"Sol\nSO", 0, "Sol"},   {"Sol\nSO", 1, "SO"},       {"Placidus", 0, "Placidus"},
        {"Placidus", 1, ""},     {"Abrir\n", 1, ""},         {"a\nb\nc", 2, "c"},
        {"a\nb\nc", 3, ""},      {"a\nb", -1, ""},           {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextPart(c.text, c.part), c.expected) << c.text.toStdString() << " part " << c.part;
}

TEST(StringTable, ShippedTableLoadsWithoutDuplicates)
{
    EXPECT_TRUE(HasString(0));
    EXPECT_EQ(LoadString(0), LoadStringPart(0, 0) + "\n" + LoadStringPart(0, 1));
    for (const QString& w : ProgramStringWarnings())
        EXPECT_FALSE(w.contains("duplicate")) << w.toStdString();
}
