/*
 * Parses tab-separated text into strings looked up by number, and serves the program's own table
 * from a resource. ProgramStrings, LoadString and the other program-wide functions go through
 * Program(), whose first call loads the table and later calls return the same object. A bad line
 * costs only that line, and a resource that cannot be opened leaves an empty table with a warning.
 * An unknown id gives an empty text, so only HasString tells it from an entry that is empty.
 */
#include "platform/core/StringTable.h"

#include <QFile>
#include <QStringDecoder>
#include <QtDebug>

#include <mutex>

namespace {

// Works in one pass, each backslash taking the character after it. Two backslashes followed by n
// therefore give one backslash and the letter n, not a line break.
QString Unescape(const QString& raw, int line, QStringList* warnings)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        // The length test also protects the at(++i) below: a final backslash has no partner, so it
        // is copied as it stands.
        if (c != QLatin1Char('\\') || i + 1 >= raw.size()) {
            if (c == QLatin1Char('\\') && warnings)
                warnings->append(QStringLiteral("line %1: backslash at the end").arg(line));
            out += c;
            continue;
        }
        const QChar e = raw.at(++i);
        if (e == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (e == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (e == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else {
            // Kept as written: a text is better shown with a stray backslash than lost.
            if (warnings)
                warnings->append(QStringLiteral("line %1: unknown escape \\%2").arg(line).arg(e));
            out += c;
            out += e;
        }
    }
    return out;
}

struct Loaded
{
    StringTable table;
    QStringList warnings;
};

const Loaded& Program()
{
    static Loaded loaded;
    static std::once_flag once;
    // Threads that arrive during the load wait for it to end. The table does not change
    // afterwards, so the references handed out can be read without a lock.
    std::call_once(once, [] {
        QFile file(QStringLiteral(":/strings.tsv"));
        if (!file.open(QIODevice::ReadOnly)) {
            loaded.warnings << QStringLiteral("cannot open :/strings.tsv");
        } else {
            QStringDecoder decoder(QStringDecoder::Utf8);
            const QString text = decoder.decode(file.readAll());
            if (decoder.hasError())
                loaded.warnings << QStringLiteral("not valid UTF-8");
            // A decoding error is only noted; the text is still parsed, so one bad byte does not
            // cost the whole table.
            loaded.table = StringTable::Parse(text, &loaded.warnings);
        }
        for (const QString& w : loaded.warnings)
            qWarning("string table: %s", qPrintable(w));
    });
    return loaded;
}

} // namespace

StringTable StringTable::Parse(const QString& text, QStringList* warnings)
{
    StringTable table;
    // Empty parts are kept by the split, so n + 1 is the real line number in the warnings.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        const int lineNo = int(n + 1);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool ok = false;
        // Without a tab, ok stays false, and the line is refused in the same way as one whose id
        // is not a number.
        const int id = tab < 0 ? 0 : line.left(tab).trimmed().toInt(&ok);
        if (!ok) {
            if (warnings)
                warnings->append(QStringLiteral("line %1: not \"id<TAB>text\"").arg(lineNo));
            continue;
        }
        if (table.Has(id)) {
            if (warnings)
                warnings->append(QStringLiteral("line %1: duplicate id %2").arg(lineNo).arg(id));
            continue;
        }
        // Only the first tab separates; any later one belongs to the text. An id followed by a tab
        // and nothing else makes an empty entry.
        table.m_entries.emplace(id, Unescape(line.mid(tab + 1), lineNo, warnings));
    }
    return table;
}

QString StringTable::Get(int id) const
{
    const auto it = m_entries.find(id);
    return it == m_entries.end() ? QString() : it->second;
}

QString TextPart(const QString& text, int part)
{
    if (part < 0)
        return QString();
    const QStringList parts = text.split(QLatin1Char('\n'));
    return part < parts.size() ? parts[part] : QString();
}

const StringTable& ProgramStrings()
{
    return Program().table;
}

QStringList ProgramStringWarnings()
{
    return Program().warnings;
}

QString LoadString(int id)
{
    return Program().table.Get(id);
}

bool HasString(int id)
{
    return Program().table.Has(id);
}

QString LoadStringPart(int id, int part)
{
    return TextPart(LoadString(id), part);
}
