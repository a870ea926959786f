// The midpoint table's aspect figures are composed from a core per figure and a closing per body and
// aspect: the closings say what the body does, not "the figure" again; points that fall on one degree
// never close alike; a body on the node axis and a figure the sky cannot show say where they stand.
// And the table speaks of the native of its edition, and of a pair of bodies, not of a couple.
#include "input/TextTableChecks.h"
#include "model/ElementCode.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>

namespace {

using texttable::LastSentence;
using texttable::Row;

const QString kTable = QStringLiteral("HalbsummeTexte");

bool IsAspectEntry(const Row& row)
{
    return !(row.id.size() == 9 && row.id.startsWith(u'0')) && KeyIndex(row.id.toUInt()) == ElementKind::Aspect;
}

// The aspect entries of an edition by title ("Marte en trígono con Sol/Fortuna").
std::map<QString, QString> AspectEntries(int edition)
{
    std::map<QString, QString> out;
    for (const Row& row : texttable::ReadShipped(edition, kTable))
        if (IsAspectEntry(row))
            out[row.title] = row.text;
    return out;
}

const char* const kBodies[] = {"Sol", "Luna", "Mercurio", "Venus", "Marte", "Júpiter", "Saturno", "Urano", "Neptuno",
                               "Plutón", "Quirón", "Lilith", "Nodo norte", "Nodo sur", "Fortuna", "Ascendente", "Medio cielo"};
const char* const kAspects[] = {"conjunción", "oposición", "cuadratura", "trígono", "sextil", "semisextil", "quincuncio"};

QString Title(const char* body, const char* aspect, const char* pair)
{
    return QStringLiteral("%1 en %2 con %3").arg(QString::fromUtf8(body), QString::fromUtf8(aspect), QString::fromUtf8(pair));
}

// A closing that points back at "the figure", "this matter", "the pair" instead of saying what the
// body does: at most a third of the entries end on one.
TEST(MidpointTextForms, FewClosingsPointBackAtTheFigure)
{
    static const QRegularExpression pointer(
        QStringLiteral("\\b(este|esta|ese|esa|el|la|del|al)\\s+(figura|tema|asunto|terreno|par|combinación|punto|campo|ámbito)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    int entries = 0, pointing = 0;
    for (const auto& [title, text] : AspectEntries(0)) {
        ++entries;
        pointing += LastSentence(text).contains(pointer);
    }
    ASSERT_GT(entries, 16000);
    EXPECT_LE(pointing * 3, entries) << pointing << " of " << entries << " aspect entries close on the figure";
}

// Fortune is Ascendant + Moon - Sun by day and Ascendant + Sun - Moon by night: Sun/Fortune falls on
// Moon/Ascendant, or Moon/Fortune on Sun/Ascendant, and a body aspecting one aspects the other in
// the same reading.
TEST(MidpointTextForms, PointsThatCoincideNeverCloseAlike)
{
    const auto entries = AspectEntries(0);
    const std::pair<const char*, const char*> twins[] = {{"Sol/Fortuna", "Luna/Ascendente"}, {"Luna/Fortuna", "Sol/Ascendente"}};
    QStringList alike;
    for (const char* body : kBodies)
        for (const char* aspect : kAspects)
            for (const auto& [first, second] : twins) {
                const auto a = entries.find(Title(body, aspect, first)), b = entries.find(Title(body, aspect, second));
                ASSERT_TRUE(a != entries.end() && b != entries.end()) << qPrintable(Title(body, aspect, first));
                if (LastSentence(a->second) == LastSentence(b->second))
                    alike << a->first + QStringLiteral(" / ") + second;
            }
    EXPECT_TRUE(alike.isEmpty()) << qPrintable(alike.join(u'\n'));
}

// The midpoint of the node axis lies 90° from both nodes: in conjunction or opposition to it a body
// squares the axis, in square it stands on a node, and the minor aspects leave it 30°/150° or
// 60°/120° from the nodes.
TEST(MidpointTextForms, BodiesOnTheNodeAxisStandWhereTheirAspectPutsThem)
{
    const QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    const QRegularExpression squaresAxis(QStringLiteral("cuadratura con (ambos|los dos) nodos|noventa grados|ángulo recto"), options);
    const QRegularExpression onANode(QStringLiteral("(sobre|junto a) (uno de los|un) nodo"), options);
    // Named by the aspects to the nodes or by the distance; the entry's own aspect is not among them.
    const QRegularExpression nearANode(QStringLiteral("semisextil|treinta|un (solo )?signo"), options);
    const QRegularExpression sextileTrine(QStringLiteral("trígono|sesenta|dos signos"), options);
    const std::pair<const char*, const QRegularExpression*> says[] = {
        {"conjunción", &squaresAxis}, {"oposición", &squaresAxis}, {"cuadratura", &onANode}, {"trígono", &nearANode},
        {"sextil", &nearANode}, {"semisextil", &sextileTrine}, {"quincuncio", &sextileTrine}};
    const QRegularExpression onTheNodes(QStringLiteral("sobre los nodos|en el eje de los nodos|sobre el eje nodal|toca el eje"), options);
    const auto entries = AspectEntries(0);
    QStringList wrong;
    for (const char* body : kBodies) {
        if (QString::fromUtf8(body).startsWith(QStringLiteral("Nodo")))
            continue;
        for (const auto& [aspect, pattern] : says) {
            const auto it = entries.find(Title(body, aspect, "Nodo norte/Nodo sur"));
            ASSERT_NE(it, entries.end()) << body << ' ' << aspect;
            if (!it->second.contains(*pattern) || (pattern == &squaresAxis && it->second.contains(onTheNodes)))
                wrong << it->first + QStringLiteral(": ") + it->second;
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " entries:\n" << qPrintable(wrong.mid(0, 10).join(u'\n'));
}

// Mercury keeps within 28° of the Sun and Venus within 48°: a figure of the three that needs a wider
// angle says that it cannot occur; one the sky can show reads as a figure.
TEST(MidpointTextForms, FiguresTheSkyNeverShowsSaySo)
{
    static const QRegularExpression never(QStringLiteral("ninguna carta|no se da|imposible|no existe|no aparece|no se forma"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    struct Case
    {
        const char *body, *aspect, *pair;
        bool occurs;
    };
    const Case cases[] = {
        {"Sol", "cuadratura", "Sol/Mercurio", false},    {"Mercurio", "quincuncio", "Sol/Mercurio", false},
        {"Venus", "semisextil", "Sol/Venus", false},     {"Mercurio", "sextil", "Sol/Venus", false},
        {"Venus", "cuadratura", "Sol/Mercurio", false},  {"Sol", "trígono", "Mercurio/Venus", false},
        {"Mercurio", "cuadratura", "Mercurio/Venus", false},
        {"Sol", "oposición", "Sol/Mercurio", true},      {"Venus", "sextil", "Sol/Mercurio", true},
        {"Venus", "trígono", "Sol/Mercurio", true},      {"Mercurio", "semisextil", "Sol/Venus", true},
        {"Mercurio", "quincuncio", "Mercurio/Venus", true}, {"Sol", "quincuncio", "Mercurio/Venus", true},
    };
    const auto entries = AspectEntries(0);
    for (const Case& c : cases) {
        const auto it = entries.find(Title(c.body, c.aspect, c.pair));
        ASSERT_NE(it, entries.end()) << c.body << ' ' << c.aspect << ' ' << c.pair;
        EXPECT_EQ(!it->second.contains(never), c.occurs) << qPrintable(it->first + QStringLiteral(": ") + it->second);
    }
}

// The man's edition names no husband of his and the woman's no wife of hers; her edition speaks of
// her in the feminine where the native is meant.
TEST(MidpointTextForms, EachEditionSpeaksOfItsNative)
{
    const QRegularExpression::PatternOptions options =
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
    const QRegularExpression hisHusband(QStringLiteral("\\b(el|su|al|del) (marido|esposo)\\b"), options);
    const QRegularExpression herMasculine(
        QStringLiteral("\\b(la|su) esposa\\b|\\buno (mismo|misma)\\b|\\bsentirse (poco )?(orgulloso|impuro|atado|querido|bello)\\b|"
                       "\\bser (distinto|atacado|dominado)\\b|\\bestar atento\\b"),
        options);
    QStringList wrong;
    for (int edition : {0, 1})
        for (const Row& row : texttable::ReadShipped(edition, kTable))
            if (const auto m = (edition == 0 ? hisHusband : herMasculine).match(row.text); m.hasMatch())
                wrong << QStringLiteral("%1 %2: …%3…").arg(QString::fromLatin1(texttable::kEditions[edition]), row.id,
                                                           row.text.mid(std::max<qsizetype>(0, m.capturedStart() - 40), 80));
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << ":\n" << qPrintable(wrong.mid(0, 20).join(u'\n'));
}

// "Esta pareja" reads as a couple; the two bodies of a figure are a pair.
TEST(MidpointTextForms, TheTwoBodiesOfAFigureAreNotACouple)
{
    QStringList couples;
    for (const Row& row : texttable::ReadShipped(0, kTable))
        if (row.text.contains(QStringLiteral("esta pareja"), Qt::CaseInsensitive))
            couples << row.id + QStringLiteral(" ") + row.title;
    EXPECT_TRUE(couples.isEmpty()) << couples.size() << ":\n" << qPrintable(couples.mid(0, 10).join(u'\n'));
}

} // namespace
