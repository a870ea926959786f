#pragma once

#include <QString>

#include <cstdint>

// The packed 32-bit key that names one chart factor or figure element throughout the program:
// bits 0-5 element kind, 6-13 sub-index, 14-17 group, 18-31 rest.

namespace ElementKind {
constexpr uint32_t Text = 0;              // prologue (51), epilogue (52), whole chart (37)
constexpr uint32_t BodyInSign = 1;        // figure: sign glyph
constexpr uint32_t Aspect = 2;
constexpr uint32_t Body1 = 4;
constexpr uint32_t BodyLine1 = 5;
constexpr uint32_t BodyInHouse = 6;
constexpr uint32_t BodyLine2 = 7;
constexpr uint32_t Body2 = 8;
constexpr uint32_t CuspLine = 9;          // factor: cusp in its sign
constexpr uint32_t DegreeScale2 = 13;
constexpr uint32_t DegreeScale1 = 16;
constexpr uint32_t AspectRing = 17;
constexpr uint32_t CentralCircle = 18;
constexpr uint32_t AxisLine1 = 19;
constexpr uint32_t AxisLine2 = 20;
constexpr uint32_t SignBoundary = 21;
constexpr uint32_t ExtentFrame = 22;
constexpr uint32_t PeriodCircle = 23;     // key = kind + 256 x step number
constexpr uint32_t PeriodLabel = 24;      // the date of a date circle: key = kind + 256 x step number
constexpr uint32_t ZodiacRing = 26;
constexpr uint32_t HouseRing = 27;
constexpr uint32_t DegreeRing = 28;
constexpr uint32_t Midpoint = 37;         // figure label: key = kind + 256 x pair key
constexpr uint32_t MidpointLine = 38;     // key = kind + 256 x pair key
constexpr uint32_t House = 39;
constexpr uint32_t CuspInSign = 40;
constexpr uint32_t HouseRuler = 41;
constexpr uint32_t MidpointInSign = 42;
constexpr uint32_t MidpointInHouse = 43;
} // namespace ElementKind

// Sub-indices of kind 0.
constexpr uint32_t kTextWholeChart = 37;
constexpr uint32_t kTextPrologue = 51;
constexpr uint32_t kTextEpilogue = 52;

// A body of chart 2 carries this flag in its body number.
constexpr uint32_t kChart2BodyFlag = 0x40;

uint32_t MakeObjectKey(uint32_t kind, uint32_t sub, uint32_t group, uint32_t rest);
uint32_t KeyIndex(uint32_t key);
uint32_t KeySubIndex(uint32_t key);
uint32_t KeyGroup(uint32_t key);
uint32_t KeyRest(uint32_t key);

// Two small numbers in one value (the two bodies of a midpoint): low byte and bits 8 and up.
uint32_t MakeShortKey(uint32_t low, uint32_t high);
uint32_t ShortKeyLow(uint32_t key);
uint32_t ShortKeyHigh(uint32_t key);

// Reads hexadecimal digits into a 32-bit value from the top nibble down; characters that are
// no hex digits count as 0, a short text fills only the high nibbles.
uint32_t ParseHexColour(const QString& text);

// The selected element of a document: a code and whether it was set since last taken.
class CElementCode
{
public:
    uint32_t Set(uint32_t code);
    uint32_t Take();

    uint32_t Code() const { return m_Code; }
    bool IsSet() const { return m_SetMark != 0; }

    uint32_t GetKeyIndex() const { return KeyIndex(m_Code); }
    uint32_t GetKeySubIndex() const { return KeySubIndex(m_Code); }
    uint32_t GetKeyGroup() const { return KeyGroup(m_Code); }
    uint32_t GetKeyRest() const { return KeyRest(m_Code); }

    bool operator==(const CElementCode&) const = default;

private:
    uint32_t m_Code = 0;
    int32_t m_SetMark = 0;
};
