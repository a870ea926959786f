#pragma once

#include <array>
#include <cstdint>

// The weighting points of the bodies 0 to 36: the working table, summed and saved, and its copy
// carried in the distribution rows. Printing reads the same tables.
inline constexpr int kWeightBodies = 37;
using WeightTable = std::array<int32_t, kWeightBodies>;
extern WeightTable WeightPoints;
extern WeightTable WeightPointsLoaded;

// Both tables to the built-in weights (Sun and Moon 15, Mercury to Mars 9, Jupiter and Saturn 5,
// Ascendant 15, Midheaven 10, the rest 0).
void ResetWeightPoints();
// Copies the saved weights into both tables: a shorter value replaces the leading weights only, a
// longer one or none leaves them as they are.
void LoadWeightPoints();
// Writes the working table as the 148 stored bytes; false when it could not be written.
bool SaveWeightPoints();

// Qualities of each sign, Aries to Pisces.
namespace quality {
inline constexpr uint32_t kCardinal = 0x1;
inline constexpr uint32_t kFixed = 0x2;
inline constexpr uint32_t kMutable = 0x4;
inline constexpr uint32_t kFire = 0x8;
inline constexpr uint32_t kEarth = 0x10;
inline constexpr uint32_t kWater = 0x20;
inline constexpr uint32_t kAir = 0x40;
inline constexpr uint32_t kMasculine = 0x80;
inline constexpr uint32_t kFeminine = 0x100;
} // namespace quality
inline constexpr std::array<uint32_t, 12> SignQualityFlags = {0x89, 0x112, 0xC4, 0x121, 0x8A, 0x114,
                                                              0xC1, 0x122, 0x8C, 0x111, 0xC2, 0x124};

// Quadrant 1 to 4 of a house 0 to 11; 0 for any other value.
int HouseToQuadrant(int house);
