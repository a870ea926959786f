// The transit table read as a whole: the shapes that once made its entries read as a form, counted
// in the built tables so that a shape that comes back fails. A transit reading prints the house of
// each sign a body crosses next to the body's text in that sign, and the cusps of the houses crossed.
#include "input/Dao.h"
#include "input/TextTableChecks.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <vector>

namespace {

using texttable::Row;
constexpr int kTransitTexts = 5;

const QRegularExpression& SentenceEnd()
{
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])\\s+"));
    return end;
}

QString FirstSentence(const QString& text)
{
    return text.split(SentenceEnd(), Qt::SkipEmptyParts).value(0);
}

QString LastSentence(const QString& text)
{
    const QStringList sentences = text.split(SentenceEnd(), Qt::SkipEmptyParts);
    return sentences.isEmpty() ? QString() : sentences.last();
}

// The texts whose title matches, with the title's captures.
struct Titled
{
    Row row;
    QStringList parts;
};
std::vector<Titled> Texts(const QString& titlePattern)
{
    const QRegularExpression title(titlePattern);
    std::vector<Titled> texts;
    for (const Row& row : texttable::ReadShipped(0, TextTableName(kTransitTexts)))
        if (const QRegularExpressionMatch m = title.match(row.title); m.hasMatch())
            texts.push_back({row, m.capturedTexts().mid(1)});
    return texts;
}

// Whether a sentence names the body of a title ("el Nodo norte" by "Nodo") and its sign or house
// (by number or ordinal).
bool NamesTitle(const QString& sentence, const QString& body, const QString& place)
{
    static const QStringList ordinals = {"primera", "segunda", "tercera", "cuarta", "quinta", "sexta", "séptima",
                                         "octava", "novena", "décima", "undécima", "duodécima"};
    const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(body.section(u' ', 0, 0))),
                                   QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    if (!named.match(sentence).hasMatch())
        return false;
    bool number = false;
    const int house = place.toInt(&number);
    if (!number)
        return sentence.contains(place, Qt::CaseInsensitive);
    return QRegularExpression(QStringLiteral("\\bcasa %1\\b").arg(house)).match(sentence).hasMatch()
        || sentence.contains(ordinals.value(house - 1), Qt::CaseInsensitive);
}

// 135 of the 204 bodies in signs closed on "la casa donde cae <signo>", the line the reading
// prints right after them; a third may still end there when the house is where the thought ends.
TEST(TransitTextForms, BodiesInSignsMostlyLeaveTheSignsHouseToTheReading)
{
    const std::vector<Titled> texts = Texts(QStringLiteral("^(.+) en tránsito por (\\p{Lu}\\p{Ll}+)$"));
    ASSERT_EQ(texts.size(), 204u);
    static const QRegularExpression house(QStringLiteral("\\bcasas?\\b"));
    QStringList closing;
    for (const Titled& t : texts)
        if (house.match(LastSentence(t.row.text)).hasMatch())
            closing << t.row.id + ": " + LastSentence(t.row.text);
    EXPECT_LE(closing.size() * 3, int(texts.size()))
        << closing.size() << " of " << texts.size() << " close on the sign's house:\n"
        << qPrintable(closing.mid(0, 10).join(u'\n'));
}

// 137 of the 144 cusps ended on the sentence of the sign's ruler; the ruler's timing stays, and two
// cusps in three end on what the house is like.
TEST(TransitTextForms, CuspsMostlyEndOnTheHouseNotOnItsRuler)
{
    const std::vector<Titled> texts = Texts(QStringLiteral("^Tránsitos por la casa (\\d+) con (\\p{Lu}\\p{Ll}+) en la cúspide$"));
    ASSERT_EQ(texts.size(), 144u);
    static const QRegularExpression ruler(QStringLiteral(
        "\\b(rige|rigen|regente|gobierna|Sol|Luna|Mercurio|Venus|Marte|Júpiter|Saturno|Urano|Neptuno|Plutón)\\b"));
    QStringList ending;
    for (const Titled& t : texts)
        if (ruler.match(LastSentence(t.row.text)).hasMatch())
            ending << t.row.id + ": " + LastSentence(t.row.text);
    EXPECT_LE(ending.size() * 3, int(texts.size()))
        << ending.size() << " of " << texts.size() << " cusps end on the ruler:\n"
        << qPrintable(ending.mid(0, 10).join(u'\n'));
}

// 348 of the 408 bodies in signs and in houses opened by naming again the body and the place of the
// title printed above them; rewritten, 51 do (13%).
constexpr int kOpeningsRestatingPercent = 20;

TEST(TransitTextForms, FewBodyTextsOpenByRestatingTheirTitle)
{
    std::vector<Titled> texts = Texts(QStringLiteral("^(.+) en tránsito por (\\p{Lu}\\p{Ll}+)$"));
    const std::vector<Titled> houses = Texts(QStringLiteral("^(.+) en tránsito por la casa (\\d+)$"));
    texts.insert(texts.end(), houses.begin(), houses.end());
    ASSERT_EQ(texts.size(), 408u);
    QStringList restating;
    for (const Titled& t : texts)
        if (NamesTitle(FirstSentence(t.row.text), t.parts[0], t.parts[1]))
            restating << t.row.id + ": " + FirstSentence(t.row.text);
    EXPECT_LE(restating.size() * 100, kOpeningsRestatingPercent * int(texts.size()))
        << restating.size() << " of " << texts.size() << " open by restating the title:\n"
        << qPrintable(restating.mid(0, 10).join(u'\n'));
}

TEST(TransitTextForms, TheTitleCheckKnowsBodiesSignsAndHouses)
{
    EXPECT_TRUE(NamesTitle(QStringLiteral("Con el Sol en Géminis, el aire se llena de voces."), QStringLiteral("Sol"), QStringLiteral("Géminis")));
    EXPECT_TRUE(NamesTitle(QStringLiteral("El Nodo norte cruza la quinta casa."), QStringLiteral("Nodo norte"), QStringLiteral("5")));
    EXPECT_TRUE(NamesTitle(QStringLiteral("Marte pasa por la casa 10 deprisa."), QStringLiteral("Marte"), QStringLiteral("10")));
    EXPECT_FALSE(NamesTitle(QStringLiteral("Marte pasa por la casa 1 deprisa."), QStringLiteral("Marte"), QStringLiteral("10")));
    EXPECT_FALSE(NamesTitle(QStringLiteral("Durante un mes se consolida lo de Géminis."), QStringLiteral("Sol"), QStringLiteral("Géminis")));
}

} // namespace
