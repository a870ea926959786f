/*
 * Checks the Spanish text tables in the shipped databases: lost entries, line ends and characters,
 * typing slips, spelling, repeated wording, and forms whose grammatical gender does not fit the
 * edition. ReadRows is the one place that opens a database; ReadShipped and the functions built on
 * it reach the tables through that. The wording checks take texts already in memory. FeminineForms
 * and MasculineForms go by word lists and make two passes, first learning nouns from all the texts
 * given and then judging each word in its surroundings. Patterns and word sets are static, built
 * on first use and unchanged afterwards.
 */
#include "input/TextTableChecks.h"
#include "input/Dao.h"
#include "input/TextKeys.h"

#include "platform/core/DaoDatabase.h"
#include "platform/core/DaoRecordset.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace texttable {

// Returns the rows in the order of their rowid, so results that follow row order come out the same
// on each run. A duplicate TextID is kept here as a separate row; it is for the callers to merge
// or count them.
std::vector<Row> ReadRows(const QString& path, const QString& table)
{
    CDaoDatabase db;
    db.Open(path, false, true);
    CDaoRecordset rs(&db);
    // A table name cannot be bound as a query parameter, so it is put into the SQL text and has to
    // go through the quoting function first. The three columns are read by position below, so
    // their order here must match the order of the fields in Row.
    rs.OpenQuery(QStringLiteral("SELECT TextID, Titel, Text FROM %1 ORDER BY rowid").arg(DaoQuoteIdentifier(table)));
    std::vector<Row> rows;
    for (; !rs.IsEOF(); rs.MoveNext())
        rows.push_back({rs.GetFieldValue(0).toString(), rs.GetFieldValue(1).toString(), rs.GetFieldValue(2).toString()});
    return rows;
}

// The edition is used as an index into kEditions with no range check, so callers must pass a valid
// one.
std::vector<Row> ReadShipped(int edition, const QString& table)
{
    return ReadRows(QStringLiteral(ORVANTA_TEXTDB_DIR "/") + kEditions[edition], table);
}

// Looks for a whole word in any letter case: "sol" is found in "El Sol, en" but not in "solar".
// The word is escaped, so a dot or bracket in it stands for itself. The Unicode option makes
// accented letters count as letters; without it a word boundary would fall inside "séptima", next
// to the "é".
bool NamesWord(const QString& text, const QString& word)
{
    return QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption)
        .match(text)
        .hasMatch();
}

// A place is either a name, looked up as it stands, or a house number from 1 to 12, which a text
// may write in two ways. For "7" the text passes with "casa 7" or with "séptima".
bool NamesPlace(const QString& text, const QString& place)
{
    static const QStringList ordinals = {"primera", "segunda", "tercera", "cuarta", "quinta", "sexta", "séptima",
                                         "octava", "novena", "décima", "undécima", "duodécima"};
    bool number = false;
    const int house = place.toInt(&number);
    if (!number)
        return NamesWord(text, place);
    // The list counts from 0 and the houses from 1, hence the step back: house 7 reads entry 6,
    // "séptima".
    return NamesWord(text, QStringLiteral("casa %1").arg(house)) || NamesWord(text, ordinals.value(house - 1));
}

// Both the body and the place must appear, in whatever order. Of a body's name just the part
// before the first space is asked for, so a text may shorten a name of several words to its first
// one.
bool NamesTitle(const QString& sentence, const QString& body, const QString& place)
{
    return NamesWord(sentence, body.section(u' ', 0, 0)) && NamesPlace(sentence, place);
}

// The lookbehind splits at the white space after a closing mark and leaves the mark with its
// sentence: "Uno. Dos." gives "Dos.". Trimming first keeps trailing line breaks out of the last
// sentence. A text with nothing but white space gives an empty string.
QString LastSentence(const QString& text)
{
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])\\s+"));
    const QStringList sentences = text.trimmed().split(end, Qt::SkipEmptyParts);
    return sentences.isEmpty() ? QString() : sentences.last();
}

// Maps each id to its text. If a table holds an id twice, the later row replaces the earlier one,
// so this map cannot be used to find duplicates; ReadShipped can.
std::map<QString, QString> ShippedTexts(int edition, int textKind)
{
    std::map<QString, QString> texts;
    for (const Row& row : ReadShipped(edition, TextTableName(textKind)))
        texts[row.id] = row.text;
    return texts;
}

// The order matters: first body, aspect, second body. Swapping the two bodies asks for a different
// key. The three numbers index the key arrays unchecked.
QString AspectId(int body, int aspect, int other)
{
    return MakeTextId(g_BodyTextKeys[body], g_AspectTextKeys[aspect], g_BodyTextKeys[other]);
}

