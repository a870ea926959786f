#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// Process-wide settings: read everywhere, moved to and from the registry only by CIO.
inline constexpr int kBodyCount = 37;
inline constexpr int kSignCount = 12;
inline constexpr int kHouseCount = 12;
inline constexpr int kAspectTypeCount = 11;
inline constexpr int kChartKindCount = 15;
inline constexpr int kSecondChartFlag = 0x40;   // marks a body index of chart 2
inline constexpr int kBodyCodeMask = 0xBF;      // a body code without the chart-2 flag

extern QString g_ZodType;                // name of the user ayanamsa
extern int g_DefaultChartKind;
extern uint32_t g_TransitKalender;
extern int g_AutoLoad;
extern int g_AutoCenter;
extern int32_t g_ZodGrad;                // user ayanamsa in arc seconds
extern double g_MidpointOrb;
extern int g_SelectionBarMode;
extern std::array<int32_t, kBodyCount * kBodyCount> g_AspectSettings;   // row-major, 1 = pair shown
extern int g_HouseLimit;                 // cusp orb in whole degrees
extern int g_xSplitterSize;
extern int g_ySplitterSize;
extern int g_ZodiacMode;                 // 0 tropical, 1-21 sidereal, 22 user ayanamsa
extern int g_HouseSystem;                // position in "PKRCEV"
extern int g_RunOptions;
extern std::array<int32_t, kBodyCount> g_UserFortuneSettings;
extern std::array<int32_t, kHouseCount> g_VocationOptions;
extern QString g_LastLayout;
extern int g_ShowPrintSettings;
extern int g_PrintSort;
extern std::array<uint32_t, 2> g_PrintOptions;   // section bits | zoom << 16; second word bit 0: forecasts by date

inline constexpr int kZodiacModeUser = 22;
inline constexpr int kHouseSystemCount = 6;
inline constexpr const char* kHouseSystemLetters = "PKRCEV";

// Paths of every known chart file, the in-memory "Users.dat".
extern QStringList g_KnownChartFiles;
// The ephemeris folder found at start, and whether it lies on removable media (never, here).
extern QString g_EphemerisPath;
extern int g_EphemerisOnCd;

// Back to the initial values of a fresh start (used at program start and by tests).
void ResetSettingsGlobals();
std::array<int32_t, kBodyCount> DefaultUserFortuneSettings();
