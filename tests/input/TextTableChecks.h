#pragma once
// Checks shared by the tests of the shipped text tables (natal and the other chart kinds).
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace texttable {

inline const char* const kEditions[] = {"kv50esp_m.adb", "kv50esp_f.adb"};

struct Row
{
    QString id, title, text;
    bool operator==(const Row&) const = default;
};

// The rows of one table of a text database in stored order.
std::vector<Row> ReadRows(const QString& path, const QString& table);
// Rows of a table of a built edition database (index into kEditions).
std::vector<Row> ReadShipped(int edition, const QString& table);
// The texts of a table of a built edition database by TextID.
std::map<QString, QString> ShippedTexts(int edition, int textKind);
// The TextID of a body's aspect to another (body and aspect indices of the text keys).
QString AspectId(int body, int aspect, int other);

// Whether a text names a word or phrase, whole and in any case ("Géminis", "casa 5").
bool NamesWord(const QString& text, const QString& word);
// Whether a text names a title's place: a sign (or any phrase) by itself, a house by "casa N" or by
// its ordinal ("la quinta").
bool NamesPlace(const QString& text, const QString& place);
// Whether a sentence names a title's body, by its first word ("el Nodo norte" by "Nodo"), and its place.
bool NamesTitle(const QString& sentence, const QString& body, const QString& place);
// The last sentence of a text, split after . ! or ?.
QString LastSentence(const QString& text);

// Paragraphs joined by CR LF CR LF only, none empty or padded.
bool CrlfParagraphs(const QString& text);
// ISO 8859-1 without control characters but line ends, without the no-break space.
bool Latin1Text(const QString& text);

// Typing faults of a composed or written text, each named: a doubled word, "de el" or "a el" left
// uncontracted, a space before a punctuation mark or two marks in a row, two spaces, a template's
// slot or choice mark left in the text.
QStringList TypingFaults(const QString& text);

// TextIDs of a table of a built edition database (index into kEditions) that have a text.
std::set<QString> StoredIds(int edition, const QString& table);
// The wanted TextIDs (with where they were asked for) that a table of an edition lacks, as "id (where)".
QStringList MissingTexts(const std::map<QString, QString>& wanted, int edition, const QString& table);

// Words of the texts that hunspell -d es_ES does not know and data/textos/palabras.txt does not
// list; a reason in *error when hunspell could not run.
QStringList UnknownWords(const std::vector<Row>& rows, QString* error);

// A text of the male edition, named for the report.
struct Labelled
{
    QString label, text;
};
// Places where the male edition speaks of the native in a feminine form, outside the allowed
// phrases; counts each allowed phrase's uses into *uses when given.
QStringList FeminineForms(const std::vector<Labelled>& texts, const std::vector<QString>& allowed,
                          std::map<QString, int>* uses = nullptr);

// Where the female edition speaks of the native as a man, by kind: a masculine adjective or
// participle ("se ve envuelto", "estar atento"), a masculine noun for her ("un aliado", "el
// nativo"), "uno mismo", a trade in the masculine ("director de escena"), and "le" as the direct
// object of a verb that takes the person ("le obliga", "le lleva a").
enum class MasculineKind { Adjective, Noun, UnoMismo, Trade, Le };
inline constexpr int kMasculineKinds = 5;
inline const char* const kMasculineKindNames[kMasculineKinds] = {"adjective", "noun", "uno mismo", "trade", "le"};
struct MasculineHit
{
    MasculineKind kind;
    QString where; // "label: ...context[form]context..."
};
// The places outside the allowed phrases; counts each allowed phrase's uses into *uses when given.
// The nouns' genders are learnt from the texts given: pass a whole edition at once.
std::vector<MasculineHit> MasculineForms(const std::vector<Labelled>& texts, const std::vector<QString>& allowed,
                                         std::map<QString, int>* uses = nullptr);

// Sentences (of at least six words) that stand in more than most entries, with their counts.
std::vector<std::pair<QString, int>> RepeatedSentences(const std::vector<Row>& rows, int most);

// The share of the words of the rows' texts that lie in a run of eight words (lower case) also
// found in more than `others` other rows: 1 for the table measure, 8 for the midpoint table, whose
// seven aspect forms of one figure share their core.
double SharedRunShare(const std::vector<Row>& rows, int others = 1);

// Patterns that composition from fragments leaves behind (an article inside a notation, agreement
// broken after "Bien usado,", the indicative after "para que", "señor de" for Venus or the Moon),
// each hit as "id: …context…"; "de el" and "a el" are typing faults.
QStringList GeneratedFaults(const std::vector<Row>& rows);

} // namespace texttable
