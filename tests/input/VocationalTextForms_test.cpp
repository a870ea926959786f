// The vocational table read as a whole: the shapes that once made its entries read as a form,
// counted in the built tables so that a shape that comes back fails. A vocational reading prints,
// for each chosen house, its cusp, the ruler in its house, the bodies with their signs and houses
// and their aspects: a build those families share is heard a dozen times in one reading.
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "input/TextTableChecks.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using texttable::kEditions;
using texttable::Row;
constexpr int kVocationalTexts = 1;

enum Family { kMeaning, kCusp, kBodySign, kBodyHouse, kRuler, kAspect, kFamilies };
const char* const kFamilyNames[kFamilies] = {"meanings", "cusps", "bodies in signs", "bodies in houses",
                                              "rulers in houses", "aspects"};

// A text's family from the three keys of its id (first factor, second, third).
Family FamilyOf(const QString& id)
{
    const int first = id.left(3).toInt(), second = id.mid(3, 3).toInt(), third = id.mid(6, 3).toInt();
    const auto in = [](int key, const auto& keys) { return std::find(std::begin(keys), std::end(keys), key) != std::end(keys); };
    if (second == 0)
        return kMeaning;
    if (in(second, g_AspectTextKeys))
        return kAspect;
    if (in(first, g_HouseTextKeys))
        return kCusp;
    if (in(second, g_SignTextKeys))
        return kBodySign;
    return third == 0 ? kBodyHouse : kRuler;
}

std::vector<std::vector<Row>> Families(int edition)
{
    std::vector<std::vector<Row>> families(kFamilies);
    for (const Row& row : texttable::ReadShipped(edition, TextTableName(kVocationalTexts)))
        families[FamilyOf(row.id)].push_back(row);
    return families;
}

// Whether a text holds a list: four or more short items (up to four words each) in a row, parted
// by commas or joined by "o", "y" or "ni", within one clause ("Banca, comercio, gestión
// patrimonial, agricultura o joyería le dan ese suelo").
bool HoldsAList(const QString& text)
{
    static const QRegularExpression clauseEnd(QStringLiteral("(?<=[.!?])\\s+|\\s*[:;()—]\\s*"));
    static const QRegularExpression joined(QStringLiteral("^(.*?)\\s+(?:o|y|e|u|ni)\\s+(.+)$"));
    static const QStringList notItems = {"que", "lo", "cuando", "si", "porque", "aunque", "donde", "pero", "sino", "mientras", "como"};
    for (QString clause : text.split(clauseEnd, Qt::SkipEmptyParts)) {
        while (clause.endsWith(u'.') || clause.endsWith(u'!') || clause.endsWith(u'?'))
            clause.chop(1);
        QStringList items;
        for (const QString& part : clause.split(QStringLiteral(", ")))
            if (const QRegularExpressionMatch m = joined.match(part); m.hasMatch())
                items << m.captured(1) << m.captured(2);
            else
                items << part;
        int run = 0;
        for (const QString& item : items) {
            const QStringList words = item.split(u' ', Qt::SkipEmptyParts);
            const bool shortItem = !words.isEmpty() && words.size() <= 4 && !notItems.contains(words.first().toLower());
            run = shortItem ? run + 1 : 0;
            if (run >= 4)
                return true;
        }
    }
    return false;
}

TEST(VocationalTextForms, TheListCheckFindsAListOfTradesAndPassesOverProse)
{
    EXPECT_TRUE(HoldsAList(QStringLiteral("Banca, comercio, gestión patrimonial, agricultura o joyería le dan ese suelo.")));
    EXPECT_TRUE(HoldsAList(QStringLiteral("Rinde donde hay que mirar: investigación privada, psicoterapia, cirugía, peritaje.")));
    EXPECT_TRUE(HoldsAList(QStringLiteral("Hay un gusto seguro para la cocina, la moda, la música o la jardinería, y un talento natural.")));
    EXPECT_FALSE(HoldsAList(QStringLiteral("Una joyería, un comercio sólido o una finca bien llevada le dan ese suelo.")));
    EXPECT_FALSE(HoldsAList(QStringLiteral(
        "Reacciona antes de pensar, lo que salva situaciones y, cuando no, provoca choques con los compañeros.")));
}

