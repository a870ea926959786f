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

// The feminine forms the texts use for the native: the adjectives, participles and nouns in -a/-as
// and the infinitives with "-la" that the woman's edition writes where the man's edition has the
// masculine twin, gathered from both editions of every table.
const char* const kAdjectives =
    "abandonada abierta aceptada acogedora acogida acompañada acompañarla acostumbrada activa adaptada admirada "
    "adormecerla afortunada agitada agotada agotarla agradada agradecida agresiva ahorradora aislada ajena "
    "alejarla aliada amada amenazada amenazarla amiga amistosa amplia anclada animada apartada apasionada apegada "
    "apocada apreciada armoniosa arrastrada asentada asfixiada asustarla atacada atada atascada atendida atenta "
    "atractiva atraerla atrapada atraída atrevida autorizada auténtica aventurera ayudarla beneficiada bienvenida "
    "bloqueada brusca buena buscada callada cambiarla cansada cariñosa celosa censurada centrada cercana clara "
    "coartada cohibida combativa compasiva compañera completa comprendida comprensiva comprometida comunicadora "
    "concentrada conciliadora concreta confiada conflictiva confundida consejera conservadora contagiada contenta "
    "controlada convencida corregida corta cortejada creativa criticada crítica cuestionada cuidada cuidadosa "
    "cumplidora curada curiosa cálida cínica cómoda decepcionada decidida defraudada delicada derrotada desafiada "
    "desapercibida desarraigada desbordada desconfiada deseada desestabilizada desorientada despierta despistarla "
    "desplazada desviarla digna dinámica diplomática directa disciplinada discreta dispuesta distinta dividida "
    "divulgadora dogmática dolida dramática dueña dura elegida empujada encerrada encerrarla enfadada enfrentada "
    "engañada enojada enriquecida entendida entera enterada envuelta enérgica escuchada espléndida estancada "
    "estimulada examinada excluida excéntrica exponerla expresiva expuesta fanática fascinada fortalecida franca "
    "frenada frenarla frustrada fría generosa guapa guiarla habituada habladora hacerla herida holgada honesta "
    "hospitalaria humanitaria humillada idealizada ignorada imaginativa implicada impulsada inadvertida inclinada "
    "incompleta incomprendida incómoda indefensa ingeniosa ingenua innovadora inquieta insatisfecha insegura "
    "inspirada inspiradora intensa interlocutora interpretada intimidada intuitiva invadida jefa justa juzgada "
    "lanzada liberarla ligera limitada lista llamada llevarla maestra mediadora mentora merecedora mimada "
    "motivada movida nacida necesitada nerviosa niña nutrida obligada observada observadora ocupada orgullosa "
    "orientada paralizada pensadora percibirla perdida perfecta pionera plena ponerla posesiva poseída prendada "
    "preparada presionada primera privada protectora protegida provocada provocadora querida quieta rara "
    "realizada receptiva rechazada recibida recogida reconocida reflejada relegada renovada reservada resolutiva "
    "respaldada rigurosa rodeada romántica rígida sabia salvada salvadora sanada satisfecha seducida seductora "
    "segura selectiva sensata sentada serena seria sincera sola sorprenderla sostenida sólida temida tentada "
    "terca tomada trabajadora traicionada tranquila transformada transformarla tratada vacía vaga valedora "
    "valiosa valorada vanidosa verla vista viva volverla";

// Verbs that, in the woman's edition, take the native as object: "la" or "las" before one of them.
const char* const kVerbs =
    "abandona absorban acepta aceptan acerca acercan acompaña acompañan acompañara agota agotan alegra aleja "
    "alejan aleje alimenta anclen anima animan apaga apagan aparta apartan apasiona apoyan aprecia aprecian "
    "asfixian asusta ata atan ayudan ayudaron ayuden aíslan aísle calmen cambian caracteriza colma complementan "
    "completa comprendían conduce conduzca conectan confrontan conmueve conmueven conoce conocen convierte "
    "debilita decepciona decepcionan dejan desafían desborda desconcierta desconciertan describe desestabilizan "
    "desgastan desorientan despierta desvían dispersa distinguen distrae domine empobrece empuja empujan empujen "
    "encasillen enciende encierra encuentra enfada enriquece enriquecen entienden entretiene entretienen "
    "entusiasman escuchaban escuchan estimule estimulen fascinan fortalece fortalecen frena frenaba ha hace hacen "
    "haga han hará harían hicieron hiere hieren ignoran impulsan incomodan inquieta inspira invita invitan lanza "
    "libera liberan limita limitan llama llena llenan llene lleva llevan malinterpretan mantengan marcan marcaron "
    "miran motiven nota nutre nutren obligan observa orienta paralicen paralizan perciban percibe perciben pone "
    "ponen preocupa protegen realizan reaniman recibe reconoce rejuvenecen remueven renueva renuevan retienen "
    "rodea rodean sacuden satisface satisfacen sienten siguen sobrepasa sorprende sorprenden sostenga sostiene "
    "superan transforma transforman transformen trasciende trata tratan valoran ve ven venció vuelva vuelve";

