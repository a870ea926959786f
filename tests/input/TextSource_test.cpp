// The readable source form of the natal texts and its compiler (tools/make-textdb).
#include "input/ChartKindTextFactors.h"
#include "input/Dao.h"
#include "input/SynastryTextFactors.h"
#include "input/TextSource.h"
#include "input/TransitTextFactors.h"
#include "model/ElementCode.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/DaoRecordset.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// One row of a grammar test. A key is nine digits read as three numbers of three: "sol en aries"
// is 001 for the Sun, 014 for Aries and 000 for a place that is not used.
struct FactorCase
{
    const char* words;
    const char* id; // empty: refused
};

// Each case's words give its key under grammar, or are refused with a reason.
template <std::size_t N>
void ExpectFactorIds(TextFactorGrammar grammar, const FactorCase (&cases)[N])
{
    for (const FactorCase& c : cases) {
        // Declared inside the loop so that each case starts with an empty reason; one left by a
        // refused case would make the next accepted case fail.
        QString error;
        const QString id = grammar(QString::fromUtf8(c.words), &error);
        EXPECT_EQ(id, QString::fromLatin1(c.id)) << c.words;
        // The reason must be there exactly when the key is not. For a refused case c.id is "", its
        // first character is the terminating zero, and so error must hold text; for "001000000" it
        // must be empty. A grammar that refuses silently, or gives a key and still complains,
        // fails here.
        EXPECT_EQ(error.isEmpty(), *c.id != 0) << c.words << ": " << qPrintable(error);
    }
}

TEST(TextSource, FactorWordsGiveTheKeysOfTheKeyTables)
{
    // Signs run from 014 (aries) to 025 (piscis) and houses from 037 to 048, so house n is 36 + n.
    // A body in a house has the house second ("sol en casa 7": 001, 043), while a cusp has it
    // first ("cúspide 10 en capricornio": 046, 023). An aspect stands between its two bodies: "sol
    // conjunción luna" is 001, 026, 002. Among the refusals are aspects that a single sky cannot
    // show, such as the Sun opposite Venus; the two nodes are accepted in opposition, where they
    // always stand, and in no other aspect listed.
    const FactorCase cases[] = {
        {"prólogo", "051000000"},
        {"epílogo", "052000000"},
        {"sol", "001000000"},
        {"quirón", "013000000"},
        {"lilith", "012000000"},
        {"nodo norte", "011000000"},
        {"nodo sur", "034000000"},
        {"fortuna", "053000000"},
        {"medio cielo", "050000000"},
        {"casa 1", "037000000"},
        {"casa 12", "048000000"},
        {"sol en aries", "001014000"},
        {"medio cielo en piscis", "050025000"},
        {"nodo norte en cáncer", "011017000"},
        {"sol en casa 7", "001043000"},
        {"ascendente en casa 1", "049037000"},
        {"sol conjunción luna", "001026002"},
        {"plutón sextil quirón", "010030013"},
        {"quirón trígono lilith", "013029012"},
        {"lilith cuadratura nodo norte", "012028011"},
        {"nodo sur oposición fortuna", "034027053"},
        {"ascendente cuadratura medio cielo", "049028050"},
        {"sol conjunción mercurio", "001026003"},
        {"mercurio sextil venus", "003030004"},
        {"sol quincuncio luna", "001032002"},
        {"sol semisextil mercurio", "001031003"},
        {"mercurio semisextil venus", "003031004"},
        {"cúspide 10 en capricornio", "046023000"},
        {"cúspide 1 en aries", "037014000"},
        // Refused: unknown words, wrong order, impossible factors, other forms.
        {"Sol", ""},
        {"sol  en aries", ""},
        {"sol en ariés", ""},
        {"ceres", ""},
        {"casa 0", ""},
        {"casa 13", ""},
        {"casa 07", ""},
        {"luna conjunción sol", ""},
        {"sol conjunción sol", ""},
        {"sol quincuncio venus", ""},
        {"mercurio quincuncio venus", ""},
        {"nodo norte semisextil nodo sur", ""},
        {"sol sextil mercurio", ""},
        {"sol oposición venus", ""},
        {"mercurio trígono venus", ""},
        {"nodo norte conjunción nodo sur", ""},
        {"nodo norte oposición nodo sur", "011027034"},
        {"ascendente en casa 2", ""},
        {"cúspide 13 en leo", ""},
        {"cúspide 3 en casa 4", ""},
        {"", ""},
    };
    ExpectFactorIds(&TextIdForFactor, cases);
}

