#pragma once

#include <QString>

// Writes a small atlas with the generated atlas's schema into folder/wfixture.mdb and returns its
// path. Places: Madrid (Spain and Colombia), Madrid Centro, Madridejos, Ávila, Avila Beach, Ceuta,
// L'Aquila, Banana and Banana Village (+14), 500 Millas, 5000 Palmas and Madeira.
QString CreateFixtureAtlas(const QString& folder);

// Place numbers of the fixture.
namespace FixturePlace {
inline constexpr int kMadridSpain = 1;
inline constexpr int kMadridCentro = 2;
inline constexpr int kMadridejos = 3;
inline constexpr int kMadridColombia = 4;
inline constexpr int kAvila = 5;
inline constexpr int kAvilaBeach = 6;
inline constexpr int kCeuta = 7;
inline constexpr int kAquila = 8;
inline constexpr int kBanana = 9;
inline constexpr int kBananaVillage = 10;
inline constexpr int kMadeira = 13;
}  // namespace FixturePlace
