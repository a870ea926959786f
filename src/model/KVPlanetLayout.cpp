/*
 * Holds how bodies are drawn: switches and radii for each chart kind, and names, glyphs, colours
 * and font heights common to all kinds. The single-body accessors for switches and radii take
 * their row from the owner's current kind, so the same call can answer differently after a kind
 * change. Body numbers may carry the chart-2 flag, which is stripped before the range check. Names
 * and glyphs come from the string resources through SetCommonDefaults and are not part of the
 * stored record.
 */
#include "model/KVPlanetLayout.h"

#include "model/Markers.h"

#include "model/ChartOwner.h"
#include "model/IO.h"
#include "model/StringIds.h"

namespace {
constexpr int kAscendant = 35;
constexpr int kMidheaven = 36;

int Body(int body) { return body & ~kSecondChartFlag; }
bool ValidBody(int body) { return body >= 0 && body < kBodyCount; }
// Bodies 0 to 10 and 31 to 36 start switched on, 11 to 30 off.
bool DefaultVisible(int body) { return body <= 10 || body >= 31; }
// The Ascendant and the Midheaven share one glyph radius.
int GlyphRadiusIndex(int body)
{
    body = Body(body);
    // Reading or setting the radius of body 36 therefore uses slot 35, and moving one angle's
    // glyph moves the other's too.
    return body == kMidheaven ? kAscendant : body;
}

constexpr int32_t kColours[kBodyCount] = {
    0x0000FF, 0xFF0000, 0x008080, 0x008000, 0x0000FF, 0x0000FF, 0x800000, 0x008080, 0xFF0000, 0xFF0000,
    0x808000, 0x808000, 0x808000, 0x808000, 0x808000, 0x808000,
    0x800080, 0x800080, 0x800080, 0x800080, 0x800080, 0x800080, 0x800080, 0x800080,
    0x800080, 0x800080, 0x800080, 0x800080, 0x800080, 0x800080, 0x800080,
    0x000000, 0x0000FF, 0xFF0000, 0x000080, 0x000000, 0x000000};
}

int CKVPlanetLayout::CurrentRow() const
{
    const int kind = m_Owner ? m_Owner->GetChartKind() : 0;
    // Without an owner, or with a kind that has no row, row 0 is used. This keeps the index in
    // range, but a setter then changes row 0.
    return kind >= 0 && kind < kRows ? kind : 0;
}

void CKVPlanetLayout::SetCommonDefaults()
{
    const CIO::StringRun& glyphs = CIO::LoadStringRun(IDS_BODY_GLYPH_FIRST, kBodyCount);
    const CIO::StringRun& names = CIO::LoadStringRun(IDS_BODY_FIRST, kBodyCount);
    for (int i = 0; i < kBodyCount; ++i) {
        const QString& glyph = glyphs.whole[std::size_t(i)];
        // Only the low 8 bits of the first character are kept, and 0 means no glyph, for which
        // GetGlyphText returns an empty string.
        m_Glyphs[i] = glyph.isEmpty() ? 0 : uint8_t(glyph.at(0).unicode());
        m_Names[i] = names.part0[std::size_t(i)];
        m_Abbreviations[i] = names.part1[std::size_t(i)];
        m_FontHeight[i] = -7.4;
        m_Reserved[i] = 1;
        m_Colours[i] = kColours[i];
    }
    m_LargestRadius = 200.0;
}

void CKVPlanetLayout::SetDefaults()
{
    // Overwrites the rows of all kinds, not just the current one, and SetCommonDefaults then
    // resets colours and font heights as well.
    for (int row = 0; row < kRows; ++row) {
        for (int b = 0; b < kBodyCount; ++b) {
            const bool angle = b == kAscendant || b == kMidheaven;
            m_Visible[row][b] = DefaultVisible(b) ? 1 : 0;
            m_GlyphRadius[row][b] = angle ? 82.96 : 48.8;
            m_LineInnerRadius[row][b] = angle ? 60.0 : 53.0;
            m_LineOuterRadius[row][b] = angle ? 80.0 : 60.0;
        }
    }
    SetCommonDefaults();
}

void CKVPlanetLayout::SetDefaults2()
{
    for (int row = 0; row < kRows; ++row) {
        for (int b = 0; b < kBodyCount; ++b) {
            const bool angle = b == kAscendant || b == kMidheaven;
            m_Visible[row][b] = DefaultVisible(b) ? 1 : 0;
            m_GlyphRadius[row][b] = 86.0;
            m_LineInnerRadius[row][b] = 74.7;
            // In rows 0 to 12 the line of an angle runs out to 96, past its glyph at 86; in later
            // rows it ends at 81 like that of the other bodies.
            m_LineOuterRadius[row][b] = angle && row <= 12 ? 96.0 : 81.0;
        }
    }
    SetCommonDefaults();
}

