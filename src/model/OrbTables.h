#pragma once

#include "model/Globals.h"

#include <QString>

#include <array>

// The five orb tables: per table 37 bodies x 11 aspect types, the orb of type t for body b at
// t + 11 x b. Built-in defaults come from the resources, the user's edits from the registry.
inline constexpr int kOrbTableCount = 5;
inline constexpr int kOrbTableCells = kBodyCount * kAspectTypeCount;
inline constexpr int kOrbTableBytes = kOrbTableCells * int(sizeof(double));   // 3256

enum OrbTableIndex { kOrbRadix = 0, kOrbKombinKomposit = 1, kOrbSynastrie = 2, kOrbTransit = 3, kOrbSolarLunar = 4 };

using OrbTable = std::array<double, kOrbTableCells>;
extern std::array<OrbTable, kOrbTableCount> g_OrbTables;

// Resource and registry value names by table index.
QString OrbTableResourceName(int table);
QString OrbTableValueName(int table);
// The table a chart kind reads, or -1 (the midpoint chart and unknown kinds).
int OrbTableOfKind(int kind);

// Loads table 'index' (0..4, or -1 for all five) from the built-in resources; with the registry
// switch exactly 1 a stored table overrides the resource. With a destination the tables go
// there (table t at t x 407 when all are loaded) instead of into g_OrbTables. Returns 0, or an
// error code after an "Error" box when a built-in table is missing or damaged.
long LoadOrbTables(double* destination, int index, int registrySwitch);
double GetOrb(int kind, int type, int body);
// Kinds without a table of their own to edit (7 to 12 and unknown ones) are ignored.
void SetOrb(int kind, int type, int body, double value);
// Writes all five tables; false when the registry could not be written.
bool SaveOrbTables();

// Tests point the built-in tables at another resource folder (":/orbs/" by default).
void SetOrbResourceFolder(const QString& folder);
