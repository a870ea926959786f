/*
 * Fills, stores and hands out the look of the zodiac ring and the texts of its signs. The
 * constructor loads the names and then applies the defaults, which end by choosing a glyph style.
 * Glyph bytes are derived from that style, so both the style setter and loading rebuild them.
 */
#include "model/KVZodiakLayout.h"

#include "model/Markers.h"

#include "model/IO.h"
#include "model/StringIds.h"

namespace {
bool ValidSign(int sign) { return sign >= 0 && sign < 12; }
}

CKVZodiakLayout::CKVZodiakLayout()
{
    const CIO::StringRun& names = CIO::LoadStringRun(IDS_SIGN_FIRST, 12);
    for (int i = 0; i < 12; ++i) {
        m_Names[i] = names.part0[std::size_t(i)];
        m_Abbreviations[i] = names.part1[std::size_t(i)];
    }
    SetDefaults();
}

void CKVZodiakLayout::SetDefaults()
{
    static constexpr int32_t kColours[4] = {0x0000FF, 0x008000, 0x008080, 0x800000};
    // Four colours repeat over the signs, so 0, 4 and 8 share one; sign 5 takes kColours[1],
    // 0x008000.
    for (int i = 0; i < 12; ++i)
        m_GlyphColours[i] = kColours[i % 4];
    m_LargestRadius = 200.0;
    m_GlyphFontHeight = -12.0;
    m_GlyphsVisible = 1;
    m_GlyphRadius = 68.3;
    m_RingFillColour = 0x80C0FF;
    m_PenColour = 0x000000;
    m_RingVisible = 1;
    m_BoundariesVisible = 1;
    m_RingFlags = 1;
    m_InnerRadius = 60.0;
    m_OuterRadius = 75.0;
    m_LineWidth = 1;
    SetGlyphStyle(0);
}

void CKVZodiakLayout::SetGlyphStyle(int style)
{
    m_GlyphStyle = style;
    RebuildGlyphs();
}

void CKVZodiakLayout::RebuildGlyphs()
{
    // Signs take consecutive codes: sign 11 gets 91 in style 0 and 107 in style 1; a style other
    // than 1 counts as 0.
    const int first = m_GlyphStyle == 1 ? 96 : 80;
    for (int i = 0; i < 12; ++i)
        m_Glyphs[i] = {uint8_t(first + i), 0};
}

QString CKVZodiakLayout::GetSignName(int sign) const
{
    return ValidSign(sign) ? m_Names[sign] : QString();
}

QString CKVZodiakLayout::GetAbbreviation(int sign) const
{
    return ValidSign(sign) ? m_Abbreviations[sign] : QString();
}

QString CKVZodiakLayout::GetGlyphText(int sign) const
{
    return ValidSign(sign) && m_Glyphs[sign][0] ? QString(QChar(m_Glyphs[sign][0])) : QString();
}

void CKVZodiakLayout::Serialize(CArchive& ar, MarkerPolicy policy)
{
    if (BeginRecord(ar, kMarkerZodiakLayout, policy)) {
        // This order is the stored layout, with the twelve sign colours after it; changing it
        // would misread existing records.
        Exchange(ar, m_RingFillColour, m_RingFlags, m_BoundariesVisible, m_PenColour, m_InnerRadius, m_OuterRadius,
                 m_GlyphRadius, m_GlyphFontHeight, m_GlyphsVisible, m_GlyphStyle, m_RingVisible, m_LineWidth);
        for (int32_t& colour : m_GlyphColours)
            Exchange(ar, colour);
    }
    // The glyphs are not stored, so they are rebuilt even when no record was read.
    if (ar.IsLoading())
        RebuildGlyphs();
}
