/*
 * Defines the process-wide settings with their start values, and can put the settings back to
 * them. The values stand twice, in the definitions and in ResetSettingsGlobals, so a changed
 * default has to be changed in both places.
 */
#include "model/Globals.h"

QString g_ZodType;
int g_DefaultChartKind = 6;
uint32_t g_TransitKalender = 0x50010025;
int g_AutoLoad = 1;
int g_AutoCenter = 1;
int32_t g_ZodGrad = 0;
double g_MidpointOrb = 0.1;
int g_SelectionBarMode = 9000;
std::array<int32_t, kBodyCount * kBodyCount> g_AspectSettings{};
int g_HouseLimit = 0;
int g_xSplitterSize = -1;
int g_ySplitterSize = -1;
int g_ZodiacMode = 0;
int g_HouseSystem = 0;
int g_RunOptions = 2;
std::array<int32_t, kBodyCount> g_UserFortuneSettings = DefaultUserFortuneSettings();
std::array<int32_t, kHouseCount> g_VocationOptions = {0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0};
QString g_LastLayout;
int g_ShowPrintSettings = 1;
int g_PrintSort = 1;
// The upper half of the first word is the zoom: 0x0064 is 100 percent.
std::array<uint32_t, 2> g_PrintOptions = {0x0064BFFF, 1};

QStringList g_KnownChartFiles;
QString g_EphemerisPath;
int g_EphemerisOnCd = 0;

std::array<int32_t, kBodyCount> DefaultUserFortuneSettings()
{
    // The braces zero the table, so only entries 32 to 34 start switched on.
    std::array<int32_t, kBodyCount> table{};
    table[32] = table[33] = table[34] = 1;
    return table;
}

// Leaves the known chart files and the ephemeris folder alone, as they are not settings with a
// default.
void ResetSettingsGlobals()
{
    g_ZodType.clear();
    g_DefaultChartKind = 6;
    g_TransitKalender = 0x50010025;
    g_AutoLoad = 1;
    g_AutoCenter = 1;
    g_ZodGrad = 0;
    g_MidpointOrb = 0.1;
    g_SelectionBarMode = 9000;
    g_AspectSettings.fill(0);
    g_HouseLimit = 0;
    g_xSplitterSize = -1;
    g_ySplitterSize = -1;
    g_ZodiacMode = 0;
    g_HouseSystem = 0;
    g_RunOptions = 2;
    g_UserFortuneSettings = DefaultUserFortuneSettings();
    g_VocationOptions = {0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0};
    g_LastLayout.clear();
    g_ShowPrintSettings = 1;
    g_PrintSort = 1;
    g_PrintOptions = {0x0064BFFF, 1};
}