// The other tables' grammars: what each adds to or takes from the natal shapes.
TEST(TextSource, EachTableHasItsOwnFactorShapes)
{
    // Builds an expected midpoint key from its parts and writes it as a decimal number. The parts
    // count from 0 where the nine-digit keys count from 1: the Sun is 0 here and 001 there, Mars 4
    // and 005.
    const auto midpoint = [](uint32_t kind, uint32_t sub, uint32_t group, uint32_t rest) {
        return QByteArray::number(MakeObjectKey(kind, sub, group, rest));
    };
    const QByteArray sunMoon = midpoint(37, 0, 0, MakeShortKey(0, 1));
    // The sign goes in the third argument, counted from Aries as 0, and the pair goes in the
    // fourth. Medio cielo is 36 in the pair, though its nine-digit key is 050.
    const QByteArray moonMcInAries = midpoint(42, 0, 0, MakeShortKey(1, 36));
    // Here the second argument is the body that makes the aspect (4, Mars) and the third is the
    // aspect counted from the conjunction: the square has key 028, and 28 - 26 = 2.
    const QByteArray marsSquareSunMoon = midpoint(2, 4, 2, MakeShortKey(0, 1));
    // The rows show where the tables part from the natal shapes. The composite takes "sol
    // oposición mercurio", refused for a birth chart, but keeps the fixed order of bodies;
    // directions take either order and a body with itself. The vocational ruler has three factors:
    // "marte regente de casa 10 en casa 6" is 005, 046, 042. The midpoint grammar gives two forms
    // of key, nine digits for houses, cusps and the exported sections, and a plain number for the
    // rest.
    const struct
    {
        TextFactorGrammar grammar;
        const char* words;
        // A QByteArray and not a const char*, since the midpoint keys are computed at run time and
        // the row has to own their characters.
        QByteArray id; // empty: refused
    } cases[] = {
        {&CompositeTextIdForFactor, "sol oposición mercurio", "001027003"},
        {&CompositeTextIdForFactor, "nodo norte conjunción nodo sur", "011026034"},
        {&CompositeTextIdForFactor, "mercurio conjunción sol", ""},
        {&CompositeTextIdForFactor, "ascendente en casa 3", ""},
        {&DirectionTextIdForFactor, "luna conjunción sol", "002026001"},
        {&DirectionTextIdForFactor, "sol conjunción sol", "001026001"},
        {&DirectionTextIdForFactor, "ascendente en casa 3", "049039000"},
        {&DirectionTextIdForFactor, "ceres conjunción sol", ""},
        {&VocationalTextIdForFactor, "marte regente de casa 10 en casa 6", "005046042"},
        {&VocationalTextIdForFactor, "sol en casa 10", "001046000"},
        {&VocationalTextIdForFactor, "quirón regente de casa 10 en casa 6", ""},
        {&VocationalTextIdForFactor, "marte regente de casa 13 en casa 6", ""},
        {&MidpointTextIdForFactor, "prólogo", "3264"},
        {&MidpointTextIdForFactor, "epílogo", "3328"},
        {&MidpointTextIdForFactor, "prólogo de exportación", "051000000"},
        {&MidpointTextIdForFactor, "casa 2", "038000000"},
        {&MidpointTextIdForFactor, "cúspide 1 en aries", "037014000"},
        {&MidpointTextIdForFactor, "sol", midpoint(4, 0, 0, 0)},
        {&MidpointTextIdForFactor, "sol en tauro", midpoint(1, 0, 1, 0)},
        {&MidpointTextIdForFactor, "sol en casa 3", midpoint(6, 0, 2, 0)},
        {&MidpointTextIdForFactor, "sol/luna", sunMoon},
        {&MidpointTextIdForFactor, "luna/medio cielo en aries", moonMcInAries},
        {&MidpointTextIdForFactor, "marte cuadratura sol/luna", marsSquareSunMoon},
        {&MidpointTextIdForFactor, "luna/sol", ""},
        {&MidpointTextIdForFactor, "sol/sol", ""},
        {&MidpointTextIdForFactor, "marte cuadratura luna/sol", ""},
        {&MidpointTextIdForFactor, "sol/luna en casa 13", ""},
        {&MidpointTextIdForFactor, "ascendente en casa 2", ""},
    };
    for (const auto& c : cases) {
        QString error;
        const QString id = c.grammar(QString::fromUtf8(c.words), &error);
        EXPECT_EQ(id, QString::fromLatin1(c.id)) << c.words;
        EXPECT_EQ(error.isEmpty(), !c.id.isEmpty()) << c.words << ": " << qPrintable(error);
    }
}

