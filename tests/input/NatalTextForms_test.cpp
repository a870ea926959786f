// The natal table's families: builds that many entries share and that a whole reading would let a
// reader hear again and again. Each check counts one build in the man's edition and fails when it
// comes back; the node pairs are checked in both editions.
#include "input/TextKeys.h"
#include "input/TextTableChecks.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>

namespace {

using texttable::Row;

const QString kTable = QStringLiteral("AstroTexte");

std::map<QString, QString> Texts(int edition)
{
    std::map<QString, QString> out;
    for (const Row& row : texttable::ReadShipped(edition, kTable))
        out[row.id] = row.text;
    return out;
}

QString Id(int first, int aspect, int second)
{
    return QStringLiteral("%1%2%3").arg(first, 3, 10, QChar(u'0')).arg(aspect, 3, 10, QChar(u'0')).arg(second, 3, 10, QChar(u'0'));
}

QSet<QString> Runs(const QString& text, int length)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    QStringList words;
    for (auto it = word.globalMatch(text.toLower()); it.hasNext();)
        words << it.next().captured();
    QSet<QString> runs;
    for (qsizetype i = 0; i + length <= words.size(); ++i)
        runs.insert(words.mid(i, length).join(u' '));
    return runs;
}

QStringList Sentences(const QString& text)
{
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])\\s+"));
    return text.trimmed().split(end, Qt::SkipEmptyParts);
}

