#include "input/TextTableChecks.h"

#include "platform/core/DaoDatabase.h"
#include "platform/core/DaoRecordset.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <QHash>
#include <QSet>

#include <algorithm>

namespace texttable {

std::vector<Row> ReadRows(const QString& path, const QString& table)
{
    CDaoDatabase db;
    db.Open(path, false, true);
    CDaoRecordset rs(&db);
    rs.OpenQuery(QStringLiteral("SELECT TextID, Titel, Text FROM %1 ORDER BY rowid").arg(DaoQuoteIdentifier(table)));
    std::vector<Row> rows;
    for (; !rs.IsEOF(); rs.MoveNext())
        rows.push_back({rs.GetFieldValue(0).toString(), rs.GetFieldValue(1).toString(), rs.GetFieldValue(2).toString()});
    return rows;
}

std::vector<Row> ReadShipped(int edition, const QString& table)
{
    return ReadRows(QStringLiteral(ORVANTA_TEXTDB_DIR "/") + kEditions[edition], table);
}

bool CrlfParagraphs(const QString& text)
{
    for (const QString& paragraph : text.split(QStringLiteral("\r\n\r\n")))
        if (paragraph.isEmpty() || paragraph.contains(u'\r') || paragraph.contains(u'\n') ||
            paragraph != paragraph.trimmed())
            return false;
    return true;
}

bool Latin1Text(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x100 || (c.unicode() < 0x20 && c != u'\r' && c != u'\n') ||
            (c.unicode() >= 0x7F && c.unicode() <= 0xA0))
            return false;
    return true;
}

QStringList TypingFaults(const QString& text)
{
    static const std::pair<const char*, QRegularExpression> kFaults[] = {
        {"doubled word", QRegularExpression(QStringLiteral("\\b(\\p{L}+)\\s+\\1\\b"), QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption)},
        {"uncontracted article", QRegularExpression(QStringLiteral("\\b(de|a) el\\b"), QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption)},
        {"space before a mark", QRegularExpression(QStringLiteral("\\s[,.;:!?)]"))},
        {"two marks in a row", QRegularExpression(QStringLiteral("[,;:]\\s*[,;:.]|\\.\\s*[,;:]|(?<!\\.)\\.\\.(?!\\.)"))},
        {"two spaces", QRegularExpression(QStringLiteral("  "))},
        {"template mark", QRegularExpression(QStringLiteral("[<>\\[\\]{}|]"))},
    };
    QStringList faults;
    for (const auto& [name, pattern] : kFaults)
        if (const auto m = pattern.match(text); m.hasMatch())
            faults << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(name),
                                                     text.mid(std::max<qsizetype>(0, m.capturedStart() - 30), m.capturedLength() + 60));
    return faults;
}

std::set<QString> StoredIds(int edition, const QString& table)
{
    std::set<QString> ids;
    for (const Row& row : ReadShipped(edition, table))
        if (!row.text.isEmpty())
            ids.insert(row.id);
    return ids;
}

QStringList MissingTexts(const std::map<QString, QString>& wanted, int edition, const QString& table)
{
    const std::set<QString> stored = StoredIds(edition, table);
    QStringList missing;
    for (const auto& [id, where] : wanted)
        if (!stored.count(id))
            missing << id + " (" + where + ")";
    return missing;
}

