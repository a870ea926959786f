#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class CDaoDatabase;

// One interpretation text of the readable source form (data/textos/<table folder>/*.txt), in both
// editions.
struct TextSourceEntry
{
    int textKind = 2;  // the table it goes to (TextTableName); the natal table unless its folder says
    QString textId;    // nine digits, from the factor words through the key tables
    QString factor;    // the header's words, e.g. "sol en aries"
    QString file;      // file name without folder, e.g. "significados.txt"
    int line = 0;      // line of the header
    QString title[2];  // masculine and feminine edition
    QString body[2];   // paragraphs joined with "\r\n\r\n"
    bool gendered = false; // the source marks a gender form {m|f} in title or body
};

// Edition index of TextSourceEntry::title and body.
inline constexpr int kEditionMale = 0;
inline constexpr int kEditionFemale = 1;

// The factor words of a header ("prólogo", "sol", "casa 7", "sol en aries", "sol en casa 7",
// "sol conjunción luna", "cúspide 10 en capricornio") as a TextID of the natal table, through the
// key tables and the string table's names. Empty with a reason for unknown words and for factors
// that cannot occur in a chart.
QString TextIdForFactor(const QString& factor, QString* error = nullptr);

// The factor words of one table's headers as a TextID of that table; empty with a reason otherwise.
using TextFactorGrammar = QString (*)(const QString& factor, QString* error);

// One folder of sources: its name under a source root, the text kind of its table and the grammar
// of its headers.
struct TextSourceTable
{
    const char* folder;
    int textKind;
    TextFactorGrammar grammar;
};

// Every table that has sources, in the order the folders are read.
const std::vector<TextSourceTable>& TextSourceTables();

// Reads the source files and keeps the first error as "file:line: message".
// A title, a body and a TextID are unique within their table.
class CTextSource
{
public:
    // Every *.txt of the folder in name order, as texts of the natal table; false at the first error.
    bool ReadFolder(const QString& folder);
    // Every *.txt of the folder in name order for the given table.
    bool ReadFolder(const QString& folder, const TextSourceTable& table);
    // Each table's folder that exists under root (data/textos, or a folder of composed texts).
    bool ReadRoot(const QString& root);
    // One file's bytes (UTF-8); name is used in messages and as the entry's family.
    bool ReadText(const QString& name, const QByteArray& bytes);
    bool ReadText(const QString& name, const QByteArray& bytes, const TextSourceTable& table);

    // The entries in TextID order.
    std::vector<TextSourceEntry> SortedEntries() const;
    const std::vector<TextSourceEntry>& Entries() const { return m_entries; }
    const QString& Error() const { return m_error; }

private:
    bool Fail(const QString& file, int line, const QString& message);
    bool AddEntry(TextSourceEntry entry, int titleLine);

    std::vector<TextSourceEntry> m_entries;
    // Where each TextID, title and body of a table was first written (index into m_entries), so
    // that tens of thousands of entries are checked for repeats without comparing every pair.
    QHash<QString, std::size_t> m_seenIds, m_seenTitles[2], m_seenBodies[2];
    QString m_error;
};

// Writes a new database file (an existing one is an error) with the eleven text tables and the
// entries' texts of one edition, each in its own table, in TextID order, in one transaction.
// CDaoException on failure.
void WriteTextDatabase(const std::vector<TextSourceEntry>& entries, int edition, const QString& path);

// Expands the gender forms {masculine|feminine} of one line for an edition; false with a reason for
// unbalanced or nested braces or a form without exactly one '|'.
bool ExpandGenderForms(const QString& line, int edition, QString* out, QString* error);

// Words of a text as counted for the length rules: runs of letters and digits.
int CountWords(const QString& text);
