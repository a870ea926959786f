// Checks the content of res/strings.tsv itself: its shape, and texts the
// program depends on word for word (registry keys, SQL, formats, glyph bytes).
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringDecoder>

#include <map>
#include <string>
#include <vector>

namespace {

// Result of reading the file once. Faults are collected as messages instead of stopping the parse,
// so one run can report several of them.
struct ParsedTable
{
    // Keeps the first text of an id; a repeated id is reported but does not replace it.
    std::map<int, QString> entries;
    std::vector<std::string> problems;
    // Ids in file order, repeats included, which the sorted map could not show.
    std::vector<int> order;
};

// Deliberately independent of the program's reader, so a fault in either shows.
ParsedTable parseTable()
{
    ParsedTable table;
    QFile file(QStringLiteral(ORVANTA_SOURCE_DIR "/res/strings.tsv"));
    // Without text mode a CRLF ending keeps its carriage return, which the control character check
    // below then reports.
    if (!file.open(QIODevice::ReadOnly)) {
        table.problems.push_back("cannot open res/strings.tsv");
        return table;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString all = decoder.decode(file.readAll());
    if (decoder.hasError())
        table.problems.push_back("file is not valid UTF-8");

    const QStringList lines = all.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString &line = lines[n];
        const std::string where = "line " + std::to_string(n + 1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool ok = false;
        // A tab in the first column (0) or no tab (-1) skips the conversion and leaves ok false,
        // so both are reported as a missing id.
        const int id = tab > 0 ? line.left(tab).toInt(&ok) : -1;
        if (!ok || id < 0 || id > 65535) {
            table.problems.push_back(where + ": no numeric id before a tab");
            continue;
        }
        QString text;
        const QString raw = line.mid(tab + 1);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            const QChar c = raw[i];
            // A raw tab counts too: inside a text it has to be written as \t. The character is
            // still appended to the text.
            if (c.unicode() < 0x20)
                table.problems.push_back(where + ": raw control character");
            if (c != QLatin1Char('\\')) {
                text += c;
                continue;
            }
            // A backslash that ends the line has no successor; the null QChar matches no escape
            // and is reported as unknown.
            const QChar next = i + 1 < raw.size() ? raw[i + 1] : QChar();
            if (next == QLatin1Char('n'))
                text += QLatin1Char('\n');
            else if (next == QLatin1Char('t'))
                text += QLatin1Char('\t');
            else if (next == QLatin1Char('\\'))
                text += QLatin1Char('\\');
            else
                table.problems.push_back(where + ": unknown escape");
            // Steps over the second character of the pair. Otherwise the table's \\n, an escaped
            // backslash and a plain n, would have its second backslash read again and yield a line
            // break.
            ++i;
        }
        if (!table.entries.emplace(id, text).second)
            table.problems.push_back(where + ": id " + std::to_string(id) + " appears twice");
        table.order.push_back(id);
    }
    return table;
}

// Parsed on first use and then shared, so the tests see the same table; its problems are reported
// by the first test alone.
const ParsedTable &table()
{
    static const ParsedTable parsed = parseTable();
    return parsed;
}

// The marker keeps an absent id apart from an entry that is present but empty, such as 122.
QString text(int id)
{
    const auto it = table().entries.find(id);
    return it == table().entries.end() ? QStringLiteral("<missing>") : it->second;
}

// Part 0 is the text before the first line break, part 1 the text after it;
// without a line break both parts are the whole text.
QString part(int id, int which)
{
    // For "Sol\nSO" the break is at 3, so part 0 is left(3), Sol, and part 1 is mid(4), SO. Only
    // the first break cuts: part 1 keeps any later ones. The program's TextPart differs, as it
    // returns an empty text for part 1 when there is no break.
    const QString whole = text(id);
    const qsizetype br = whole.indexOf(QLatin1Char('\n'));
    if (br < 0)
        return whole;
    return which == 0 ? whole.left(br) : whole.mid(br + 1);
}

} // namespace

TEST(StringTableContent, FileIsWellFormedSortedAndHasNoDuplicateIds)
{
    for (const std::string &problem : table().problems)
        ADD_FAILURE() << problem;
    // A floor, not the exact count. It stops the test if the file was unreadable or cut short,
    // when the order loop would have little to compare.
    ASSERT_GT(table().entries.size(), 500u);
    // Strictly ascending, so an id repeated on neighbouring lines fails here as well.
    for (size_t i = 1; i < table().order.size(); ++i)
        EXPECT_LT(table().order[i - 1], table().order[i]) << "not sorted by id";
}