QStringList UnknownWords(const std::vector<Row>& rows, QString* error)
{
    QSet<QString> terms; // in any letter case
    QFile list(QStringLiteral(ORVANTA_SOURCE_DIR "/data/textos/palabras.txt"));
    if (list.open(QIODevice::ReadOnly))
        for (const QByteArray& line : list.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                terms.insert(QString::fromUtf8(line.trimmed()).toLower());

    // Each word once: the big tables repeat their vocabulary many times over.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    QSet<QString> seen;
    QString all;
    for (const Row& row : rows)
        for (const QString& text : {row.title, row.text})
            for (auto it = word.globalMatch(text); it.hasNext();) {
                const QString w = it.next().captured();
                if (!seen.contains(w)) {
                    seen.insert(w);
                    all += w + u'\n';
                }
            }

    QProcess hunspell;
    hunspell.start(QStringLiteral("hunspell"), {"-d", "es_ES", "-i", "UTF-8", "-l"});
    if (!hunspell.waitForStarted()) {
        *error = QStringLiteral("hunspell is missing: tools/install-deps installs it");
        return {};
    }
    hunspell.write(all.toUtf8());
    hunspell.closeWriteChannel();
    if (!hunspell.waitForFinished(120000) || hunspell.exitCode() != 0) {
        *error = QString::fromUtf8(hunspell.readAllStandardError());
        return {};
    }
    QStringList unknown;
    for (const QByteArray& line : hunspell.readAllStandardOutput().split('\n')) {
        const QString w = QString::fromUtf8(line.trimmed());
        if (!w.isEmpty() && !terms.contains(w.toLower()) && !unknown.contains(w))
            unknown << w;
    }
    return unknown;
}

namespace {

// Feminine forms that, outside a noun phrase of their own ("la herida", "una persona querida"),
// describe the native.
const char* const kAdjectives =
    "herida incomprendida acogida querida rechazada juzgada atrapada comprendida escuchada admirada ignorada "
    "amada elegida salvada traicionada controlada abandonada segura insegura cómoda incómoda atraída llamada "
    "dividida desbordada preparada dispuesta atenta agradecida orgullosa satisfecha contenta incompleta "
    "cansada agotada frustrada defraudada derrotada confundida fascinada motivada implicada centrada "
    "afortunada protegida expuesta amenazada coartada encerrada anclada paralizada enfrentada acostumbrada "
    "habituada reservada sensata cariñosa trabajadora aventurera vanidosa ingenua fanática dogmática terca "
    "vacía";

// "la" before one of these is the native as object ("quienes la rodean").
const char* const kVerbs =
    "hace hacen lleva llevan invita invitan ayudan perciben percibe rodean rodea sostiene nutre nutren llena "
    "llenan convierte inquieta acompaña acompañan anima animan empuja empujan acerca acercan obligan conoce "
    "conocen ve ven escuchan trata tratan aleja alejan aparta apartan desorientan desvían limita limitan "
    "fortalece marcan marcaron transforma transforman hiere hieren retienen entusiasman motiven decepcionan "
    "decepciona satisface satisfacen realizan distrae entretiene entretienen sorprende sorprenden sacuden "
    "remueven desconcierta desconciertan asusta aíslan aísle ata atan encierra apaga apagan desestabilizan "
    "desgastan";

// Words after which the form is a noun or agrees with a noun of its own.
const char* const kDeterminers = "la una esa esta su sus cada otra toda las unas esas estas aquella nuestra gran persona";

QSet<QString> Words(const char* list)
{
    QSet<QString> words;
    for (const QString& w : QString::fromUtf8(list).split(u' ', Qt::SkipEmptyParts))
        words.insert(w);
    return words;
}

} // namespace

QStringList FeminineForms(const std::vector<Labelled>& texts, const std::vector<QString>& allowedPhrases,
                          std::map<QString, int>* uses)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    static const QSet<QString> adjectives = Words(kAdjectives), verbs = Words(kVerbs), determiners = Words(kDeterminers);
    QStringList wrong;
    for (const Labelled& item : texts) {
        const QString& text = item.text;
        // Spans of the text that an allowed phrase covers.
        std::vector<std::pair<qsizetype, qsizetype>> allowed;
        for (const QString& p : allowedPhrases)
            for (qsizetype at = text.indexOf(p); at >= 0; at = text.indexOf(p, at + 1)) {
                allowed.emplace_back(at, at + p.size());
                if (uses)
                    ++(*uses)[p];
            }
        std::vector<QRegularExpressionMatch> tokens;
        for (auto it = word.globalMatch(text); it.hasNext();)
            tokens.push_back(it.next());
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const QString w = tokens[i].captured().toLower();
            const QString before = i > 0 ? tokens[i - 1].captured().toLower() : QString();
            const QString after = i + 1 < tokens.size() ? tokens[i + 1].captured().toLower() : QString();
            const bool feminineForm = w == u"ella" || (w == u"misma" && (before == u"sí" || before == u"consigo")) ||
                                      (adjectives.contains(w) && !determiners.contains(before)) ||
                                      (w == u"la" && verbs.contains(after));
            if (!feminineForm)
                continue;
            const qsizetype from = tokens[i].capturedStart(), to = tokens[i].capturedEnd();
            if (std::any_of(allowed.begin(), allowed.end(),
                            [&](const auto& span) { return span.first <= from && to <= span.second; }))
                continue;
            wrong << QStringLiteral("%1: ...%2[%3]%4...")
                         .arg(item.label, text.mid(std::max<qsizetype>(0, from - 50), std::min<qsizetype>(from, 50)),
                              tokens[i].captured(), text.mid(to, 30));
        }
    }
    return wrong;
}

