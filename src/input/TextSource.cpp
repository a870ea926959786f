/*
 * Turns readable source texts into TextSourceEntry records, each with a masculine and a feminine
 * edition, and writes one edition to a database. ReadRoot finds the table for a folder, ReadFolder
 * passes the bytes of its files to ReadText, and ReadText parses entry by entry and hands each to
 * AddEntry, which refuses repeats. Entries and lookup hashes pile up in one CTextSource over all
 * calls, so a repeat is found across files too. The first failure stops the reading, but entries
 * accepted before it stay. WriteTextDatabase works only on the entries it is given and checks none
 * of them for repeats.
 */
#include "input/TextSource.h"

#include "input/ChartKindTextFactors.h"
#include "input/Dao.h"
#include "input/SynastryTextFactors.h"
#include "input/TextFactorWords.h"
#include "input/TransitTextFactors.h"
#include "input/TextKeys.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <tuple>

namespace {

constexpr int kNatalTextKind = 2;
constexpr int kTransitTextKind = 5;
constexpr int kSynastryTextKind = 6;

const QString kParagraphBreak = QStringLiteral("\r\n\r\n");
const QString kHeader = QStringLiteral("== ");

// Characters a text may hold: ISO 8859-1 without control characters, the no-break space and the
// soft hyphen (invisible tricks that the spelling and the HTML pages would not show).
bool AllowedCharacter(QChar c)
{
    // A QChar is one UTF-16 unit, so a character beyond U+FFFF arrives as two surrogates, both
    // above 0xFF and refused. A tab (0x09) is refused as well.
    const char16_t u = c.unicode();
    return u >= 0x20 && u < 0x100 && !(u >= 0x7F && u <= 0x9F) && u != 0xA0 && u != 0xAD;
}

QString BadCharacter(QChar c)
{
    // Padding to four digits gives the usual notation: a tab reads U+0009, a euro sign U+20AC.
    return QStringLiteral("character U+%1 is not allowed (ISO 8859-1 text only)")
        .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
}

} // namespace

QString TextIdForFactor(const QString& factor, QString* error)
{
    // The reason goes to a local first because error may be null; a given error is overwritten on
    // success too.
    QString reason;
    const QString id = ChartFactorTextId(factor, ChartFactorRules{}, &reason);
    if (error)
        *error = reason;
    return id;
}

// Copies plain characters and replaces each form by one of its halves: "Querid{o|a}" becomes
// "Querido" for edition 0 and "Querida" for edition 1. out is written only on success, and error
// must not be null.
bool ExpandGenderForms(const QString& line, int edition, QString* out, QString* error)
{
    QString result;
    result.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // The closing brace of a proper form is skipped below, so one met here has no partner.
        if (c == u'}') {
            *error = QStringLiteral("'}' without '{'");
            return false;
        }
        if (c != u'{') {
            result += c;
            continue;
        }
        const qsizetype close = line.indexOf(u'}', i + 1);
        if (close < 0) {
            *error = QStringLiteral("'{' without '}'");
            return false;
        }
        // For "{o|a}" at i = 0, close is 4 and the three characters "o|a" are taken. The search
        // stops at the first '}', so a nested form shows up as a second '{' inside this piece.
        const QString form = line.mid(i + 1, close - i - 1);
        if (form.contains(u'{')) {
            *error = QStringLiteral("nested '{'");
            return false;
        }
        // Empty halves are kept: "{|a}" has two parts and adds nothing to the masculine text,
        // while "{a}" has one part and "{a|b|c}" three, and both fail.
        const QStringList parts = form.split(u'|');
        if (parts.size() != 2) {
            *error = QStringLiteral("a gender form needs exactly one '|': {masculine|feminine}");
            return false;
        }
        result += parts[edition == kEditionFemale ? 1 : 0];
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    *out = result;
    return true;
}

int CountWords(const QString& text)
{
    // Counts the starts of runs, so anything but a letter or digit ends a word: "casa 7, sol"
    // gives 3, and a hyphenated word counts as two.
    int words = 0;
    bool inWord = false;
    for (QChar c : text) {
        const bool letter = c.isLetterOrNumber();
        words += letter && !inWord;
        inWord = letter;
    }
    return words;
}