TEST(StringTableContent, TextsAreExactlyAsTheProgramNeedsThem)
{
    // Expected values are the texts after unescaping. A backslash here is doubled for C++, and it
    // is doubled in the table too, so 8006 holds \\html\\esp\\index.htm there.
    const struct
    {
        int id;
        const char *text;
    } cases[] = {
        // chart model and application shell
        {908, "¡Este archivo no se puede borrar!"},
        {1007, "Software\\Orvanta\\Orvanta50esp\\"},
        {1010, "Documento Orvanta (*.kvd)|*.kvd|Todos los documentos (*.*)|*.*||"},
        {920, "Diseño50.alt"},
        {959, "Tropical"},
        {980, "B1950"},
        {9503, "Página %u\nPáginas %u-%u\n"},
        {8006, "\\html\\esp\\index.htm"},
        {902, "\nOrvant\nKV\nOrvanta Document\n.kvd\nOrvanta.Document\nOrvant Document\n"},
        {57344, "Orvanta50esp"},
        {7233, "Sigilla99"},
        {122, ""},
        // input, atlas, data panels and texts
        {91, "Este lugar no está en la base de datos. Haga clic \nen 'Añadir lugar' para incluirlo."},
        {7079, "No se ha encontrado ningún lugar.\n¡Amplíe su radio de búsqueda!"},
        {7082, "ESP"},
        {7089, "SELECT Orte.OrtsNummer FROM Orte WHERE (((Orte.OrtsNummer)=%d))"},
        {7097, "¿Está seguro?"},
        {921, "Documento RTF (*.rtf)|*.rtf|Documento de texto (*.txt)|*.txt||"},
        {6602, "Para este tema astrológico no existe ningún texto en la base de datos."},
        {855, " "},
        // printing and controls
        {887, "Contenido"},
        {858, "Fecha: %d.%m.%Y"},
        {874, "%s para %s %d"},
        {886, "derecha: %s"},
        {64, "Iguales"},
        {3939, "Desde %s - hasta %s"},
        {7267, "440"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text(c.id), QString::fromUtf8(c.text)) << "id " << c.id;
}

TEST(StringTableContent, TwoPartEntriesSplitAtTheFirstLineBreak)
{
    const struct
    {
        int id;
        const char *longPart;
        const char *shortPart;
    } cases[] = {
        {0, "Sol", "SO"},
        {32848, "Abrir un proyecto para aplicarlo a la carta abierta", "Abrir proyecto"},
        {1116, "Guardar la configuración de la carta como proyecto", "Guardar proyecto"},
        {908, "¡Este archivo no se puede borrar!", "¡Este archivo no se puede borrar!"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(part(c.id, 0), QString::fromUtf8(c.longPart)) << "id " << c.id;
        EXPECT_EQ(part(c.id, 1), QString::fromUtf8(c.shortPart)) << "id " << c.id;
    }
    // Layouts take names and abbreviations of bodies, signs and aspect types
    // from the two parts; an entry without an abbreviation would show its name twice.
    for (int id = 0; id <= 59; ++id) {
        // An absent id fails here, because the marker text contains no line break.
        EXPECT_EQ(text(id).count(QLatin1Char('\n')), 1) << "id " << id;
        EXPECT_FALSE(part(id, 0).isEmpty()) << "id " << id;
        EXPECT_FALSE(part(id, 1).isEmpty()) << "id " << id;
    }
}

TEST(StringTableContent, GlyphEntriesHoldOneSymbolFontByteEach)
{
    const QString bodyGlyphs = QString::fromUtf8("p123456789:ÐÑÒÔÓàáâãäåæçèéêëìíî;<N?=>Õ");
    // One UTF-16 unit per glyph, otherwise the index below would drift against the ids 199 to 236.
    ASSERT_EQ(bodyGlyphs.size(), 38);
    for (int i = 0; i < 38; ++i)
        EXPECT_EQ(text(199 + i), QString(bodyGlyphs[i])) << "id " << 199 + i;
    // The first 11 glyphs fill 199 to 209, so 210 is index 11. Its code is given as a number,
    // which does not depend on how this source file is encoded.
    EXPECT_EQ(text(210), QString(QChar(0xD0)));

    // Index 0 belongs to id 617. The letters are not in alphabetical order: index 4 is F for id
    // 621 and index 5 is D for 622.
    const QString aspectGlyphs = QStringLiteral("@ABCFDEGHJI");
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(text(617 + i), QString(aspectGlyphs[i])) << "id " << 617 + i;
}

TEST(StringTableContent, IndexedFamiliesAreComplete)
{
    // Names looked up as base + index: chart kinds, zodiac modes, house systems,
    // calendar labels, step modes.
    const struct
    {
        int first;
        int last;
    } ranges[] = {{662, 676}, {959, 981}, {60, 65}, {93, 104}, {177, 180}, {10000, 10004}};
    // An absent id comes back as the marker, which is not empty, so a gap in a family needs the
    // second comparison.
    for (const auto &r : ranges)
        for (int id = r.first; id <= r.last; ++id)
            EXPECT_FALSE(text(id).isEmpty() || text(id) == QLatin1String("<missing>")) << "id " << id;
}
