// The synastry table read as a whole: what its texts claim about the ages of the two people, and
// the shapes that once made its entries read as a form, counted in the built tables so that a shape
// that comes back fails.
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "input/TextTableChecks.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

namespace {

using texttable::AspectId;
using texttable::kEditions;
constexpr int kSynastryTexts = 6;
constexpr int kUranus = 7, kNeptune = 8, kPluto = 9;
enum Aspect { kConjunction, kOpposition, kSquare, kTrine, kSextile };

// Contacts of the slowest bodies that two people of one age do not have when born since the 1930s
// (positions of the ephemeris, the synastry orb of 4°): the same body at any angle but the
// conjunction, Neptune with Pluto at any angle but the sextile (the two have stood in sextile since
// the 1940s), and Uranus opposite Neptune or Pluto. They need years, often decades, between the
// births; a text that calls them the mark of people of an age is false in the chart it is printed
// beside.
TEST(SynastryTextForms, SlowContactsThatNeedYearsBetweenTheBirthsSaySo)
{
    std::vector<QString> ids;
    for (int body : {kUranus, kNeptune, kPluto})
        for (int aspect : {kOpposition, kSquare, kTrine, kSextile})
            ids.push_back(AspectId(body, aspect, body));
    for (int aspect : {kConjunction, kOpposition, kSquare, kTrine}) {
        ids.push_back(AspectId(kNeptune, aspect, kPluto));
        ids.push_back(AspectId(kPluto, aspect, kNeptune));
    }
    for (int other : {kNeptune, kPluto}) {
        ids.push_back(AspectId(kUranus, kOpposition, other));
        ids.push_back(AspectId(other, kOpposition, kUranus));
    }
    static const QRegularExpression gap(QStringLiteral("\\b(años|décadas|siglo)\\b"));
    static const QRegularExpression ofAnAge(
        QStringLiteral("edades (similares|parecidas|próximas|cercanas)|misma generación|lo comparten muchas"),
        QRegularExpression::CaseInsensitiveOption);
    for (int edition : {0, 1}) {
        const std::map<QString, QString> texts = texttable::ShippedTexts(edition, kSynastryTexts);
        QStringList wrong;
        for (const QString& id : ids) {
            const auto it = texts.find(id);
            ASSERT_NE(it, texts.end()) << qPrintable(id);
            if (!gap.match(it->second).hasMatch() || ofAnAge.match(it->second).hasMatch())
                wrong << id + ": " + it->second.left(160);
        }
        EXPECT_TRUE(wrong.isEmpty()) << kEditions[edition] << ": " << wrong.size()
                                     << " slow contacts do not say that they need years between the births:\n"
                                     << qPrintable(wrong.join(u'\n'));
    }
}

// Sentences that open alike across a family of entries, counted per entry.
int EntriesWithAnOpening(const std::vector<QString>& texts, const QRegularExpression& opening)
{
    int n = 0;
    for (const QString& text : texts)
        n += opening.match(text).hasMatch();
    return n;
}

// The titles name the charts ("el Sol ajeno", "la casa 7 de la otra carta"), so that the person
// labels of a reading are the texts' own and a reader does not meet one in every heading.
TEST(SynastryTextForms, TitlesNameTheChartsNotThePersons)
{
    QStringList labelled;
    for (const texttable::Row& row : texttable::ReadShipped(0, TextTableName(kSynastryTexts)))
        if (row.title.contains(QStringLiteral("otra persona")) || row.title.contains(QStringLiteral("pareja")))
            labelled << row.id + ": " + row.title;
    EXPECT_TRUE(labelled.isEmpty()) << labelled.size() << " titles name a person:\n" << qPrintable(labelled.mid(0, 10).join(u'\n'));
}

// A cusp describes the native's own house as lived beside someone; told as the native alone
// followed by a sentence "En pareja, ..." it is one slot filled 144 times.
TEST(SynastryTextForms, CuspsWeaveTheRelationshipInRatherThanAddASlot)
{
    static const QRegularExpression slot(QStringLiteral(
        "(^|[.;:] )En (pareja|la pareja|una relación|la relación|la vida de pareja|el vínculo|la convivencia)\\b"));
    const std::map<QString, QString> texts = texttable::ShippedTexts(0, kSynastryTexts);
    std::vector<QString> cusps;
    for (int house = 0; house < 12; ++house)
        for (int sign = 0; sign < 12; ++sign)
            cusps.push_back(texts.at(MakeTextId(g_HouseTextKeys[house], g_SignTextKeys[sign], 0)));
    EXPECT_LE(EntriesWithAnOpening(cusps, slot) * 3, int(cusps.size()));
}


// The families of the table, told apart by the keys that make up a text's id (three numbers of
// three digits: the first factor, the second, the third).
enum Family { kFrame, kMeaning, kHouse, kCusp, kBodySign, kBodyHouse, kAspect, kFamilies };
const char* const kFamilyNames[kFamilies] = {"frames", "meanings", "houses", "cusps", "bodies in signs", "bodies in houses", "aspects"};

Family FamilyOf(const QString& id)
{
    const int first = id.left(3).toInt(), second = id.mid(3, 3).toInt();
    const auto in = [](int key, const auto& keys) { return std::find(std::begin(keys), std::end(keys), key) != std::end(keys); };
    if (in(second, g_AspectTextKeys))
        return kAspect;
    if (in(second, g_HouseTextKeys))
        return kBodyHouse;
    if (in(first, g_HouseTextKeys))
        return second == 0 ? kHouse : kCusp;
    if (second != 0)
        return kBodySign;
    return first == g_BodyTextKeys[37] || first == g_BodyTextKeys[38] ? kFrame : kMeaning;
}

std::vector<std::vector<texttable::Row>> Families(int edition)
{
    std::vector<std::vector<texttable::Row>> families(kFamilies);
    for (const texttable::Row& row : texttable::ReadShipped(edition, TextTableName(kSynastryTexts)))
        families[FamilyOf(row.id)].push_back(row);
    return families;
}

// A synastry reading holds both frames, the meaning of each of the 17 bodies, the 12 houses, the
// 12 cusps of the native's houses, a sign and a house for each body, and some fifty aspects (46 to
// 56 in the sample couples). Counted over such a reading, with each family at its mean, a label
// for either person ("la otra persona", "su pareja", "el nativo") stands no more often than once
// in 150 words, titles included; the table once had "la otra persona" every 75 words and "su
// pareja" every 115.
TEST(SynastryTextForms, PersonLabelsStayUnderOneInAHundredAndFiftyWordsOfAReading)
{
    const double inAReading[kFamilies] = {2, 17, 12, 12, 17, 17, 50};
    const std::pair<const char*, QRegularExpression> labels[] = {
        {"la otra persona", QRegularExpression(QStringLiteral("\\bla otra persona\\b"), QRegularExpression::CaseInsensitiveOption)},
        {"su pareja", QRegularExpression(QStringLiteral("\\bsu pareja\\b"), QRegularExpression::CaseInsensitiveOption)},
        {"el nativo", QRegularExpression(QStringLiteral("\\bnativ[oa]\\b"), QRegularExpression::CaseInsensitiveOption)},
    };
    for (int edition : {0, 1}) {
        const auto families = Families(edition);
        double words = 0, uses[std::size(labels)] = {};
        for (int family = 0; family < kFamilies; ++family) {
            ASSERT_FALSE(families[family].empty()) << kFamilyNames[family];
            const double share = inAReading[family] / double(families[family].size());
            for (const texttable::Row& row : families[family]) {
                const QString text = row.title + u' ' + row.text;
                words += share * double(text.split(u' ', Qt::SkipEmptyParts).size());
                for (std::size_t l = 0; l < std::size(labels); ++l)
                    uses[l] += share * double(text.count(labels[l].second));
            }
        }
        for (std::size_t l = 0; l < std::size(labels); ++l) {
            EXPECT_LE(uses[l] * 150, words) << texttable::kEditions[edition] << ": \"" << labels[l].first << "\" "
                                            << uses[l] << " times in a reading of " << words << " words";
        }
    }
}

// "Su Mercurio apenas consigue acabar las frases": a body of the native's chart as the subject of
// what a person does. Where the person is meant the texts name the person, or leave the subject
// understood; a body that falls on, occupies or faces a point is still the body. One text in ten
// of a family may keep the shape (half of the aspects and of the bodies in houses and signs once
// had it).
TEST(SynastryTextForms, FewTextsLetAPlanetActAsThePerson)
{
    static const QRegularExpression planetActs(QStringLiteral(
        "\\b[Ss]u (Sol|Luna|Mercurio|Venus|Marte|Júpiter|Saturno|Urano|Neptuno|Plutón|Quirón|Lilith|Nodo norte|"
        "Nodo sur|Fortuna|Parte de la Fortuna|Ascendente|Medio cielo)"
        "( en (Aries|Tauro|Géminis|Cáncer|Leo|Virgo|Libra|Escorpio|Sagitario|Capricornio|Acuario|Piscis))? "
        "((no|se|le|la|lo|les|ya|también|apenas|nunca|siempre) )*"
        "(?!(natal|ajen[oa]|propi[oa]|frente|cae|caen|ocupa|forma|sitúa|encuentra|queda|coincide|una|sobre|cerca|de)\\b)"
        "\\w+(a|e|an|en|ía|ían)\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    const auto families = Families(0);
    for (Family family : {kAspect, kBodyHouse, kBodySign}) {
        QStringList acting;
        for (const texttable::Row& row : families[family])
            if (const QRegularExpressionMatch m = planetActs.match(row.text); m.hasMatch())
                acting << row.id + ": " + m.captured();
        EXPECT_LE(acting.size() * 10, int(families[family].size()))
            << acting.size() << " of " << families[family].size() << " " << kFamilyNames[family]
            << " let a planet act as the person:\n" << qPrintable(acting.mid(0, 12).join(u'\n'));
    }
}

// "La otra persona" once opened 373 sentences of the table, most of them the first of a text; one
// text in ten may open a sentence with it.
TEST(SynastryTextForms, FewTextsOpenASentenceWithTheOtherPerson)
{
    static const QRegularExpression opening(QStringLiteral("(^|[.!?:;] )La otra persona\\b"));
    std::vector<QString> texts;
    for (const texttable::Row& row : texttable::ReadShipped(0, TextTableName(kSynastryTexts)))
        texts.push_back(row.text);
    EXPECT_LE(EntriesWithAnOpening(texts, opening) * 10, int(texts.size()));
}

} // namespace