bool CTextSource::Fail(const QString& file, int line, const QString& message)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message);
    return false;
}

// The natal table must stay first: the overloads of ReadFolder and ReadText without a table take
// front(). The vector is static, so references and iterators into it stay valid between calls.
const std::vector<TextSourceTable>& TextSourceTables()
{
    // One line a table; a table without sources has no line.
    static const std::vector<TextSourceTable> tables = {
        {"astro", kNatalTextKind, &TextIdForFactor},
        {"abreviada", 0, &TextIdForFactor},
        {"vocacion", 1, &VocationalTextIdForFactor},
        {"solar", 3, &TextIdForFactor},
        {"lunar", 4, &TextIdForFactor},
        {"compuesto", 7, &CompositeTextIdForFactor},
        {"progresion", 9, &DirectionTextIdForFactor},
        {"arco", 10, &DirectionTextIdForFactor},
        {"mediopuntos", 11, &MidpointTextIdForFactor},
        {"transito", kTransitTextKind, &TransitTextIdForFactor},
        {"sinastria", kSynastryTextKind, &SynastryTextIdForFactor},
    };
    return tables;
}

bool CTextSource::ReadFolder(const QString& folder)
{
    return ReadFolder(folder, TextSourceTables().front());
}

// Sorting by name keeps the order of entries, and so the place named in a message about a repeat,
// the same from run to run. Subfolders and files with other endings are ignored, but a folder
// without any source is an error.
bool CTextSource::ReadFolder(const QString& folder, const TextSourceTable& table)
{
    const QDir dir(folder);
    if (!dir.exists())
        return Fail(folder, 0, QStringLiteral("no such folder"));
    const QStringList names = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        return Fail(folder, 0, QStringLiteral("no source file (*.txt)"));
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return Fail(name, 0, QStringLiteral("cannot read: %1").arg(file.errorString()));
        if (!ReadText(name, file.readAll(), table))
            return false;
    }
    return true;
}

// Goes through the folders found, not through the tables: a misspelled folder name is reported,
// while a table without a folder is passed over. A root without subfolders succeeds and adds
// nothing.
bool CTextSource::ReadRoot(const QString& root)
{
    const QDir dir(root);
    if (!dir.exists())
        return Fail(root, 0, QStringLiteral("no such folder"));
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The comparison is case-sensitive, so "Solar" does not match "solar".
        const auto table = std::find_if(TextSourceTables().begin(), TextSourceTables().end(),
                                        [&](const TextSourceTable& t) { return name == QLatin1String(t.folder); });
        if (table == TextSourceTables().end())
            return Fail(dir.filePath(name), 0, QStringLiteral("no text table has this folder"));
        if (!ReadFolder(dir.filePath(name), *table))
            return false;
    }
    return true;
}

bool CTextSource::ReadText(const QString& name, const QByteArray& bytes)
{
    return ReadText(name, bytes, TextSourceTables().front());
}