// The two-chart tables key an aspect in the order of the charts (the moving body or person 1's
// first), a body with itself included, and every body in every house; their folders feed their tables.
TEST(TextSource, TwoChartTablesKeyTheirFactorsInChartOrder)
{
    // Both "luna conjunción sol" and "sol conjunción luna" are accepted, with different keys
    // (002026001 and 001026002), so each order has a text of its own. The Sun opposite Venus is
    // possible here because the two bodies come from different charts. Spelling stays as strict as
    // in the natal grammar: a doubled space or a capital is refused.
    const FactorCase cases[] = {
        {"prólogo", "051000000"},
        {"epílogo", "052000000"},
        {"saturno", "007000000"},
        {"casa 4", "040000000"},
        {"cúspide 7 en libra", "043020000"},
        {"marte en escorpio", "005021000"},
        {"ascendente en casa 5", "049041000"},
        {"sol conjunción sol", "001026001"},
        {"luna conjunción sol", "002026001"},
        {"sol conjunción luna", "001026002"},
        {"sol oposición venus", "001027004"},
        {"nodo norte conjunción nodo sur", "011026034"},
        {"fortuna trígono medio cielo", "053029050"},
        {"plutón quintil sol", "010035001"},
        {"sol  conjunción luna", ""},
        {"ceres conjunción sol", ""},
        {"sol en casa 13", ""},
        {"Luna", ""},
        {"", ""},
    };
    for (const TextFactorGrammar grammar : {&TransitTextIdForFactor, &SynastryTextIdForFactor})
        ExpectFactorIds(grammar, cases);

    // Finds a table by the content of its folder name. Both returns must deduce the same pair
    // type, hence the explicit TextFactorGrammar around nullptr. An unknown folder gives -1 and a
    // null grammar, which makes the comparisons below fail instead of stopping the lookup.
    const auto table = [](const char* folder) {
        for (const TextSourceTable& t : TextSourceTables())
            if (QLatin1String(t.folder) == QLatin1String(folder))
                return std::pair{t.textKind, t.grammar};
        return std::pair{-1, TextFactorGrammar(nullptr)};
    };
    // The grammars are compared as function addresses. Both gave the same keys for the list above,
    // so that list alone would not notice the two being swapped between the folders.
    EXPECT_EQ(table("transito"), std::pair(5, TextFactorGrammar(&TransitTextIdForFactor)));
    EXPECT_EQ(table("sinastria"), std::pair(6, TextFactorGrammar(&SynastryTextIdForFactor)));
}

// A file of two entries: the second has two paragraphs and a gender form.
const char* const kGood = "# cabecera\n"
                          "\n"
                          "== sol\n"
                          "El Sol\n"
                          "\n"
                          "Un texto breve.\n"
                          "\n"
                          "== prólogo\n"
                          "Prólogo\n"
                          "\n"
                          "Usted es {un hombre|una mujer} «activa».\n"
                          "\n"
                          "Segundo párrafo.\n"
                          "\n";

TEST(TextSource, ParagraphsAndGenderFormsMakeTwoEditions)
{
    CTextSource source;
    ASSERT_TRUE(source.ReadText("a.txt", kGood)) << qPrintable(source.Error());
    const auto entries = source.SortedEntries();
    // Asserted, not expected, because the lines below index both entries.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].textId, "001000000");
    EXPECT_FALSE(entries[0].gendered);
    // An entry without a gender form still fills both editions, with the same text, so either
    // database can be written without a fallback.
    EXPECT_EQ(entries[0].body[0], entries[0].body[1]);
    const TextSourceEntry& prologue = entries[1];
    EXPECT_EQ(prologue.textId, "051000000");
    // The line of the "== " heading, counted from 1 with the header comment and the empty lines
    // included. Error messages point to entries by it.
    EXPECT_EQ(prologue.line, 8);
    EXPECT_TRUE(prologue.gendered);
    EXPECT_EQ(prologue.title[kEditionFemale], QString::fromUtf8("Prólogo"));
    // In {a|b} the first choice goes to the male edition and the second to the female one.
    // Paragraphs are joined by two CRLF pairs, and the empty lines that end the entry leave
    // nothing behind the last paragraph.
    EXPECT_EQ(prologue.body[kEditionMale], QString::fromUtf8("Usted es un hombre «activa».\r\n\r\nSegundo párrafo."));
    EXPECT_EQ(prologue.body[kEditionFemale], QString::fromUtf8("Usted es una mujer «activa».\r\n\r\nSegundo párrafo."));

    // Line ends saved as CRLF read the same.
    CTextSource crlf;
    ASSERT_TRUE(crlf.ReadText("b.txt", QByteArray(kGood).replace("\n", "\r\n"))) << qPrintable(crlf.Error());
    // The stored breaks are CRLF whichever way the source was saved; a carriage return kept from
    // the input would show here as a difference.
    EXPECT_EQ(crlf.SortedEntries()[1].body[1], prologue.body[1]);
}