std::vector<std::pair<QString, int>> RepeatedSentences(const std::vector<Row>& rows, int most)
{
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])\\s+"));
    std::map<QString, int> count;
    for (const Row& row : rows) {
        QSet<QString> inEntry;
        for (const QString& paragraph : row.text.split(QStringLiteral("\r\n\r\n")))
            for (const QString& sentence : paragraph.split(end, Qt::SkipEmptyParts))
                if (sentence.count(u' ') >= 5)
                    inEntry.insert(sentence);
        for (const QString& s : inEntry)
            ++count[s];
    }
    std::vector<std::pair<QString, int>> repeated;
    for (const auto& [sentence, n] : count)
        if (n > most)
            repeated.emplace_back(sentence, n);
    return repeated;
}

double SharedRunShare(const std::vector<Row>& rows, int others)
{
    static const QRegularExpression word(QStringLiteral("[a-záéíóúüñ]+|\\d+"), QRegularExpression::CaseInsensitiveOption);
    constexpr int kRun = 8;
    std::vector<std::vector<std::size_t>> docs; // each row's words as ids
    QHash<QString, std::size_t> ids;
    for (const Row& row : rows) {
        std::vector<std::size_t> doc;
        for (auto it = word.globalMatch(row.text.toLower()); it.hasNext();) {
            const QString w = it.next().captured();
            auto id = ids.constFind(w);
            if (id == ids.constEnd())
                id = ids.insert(w, std::size_t(ids.size()));
            doc.push_back(id.value());
        }
        if (!doc.empty())
            docs.push_back(std::move(doc));
    }
    const auto runKey = [](const std::vector<std::size_t>& doc, std::size_t at) {
        return QByteArray(reinterpret_cast<const char*>(doc.data() + at), kRun * sizeof(std::size_t));
    };
    QHash<QByteArray, int> rowsWithRun;
    for (const auto& doc : docs) {
        QSet<QByteArray> inRow;
        for (std::size_t i = 0; i + kRun <= doc.size(); ++i)
            inRow.insert(runKey(doc, i));
        for (const QByteArray& run : inRow)
            ++rowsWithRun[run];
    }
    std::size_t covered = 0, total = 0;
    for (const auto& doc : docs) {
        std::vector<bool> shared(doc.size());
        for (std::size_t i = 0; i + kRun <= doc.size(); ++i)
            if (rowsWithRun.value(runKey(doc, i)) > others)
                std::fill(shared.begin() + long(i), shared.begin() + long(i + kRun), true);
        covered += std::size_t(std::count(shared.begin(), shared.end(), true));
        total += doc.size();
    }
    return total ? double(covered) / double(total) : 0.0;
}

QStringList GeneratedFaults(const std::vector<Row>& rows)
{
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> p;
        for (const char* s : {"\\bLa figura (el|la|los|las) ", "\\ba la pareja (el|la) [A-ZÁÉÍÓÚ]\\w+ y ",
                              "\\b(Bien usado|Bien medido|Usado con acierto|Bien llevado), (la|las|los) ",
                              "\\bcuánto ha cambiado (los|las) ", "\\bmejor se ordena (los|las) ",
                              "\\b(Venus|la Luna), señor de", "\\bhace público (la|las|los) ",
                              "\\bpara que su \\w+ (anima|saca|da|pone|abre|trae|lleva|hace|despierta|ilumina)\\b",
                              "\\bmejor rendirá (los|las) "})
            p.emplace_back(QString::fromUtf8(s));
        return p;
    }();
    QStringList hits;
    for (const Row& row : rows)
        for (const QString& text : {row.title, row.text})
            for (const QRegularExpression& pattern : patterns)
                if (const QRegularExpressionMatch m = pattern.match(text); m.hasMatch()) {
                    hits << QStringLiteral("%1: …%2…").arg(row.id, text.mid(std::max(0, int(m.capturedStart()) - 40), 100));
                    break;
                }
    return hits;
}

} // namespace texttable
