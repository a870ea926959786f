#pragma once

#include "model/KVCalc.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "model/KVZodiak.h"
#include "model/KVZodiakLayout.h"
#include "model/SymbolFontText.h"

#include <QString>

// Pieces of text the export writers build from the chart.
namespace exportparts {

inline constexpr int kChart2Flag = 0x40;

// A body's glyph character, without the retrograde mark.
inline QString BodyGlyph(const CKVPlanet& body)
{
    return body.m_Layout ? QString(QChar(char16_t(body.m_Layout->GetGlyph(body.m_Index & ~kChart2Flag)))) : QString();
}

inline QString SignGlyph(CKVCalc& calc, int sign)
{
    CKVZodiaks* signs = calc.GetZodiaks();
    const CKVZodiak* zodiak = signs ? &signs->GetAt(sign) : nullptr;
    return zodiak && zodiak->m_Layout ? zodiak->m_Layout->GetGlyphText(sign) : QString();
}

inline QString SignAbbreviation(CKVCalc& calc, int sign)
{
    CKVZodiaks* signs = calc.GetZodiaks();
    const CKVZodiak* zodiak = signs ? &signs->GetAt(sign) : nullptr;
    return zodiak && zodiak->m_Layout ? zodiak->m_Layout->GetAbbreviation(sign) : QString();
}

// Figures and marks as the symbol face's own characters.
inline QString SymbolFigures(QString text)
{
    ConvertToSymbolFont(text);
    return text;
}

}  // namespace exportparts