bool CTextSource::ReadText(const QString& name, const QByteArray& bytes, const TextSourceTable& table)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of keeping it
    // for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts only when its result is assigned to a QString, so hasError() has to be
    // asked after this line.
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return Fail(name, 0, QStringLiteral("not UTF-8"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the final line break
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1); // files saved with CRLF line ends read the same

    const auto numberOf = [](qsizetype index) { return int(index + 1); };
    // One cursor serves the whole file. Lines with '#' are comments only up to the first header;
    // after that they count as title or paragraph like any other line.
    qsizetype i = 0;
    // File header: comments and empty lines.
    for (; i < lines.size() && !lines[i].startsWith(kHeader); ++i)
        if (!lines[i].trimmed().isEmpty() && !lines[i].startsWith(u'#'))
            return Fail(name, numberOf(i), QStringLiteral("text before the first entry (\"== factor\")"));
    if (i == lines.size())
        return Fail(name, numberOf(i), QStringLiteral("no entry"));

    // Each turn begins on a header line, because the loops before it and at its end stop only at a
    // header or at the end of the file.
    while (i < lines.size()) {
        TextSourceEntry entry;
        entry.textKind = table.textKind;
        entry.file = name;
        entry.line = numberOf(i);
        entry.factor = lines[i].mid(kHeader.size()).trimmed();
        QString reason;
        // An empty TextID is the grammar's only sign of failure; the reason is read just in that
        // case.
        entry.textId = table.grammar(entry.factor, &reason);
        if (entry.textId.isEmpty())
            return Fail(name, entry.line, reason);
        ++i;
        if (i >= lines.size() || lines[i].trimmed().isEmpty() || lines[i].startsWith(QStringLiteral("==")))
            return Fail(name, numberOf(i), QStringLiteral("the title line must follow the header"));
        const int titleLine = numberOf(i);
        // The title keeps its gender forms until the body is read; its line number is saved so
        // that later errors still point to it.
        const QString title = lines[i++].trimmed();
        if (i >= lines.size() || !lines[i].trimmed().isEmpty())
            return Fail(name, numberOf(i), QStringLiteral("one empty line must follow the title"));
        ++i;

        // Paragraphs: one line each, separated by exactly one empty line, up to the next header.
        QStringList paragraphs[2];
        // Counts the empty lines since the last paragraph. The one after the title is already
        // consumed, so the first paragraph must find 0 and each later one exactly 1. Empty lines
        // before the next header or the end of the file are not checked, whatever their number.
        int empties = 0;
        for (; i < lines.size() && !lines[i].startsWith(kHeader); ++i) {
            const QString line = lines[i].trimmed();
            if (line.isEmpty()) {
                ++empties;
                continue;
            }
            // Catches a header typed without its space, such as "==sol", or indented, which would
            // otherwise become a paragraph.
            if (line.startsWith(QStringLiteral("==")))
                return Fail(name, numberOf(i), QStringLiteral("a header is \"== \" followed by the factor words"));
            if (empties > 1 && !paragraphs[0].isEmpty())
                return Fail(name, numberOf(i), QStringLiteral("paragraphs are separated by exactly one empty line"));
            if (empties == 0 && !paragraphs[0].isEmpty())
                return Fail(name, numberOf(i),
                            QStringLiteral("a paragraph is one line; separate paragraphs with one empty line"));
            if (paragraphs[0].isEmpty() && empties > 0)
                return Fail(name, numberOf(i), QStringLiteral("one empty line must follow the title"));
            empties = 0;
            // Looks at the raw line, since the expansion removes the braces.
            entry.gendered = entry.gendered || line.contains(u'{') || line.contains(u'}');
            // Both editions get a paragraph for each source line, so the tests on paragraphs[0]
            // hold for both. Characters are checked after expansion, in the text as it will be
            // stored.
            for (int edition : {kEditionMale, kEditionFemale}) {
                QString expanded, error;
                if (!ExpandGenderForms(line, edition, &expanded, &error))
                    return Fail(name, numberOf(i), error);
                for (QChar c : expanded)
                    if (!AllowedCharacter(c))
                        return Fail(name, numberOf(i),
                                    BadCharacter(c));
                paragraphs[edition] << expanded;
            }
        }
        if (paragraphs[0].isEmpty())
            return Fail(name, entry.line, QStringLiteral("entry without body"));
        for (int edition : {kEditionMale, kEditionFemale}) {
            entry.body[edition] = paragraphs[edition].join(kParagraphBreak);
            QString error;
            if (!ExpandGenderForms(title, edition, &entry.title[edition], &error))
                return Fail(name, titleLine, error);
            for (QChar c : entry.title[edition])
                if (!AllowedCharacter(c))
                    return Fail(name, titleLine,
                                BadCharacter(c));
        }
        // '{' is enough here: a title with a lone '}' has already failed in the expansion.
        entry.gendered = entry.gendered || title.contains(u'{');
        if (!AddEntry(std::move(entry), titleLine))
            return false;
    }
    return true;
}

namespace {
// An exported prologue or epilogue ("epílogo de exportación") and the printed one it stands for
// are one section in two media: they carry one title.
bool ExportCounterparts(const TextSourceEntry& a, const TextSourceEntry& b)
{
    // Tested both ways round, since either of the two may come first in the sources.
    const QString exported = QStringLiteral(" de exportación");
    return a.factor == b.factor + exported || b.factor == a.factor + exported;
}
}  // namespace

