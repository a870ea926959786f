#pragma once

// What the benches that draw, print or export share: the set-up of an offscreen application on
// a fresh home, the sample birth they calculate and a text database with a text for every key
// a natal chart asks for.
#include "BenchHome.h"
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ElementCode.h"
#include "model/Globals.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KosmosEx.h"
#include "model/OrbTables.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/Folders.h"
#include "platform/gui/SymbolFont.h"

#include <QApplication>
#include <QString>

#include <cmath>
#include <cstdint>
#include <vector>

namespace bench {

// Offscreen before the application exists; the home before anything reads settings.
class GuiBench
{
public:
    GuiBench(int& argc, char** argv)
        : m_app(argc, argv)
    {
        RegisterSymbolFont();
        ResetSettingsGlobals();
        CKosmosEx::SetEphemerisFolder(QString::fromLatin1(Folders::kEphemerisDataFolder));
        LoadOrbTables(nullptr, -1, 0);
    }

private:
    struct Offscreen
    {
        Offscreen() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
    };
    Offscreen m_offscreen;
    Home m_home;
    QApplication m_app;
};

// 15 July 1950, 15:30 in Paris (zone 1).
inline void SetSampleBirth(CKVTimePlace& birth)
{
    birth.SetDateTime(COleDateTime(1950, 7, 15, 15, 30, 0));
    birth.m_Zone = 1;
    birth.m_Latitude = int32_t(std::lround(48.8566 * 3600));
    birth.m_Longitude = int32_t(std::lround(2.3522 * 3600));
}

// The sample person's chart of a kind, calculated.
inline void CastSampleChart(CKVObjects& model, int kind)
{
    SetSampleBirth(model.GetPersonInfo()->GetBirthTimePlace());
    model.GetPersonInfo()->SetName(QStringLiteral("Prueba, Ana"));
    model.ShowChart(kind);
}

// A new text database at path with the same text under every key of a natal chart's sections:
// prologue and epilogue, houses and cusps in the signs, each body alone, in the signs, in the
// houses and in every aspect to every body.
inline void FillTextDatabase(const QString& path, const QString& text)
{
    CDaoDatabase db;
    db.Create(path);
    CreateTextTables(db);
    db.Execute(QStringLiteral("BEGIN"));
    const auto add = [&](int a, int b, int c) {
        db.Execute(QStringLiteral("INSERT INTO AstroTexte VALUES (?, ?, ?)"),
                   {MakeTextId(a, b, c), QStringLiteral("Título %1 %2 %3").arg(a).arg(b).arg(c), text});
    };
    add(51, 0, 0);
    add(52, 0, 0);
    for (int h = 0; h < 12; ++h) {
        add(g_HouseTextKeys[h], 0, 0);
        for (int s = 0; s < 12; ++s)
            add(g_HouseTextKeys[h], g_SignTextKeys[s], 0);
    }
    for (int b = 0; b < kBodyCount; ++b) {
        const int key = g_BodyTextKeys[b];
        add(key, 0, 0);
        for (int s = 0; s < 12; ++s)
            add(key, g_SignTextKeys[s], 0);
        // House keys equal those of the cusp texts above for the houses' own numbers.
        for (int h = 0; h < 12; ++h)
            if (key != g_HouseTextKeys[h])
                add(key, g_HouseTextKeys[h], 0);
        for (int t = 0; t < 11; ++t)
            for (int j = 0; j < kBodyCount; ++j)
                add(key, g_AspectTextKeys[t], g_BodyTextKeys[j]);
    }
    db.Execute(QStringLiteral("COMMIT"));
}

} // namespace bench