// A list of four trades or fields stood in 1,176 of the 2,944 texts, in every family and most often
// as the second sentence of a ruler or a body in a sign. The meanings are where the fields of a body
// or a house belong; in every other family at most a third of the texts hold such a list.
TEST(VocationalTextForms, ListsOfTradesStandInAtMostAThirdOfAFamily)
{
    const auto families = Families(0);
    for (int family = kCusp; family < kFamilies; ++family) {
        ASSERT_FALSE(families[family].empty()) << kFamilyNames[family];
        QStringList listing;
        for (const Row& row : families[family])
            if (HoldsAList(row.text))
                listing << row.id + ": " + row.text.left(120);
        EXPECT_LE(listing.size() * 3, int(families[family].size()))
            << listing.size() << " of " << families[family].size() << " " << kFamilyNames[family]
            << " hold a list of trades:\n" << qPrintable(listing.mid(0, 10).join(u'\n'));
    }
}

// "Redacción, traducción, docencia o reparto le van bien", "... le sientan de maravilla": a list
// closed on one of a few verbs of fitting ended 118 texts. Saying that something suits the native
// stays possible; as the close of a sentence of fields it is the form, and it is gone.
TEST(VocationalTextForms, NoSentenceClosesOnTheVerbOfFitting)
{
    static const QRegularExpression fitting(QStringLiteral(
        "\\b(le|la) (van|va|sientan|sienta) (muy |especialmente |también )?(bien|de maravilla|como (un guante|anillo al dedo))\\s*[.;]"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression opening(QStringLiteral("(^|[.:;] )Le van (el|la|los|las) "));
    for (int edition : {0, 1}) {
        QStringList closing;
        for (const Row& row : texttable::ReadShipped(edition, TextTableName(kVocationalTexts)))
            if (fitting.match(row.text).hasMatch() || opening.match(row.text).hasMatch())
                closing << row.id + ": " + row.text.left(120);
        EXPECT_TRUE(closing.isEmpty()) << kEditions[edition] << ": " << closing.size()
                                       << " texts close a sentence of fields on the verb of fitting:\n"
                                       << qPrintable(closing.mid(0, 10).join(u'\n'));
    }
}

// A reading prints the ruler of each chosen house in its house, in the ruler's own text; a cusp
// (or the Midheaven or the Ascendant in a sign) that says where the ruler's house leads ("Mercurio,
// regente de la décima, lleva ese nombre público al campo de la casa que ocupa") tells it twice,
// and once did in 125 of the 144 cusps.
TEST(VocationalTextForms, CuspsAndAnglesLeaveTheRulersHouseToTheRulersText)
{
    static const QRegularExpression body(QStringLiteral("\\b(Sol|Luna|Mercurio|Venus|Marte|Júpiter|Saturno|Urano|Neptuno|Plutón)\\b"));
    static const QRegularExpression whereItStands(QStringLiteral(
        "\\b(casas?|posición|ocupa|ocupan|esté|estén|se encuentre|se halle|se sitúe|allí donde|desde donde)\\b"));
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.!?])\\s+"));
    const auto families = Families(0);
    std::vector<Row> texts = families[kCusp];
    for (const Row& row : families[kBodySign]) {
        const int first = row.id.left(3).toInt();
        if (first == g_BodyTextKeys[35] || first == g_BodyTextKeys[36])
            texts.push_back(row);
    }
    ASSERT_EQ(texts.size(), 144u + 24u);
    QStringList deferring;
    for (const Row& row : texts)
        for (const QString& sentence : row.text.split(sentenceEnd, Qt::SkipEmptyParts))
            if (body.match(sentence).hasMatch() && whereItStands.match(sentence).hasMatch())
                deferring << row.id + ": " + sentence;
    EXPECT_TRUE(deferring.isEmpty()) << deferring.size() << " sentences send the reader to the ruler's house:\n"
                                     << qPrintable(deferring.mid(0, 12).join(u'\n'));
}

} // namespace