// Makes all its checks before the first insert, so a refused entry leaves the hashes and m_entries
// as they were. The '|' after the kind keeps kinds 1 and 11 apart when a title starts with a
// digit.
bool CTextSource::AddEntry(TextSourceEntry entry, int titleLine)
{
    // Keys carry the table, so the same title may stand in two tables.
    const QString table = QString::number(entry.textKind) + u'|';
    const auto where = [&](std::size_t index) {
        const TextSourceEntry& other = m_entries[index];
        return QStringLiteral("%1:%2").arg(other.file).arg(other.line);
    };
    if (const auto seen = m_seenIds.constFind(table + entry.textId); seen != m_seenIds.cend())
        return Fail(entry.file, entry.line,
                    QStringLiteral("\"%1\" is already written at %2").arg(entry.factor, where(*seen)));
    for (int edition : {kEditionMale, kEditionFemale}) {
        // Only the first holder of a title is recorded and compared. Bodies have no such
        // exception: export counterparts need different ones.
        if (const auto seen = m_seenTitles[edition].constFind(table + entry.title[edition]);
            seen != m_seenTitles[edition].cend() && !ExportCounterparts(entry, m_entries[*seen]))
            return Fail(entry.file, titleLine,
                        QStringLiteral("title \"%1\" is already used at %2").arg(entry.title[edition], where(*seen)));
        if (const auto seen = m_seenBodies[edition].constFind(table + entry.body[edition]);
            seen != m_seenBodies[edition].cend())
            return Fail(entry.file, entry.line, QStringLiteral("the same body as at %1").arg(where(*seen)));
    }
    // The position the entry will get from push_back below. Indexes stay right when the vector
    // grows, where pointers would not.
    const std::size_t index = m_entries.size();
    m_seenIds.insert(table + entry.textId, index);
    for (int edition : {kEditionMale, kEditionFemale}) {
        // insert() would replace the index of an export counterpart that already holds this title,
        // so the first one is kept.
        if (!m_seenTitles[edition].contains(table + entry.title[edition]))
            m_seenTitles[edition].insert(table + entry.title[edition], index);
        m_seenBodies[edition].insert(table + entry.body[edition], index);
    }
    m_entries.push_back(std::move(entry));
    return true;
}

std::vector<TextSourceEntry> CTextSource::SortedEntries() const
{
    std::vector<TextSourceEntry> sorted = m_entries;
    std::sort(sorted.begin(), sorted.end(),
              [](const TextSourceEntry& a, const TextSourceEntry& b) {
                  // Orders by table, then by TextID compared as text, not as a number.
                  return std::tie(a.textKind, a.textId) < std::tie(b.textKind, b.textId);
              });
    return sorted;
}

// Sorts pointers to avoid copying the texts, so entries must stay unchanged during the call.
// edition indexes the title and body arrays and must be 0 or 1.
void WriteTextDatabase(const std::vector<TextSourceEntry>& entries, int edition, const QString& path)
{
    std::vector<const TextSourceEntry*> sorted;
    for (const TextSourceEntry& e : entries)
        sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(),
              [](const TextSourceEntry* a, const TextSourceEntry* b) {
                  return std::tie(a->textKind, a->textId) < std::tie(b->textKind, b->textId);
              });

    CDaoDatabase db;
    // Stands outside the try block: when creation fails because the file exists, the cleanup below
    // must not delete that file.
    db.Create(path);
    db.Execute(QStringLiteral("BEGIN"));
    try {
        CreateTextTables(db);
        // A table name cannot be bound as a parameter, so it is quoted into the statement; the
        // texts are bound and may hold quotes.
        const auto insert = [](int textKind) {
            return QStringLiteral("INSERT INTO %1 (TextID, Titel, Text) VALUES (?, ?, ?)")
                .arg(DaoQuoteIdentifier(TextTableName(textKind)));
        };
        for (const TextSourceEntry* e : sorted)
            db.Execute(insert(e->textKind), {e->textId, e->title[edition], e->body[edition]});
        db.Execute(QStringLiteral("COMMIT"));
    } catch (...) {
        // The file is closed first, since Windows does not delete a database that is still open.
        // Then the unfinished file goes, and the caller gets the original exception.
        db.Close();
        QFile::remove(path);
        throw;
    }
    db.Close();
}