TEST(TextSource, ErrorsNameFileAndLine)
{
    const struct
    {
        // Some literals are split after a hex escape, as in "\x9c" "dicho". An escape takes in
        // every hex digit that follows, so the d of "dicho" or the c of "corte" would otherwise
        // become part of the byte.
        const char* text;
        const char* where;
        const char* what;
    } cases[] = {
        {"== sol\nT\n\nx\n== sol en ariez\nU\n\ny\n", "e.txt:5:", "unknown factor"},
        {"== luna trígono sol\nT\n\nx\n", "e.txt:1:", "first"},
        {"== sol sextil venus\nT\n\nx\n", "e.txt:1:", "cannot occur"},
        {"== sol\nT\n\nx\n\n== sol\nU\n\ny\n", "e.txt:6:", "already written at e.txt:1"},
        {"== sol\nT\n\nx\n== luna\nT\n\ny\n", "e.txt:6:", "title \"T\" is already used"},
        {"== sol\nT\n\nx\n== luna\nU\n\nx\n", "e.txt:5:", "the same body"},
        {"== sol\nT\n\nUn \xe2\x80\x9c" "dicho\xe2\x80\x9d.\n", "e.txt:4:", "U+201C"},
        {"== sol\nT\n\nUna pausa \xe2\x80\x94 larga.\n", "e.txt:4:", "U+2014"},
        {"== sol\nT\n\nAs\xc3\xad\xe2\x80\xa6\n", "e.txt:4:", "U+2026"},
        {"== sol\nT\n\nsin\xc2\xa0" "corte\n", "e.txt:4:", "U+00A0"},
        {"== sol\nT\n\ncon\ttab\n", "e.txt:4:", "U+0009"},
        {"== sol\nT\n\nmal \xff byte\n", "e.txt:0:", "UTF-8"},
        {"== sol\nT\n\n{un|una persona\n", "e.txt:4:", "without '}'"},
        {"== sol\nT\n\nun|una} persona\n", "e.txt:4:", "without '{'"},
        {"== sol\nT\n\n{un|una|uno} persona\n", "e.txt:4:", "exactly one '|'"},
        {"== sol\nT\n\n{un {x|y}|una} persona\n", "e.txt:4:", "nested"},
        {"== sol\nT\nx\n", "e.txt:3:", "one empty line must follow the title"},
        {"== sol\n\nx\n", "e.txt:2:", "title line"},
        {"== sol\nT\n\n\nx\n", "e.txt:5:", "one empty line must follow the title"},
        {"== sol\nT\n\nx\ny\n", "e.txt:5:", "a paragraph is one line"},
        {"== sol\nT\n\nx\n\n\ny\n", "e.txt:7:", "exactly one empty line"},
        {"== sol\nT\n\n", "e.txt:1:", "without body"},
        {"== sol\nT\n\n==sol\n", "e.txt:4:", "\"== \""},
        {"Texto suelto\n== sol\nT\n\nx\n", "e.txt:1:", "before the first entry"},
        {"# solo cabecera\n", "e.txt:2:", "no entry"},
    };
    for (const auto& c : cases) {
        // A new source for each case, since the cases reuse the factor sol and the title T, and
        // entries kept from one case could count as duplicates in the next.
        CTextSource source;
        EXPECT_FALSE(source.ReadText("e.txt", c.text)) << c.text;
        EXPECT_TRUE(source.Error().startsWith(QString::fromLatin1(c.where))) << qPrintable(source.Error());
        // Only a fragment of the reason is compared, so its wording can change around that
        // fragment; file and line must match exactly at the start of the message.
        EXPECT_TRUE(source.Error().contains(QString::fromLatin1(c.what))) << qPrintable(source.Error());
    }
}

