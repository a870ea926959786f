// The short interpretation read as a whole: a reading prints a few lines for each body in its sign
// and in its house under a title that already names both, so an opening that names them again is
// heard in almost every text. Counted in the built table so that the shape fails when it comes back.
#include "input/Dao.h"
#include "input/TextTableChecks.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>

#include <vector>

namespace {

using texttable::NamesTitle;
using texttable::Row;
constexpr int kShortTexts = 0;

// 308 of the 397 bodies in signs and in houses opened on their title ("El Sol en Cáncer pone el
// corazón…", "Con Marte en la casa 4, …"); rewritten, 28 do (7%). The bound leaves room for a text
// that is best opened on its body, not for the shape to come back.
constexpr int kOpeningsRestatingPercent = 30;

TEST(ShortTextForms, FewBodyTextsOpenByRestatingTheirTitle)
{
    static const QRegularExpression title(QStringLiteral("^(.+) en (?:la casa (\\d+)|(\\p{Lu}\\p{Ll}+))$"));
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.!?:;])\\s+"));
    for (int edition : {0, 1}) {
        int texts = 0;
        QStringList restating;
        for (const Row& row : texttable::ReadShipped(edition, TextTableName(kShortTexts))) {
            const QRegularExpressionMatch m = title.match(row.title);
            if (!m.hasMatch() || m.captured(1).startsWith(QStringLiteral("Cúspide")))
                continue;
            ++texts;
            const QString place = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
            const QString first = row.text.split(sentenceEnd, Qt::SkipEmptyParts).value(0);
            if (NamesTitle(first, m.captured(1), place))
                restating << row.id + ": " + first;
        }
        EXPECT_EQ(texts, 397);
        EXPECT_LE(restating.size() * 100, kOpeningsRestatingPercent * texts)
            << texttable::kEditions[edition] << ": " << restating.size() << " of " << texts
            << " open by restating the title:\n" << qPrintable(restating.mid(0, 10).join(u'\n'));
    }
}

// The reading prints each cusp under "Cúspide de la casa N en <Signo>", right after the house's own
// meaning: 125 of the 144 cusp texts named the sign and the house again in their first sentence
// ("Capricornio en la octava casa…", "Tauro en el Medio cielo…", "Libra en la casa de los amigos…");
// rewritten, none does. The bound leaves room for a text best opened that way, not for the shape.
constexpr int kCuspOpeningsRestatingPercent = 30;

TEST(ShortTextForms, FewCuspTextsOpenByRestatingTheirTitle)
{
    static const QRegularExpression title(QStringLiteral("^Cúspide de la casa (\\d+) en (\\p{Lu}\\p{Ll}+)$"));
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.!?:;])\\s+"));
    // The angles name their houses as well as the number does.
    static const QMap<int, QString> angles = {{1, QStringLiteral("Ascendente")}, {4, QStringLiteral("Fondo del cielo")},
                                              {7, QStringLiteral("Descendente")}, {10, QStringLiteral("Medio cielo")}};
    for (int edition : {0, 1}) {
        int texts = 0;
        QStringList restating;
        for (const Row& row : texttable::ReadShipped(edition, TextTableName(kShortTexts))) {
            const QRegularExpressionMatch m = title.match(row.title);
            if (!m.hasMatch())
                continue;
            ++texts;
            const QString first = row.text.split(sentenceEnd, Qt::SkipEmptyParts).value(0);
            const QString sign = m.captured(2);
            const QString angle = angles.value(m.captured(1).toInt());
            if (NamesTitle(first, sign, m.captured(1)) || NamesTitle(first, sign, QStringLiteral("casa"))
                || (!angle.isEmpty() && NamesTitle(first, sign, angle)))
                restating << row.id + ": " + first;
        }
        EXPECT_EQ(texts, 144);
        EXPECT_LE(restating.size() * 100, kCuspOpeningsRestatingPercent * texts)
            << texttable::kEditions[edition] << ": " << restating.size() << " of " << texts
            << " cusps open by restating the title:\n" << qPrintable(restating.mid(0, 10).join(u'\n'));
    }
}

TEST(ShortTextForms, TheTitleCheckKnowsBodiesSignsAndHouses)
{
    EXPECT_TRUE(NamesTitle(QStringLiteral("Con el Sol en Virgo, la identidad se construye."), QStringLiteral("Sol"), QStringLiteral("Virgo")));
    EXPECT_TRUE(NamesTitle(QStringLiteral("El Nodo sur en la octava casa conoce las crisis."), QStringLiteral("Nodo sur"), QStringLiteral("8")));
    EXPECT_FALSE(NamesTitle(QStringLiteral("La identidad se consolida en Virgo."), QStringLiteral("Sol"), QStringLiteral("Virgo")));
    EXPECT_FALSE(NamesTitle(QStringLiteral("Marte en la casa 1 actúa."), QStringLiteral("Marte"), QStringLiteral("11")));
}

} // namespace