// Accepts paragraphs parted by exactly one blank line in CRLF form. After the split, a carriage
// return or line feed left inside a paragraph means a single break, a bare LF or a third CRLF in a
// row. A break at the start or end of the text leaves an empty paragraph and fails, and so does an
// empty text.
bool CrlfParagraphs(const QString& text)
{
    for (const QString& paragraph : text.split(QStringLiteral("\r\n\r\n")))
        if (paragraph.isEmpty() || paragraph.contains(u'\r') || paragraph.contains(u'\n') ||
            paragraph != paragraph.trimmed())
            return false;
    return true;
}

// Accepts the printable ranges 0x20 to 0x7E and 0xA1 to 0xFF, plus CR and LF. Tabs, the no-break
// space (0xA0) and the control codes from 0x7F up are turned down, as are curly quotes and the
// long dash, which lie above 0xFF in Unicode.
bool Latin1Text(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x100 || (c.unicode() < 0x20 && c != u'\r' && c != u'\n') ||
            (c.unicode() >= 0x7F && c.unicode() <= 0xA0))
            return false;
    return true;
}

// Reports at most one fault of each kind, the first one found, so a text with two doubled words
// needs a second run after the first is mended. An empty list means that none of the patterns
// matched.
QStringList TypingFaults(const QString& text)
{
    // The doubled word pattern ignores case, so "La la" counts. For marks in a row, the two
    // lookarounds pick out exactly two dots: in "..." the first pair has a dot after it and the
    // second a dot before it, so an ellipsis alone passes. A comma straight after a dot is still
    // reported.
    static const std::pair<const char*, QRegularExpression> kFaults[] = {
        {"doubled word", QRegularExpression(QStringLiteral("\\b(\\p{L}+)\\s+\\1\\b"), QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption)},
        {"uncontracted article", QRegularExpression(QStringLiteral("\\b(de|a) el\\b"), QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption)},
        {"space before a mark", QRegularExpression(QStringLiteral("\\s[,.;:!?)]"))},
        {"two marks in a row", QRegularExpression(QStringLiteral("[,;:]\\s*[,;:.]|\\.\\s*[,;:]|(?<!\\.)\\.\\.(?!\\.)"))},
        {"two spaces", QRegularExpression(QStringLiteral("  "))},
        {"template mark", QRegularExpression(QStringLiteral("[<>\\[\\]{}|]"))},
    };
    QStringList faults;
    // Each report quotes the match with about 30 characters on either side. The start is held at 0
    // because a negative position would make mid() cut the quoted length short for a match near
    // the beginning.
    for (const auto& [name, pattern] : kFaults)
        if (const auto m = pattern.match(text); m.hasMatch())
            faults << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(name),
                                                     text.mid(std::max<qsizetype>(0, m.capturedStart() - 30), m.capturedLength() + 60));
    return faults;
}

// A row with an empty text is left out, so MissingTexts reports an entry that exists without
// content just like one that does not exist.
std::set<QString> StoredIds(int edition, const QString& table)
{
    std::set<QString> ids;
    for (const Row& row : ReadShipped(edition, table))
        if (!row.text.isEmpty())
            ids.insert(row.id);
    return ids;
}

// The wanted map goes from id to a description of where the id is needed, and that description is
// shown beside each missing id. The result follows the order of the ids, since the map is sorted.
QStringList MissingTexts(const std::map<QString, QString>& wanted, int edition, const QString& table)
{
    const std::set<QString> stored = StoredIds(edition, table);
    QStringList missing;
    for (const auto& [id, where] : wanted)
        if (!stored.count(id))
            missing << id + " (" + where + ")";
    return missing;
}

