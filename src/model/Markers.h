/*
 * Constants only, distinct within this list; the numeric ones are hexadecimal, so 0x01000110 does
 * not directly follow 0x01000109: six values lie between them.
 */
#pragma once

#include <cstdint>

// Version markers that open each record of chart files and projects.
inline constexpr uint32_t kMarkerModel = 0x01000103;
inline constexpr uint32_t kMarkerTimePlace = 0x01000106;
inline constexpr uint32_t kMarkerPerson = 0x01000107;
inline constexpr uint32_t kMarkerZodiakLayout = 0x01000108;
inline constexpr uint32_t kMarkerPlanetLayout = 0x01000109;
inline constexpr uint32_t kMarkerHouseLayout = 0x01000110;
inline constexpr uint32_t kMarkerGradus = 0x01000111;
inline constexpr uint32_t kMarkerAspectLayout = 0x01000112;
inline constexpr uint32_t kMarkerCentreDisc = 0x01000140;
inline constexpr uint32_t kMarkerPrognose = 0x02000103;

// Five characters and a terminating zero; sizeof on this constant gives the size of a pointer, not
// of the text.
inline constexpr const char* kChartMagic = "KVD50";
