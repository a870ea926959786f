#pragma once

#include "input/TextKeys.h"
#include "model/KVCalc.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "model/KVZodiak.h"
#include "model/KVZodiakLayout.h"
#include "model/SymbolFontText.h"
#include "texts/ExportIds.h"

#include <QList>
#include <QString>

#include <cmath>
#include <span>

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

// "body glyph, blank, 0x8A, position, blank, sign glyph, 0x8B": a body's place in a glyph line.
inline QString PositionGlyphs(CKVCalc& calc, const CKVPlanet& body)
{
    return BodyGlyph(body) + u' ' + QChar(exportids::kGlyphOpen) + SymbolFigures(body.GetSignPositionText()) + u' ' +
           SignGlyph(calc, body.m_Sign) + QChar(exportids::kGlyphClose);
}

// The glyph line of an aspect text: both bodies in place, the aspect's glyph between them.
inline QString AspectGlyphs(CKVCalc& calc, const CKVPlanet& first, uint8_t aspectGlyph, const CKVPlanet& partner)
{
    return PositionGlyphs(calc, first) + u' ' + QChar(char16_t(aspectGlyph)) + u' ' + PositionGlyphs(calc, partner);
}

// Tab stops in twips of a table whose columns are so many type heights wide.
inline QList<int> TabStops(std::span<const double> columns, int typeTwips)
{
    QList<int> stops;
    double x = 0.0;
    for (const double width : columns)
        stops << int(std::lround((x += width) * typeTwips));
    return stops;
}

// TextIDs of the house texts: the meaning of house 0-11 and the sign on its cusp.
inline QString HouseTextId(int house)
{
    return MakeTextId(TextIndexFor(house & ~kChart2Flag, 0, 6), 0, 0);
}

inline QString CuspTextId(int house, int sign)
{
    return MakeTextId(TextIndexFor(house & ~kChart2Flag, 0, 6), TextIndexFor(sign & ~kChart2Flag, 0, 1), 0);
}

}  // namespace exportparts