// Sends the words to the hunspell program and returns those that neither its Spanish dictionary
// nor the project's own word list knows. An empty result alone does not prove success, because the
// failure paths return one too, after writing to *error. On success *error is left as it was, so
// callers should clear it first, and the pointer must not be null.
QStringList UnknownWords(const std::vector<Row>& rows, QString* error)
{
    QSet<QString> terms; // in any letter case
    QFile list(QStringLiteral(ORVANTA_SOURCE_DIR "/data/textos/palabras.txt"));
    // If the word list cannot be opened, the set stays empty and the check goes on, so the special
    // terms then show up among the unknown words.
    if (list.open(QIODevice::ReadOnly))
        for (const QByteArray& line : list.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                terms.insert(QString::fromUtf8(line.trimmed()).toLower());

    // Each word once: the big tables repeat their vocabulary many times over.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    // Compared with its letter case, so "Sol" and "sol" are both sent: a spelling checker may
    // accept a word with a capital and refuse it without.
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
    // With -l hunspell prints the words it does not know, one to a line, and nothing for the
    // others. The encoding is given outright so that accented letters do not depend on the locale
    // of the machine.
    hunspell.start(QStringLiteral("hunspell"), {"-d", "es_ES", "-i", "UTF-8", "-l"});
    if (!hunspell.waitForStarted()) {
        *error = QStringLiteral("hunspell is missing: tools/install-deps installs it");
        return {};
    }
    hunspell.write(all.toUtf8());
    // Marks the end of the input. Without it hunspell would go on waiting for more words, and the
    // wait below would run to its limit of 120000 ms, two minutes.
    hunspell.closeWriteChannel();
    if (!hunspell.waitForFinished(120000) || hunspell.exitCode() != 0) {
        *error = QString::fromUtf8(hunspell.readAllStandardError());
        return {};
    }
    QStringList unknown;
    for (const QByteArray& line : hunspell.readAllStandardOutput().split('\n')) {
        const QString w = QString::fromUtf8(line.trimmed());
        // The terms were stored in lower case, so the word is lowered for the lookup but reported
        // as the text writes it.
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

// The lists hold accented letters, so they must be read as UTF-8. Words may be parted by several
// spaces, and a word listed twice does no harm in a set.
QSet<QString> Words(const char* list)
{
    QSet<QString> words;
    for (const QString& w : QString::fromUtf8(list).split(u' ', Qt::SkipEmptyParts))
        words.insert(w);
    return words;
}

} // namespace

// Finds forms that treat the native as a woman. The nouns are learned from all the texts together,
// so the outcome for one text depends on the others passed with it: a noun that has its article in
// one text also shields adjectives in another. Pass whole tables rather than single entries.
// Allowed phrases are matched with their exact letter case.
QStringList FeminineForms(const std::vector<Labelled>& texts, const std::vector<QString>& allowedPhrases,
                          std::map<QString, int>* uses)
{
    // Commas and other marks inside a sentence are not tokens, so a word's neighbours may lie
    // across a comma. The three sentence marks are kept because they end the reach of a noun.
    static const QRegularExpression token(QStringLiteral("\\p{L}+|[.!?]"));
    // Lookups use lower-case words, so the lists must be written in lower case.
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
            // Words from the adjective and verb lists are held back: "la acompaña" is a pronoun
            // with its verb, and taking "acompaña" for a noun would hide the very forms looked
            // for.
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
        // Restarting one character further on finds overlapping occurrences as well.
        for (const QString& p : allowedPhrases)
            for (qsizetype at = text.indexOf(p); at >= 0; at = text.indexOf(p, at + 1)) {
                allowed.emplace_back(at, at + p.size());
                // Counts each occurrence of the phrase, whether or not it excuses a form. Counts
                // add up over calls that share the map, and a phrase that is found nowhere gets no
                // entry from here, which shows an exception that is no longer needed.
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
            // Two shapes of object pronoun: a separate "la" or "las" with a listed verb next, as
            // in "la acompaña", or one joined to an infinitive, as in "cambiarla". The joined
            // forms have to be in kAdjectives, since the ending alone would also fit a noun such
            // as "perla".
            const bool clitic = (w == u"la" || w == u"las") ? verbs.contains(after)
                                                            : adjectives.contains(w) && (w.endsWith(u"rla") || w.endsWith(u"rlas"));
            // In "se siente querida" the word before is a predicate, so "querida" counts. In "la
            // querida" a determiner comes before it, and in "buena vida" a known noun follows, so
            // neither does. The very first word of a text needs no predicate; later sentences do,
            // because the word before is then a full stop.
            const bool adjective = !clitic && adjectives.contains(w) && !determiners.contains(before) &&
                                   !nouns.contains(after) && (i == 0 || predicates.contains(before));
            // "ella", "sí misma" and "consigo misma" count even after a feminine noun. The other
            // forms give way to one.
            const bool feminineForm = w == u"ella" || (w == u"misma" && (before == u"sí" || before == u"consigo")) ||
                                      ((clitic || adjective) && !afterNoun);
            // This must come after the word has been judged and before the loop moves on for an
            // ordinary word. Earlier, a word would shield itself; later, the nouns would be
            // skipped and shield nothing.
            if (nouns.contains(w) || articles.contains(before))
                afterNoun = true;
            if (!feminineForm)
                continue;
            const qsizetype from = tokens[i].capturedStart(), to = tokens[i].capturedEnd();
            // The form must lie wholly inside the phrase. Token positions and spans both refer to
            // the original text, which is why the lower-case copy is used for lookups alone.
            if (std::any_of(allowed.begin(), allowed.end(),
                            [&](const auto& span) { return span.first <= from && to <= span.second; }))
                continue;
            // Up to 50 characters before the form are quoted. Near the start the length shrinks
            // with the position: a form at 20 takes characters 0 to 19 and does not repeat itself
            // in front of the bracket.
            wrong << QStringLiteral("%1: ...%2[%3]%4...")
                         .arg(texts[t].label, text.mid(std::max<qsizetype>(0, from - 50), std::min<qsizetype>(from, 50)),
                              tokens[i].captured(), text.mid(to, 30));
        }
    }
    return wrong;
}

namespace {

// Nouns for a person whose masculine form the female edition must not use for the native; the
// invariable ones ("guía") are masculine only with a masculine article.
const char* const kPersonNouns =
    "nativo aliado amigo compañero consejero mentor pionero mediador conciliador observador interlocutor anfitrión "
    "dueño niño salvador defensor luchador creador explorador buscador soñador servidor intermediario experto";
// "es un guía" is reported and a bare "es guía" is not, as nothing in it shows the gender.
const char* const kInvariablePersonNouns = "guía protagonista líder";

// Trades named in the masculine; those that are also adjectives ("un trabajo técnico") count only
// as "de técnico", "como técnico" or "técnico de …".
const char* const kTrades =
    "director gestor empresario profesor médico abogado asesor investigador escritor diseñador consultor ingeniero "
    "maestro arquitecto programador psicólogo enfermero cocinero notario administrador coordinador educador formador "
    "orientador traductor editor redactor fotógrafo músico actor pintor escultor bailarín artesano agricultor "
    "jardinero veterinario farmacéutico biólogo astrónomo astrólogo banquero vendedor funcionario bombero marino "
    "carpintero constructor promotor productor realizador dramaturgo historiador filósofo sociólogo antropólogo "
    "arqueólogo cirujano entrenador monitor instructor tutor pedagogo catedrático divulgador comunicador locutor "
    "presentador inversor auditor inspector cuidador secretario sacerdote curandero decorador restaurador joyero "
    "peluquero camarero hostelero conductor marinero pescador ganadero panadero librero bibliotecario perito "
    "técnico físico químico mecánico financiero científico político diplomático matemático informático sanador";
// Each of these must stand in kTrades too, because MasculineForms looks there first and consults
// this list just to ask for stronger evidence.
const char* const kAdjectiveTrades =
    "técnico físico químico mecánico financiero científico político diplomático matemático informático sanador";
// Words before a trade that leave it bare, naming her work: a list, "como", "de", "ser".
const char* const kBeforeTrade = "como de o u y e ni ser es trabaja trabajar";

// Verbs that take the person as direct object: "le" before them stands for "la".
const char* const kAccusativeVerbs =
    "obliga obligan obligue obliguen obligará obligó invita invitan invite inviten invitará anima animan anime animen "
    "empuja empujan empuje empujen empujó protege protegen proteja impulsa impulsan impulse convierte convierten "
    "convierta acompaña acompañan acompañe apoya apoyan apoye sostiene sostienen guía guían orienta orientan frena "
    "frenan paraliza paralizan bloquea bloquean respeta respetan admira admiran valora valoran juzgan critican "
    "rechazan consideran aísla aíslan arrastra arrastran atrapa atrapan sitúa sitúan define definen caracteriza llevó";
// Verbs that take the person when a preposition follows ("le lleva a", "le saca de"), and a thing
// otherwise ("le lleva tiempo").
const std::pair<const char*, const char*> kAccusativeBefore[] = {
    {"lleva llevan lleve", "a al hacia lejos"}, {"saca sacan", "de del"}, {"mueve mueven", "a hacia"},
    {"pone ponen", "a en frente ante"},         {"deja dejan", "sin en"},  {"ve ven", "como"},
};
// "le hace crecer": hacer with an infinitive that takes no object.
const char* const kMakeVerbs = "hace hacen haga";
// Tested on the second word after "le", with one of kMakeVerbs between them.
const char* const kIntransitives = "crecer madurar avanzar brillar florecer retroceder caer tropezar";
// Infinitives that with "-le" take the person: "llevarle a".
const char* const kAccusativeInfinitives =
    "obligar invitar animar empujar proteger impulsar convertir acompañar apoyar sostener orientar frenar paralizar "
    "bloquear respetar valorar admirar juzgar criticar rechazar considerar aislar arrastrar atrapar llevar guiar";

// Verbs that say what a person is or feels: the adjective after them is hers.
const char* const kPersonPredicates =
    "sentirse siente sienta sentirá sentiría sentía verse ve vea quedarse queda quede quedará mostrarse muestra "
    "muestre estar está esté estará estaría estaba encontrarse mantenerse ser siendo sido nacer nace nació hacerse "
    "haberse";
// Copulas that also speak of situations ("es cómodo"): the situation adjectives after them are left alone.
const char* const kCopulas = "es sea era fue será sería parece parecer resulta resultar vuelve volverse sigue seguir";
// One such word between verb and adjective is stepped over, so "está muy seguro" is judged by
// "está".
const char* const kDegrees = "muy más tan poco bastante demasiado siempre ya";
// The exemption holds after the verbs of kCopulas but not after those of kPersonPredicates: "es
// cómodo" passes, while "se siente cómodo" is reported.
const char* const kSituationAdjectives =
    "cómodo incómodo duro raro justo claro valioso intenso sólido amplio concreto distinto bueno serio vivo cuidado "
    "pleno dramático vacío elegido tranquilo discreto ligero rígido idealizado";
// Words before an adjective that make it part of a noun phrase ("el atento", "su querido").
const char* const kMasculineDeterminers =
    "el un ese este su sus cada otro todo los unos esos estos aquel nuestro gran lo al del buen mi tu algún ningún "
    "cualquier mismo propio tanto cierto";
// Words after an adjective that show it is no predicate of hers: "es justo lo que", "vuelve reservado el modo".
const char* const kAfterNotHers = "que lo el la los las un una se su sus";
// "al" and "del" serve to learn a noun's gender, but are taken out again where subjects are looked
// for, since a noun after them depends on a preposition.
const char* const kMasculineArticles = "el un ese este otro todo los unos esos estos aquel nuestro al del";
const char* const kFeminineNounArticles = "la una esa esta otra toda las unas esas estas aquella nuestra ciertas cierta";
// Looked for two words before a noun: in "en el trabajo" the noun is no subject and must not
// shield a later adjective.
const char* const kPrepositions = "de del en con a al por para sin sobre entre hacia desde hasta ante tras según";
// Pronouns that stand for a masculine or neuter subject: "alguien cercano se muestra frío".
const char* const kMasculinePronouns = "uno alguien nadie algo nada todo eso esto ello lo él";
// These count in the text when written with a capital. "medio" and "fondo" are also everyday
// words, and in lower case they go through the ordinary noun rules.
const char* const kMasculineBodies = "sol mercurio marte júpiter saturno urano neptuno plutón quirón nodo ascendente descendente medio fondo";
const char* const kFeminineBodies = "luna venus lilith fortuna";
// Words that open a clause with a subject of its own.
const char* const kClauseOpeners = "para cuando si aunque porque mientras";
// Without this list an article before a small word, as in "lo que" or "el mismo", would teach the
// noun sets words that are no nouns.
const char* const kNotMasculineNouns =
    "aquí allí ahí poco mucho tanto demasiado bastante mismo propio cierto algo nada y o u e ni de del a al en con "
    "por para que como sin sobre entre hasta desde cuando si no se lo le les los las la el un una su sus mi tu más "
    "muy ya";

// The masculine twins of the feminine forms that FeminineForms knows ("querida" → "querido",
// "acogedora" → "acogedor"), and words of the same kind the female texts have used for her.
QSet<QString> MasculineAdjectives()
{
    // Built from kAdjectives, so a feminine form added there is looked for in the masculine from
    // then on, without a second list to keep in step.
    QSet<QString> twins = Words("bello impuro");
    for (const QString& w : Words(kAdjectives)) {
        if (w.endsWith(u"rla") || w.endsWith(u"rlas") || w == u"sola" || w == u"primera" || w == u"jefa")
            continue; // clitics; "solo" and "primero" are adverbs as well
        // The "-ora" test must come first: "acogedora" loses its last letter and gives "acogedor",
        // where the general rule below would make "acogedoro".
        if (w.endsWith(u"ora"))
            twins.insert(w.chopped(1));
        else if (w.endsWith(u'a'))
            twins.insert(w.chopped(1) + u'o');
    }
    return twins;
}

// Goes by the ending alone. The wider pattern also takes a joined "lo", "la" or "le" and an
// accented "ír", so "hacerlo" passes with it and fails without it.
bool IsInfinitive(const QString& w, bool withClitic)
{
    static const QRegularExpression plain(QStringLiteral("(ar|er|ir)(se)?$")),
        clitic(QStringLiteral("(ar|er|ir|ír)(se|lo|la|le)?$"));
    return (withClitic ? clitic : plain).match(w).hasMatch();
}

} // namespace

// Finds forms that treat the native as a man and sorts them by kind. As in FeminineForms, the
// nouns come from all the texts passed together, and phrases are excused and counted in the same
// way. Here a noun's gender is worked out as well, because a masculine adjective may rightly agree
// with a masculine subject of the clause.
std::vector<MasculineHit> MasculineForms(const std::vector<Labelled>& texts, const std::vector<QString>& allowedPhrases,
                                         std::map<QString, int>* uses)
{
    // Commas, colons and brackets are tokens here, so a word's neighbour can be a mark. The rules
    // for trades need this to recognise an item of a list.
    static const QRegularExpression token(QStringLiteral("\\p{L}+|[.!?,;:()]"));
    static const QSet<QString> adjectives = MasculineAdjectives(), personNouns = Words(kPersonNouns),
                               invariableNouns = Words(kInvariablePersonNouns), trades = Words(kTrades),
                               adjectiveTrades = Words(kAdjectiveTrades), beforeTrade = Words(kBeforeTrade),
                               accusative = Words(kAccusativeVerbs), makeVerbs = Words(kMakeVerbs),
                               intransitives = Words(kIntransitives), personPredicates = Words(kPersonPredicates),
                               copulas = Words(kCopulas), degrees = Words(kDegrees),
                               situations = Words(kSituationAdjectives), determiners = Words(kMasculineDeterminers),
                               afterNotHers = Words(kAfterNotHers), mascArticles = Words(kMasculineArticles),
                               femArticles = Words(kFeminineNounArticles), prepositions = Words(kPrepositions),
                               pronouns = Words(kMasculinePronouns), mascBodies = Words(kMasculineBodies),
                               femBodies = Words(kFeminineBodies), clauseOpeners = Words(kClauseOpeners),
                               notNouns = Words(kNotMasculineNouns), predicates = Words(kPredicates);
    // Pairs a set of verbs with the words that must follow them. The last pair, added by hand,
    // uses the adjective set, for "le vuelve inseguro" or "le deja cansado"; this is why
    // adjectives has to be initialised before this variable.
    static const std::vector<std::pair<QSet<QString>, QSet<QString>>> accusativeBefore = [] {
        std::vector<std::pair<QSet<QString>, QSet<QString>>> v;
        for (const auto& [verbs, next] : kAccusativeBefore)
            v.emplace_back(Words(verbs), Words(next));
        v.push_back({Words("vuelve"), adjectives});
        v.back().first.insert(QStringLiteral("deja"));
        v.back().first.insert(QStringLiteral("dejan"));
        return v;
    }();
    // Gives joined forms such as "llevarle" from "llevar", which are reported wherever they stand.
    static const QSet<QString> leInfinitives = [] {
        QSet<QString> s;
        for (const QString& w : Words(kAccusativeInfinitives))
            s.insert(w + QStringLiteral("le"));
        return s;
    }();
    // An article and an object pronoun can look alike: in "la siente" the second word is a verb.
    // Such words are kept out of the noun sets.
    const auto verbLike = [&](const QString& w) {
        return personPredicates.contains(w) || copulas.contains(w) || predicates.contains(w) || w.endsWith(u"rse");
    };

    // Tokens of each text, and the genders of its nouns: the words a masculine or a feminine article
    // introduces, those that only one of the two does.
    std::vector<std::vector<QRegularExpressionMatch>> tokenized;
    QSet<QString> afterMasculine, afterFeminine;
    static const QSet<QString> beforePronounOtro = Words("el al del lo");
    for (const Labelled& item : texts) {
        auto& tokens = tokenized.emplace_back();
        for (auto it = token.globalMatch(item.text); it.hasNext();)
            tokens.push_back(it.next());
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            const QString w = tokens[i].captured().toLower(), before = tokens[i - 1].captured().toLower();
            if (w.size() < 2 || notNouns.contains(w))
                continue;
            // "el otro" is the partner, not a determiner: "busca en el otro conversación" says nothing
            // of the noun's gender.
            const bool pronounOtro = before == u"otro" && i >= 2
                && beforePronounOtro.contains(tokens[i - 2].captured().toLower());
            // Masculine adjectives are left out, so "el querido" does not make a noun of "querido"
            // that would then shield others.
            if (mascArticles.contains(before) && !pronounOtro && !adjectives.contains(w))
                afterMasculine.insert(w);
            if (femArticles.contains(before))
                afterFeminine.insert(w);
        }
    }
    // A word found after articles of both genders, such as "guía" in "el guía" and "la guía",
    // proves nothing and goes into neither set.
    QSet<QString> masculineNouns, feminineNouns;
    for (const QString& w : afterMasculine)
        if (!afterFeminine.contains(w) && !verbLike(w))
            masculineNouns.insert(w);
    for (const QString& w : afterFeminine)
        if (!afterMasculine.contains(w) && !verbLike(w))
            feminineNouns.insert(w);
    // Words that may introduce the subject of a clause. Possessives are added because they do so
    // without showing gender; that comes from the noun sets.
    QSet<QString> determinersOfNouns = mascArticles + femArticles + Words("su sus mi tu");
    determinersOfNouns.remove(QStringLiteral("al"));
    determinersOfNouns.remove(QStringLiteral("del"));

    std::vector<MasculineHit> hits;
    for (std::size_t t = 0; t < texts.size(); ++t) {
        const QString& text = texts[t].text;
        const auto& tokens = tokenized[t];
        std::vector<std::pair<qsizetype, qsizetype>> allowed;
        for (const QString& p : allowedPhrases)
            for (qsizetype at = text.indexOf(p); at >= 0; at = text.indexOf(p, at + 1)) {
                allowed.emplace_back(at, at + p.size());
                if (uses)
                    ++(*uses)[p];
            }
        QStringList lower;
        for (const auto& m : tokens)
            lower << m.captured().toLower();
        const QString stop = QStringLiteral(".");
        // Positions before the first or after the last token read as a full stop, so the rules
        // below treat the edges of a text like the edges of a sentence. The index is made signed
        // first, since i - 1 at 0 would otherwise wrap round. The results are references into
        // lower, which must not change during the loop.
        const auto word = [&](std::size_t i, int offset) -> const QString& {
            const auto j = qsizetype(i) + offset;
            return j >= 0 && j < lower.size() ? lower[j] : stop;
        };
        // Whether the nearest subject of the clause so far is masculine (a noun, a body, a pronoun,
        // an infinitive opening the sentence): the forms after it may agree with it.
        bool masculineSubject = false;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const QString& w = lower[qsizetype(i)];
            if (!w.front().isLetter()) {
                // A comma or bracket lets the subject carry on; a full stop, question or
                // exclamation mark, colon or semicolon ends its reach.
                if (w != u"," && w != u"(" && w != u")")
                    masculineSubject = false;
                continue;
            }
            const QString &b = word(i, -1), &b2 = word(i, -2), &b3 = word(i, -3), &a = word(i, 1), &a2 = word(i, 2);
            std::optional<MasculineKind> kind;
            // The words after the adjective can show that it is not about her: a masculine noun, a
            // word as in "es justo lo que", or an infinitive as in "es bueno saber".
            if (adjectives.contains(w) && !masculineSubject && !determiners.contains(b) &&
                !masculineNouns.contains(a) && !afterNotHers.contains(a) && !IsInfinitive(a, false)) {
                // "Se muestra tranquilo" is reported through "muestra". In "El Sol se muestra
                // tranquilo" the body has already set masculineSubject, and the same adjective
                // passes.
                const QString verb = degrees.contains(b) ? b2 : b;
                if (personPredicates.contains(verb) || (copulas.contains(verb) && !situations.contains(w)))
                    kind = MasculineKind::Adjective;
            }
            if (!kind && !masculineSubject && (personNouns.contains(w) || invariableNouns.contains(w))) {
                // Looks past the article to what stands before it. "se convierte en un líder" has
                // "un" one back, "en" two back and a word beginning with "conv" three back, so it
                // counts, as "como un amigo" does.
                const bool predicate = personPredicates.contains(b2) || copulas.contains(b2) || b2 == u"como" ||
                                       (b2 == u"en" && b3.startsWith(u"conv"));
                // "el nativo", "del nativo" and "al nativo" need no predicate. Bare nouns, as in
                // "es amigo", are taken from kPersonNouns alone.
                if ((w == u"nativo" && (b == u"el" || b == u"del" || b == u"al")) ||
                    ((b == u"un" || b == u"el") && predicate) ||
                    (personNouns.contains(w) && (personPredicates.contains(b) || copulas.contains(b) || b == u"como")))
                    kind = MasculineKind::Noun;
            }
            // "uno mismo" counts whatever the subject, since "uno" itself carries the gender. "sí
            // mismo" may refer to a masculine subject, as in "el Sol por sí mismo", and then
            // passes.
            if ((w == u"mismo" || w == u"misma") && b == u"uno")
                kind = MasculineKind::UnoMismo;
            else if (w == u"mismo" && (b == u"sí" || b == u"consigo") && !masculineSubject)
                kind = MasculineKind::UnoMismo;
            // A mark before the trade makes it an item of a list, or the start of the text, where
            // the word before reads as a full stop. "o médico" counts at once; "o técnico" needs
            // "de" or "en" after it, because it could be an adjective.
            if (!kind && trades.contains(w) && !determiners.contains(b) &&
                (beforeTrade.contains(b) || b == u"." || b == u"," || b == u":" || b == u";" || b == u"(") &&
                (!adjectiveTrades.contains(w) || b == u"como" || b == u"de" || a == u"de" || a == u"en"))
                kind = MasculineKind::Trade;
            // In "le lleva a" the words "lleva" and "a" match a pair of the table, so it counts;
            // in "le lleva tiempo" the second word does not. No subject is asked for, since "le"
            // is the object here.
            if (w == u"le" &&
                (accusative.contains(a) || (makeVerbs.contains(a) && intransitives.contains(a2)) ||
                 std::any_of(accusativeBefore.begin(), accusativeBefore.end(),
                             [&](const auto& v) { return v.first.contains(a) && v.second.contains(a2); })))
                kind = MasculineKind::Le;
            if (leInfinitives.contains(w))
                kind = MasculineKind::Le;

            // The clause's subject after this word.
            const bool opensSentence = i == 0 || QStringLiteral(".!?").contains(tokens[i - 1].captured());
            const bool capital = tokens[i].captured().front().isUpper();
            // The first rule that fits decides, so an opening word such as "cuando" clears the
            // subject before anything else is considered.
            if (clauseOpeners.contains(w))
                masculineSubject = false;
            else if (pronouns.contains(w) || (capital && mascBodies.contains(w)))
                masculineSubject = true;
            else if (capital && femBodies.contains(w))
                masculineSubject = false;
            else if (determinersOfNouns.contains(b) && !prepositions.contains(b2) && masculineNouns.contains(w))
                masculineSubject = true;
            else if (determinersOfNouns.contains(b) && !prepositions.contains(b2) && feminineNouns.contains(w))
                masculineSubject = false;
            else if (opensSentence && IsInfinitive(w, true) && !predicates.contains(w))
                masculineSubject = true;

            // From here on the word is a finding, unless an allowed phrase covers it whole.
            if (!kind)
                continue;
            const qsizetype from = tokens[i].capturedStart(), to = tokens[i].capturedEnd();
            if (std::any_of(allowed.begin(), allowed.end(),
                            [&](const auto& span) { return span.first <= from && to <= span.second; }))
                continue;
            // Paragraph breaks in the quoted surroundings become spaces, so that each finding
            // prints as one line.
            const auto oneLine = [](QString s) { return s.replace(QStringLiteral("\r\n"), QStringLiteral(" ")); };
            hits.push_back({*kind, QStringLiteral("%1: ...%2[%3]%4...")
                                       .arg(texts[t].label,
                                            oneLine(text.mid(std::max<qsizetype>(0, from - 50), std::min<qsizetype>(from, 50))),
                                            tokens[i].captured(), oneLine(text.mid(to, 30)))});
        }
    }
    return hits;
}

