/*
 * Holds the look and the switches of the aspect types, the hidden body pairs and the central
 * circle, with their defaults and their stored form. Type lookups pass through ValidType and pair
 * lookups through PairIndex, so an index out of range gives 0, an empty text or a null pointer.
 * The Ref methods hand out pointers into the arrays, through which cells and callers change the
 * layout in place.
 */
#include "model/KVAspectLayout.h"

#include "model/Markers.h"

#include "model/IO.h"
#include "model/StringIds.h"

namespace {
bool ValidType(int type) { return type >= 0 && type < kAspectTypeCount; }
int PairIndex(int a, int b)
{
    // Flagged second-chart bodies share the entry of the plain index. The order matters: (a, b)
    // and (b, a) are separate entries.
    a &= ~kSecondChartFlag;
    b &= ~kSecondChartFlag;
    if (a < 0 || a >= kBodyCount || b < 0 || b >= kBodyCount)
        return -1;
    return a * kBodyCount + b;
}
}

void CKVAspectLayout::SetDefaults()
{
    // Indexed by aspect type, in the order of kAspectAngles. Hidden pairs are not touched by this
    // reset.
    static constexpr int32_t kColours[kAspectTypeCount] = {0x00C0C0, 0x0000FF, 0x0000FF, 0x008000,
                                                           0xFF0000, 0x0000FF, 0x008000, 0x008080,
                                                           0x008000, 0x0000FF, 0x800080};
    const CIO::StringRun& glyphs = CIO::LoadStringRun(IDS_ASPECT_GLYPH_FIRST, kAspectTypeCount);
    const CIO::StringRun& names = CIO::LoadStringRun(IDS_ASPECT_FIRST, kAspectTypeCount);
    for (int i = 0; i < kAspectTypeCount; ++i) {
        const QString& glyph = glyphs.whole[std::size_t(i)];
        // A type without a glyph text keeps its names, line style and width as they were, which on
        // a new object means empty and 0.
        if (!glyph.isEmpty()) {
            m_Glyphs[i] = uint8_t(glyph.at(0).unicode());
            m_Names[i] = names.part0[std::size_t(i)];
            m_Abbreviations[i] = names.part1[std::size_t(i)];
            m_LineStyle[i] = 1;
            m_LineWidth[i] = 1;
        }
        m_Colours[i] = kColours[i];
        // Types 0 to 4, the angles 0, 180, 90, 120 and 60, start switched on.
        m_Switches[i] = i <= 4 ? 1 : 0;
    }
    m_LargestRadius = 200.0;
    m_CircleFlags = 1;
    m_CircleFillColour = 0x80FF80;
    m_CirclePenColour = 0x000000;
    m_CircleInnerRadius = 0.0;
    m_CircleOuterRadius = 31.0;
}

QString CKVAspectLayout::GetName(int type) const { return ValidType(type) ? m_Names[type] : QString(); }
QString CKVAspectLayout::GetAbbreviation(int type) const
{
    return ValidType(type) ? m_Abbreviations[type] : QString();
}
uint8_t CKVAspectLayout::GetSymbolChar(int type) const { return ValidType(type) ? m_Glyphs[type] : 0; }
int CKVAspectLayout::GetLineStyle(int type) const { return ValidType(type) ? m_LineStyle[type] : 0; }
int CKVAspectLayout::GetLineWidth(int type) const { return ValidType(type) ? m_LineWidth[type] : 0; }
int32_t* CKVAspectLayout::GetLineStyleRef(int type) { return ValidType(type) ? &m_LineStyle[type] : nullptr; }
int32_t* CKVAspectLayout::GetLineWidthRef(int type) { return ValidType(type) ? &m_LineWidth[type] : nullptr; }
int CKVAspectLayout::GetSwitch(int type) const { return ValidType(type) ? m_Switches[type] : 0; }
int32_t* CKVAspectLayout::GetSwitchRef(int type) { return ValidType(type) ? &m_Switches[type] : nullptr; }
int32_t* CKVAspectLayout::GetColourRef(int type) { return ValidType(type) ? &m_Colours[type] : nullptr; }
int32_t CKVAspectLayout::GetColour(int type) const { return ValidType(type) ? m_Colours[type] : 0; }

int CKVAspectLayout::GetPairValue(int a, int b) const
{
    const int i = PairIndex(a, b);
    return i < 0 ? 0 : m_HiddenPairs[i];
}

int32_t* CKVAspectLayout::GetPairValueRef(int a, int b)
{
    const int i = PairIndex(a, b);
    return i < 0 ? nullptr : &m_HiddenPairs[i];
}

void CKVAspectLayout::SetPairValue(int a, int b, int value)
{
    if (int32_t* ref = GetPairValueRef(a, b))
        *ref = value;
}

void CKVAspectLayout::Serialize(CArchive& ar, MarkerPolicy policy)
{
    // When the record is not accepted, the current values stay as they are.
    if (!BeginRecord(ar, kMarkerAspectLayout, policy))
        return;
    Exchange(ar, m_CircleFillColour, m_CircleFlags);
    // The sequence of fields and both array sizes make up the stored form, so reordering them
    // breaks existing data. Glyphs, names and m_LargestRadius are not stored and keep their
    // present values.
    for (int t = 0; t < kAspectTypeCount; ++t)
        Exchange(ar, m_Colours[t], m_LineStyle[t], m_Switches[t], m_LineWidth[t]);
    Exchange(ar, m_CirclePenColour, m_CircleInnerRadius, m_CircleOuterRadius);
    for (int32_t& hidden : m_HiddenPairs)
        Exchange(ar, hidden);
}