int CKVPlanetLayout::IsVisible(int body) const
{
    body = Body(body);
    return ValidBody(body) ? m_Visible[CurrentRow()][body] : 0;
}

int32_t* CKVPlanetLayout::GetVisibleRef(int body)
{
    body = Body(body);
    // The pointer stays on the row of the kind current now, so fetch it again after a kind change.
    return ValidBody(body) ? &m_Visible[CurrentRow()][body] : nullptr;
}

void CKVPlanetLayout::SetVisible(int body, int value)
{
    if (int32_t* ref = GetVisibleRef(body))
        *ref = value;
}

int CKVPlanetLayout::CountVisible() const
{
    int count = 0;
    // Counts display switches alone; a body the ephemeris could not deliver still counts.
    for (int32_t v : m_Visible[CurrentRow()])
        count += v != 0;
    return count;
}

double* CKVPlanetLayout::GetGlyphRadiusRef(int body)
{
    body = GlyphRadiusIndex(body);
    return ValidBody(body) ? &m_GlyphRadius[CurrentRow()][body] : nullptr;
}

double CKVPlanetLayout::GetGlyphRadius(int body) const
{
    body = GlyphRadiusIndex(body);
    return ValidBody(body) ? m_GlyphRadius[CurrentRow()][body] : 0.0;
}

void CKVPlanetLayout::SetGlyphRadius(int body, double radius)
{
    if (double* ref = GetGlyphRadiusRef(body))
        *ref = radius;
}

void CKVPlanetLayout::SetAllLineInnerRadii(double radius)
{
    for (auto& row : m_LineInnerRadius)
        for (int b = 0; b < kAscendant; ++b)
            row[b] = radius;
}

void CKVPlanetLayout::SetAllLineOuterRadii(double radius)
{
    for (auto& row : m_LineOuterRadius)
        for (int b = 0; b < kAscendant; ++b)
            row[b] = radius;
}

double CKVPlanetLayout::GetOuterExtent() const
{
    // The comparison is made with the bare radius, the result carries half the glyph height.
    double result = 0.0;
    for (int b = 0; b < kBodyCount; ++b) {
        const double g = GetGlyphRadius(b);
        // Font heights are negative by default, so subtracting half of one adds to the radius.
        // With the SetDefaults values, body 0 gives 48.8 + 3.7 = 52.5, the next equal radii do not
        // exceed that, and the Ascendant gives 82.96 + 3.7 = 86.66. Switched-off bodies take part
        // too.
        if (g > result)
            result = g - 0.5 * m_FontHeight[b];
    }
    return result;
}

QString CKVPlanetLayout::GetName(int body) const
{
    body = Body(body);
    return ValidBody(body) ? m_Names[body] : QString();
}

QString CKVPlanetLayout::GetAbbreviation(int body) const
{
    body = Body(body);
    return ValidBody(body) ? m_Abbreviations[body] : QString();
}

uint8_t CKVPlanetLayout::GetGlyph(int body) const
{
    body = Body(body);
    return ValidBody(body) ? m_Glyphs[body] : 0;
}

QString CKVPlanetLayout::GetGlyphText(int body) const
{
    const uint8_t glyph = GetGlyph(body);
    return glyph ? QString(QChar(glyph)) : QString();
}

int32_t CKVPlanetLayout::GetColour(int body) const
{
    body = Body(body);
    return ValidBody(body) ? m_Colours[body] : 0;
}

double CKVPlanetLayout::GetFontHeight(int body) const
{
    body = Body(body);
    return ValidBody(body) ? m_FontHeight[body] : 0.0;
}

void CKVPlanetLayout::Serialize(CArchive& ar, MarkerPolicy policy)
{
    if (!BeginRecord(ar, kMarkerPlanetLayout, policy))
        return;
    // The order of these loops and fields is the stored format, as are kBodyCount and kRows;
    // changing one would misplace the values read from existing files.
    for (int b = 0; b < kBodyCount; ++b)
        Exchange(ar, m_Colours[b], m_Reserved[b], m_FontHeight[b]);
    for (int row = 0; row < kRows; ++row)
        for (int b = 0; b < kBodyCount; ++b)
            Exchange(ar, m_GlyphRadius[row][b], m_Visible[row][b], m_LineInnerRadius[row][b],
                     m_LineOuterRadius[row][b]);
}