// A sentence that sends the reader to the house of the sign's ruler ("Marte, regente del signo,
// indica con su casa…", "Donde esté Venus…"): the reading already prints that body in its house.
bool PointsToTheRulersHouse(const QString& sentence)
{
    static const QRegularExpression body(QStringLiteral(
        "\\b(Sol|Luna|Mercurio|Venus|Marte|Júpiter|Saturno|Urano|Neptuno|Plutón)\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression pointer(QStringLiteral(
        "\\b(su casa|su propia casa|la casa (que ocupa|donde|de (Marte|Venus|Mercurio|la Luna|el Sol|Plutón|Júpiter|"
        "Saturno|Urano|Neptuno))|casa que (este|ocupa)|el sector que ocupa|el terreno que ocupa|con su posición|"
        "[Dd]onde (esté|se encuentre|se sitúe|cae|se ubica)|[Aa]llí donde)\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    return body.match(sentence).hasMatch() && pointer.match(sentence).hasMatch();
}

// Advice opened by one of the stock formulas the cusps used to rotate through.
bool OpensWithAStockAdvice(const QString& sentence)
{
    static const QRegularExpression advice(QStringLiteral(
        "^(Le conviene|Le ayuda|Hará bien|Le vendrá bien|Le favorece|Le resulta útil|Le sienta bien|Su reto es|"
        "Su tarea es|Conviene que|Le hace bien|Lo que le toca aprender)\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    return advice.match(sentence).hasMatch();
}

// The closing that turned the native around in a third of the table: "Cuando aprende…, descubre…",
// "Si lo logra, se convierte en…", "A medida que madura…".
bool ClosesOnATurn(const QString& sentence)
{
    static const QRegularExpression turn(QStringLiteral("^(Cuando|Si|A medida que|En cuanto|Una vez que|Cada vez que)\\b"));
    return turn.match(sentence).hasMatch();
}

TEST(NatalTextForms, TheFamilyPatternsFindTheirShapeAndNothingElse)
{
    EXPECT_TRUE(PointsToTheRulersHouse(QStringLiteral("Marte, regente del signo, indica con su casa dónde se gana el dinero.")));
    EXPECT_TRUE(PointsToTheRulersHouse(QStringLiteral("Donde esté Venus se encuentra lo que hace acogedor el hogar.")));
    EXPECT_FALSE(PointsToTheRulersHouse(QStringLiteral("Con Marte al mando, lo que entra con una mano sale por la otra.")));
    EXPECT_TRUE(OpensWithAStockAdvice(QStringLiteral("Le conviene no preocuparse en exceso.")));
    EXPECT_FALSE(OpensWithAStockAdvice(QStringLiteral("Por no romper la armonía, a veces calla una opinión.")));
    EXPECT_TRUE(ClosesOnATurn(QStringLiteral("Cuando lo logra, descubre una fuerza tranquila.")));
    EXPECT_FALSE(ClosesOnATurn(QStringLiteral("Sin algo de regularidad, pierde el hilo de sus tareas.")));
}

// The cusps: a third at most end on a sentence sending the reader to the ruler's house or carry a
// stock advice, and the cusps of the first and tenth houses do not all open on the topics of their
// house, which the house's meaning has just told.
TEST(NatalTextForms, TheCuspsDoNotAllEndOnTheirRulerOrOnAStockAdvice)
{
    const auto texts = Texts(0);
    int cusps = 0, ruler = 0, advice = 0, angular = 0, houseFirst = 0;
    QStringList rulerAt, houseAt;
    static const QRegularExpression houseTopic(QStringLiteral("\\b(casa|cúspide)\\b"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    for (int house = 0; house < 12; ++house)
        for (int sign = 0; sign < 12; ++sign) {
            const auto it = texts.find(Id(g_HouseTextKeys[house], g_SignTextKeys[sign], 0));
            ASSERT_TRUE(it != texts.end()) << house + 1 << ' ' << sign;
            ++cusps;
            const QStringList sentences = Sentences(it->second);
            if (PointsToTheRulersHouse(sentences.last())) {
                ++ruler;
                rulerAt << it->first;
            }
            for (const QString& sentence : sentences)
                advice += OpensWithAStockAdvice(sentence);
            if (house == 0 || house == 9) {
                ++angular;
                if (houseTopic.match(sentences.first()).hasMatch()) {
                    ++houseFirst;
                    houseAt << it->first;
                }
            }
        }
    ASSERT_EQ(cusps, 144);
    EXPECT_LE(ruler, cusps / 3) << qPrintable(rulerAt.join(u' '));
    EXPECT_LE(advice, cusps / 3);
    EXPECT_LE(houseFirst, angular / 3) << qPrintable(houseAt.join(u' '));
}

// The closings: no more than a quarter of the signs, houses and aspects end on a clause that turns
// the native around (a third did, some thirty in one reading).
TEST(NatalTextForms, FewTextsCloseOnACuandoOrSiTurn)
{
    const auto texts = Texts(0);
    int entries = 0, turns = 0;
    for (const auto& [id, text] : texts) {
        const int first = id.left(3).toInt(), second = id.mid(3, 3).toInt();
        if (second == 0 || std::find(std::begin(g_HouseTextKeys), std::end(g_HouseTextKeys), first) != std::end(g_HouseTextKeys))
            continue; // meanings and cusps
        ++entries;
        turns += ClosesOnATurn(Sentences(text).last());
    }
    EXPECT_GT(entries, 1300);
    EXPECT_LE(turns * 4, entries) << turns << " of " << entries;
}

// The nodes are always opposite: a body's conjunction to one is its opposition to the other, a trine
// to one a sextile to the other, a square to both, and a reading prints the two texts one after the
// other. The North Node's text speaks of where the native grows, the South Node's of what the native
// brings and leaves behind; neither names the other node, and the two share no run of six words.
TEST(NatalTextForms, TheTwoNodesOfOneBodyAreToldFromTheirOwnPole)
{
    const int north = g_BodyTextKeys[32], south = g_BodyTextKeys[33];
    const int conjunction = g_AspectTextKeys[0];
    // conjunction, opposition, square, trine, sextile, semisextile, quincunx
    const int mirror[] = {1, 0, 2, 4, 3, 6, 5};
    for (int edition : {0, 1}) {
        const auto texts = Texts(edition);
        QStringList wrong;
        int pairs = 0;
        const auto check = [&](const QString& toNorth, const QString& toSouth) {
            const auto n = texts.find(toNorth), s = texts.find(toSouth);
            ASSERT_TRUE(n != texts.end() && s != texts.end()) << qPrintable(toNorth + u' ' + toSouth);
            ++pairs;
            if (s->second.contains(QStringLiteral("Nodo norte")))
                wrong << toSouth + QStringLiteral(" names the North Node");
            if (n->second.contains(QStringLiteral("Nodo sur")))
                wrong << toNorth + QStringLiteral(" names the South Node");
            const QSet<QString> shared = Runs(n->second, 6) & Runs(s->second, 6);
            if (!shared.isEmpty())
                wrong << toNorth + u'/' + toSouth + QStringLiteral(" share \"") + shared.values().join(QStringLiteral("\", \"")) + u'"';
        };
        for (int aspect = 0; aspect < 7; ++aspect) {
            for (int body : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31})
                check(Id(g_BodyTextKeys[body], conjunction + aspect, north),
                      Id(g_BodyTextKeys[body], conjunction + mirror[aspect], south));
            for (int point : {34, 35, 36})
                check(Id(north, conjunction + aspect, g_BodyTextKeys[point]),
                      Id(south, conjunction + mirror[aspect], g_BodyTextKeys[point]));
        }
        EXPECT_EQ(pairs, 105);
        EXPECT_TRUE(wrong.isEmpty()) << texttable::kEditions[edition] << ": " << wrong.size() << ":\n"
                                     << qPrintable(wrong.join(u'\n'));
    }
}

} // namespace
