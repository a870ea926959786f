// The woman's edition speaks of the native as a woman in every table: no masculine adjective or
// noun for her, "una misma", trades in the feminine, "la" where she is the direct object.
// ORVANTA_GENDER_REPORT=1 prints the count per table and kind; ORVANTA_GENDER_REPORT=<table>
// also prints that table's places.
#include "input/Dao.h"
#include "input/TextSource.h"
#include "input/TextTableChecks.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cstdio>
#include <map>
#include <vector>

namespace {

using texttable::kMasculineKindNames;
using texttable::kMasculineKinds;
using texttable::MasculineHit;
using texttable::MasculineKind;

// The places each table still holds, per kind (adjective, noun, uno mismo, trade, le): a new slip
// goes over its row. Lower a table's row as its texts are mended; 0 keeps the kind out for good.
const struct
{
    const char* table;
    int most[kMasculineKinds];
} kCeilings[] = {
    // clang-format off
    {"KurzdeutungTexte",        {  0,   0,   0,   0,   0}},
    {"BerufsTexte",             {  0,   0,   0,   0,   0}},
    {"AstroTexte",              {  0,   0,   0,   0,   0}},
    {"SolarTexte",              {  0,   0,   0,   0,   0}},
    {"LunarTexte",              {  0,   0,   0,   0,   0}},
    {"TransitTexte",            {  0,   0,   0,   0,   0}},
    {"SynastrieTexte",          {  0,   0,   0,   0,   0}},
    {"Komposit_&_KombinTexte",  {  0,   0,   0,   0,   0}},
    {"SekDirectionTexte",       {  0,   0,   0,   0,   0}},
    {"SonnenbogenTexte",        {  0,   0,   0,   0,   0}},
    {"HalbsummeTexte",          {  0,   0,   0,   0,   0}},
    // clang-format on
};

// Masculine forms that stand for someone or something other than the native (another person, a
// body, a thing, the couple of the shared chart), with their table; each must still occur.
const struct
{
    const char* table;
    const char* phrase;
} kAllowed[] = {
    // clang-format off
    {"KurzdeutungTexte",        "idealizar al otro como maestro"},
    {"KurzdeutungTexte",        "qué clase de maestro, libro o país"},
    {"BerufsTexte",             "quien se siente poco atractivo"},
    {"BerufsTexte",             "quien se sentía raro"},
    {"BerufsTexte",             "un camino que no siempre se ve claro"},
    {"AstroTexte",              "un fin en sí mismo"},
    {"AstroTexte",              "que reclama ser reconocido"},
    {"LunarTexte",              "Quién es dueño de qué"},
    {"LunarTexte",              "sea cónyuge, asesor, cliente o abogado"},
    {"LunarTexte",              "Se idealiza al ser querido"},
    {"LunarTexte",              "al contrario, se vuelve más sincero"},
    {"LunarTexte",              "No empuja por sí mismo"},
    {"TransitTexte",            "con el cuerpo como aliado"},
    {"TransitTexte",            "sentido de identidad se siente amenazado"},
    {"TransitTexte",            "No está claro hacia dónde"},
    {"TransitTexte",            "dramáticos por sí mismo"},
    {"TransitTexte",            "una cuadratura consigo mismo"},
    {"SynastrieTexte",          "se ama una imagen más que a un ser concreto"},
    {"SynastrieTexte",          "le parece bello"},
    {"SynastrieTexte",          "lo que para una es atrevido"},
    {"Komposit_&_KombinTexte",  "seguir atado a ellos"},
    {"Komposit_&_KombinTexte",  "no sentirse encerrado"},
    {"Komposit_&_KombinTexte",  "siente que será comprendido"},
    {"Komposit_&_KombinTexte",  "se siente acogido"},
    {"Komposit_&_KombinTexte",  "se muestra discreto"},
    {"Komposit_&_KombinTexte",  "cualquier ser vivo"},
    {"Komposit_&_KombinTexte",  "parecer más contento"},
    {"Komposit_&_KombinTexte",  "con uno mismo y con el otro"},
    {"Komposit_&_KombinTexte",  "también para uno mismo"},
    {"Komposit_&_KombinTexte",  "en uno mismo y en el otro"},
    {"Komposit_&_KombinTexte",  "dudar de sí mismo"},
    {"Komposit_&_KombinTexte",  "hacia uno mismo y hacia el otro"},
    {"Komposit_&_KombinTexte",  "en torno a sí mismo"},
    {"Komposit_&_KombinTexte",  "haga de abogado del diablo"},
    {"Komposit_&_KombinTexte",  "el papel de víctima o de sanador"},
    {"SekDirectionTexte",       "que está justo detrás"},
    {"SonnenbogenTexte",        "No suele ser dramático"},
    {"SonnenbogenTexte",        "queda justo detrás"},
    {"SonnenbogenTexte",        "está justo detrás"},
    {"SonnenbogenTexte",        "quién es amigo de verdad"},
    {"SonnenbogenTexte",        "Por sí mismo habla"},
    {"HalbsummeTexte",          "parece un salvador o una víctima"},
    {"HalbsummeTexte",          "vuelve soñador este par"},
    {"HalbsummeTexte",          "Sagitario es generoso con esta figura"},
    {"HalbsummeTexte",          "al otro que sea perfecto"},
    {"HalbsummeTexte",          "se frena a sí mismo"},
    // clang-format on
};

int Ceiling(const QString& table, MasculineKind kind)
{
    for (const auto& row : kCeilings)
        if (table == QString::fromUtf8(row.table))
            return row.most[int(kind)];
    return 0;
}

TEST(WomansEdition, NoTableSpeaksOfTheNativeAsAManMoreThanItsCeiling)
{
    const QStringList tables = TextTableNames();
    ASSERT_EQ(tables.size(), int(std::size(kCeilings)));
    for (const auto& row : kCeilings)
        EXPECT_TRUE(tables.contains(QString::fromUtf8(row.table))) << row.table;

    // The whole edition at once: the check learns the genders of the nouns from all its texts.
    std::vector<texttable::Labelled> texts;
    for (const QString& table : tables) {
        const std::vector<texttable::Row> rows = texttable::ReadShipped(kEditionFemale, table);
        ASSERT_FALSE(rows.empty()) << qPrintable(table);
        for (const texttable::Row& row : rows) {
            texts.push_back({table + u' ' + row.id, row.title});
            texts.push_back({table + u' ' + row.id, row.text});
        }
    }
    std::vector<QString> allowed;
    for (const auto& [table, phrase] : kAllowed) {
        EXPECT_TRUE(tables.contains(QString::fromUtf8(table))) << table;
        allowed.push_back(QString::fromUtf8(phrase));
    }
    std::map<QString, int> uses;
    const std::vector<MasculineHit> hits = texttable::MasculineForms(texts, allowed, &uses);
    for (const QString& phrase : allowed)
        EXPECT_GT(uses[phrase], 0) << "allowed phrase no longer used: " << qPrintable(phrase);

    std::map<QString, std::vector<QStringList>> found; // table -> places per kind
    for (const QString& table : tables)
        found[table].resize(kMasculineKinds);
    for (const MasculineHit& hit : hits)
        found[hit.where.section(u' ', 0, 0)][int(hit.kind)] << hit.where;

    const QString report = qEnvironmentVariable("ORVANTA_GENDER_REPORT");
    for (const QString& table : tables) {
        const auto& kinds = found[table];
        if (!report.isEmpty()) {
            QString line = table.leftJustified(24);
            for (int k = 0; k < kMasculineKinds; ++k)
                line += QStringLiteral("  %1 %2").arg(QString::fromLatin1(kMasculineKindNames[k])).arg(kinds[k].size(), 3);
            std::printf("%s\n", qPrintable(line));
            if (report == table)
                for (int k = 0; k < kMasculineKinds; ++k)
                    for (const QString& place : kinds[k])
                        std::printf("  %s | %s\n", kMasculineKindNames[k], qPrintable(place));
        }
        for (int k = 0; k < kMasculineKinds; ++k) {
            const int most = Ceiling(table, MasculineKind(k));
            EXPECT_LE(kinds[k].size(), most)
                << qPrintable(table) << ": " << kinds[k].size() << " masculine forms for the native of kind "
                << kMasculineKindNames[k] << ", at most " << most
                << "; write {masculine|feminine} or build the sentence otherwise:\n"
                << qPrintable(kinds[k].mid(0, 40).join(u'\n'));
            if (kinds[k].size() < most)
                std::printf("%s: %s %lld, the ceiling can come down from %d\n", qPrintable(table),
                            kMasculineKindNames[k], static_cast<long long>(kinds[k].size()), most);
        }
    }
}

// The check finds the native in the masculine in each kind, and passes over masculine forms that
// agree with a noun or a body of their clause, stand for a thing, or name another person.
TEST(WomansEdition, TheCheckFindsTheNativeAndNotTheNounsAroundHer)
{
    const struct
    {
        const char* text;
        const char* found; // "kind:form" of each place found, in order
    } cases[] = {
        {"En ciertas situaciones se ve envuelto en luchas de poder.", "adjective:envuelto"},
        {"Basta con estar atento y decir que sí a tiempo.", "adjective:atento"},
        {"Una herida: sentirse poco querido en la infancia.", "adjective:querido"},
        {"Parece reservado, pero por dentro no para de pensar.", "adjective:reservado"},
        {"Su comprensión le convierte en un guía valioso.", "le:le noun:guía"},
        {"Con los años se vuelve un aliado lúcido.", "noun:aliado"},
        {"La confianza en uno mismo crece; la afirmación de uno misma también.", "uno mismo:mismo uno mismo:misma"},
        {"Director de escena, gestor cultural o empresario del ocio.", "trade:Director trade:gestor trade:empresario"},
        {"Su pareja le obliga a argumentar y le lleva a lugares nuevos.", "le:le le:le"},
        {"Lo que le hace crecer puede llevarle lejos.", "le:le le:llevarle"},
        // Masculine for a thing, a body, another person; "le" as the indirect object.
        {"El terreno está preparado, y un regalo envuelto con cuidado atrae.", ""},
        {"Neptuno se siente cómodo en esta casa. No siempre es cómodo.", ""},
        {"Alguien cercano se muestra frío. Aceptar ayuda resulta incómodo.", ""},
        {"La nativa es atenta y se siente querida por los suyos.", ""},
        {"Un médico, un maestro o un guía aparece enfrente; el director de la empresa decide.", ""},
        {"Un trabajo cuidadoso o técnico le da prestigio, y le pide algo a cambio.", ""},
        {"Este sextil no empuja por sí mismo, y su pareja le lleva tiempo.", ""},
    };
    static const QRegularExpression form(QStringLiteral("\\[(\\p{L}+)\\]"));
    for (const auto& c : cases) {
        QStringList found;
        for (const MasculineHit& hit : texttable::MasculineForms({{QStringLiteral("case"), QString::fromUtf8(c.text)}}, {}))
            found << QString::fromLatin1(kMasculineKindNames[int(hit.kind)]) + u':' + form.match(hit.where).captured(1);
        EXPECT_EQ(found.join(u' ').toStdString(), c.found) << c.text;
    }
    // A noun's gender is learnt from the whole table: "el otro" standing for the partner must not make
    // "conversación" look masculine and let the native's "directo" through elsewhere.
    const std::vector<MasculineHit> hits = texttable::MasculineForms(
        {{QStringLiteral("a"), QStringLiteral("Géminis en la casa 7 busca en el otro conversación y variedad.")},
         {QStringLiteral("b"), QStringLiteral("Se abren oportunidades: un encargo que pide rapidez, una conversación en la que conviene ser directo, un viaje corto.")}},
        {});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(form.match(hits[0].where).captured(1), QStringLiteral("directo"));
}

} // namespace
