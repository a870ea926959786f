#pragma once

#include <QString>
#include <QStringList>

#include <unordered_map>

// The program's string table: ":/strings.tsv", one entry a line "id<TAB>text", UTF-8, with the
// escapes \n, \t and \\; blank lines and lines starting with '#' are ignored. Symbol-font
// entries hold one code unit 0x00-0xFF per font byte and need nothing special here.
class StringTable
{
public:
    StringTable() = default;
    // Problems (bad lines, unknown escapes, duplicate ids: the first entry wins) go to warnings.
    static StringTable Parse(const QString& text, QStringList* warnings = nullptr);

    bool Has(int id) const { return m_entries.count(id) != 0; }
    QString Get(int id) const;
    std::size_t Size() const { return m_entries.size(); }

private:
    std::unordered_map<int, QString> m_entries;
};

// Segment 'part' of a text cut at its line breaks: part 0 before the first one, part 1 after it
// (up to a second one); empty when there is no such segment.
QString TextPart(const QString& text, int part);

// The compiled-in table, read once on first use; its load problems are logged.
const StringTable& ProgramStrings();
QStringList ProgramStringWarnings();
QString LoadString(int id);
bool HasString(int id);
QString LoadStringPart(int id, int part);
