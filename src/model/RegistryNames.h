/*
 * Holds the texts under which settings are looked up: the kKey constants name subkeys, the kVal
 * constants the values in them. The texts are the stored format, so changing one leaves settings
 * saved under the earlier text unfound, while renaming a constant has no such effect.
 */
#pragma once

// Registry subkeys and value names of the settings store.
inline constexpr const char* kKeySettings = "Settings";
inline constexpr const char* kKeyPrint = "Print";
// Spelled unlike the value name "BrowseInfo" of kValBrowseInfo; the two are separate strings and
// must not be merged.
inline constexpr const char* kKeyBrowse = "BroseInfo";
inline constexpr const char* kKeyOrbs = "OrbenTabelle";

inline constexpr const char* kValZodType = "ZodType";
inline constexpr const char* kValHoroscope = "Horoscope";
inline constexpr const char* kValTransitKalender = "TransitKalender";
inline constexpr const char* kValAutoLoad = "AutoLoad";
inline constexpr const char* kValAutoCenter = "AutoCenter";
inline constexpr const char* kValZodGrad = "ZodGrad";
// Constant and text differ in wording here, so search the stored settings by the text.
inline constexpr const char* kValMidpointOrb = "HalbSummeOrbis";
inline constexpr const char* kValAspectBars = "AspectBars";
inline constexpr const char* kValAspectSettings = "AspectSettings";
inline constexpr const char* kValHouseLimit = "Hausgrenze";
inline constexpr const char* kValXSplitter = "xSplitterSize";
inline constexpr const char* kValYSplitter = "ySplitterSize";
inline constexpr const char* kValZodiacMode = "ZodiacMode";
inline constexpr const char* kValHouseSystem = "HausSystem";
inline constexpr const char* kValRunOptions = "RunOptions";
inline constexpr const char* kValUserFortune = "UserFortuneSettings";
inline constexpr const char* kValVocation = "BerufsOptions";
inline constexpr const char* kValLastLayout = "LastLayout";
inline constexpr const char* kValShowPrintSettings = "ShowPrintSettings";
inline constexpr const char* kValPrintSort = "PrintSort";
inline constexpr const char* kValPrintOptions = "PrintOptions";
// A value of its own beside "PrintOptions", not a replacement for it.
inline constexpr const char* kValPrintOptions2 = "PrintOptions2";
inline constexpr const char* kValBrowseInfo = "BrowseInfo";
inline constexpr const char* kValLastId = "LastID";

inline constexpr int kRegistryTextBuffer = 1024;
