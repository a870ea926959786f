#pragma once

#include <QString>

// The words of text-source headers shared by the tables' grammars: the bodies, signs, houses and
// aspect types as the string table names them (lower case), and the natal shape of a factor
// ("sol", "casa 7", "sol en aries", "sol en casa 7", "sol conjunción luna", "cúspide 10 en
// capricornio", "prólogo", "epílogo") with the rules by which tables differ.

// Index of one of the 17 bodies a chart shows by default ("sol" -> 0, "medio cielo" -> 36); -1 otherwise.
int TextFactorBody(const QString& word);
// Sign index 0-11 of "aries" ... "piscis"; -1 otherwise.
int TextFactorSign(const QString& word);
// House index 0-11 of "casa 1" ... "casa 12"; -1 otherwise.
int TextFactorHouse(const QString& words);
// House index 0-11 of "1" ... "12"; -1 otherwise.
int TextFactorHouseNumber(const QString& digits);
// Aspect types with texts (conjunction to quincunx).
inline constexpr int kTextFactorAspectTypes = 7;
// Name of an aspect type 0-10 in lower case ("conjunción").
QString TextFactorAspectName(int type);

// Both give no TextID and say why.
QString TextFactorUnknown(const QString& factor, QString* reason);
QString TextFactorImpossible(const QString& factor, QString* reason);

// Whether two bodies of one real chart can form the aspect (lower body index first).
bool TextFactorAspectCanOccur(int first, int type, int second);

// How a table's charts differ from the natal chart in the factors they can show.
struct ChartFactorRules
{
    // Every aspect between two different bodies may occur (a composite's midpoints or a chart
    // against another can set the Sun and Mercury at any angle).
    bool anyAspect = false;
    // Aspects join a moving body (written first) to a natal one: either order, the same body on
    // both sides, and the Ascendant in any house.
    bool movingFirst = false;
    // Aspect types with texts, from the conjunction on (at most the 11 types).
    int aspectTypes = kTextFactorAspectTypes;
};

// The natal factor shapes as a three-number TextID under the rules; empty with a reason otherwise.
QString ChartFactorTextId(const QString& factor, const ChartFactorRules& rules, QString* reason);