TEST(TextSource, KeysAreUniqueAcrossFiles)
{
    QTemporaryDir dir;
    for (const char* name : {"a.txt", "b.txt"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Both files hold the same entry, so key, title and body all repeat, and the key is what
        // gets reported. Each QFile closes at the end of its pass, which puts the bytes on disk
        // before ReadFolder runs.
        file.write("== casa 7\nLa casa 7\n\nTexto.\n");
    }
    CTextSource source;
    EXPECT_FALSE(source.ReadFolder(dir.path()));
    // The clash is found in b.txt and points back to a.txt, so the files have to be read in name
    // order for this message to come out.
    EXPECT_EQ(source.Error(), "b.txt:1: \"casa 7\" is already written at a.txt:1");
}

// The exported prologue and epilogue of the midpoint table carry the titles of the printed ones;
// any other title stands once in a table.
TEST(TextSource, ExportedSectionsShareThePrintedTitles)
{
    // Writes one midpoint file of four entries in which only the last title varies, and returns
    // the number of entries, or -1 with the reason in error. The bodies A to D differ, so the rule
    // against repeated bodies cannot be what refuses the file.
    const auto read = [](const char* exportedEpilogue, QString* error) {
        QTemporaryDir root;
        QDir(root.path()).mkpath("mediopuntos");
        QFile file(root.filePath("mediopuntos/s.txt"));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray("== prólogo\nPrólogo\n\nA.\n== prólogo de exportación\nPrólogo\n\nB.\n"
                              "== epílogo\nEpílogo\n\nC.\n== epílogo de exportación\n") + exportedEpilogue + "\n\nD.\n");
        // The file object is still alive when the source is read, so it is closed here to flush
        // its buffer.
        file.close();
        CTextSource source;
        const bool read = source.ReadRoot(root.path());
        *error = source.Error();
        return read ? int(source.Entries().size()) : -1;
    };
    QString error;
    EXPECT_EQ(read("Epílogo", &error), 4) << qPrintable(error);
    // Sharing holds within a pair only: the exported epilogue may repeat the title of the printed
    // epilogue, not that of the prologue.
    EXPECT_EQ(read("Prólogo", &error), -1);
    EXPECT_TRUE(error.contains("title \"Prólogo\" is already used")) << qPrintable(error);
}

// A source root holds one folder a table; a folder no table has is an error, not texts lost.
TEST(TextSource, ARootReadsEachTableFolderAndRefusesAnUnknownOne)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("astro"));
    QFile file(root.filePath("astro/a.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("== casa 7\nLa casa 7\n\nTexto.\n");
    file.close();
    CTextSource source;
    ASSERT_TRUE(source.ReadRoot(root.path())) << qPrintable(source.Error());
    ASSERT_EQ(source.Entries().size(), 1u);
    // The table comes from the folder name alone; nothing in the file says that "astro" is text
    // kind 2.
    EXPECT_EQ(source.Entries()[0].textKind, 2);

    // The new folder is empty and astro/a.txt is still good, so the name of the folder is enough
    // to refuse the root.
    ASSERT_TRUE(QDir(root.path()).mkpath("otra"));
    CTextSource other;
    EXPECT_FALSE(other.ReadRoot(root.path()));
    EXPECT_TRUE(other.Error().contains("no text table has this folder")) << qPrintable(other.Error());
}

TEST(TextSource, DatabasesHoldTheRowsInKeyOrderAndRepeatTheirBytes)
{
    CTextSource source;
    ASSERT_TRUE(source.ReadText("a.txt", kGood));
    QTemporaryDir dir;
    const QString first = dir.filePath("uno.adb"), second = dir.filePath("dos.adb");
    WriteTextDatabase(source.Entries(), kEditionFemale, first);
    WriteTextDatabase(source.Entries(), kEditionFemale, second);
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Equal bytes under two file names mean that nothing about the path or the moment of writing
    // goes into the database, so unchanged texts give an unchanged file.
    EXPECT_EQ(a.readAll(), b.readAll());
    // An existing database is refused, not overwritten or added to; a caller that wants to replace
    // one has to remove it first.
    EXPECT_THROW(WriteTextDatabase(source.Entries(), kEditionFemale, first), CDaoException);

    CDaoDatabase db;
    db.Open(first, false, true);
    CDaoRecordset rows(&db);
    // The order of rowid shows how the rows were inserted, which an order by TextID would hide.
    rows.OpenQuery(QStringLiteral("SELECT TextID FROM AstroTexte ORDER BY rowid"));
    QStringList ids;
    for (; !rows.IsEOF(); rows.MoveNext())
        ids << rows.GetFieldValue(0).toString();
    EXPECT_EQ(ids, QStringList({"001000000", "051000000"}));

    // Reads the result back through the class the program itself uses. Text kind 2 with 51, 0, 0
    // is the key 051000000, the prologue, and its opening words show that the female edition was
    // written.
    CDao dao(nullptr, first);
    dao.SetTextId(2, 51, 0, 0);
    dao.Open();
    ASSERT_FALSE(dao.IsEOF());
    EXPECT_TRUE(dao.GetText().startsWith(QString::fromUtf8("Usted es una mujer")));
}

} // namespace
