// The synastry table read as a whole: what its texts claim about the ages of the two people, and
// the shapes that once made its entries read as a form, counted in the built tables so that a shape
// that comes back fails.
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "input/TextTableChecks.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>
#include <vector>

namespace {

using texttable::kEditions;
constexpr int kSynastryTexts = 6;
constexpr int kUranus = 7, kNeptune = 8, kPluto = 9;
enum Aspect { kConjunction, kOpposition, kSquare, kTrine, kSextile };

std::map<QString, QString> Texts(int edition)
{
    std::map<QString, QString> texts;
    for (const texttable::Row& row : texttable::ReadShipped(edition, TextTableName(kSynastryTexts)))
        texts[row.id] = row.text;
    return texts;
}

QString AspectId(int body, int aspect, int other)
{
    return MakeTextId(g_BodyTextKeys[body], g_AspectTextKeys[aspect], g_BodyTextKeys[other]);
}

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
        const std::map<QString, QString> texts = Texts(edition);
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
    const std::map<QString, QString> texts = Texts(0);
    std::vector<QString> cusps;
    for (int house = 0; house < 12; ++house)
        for (int sign = 0; sign < 12; ++sign)
            cusps.push_back(texts.at(MakeTextId(g_HouseTextKeys[house], g_SignTextKeys[sign], 0)));
    EXPECT_LE(EntriesWithAnOpening(cusps, slot) * 3, int(cusps.size()));
}

} // namespace