// Words before a form that make it part of a noun phrase ("la herida", "una persona querida").
const char* const kDeterminers = "la una esa esta su sus cada otra toda las unas esas estas aquella nuestra gran persona";

// Articles whose next word is a feminine noun.
const char* const kFeminineArticles = "la una esa esta otra toda las unas esas estas aquella nuestra";

// Words after which an adjective says what someone is: a copula, a verb of state, a degree.
const char* const kPredicates =
    "es está sea esté era fue será sería estar ser sentirse siente sienta sentido sentir muy más tan poco algo "
    "bastante demasiado mostrarse muestra volverse vuelve quedarse queda verse parece parecer resulta resultar "
    "mantenerse mantiene sigue seguir sido haberse hacerse nace nacer siempre vive ya";

// Short words that follow an article without being a noun ("una y otra vez", "la de").
const char* const kNotNouns =
    "y o u e ni de del a al en con por para que como sin sobre entre hasta desde cuando si no se lo le les los las "
    "la el un una su sus mi tu más muy ya";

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
    static const QRegularExpression token(QStringLiteral("\\p{L}+|[.!?]"));
    static const QSet<QString> adjectives = Words(kAdjectives), verbs = Words(kVerbs), determiners = Words(kDeterminers),
                               articles = Words(kFeminineArticles), predicates = Words(kPredicates),
                               notNouns = Words(kNotNouns);
    std::vector<std::vector<QRegularExpressionMatch>> tokenized;
    // The feminine nouns of these texts: the words an article of the feminine introduces.
    QSet<QString> nouns;
    for (const Labelled& item : texts) {
        auto& tokens = tokenized.emplace_back();
        for (auto it = token.globalMatch(item.text); it.hasNext();)
            tokens.push_back(it.next());
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            const QString w = tokens[i].captured().toLower();
            if (articles.contains(tokens[i - 1].captured().toLower()) && w.size() > 1 && !adjectives.contains(w) &&
                !verbs.contains(w) && !notNouns.contains(w))
                nouns.insert(w);
        }
    }
    QStringList wrong;
    for (std::size_t t = 0; t < texts.size(); ++t) {
        const QString& text = texts[t].text;
        const auto& tokens = tokenized[t];
        // Spans of the text that an allowed phrase covers.
        std::vector<std::pair<qsizetype, qsizetype>> allowed;
        for (const QString& p : allowedPhrases)
            for (qsizetype at = text.indexOf(p); at >= 0; at = text.indexOf(p, at + 1)) {
                allowed.emplace_back(at, at + p.size());
                if (uses)
                    ++(*uses)[p];
            }
        // A feminine noun earlier in the sentence: the forms after it may agree with it ("la Luna
        // está inquieta", "la pareja la busca"), and are not counted.
        bool afterNoun = false;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const QString w = tokens[i].captured().toLower();
            if (!w.front().isLetter()) {
                afterNoun = false;
                continue;
            }
            const QString before = i > 0 ? tokens[i - 1].captured().toLower() : QString();
            const QString after = i + 1 < tokens.size() ? tokens[i + 1].captured().toLower() : QString();
            const bool clitic = (w == u"la" || w == u"las") ? verbs.contains(after)
                                                            : adjectives.contains(w) && (w.endsWith(u"rla") || w.endsWith(u"rlas"));
            const bool adjective = !clitic && adjectives.contains(w) && !determiners.contains(before) &&
                                   !nouns.contains(after) && (i == 0 || predicates.contains(before));
            const bool feminineForm = w == u"ella" || (w == u"misma" && (before == u"sí" || before == u"consigo")) ||
                                      ((clitic || adjective) && !afterNoun);
            if (nouns.contains(w) || articles.contains(before))
                afterNoun = true;
            if (!feminineForm)
                continue;
            const qsizetype from = tokens[i].capturedStart(), to = tokens[i].capturedEnd();
            if (std::any_of(allowed.begin(), allowed.end(),
                            [&](const auto& span) { return span.first <= from && to <= span.second; }))
                continue;
            wrong << QStringLiteral("%1: ...%2[%3]%4...")
                         .arg(texts[t].label, text.mid(std::max<qsizetype>(0, from - 50), std::min<qsizetype>(from, 50)),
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