// Counts the rows that hold a sentence, not its occurrences: the set per row makes a sentence used
// twice in one row count once. With most at 2, a sentence in three rows is returned with the
// number 3. The result is in the sorted order of the map.
std::vector<std::pair<QString, int>> RepeatedSentences(const std::vector<Row>& rows, int most)
{
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])\\s+"));
    std::map<QString, int> count;
    for (const Row& row : rows) {
        QSet<QString> inEntry;
        // Splitting at paragraphs first keeps a heading or line without a closing mark from
        // joining the sentence of the next paragraph.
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

// Returns the share of all words, from 0 to 1, that lie in a run of eight words found in more than
// the given number of rows. The row itself is among those counted, so others = 1 means that at
// least one other row has the run. Case and punctuation are ignored, and a run may cross from one
// sentence into the next. No words at all gives 0.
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
            // A new word gets the present size of the table as its id, so ids run 0, 1, 2 and
            // equal words have equal ids.
            if (id == ids.constEnd())
                id = ids.insert(w, std::size_t(ids.size()));
            doc.push_back(id.value());
        }
        if (!doc.empty())
            docs.push_back(std::move(doc));
    }
    // Packs the ids of eight words into bytes that can serve as a hash key. All ids have the same
    // width, so two keys are equal exactly when the eight words are. The caller must make sure
    // that eight words remain from the given position.
    const auto runKey = [](const std::vector<std::size_t>& doc, std::size_t at) {
        return QByteArray(reinterpret_cast<const char*>(doc.data() + at), kRun * sizeof(std::size_t));
    };
    QHash<QByteArray, int> rowsWithRun;
    for (const auto& doc : docs) {
        QSet<QByteArray> inRow;
        // Written as a sum because doc.size() - kRun is unsigned and would wrap to a huge number
        // for a row of fewer than eight words. Such rows add to the total and are never covered.
        for (std::size_t i = 0; i + kRun <= doc.size(); ++i)
            inRow.insert(runKey(doc, i));
        // Going through a set makes a run repeated inside one row count for that row once.
        for (const QByteArray& run : inRow)
            ++rowsWithRun[run];
    }
    std::size_t covered = 0, total = 0;
    for (const auto& doc : docs) {
        // Marks words rather than adding up runs, as runs overlap: shared runs starting at words 0
        // and 1 cover words 0 to 8, which is nine words and not sixteen. In a row of ten that is a
        // share of 0.9.
        std::vector<bool> shared(doc.size());
        for (std::size_t i = 0; i + kRun <= doc.size(); ++i)
            if (rowsWithRun.value(runKey(doc, i)) > others)
                std::fill(shared.begin() + long(i), shared.begin() + long(i + kRun), true);
        covered += std::size_t(std::count(shared.begin(), shared.end(), true));
        total += doc.size();
    }
    return total ? double(covered) / double(total) : 0.0;
}

// Searches for set turns of phrase, in exact letter case. The title and the text of a row are
// judged apart and each gives at most one finding, for the first pattern in the list that matches,
// so a row can appear twice.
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
                    // Quotes 100 characters, beginning up to 40 before the match.
                    hits << QStringLiteral("%1: …%2…").arg(row.id, text.mid(std::max(0, int(m.capturedStart()) - 40), 100));
                    break;
                }
    return hits;
}

} // namespace texttable
