/*
 * Holds the appearance settings and sign texts of the zodiac ring for other code to read; the
 * lookups give an empty string for a sign outside 0 to 11.
 */
#pragma once

#include "model/Record.h"

#include <QString>

#include <array>
#include <cstdint>

// Sign ring, sign boundaries and sign glyphs.
class CKVZodiakLayout {
public:
    CKVZodiakLayout();
    void SetDefaults();
    void SetGlyphStyle(int style);   // 0: 'P'.., 1: '`'..; rebuilds the glyph texts
    void RebuildGlyphs();
    void Serialize(CArchive& ar, MarkerPolicy policy = MarkerPolicy::SkipForeign);

    QString GetSignName(int sign) const;
    QString GetAbbreviation(int sign) const;
    QString GetGlyphText(int sign) const;   // one symbol-font character

    std::array<QString, 12> m_Names;
    std::array<QString, 12> m_Abbreviations;
    std::array<std::array<uint8_t, 2>, 12> m_Glyphs{};   // glyph byte and a terminating zero
    std::array<int32_t, 12> m_GlyphColours{};
    // The initial values from here on repeat those of SetDefaults, which the constructor runs, so
    // change both together. This radius is not stored by Serialize.
    double m_LargestRadius = 200.0;
    double m_GlyphFontHeight = -12.0;
    int32_t m_GlyphsVisible = 1;
    double m_GlyphRadius = 68.3;
    int32_t m_RingFillColour = 0x80C0FF;
    int32_t m_PenColour = 0x000000;
    int32_t m_RingVisible = 1;
    int32_t m_BoundariesVisible = 1;
    // Change it through SetGlyphStyle; a direct write leaves m_Glyphs on the old style until
    // RebuildGlyphs runs.
    int32_t m_GlyphStyle = 0;
    int32_t m_RingFlags = 1;
    double m_InnerRadius = 60.0;
    double m_OuterRadius = 75.0;
    int32_t m_LineWidth = 1;
};
