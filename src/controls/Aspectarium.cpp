/*
 * Draws a table of aspects between planets, either within one chart as a triangle or between two
 * charts as a full grid. Draw takes its cell size from the client area, then paints cells, planet
 * heads and aspect glyphs in that order, so glyphs lie on top. ColumnOf and RowOf turn planet keys
 * into grid places for both the selected cell and the aspects. OnPaint has Draw work on an image
 * and copies that to the window.
 */
#include "controls/Aspectarium.h"

#include "controls/ControlConstants.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"

#include <QImage>
#include <QWidget>

#include <algorithm>

namespace {

// The chart-2 mark is ignored on both sides, so a key matches its planet in either list, and the
// first match wins. A key without a head comes back, unmarked, as its own position.
int PositionIn(const std::vector<CAspectarium::PlanetInfo>& heads, int key)
{
    key &= ~kAspectariumChart2Mark;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        if ((heads[i].key & ~kAspectariumChart2Mark) == key)
            return int(i);
    }
    return key;
}

void CreateGlyphFont(CFont& font, int cell)
{
    font.CreateFont(-cell, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, kAspectariumPitchAndFamily,
                    QStringLiteral("Sigilla99"));
}

}  // namespace

int CAspectarium::CellSizeFor(int width, int height) const
{
    const int count = m_nTwoChart ? int(std::max(m_Planets1.size(), m_Planets2.size())) : int(m_Planets1.size());
    // The two extra cells leave room for the heads and a margin: 9 planets in 440 x 330 give 330 /
    // 11 = 30.
    return std::min(width, height) / (count + 2);
}

int CAspectarium::ColumnOf(int key) const
{
    return PositionIn(m_Planets1, key);
}

int CAspectarium::RowOf(int key) const
{
    return PositionIn(m_nTwoChart ? m_Planets2 : m_Planets1, key);
}

void CAspectarium::Draw(CDC& dc, const CRect& client)
{
    const int c = CellSizeFor(client.Width(), client.Height());
    const int d = c;
    m_nCellSize = c;
    m_nHeadWidth = d;
    dc.FillSolidRect(client, GetSysColor(COLOR_WINDOW));

    const int selectedColumn = ColumnOf(m_nCurrentA);
    const int selectedRow = RowOf(m_nCurrentB);
    CGdiObject* oldBrush = nullptr;
    auto cell = [&](int x, int y) {
        // Neighbours overlap by one pixel so that they share a line: with c = 30, column 1 spans
        // 59 to 90 and column 2 starts at 89.
        const CRect r(x * c + d - 1, y * c + d - 1, (x + 1) * c + d, (y + 1) * c + d);
        dc.FillSolidRect(r, GetSysColor(COLOR_INFOBK));
        if (x == selectedColumn && y == selectedRow)
            dc.FillSolidRect(r, GetSysColor(COLOR_BTNFACE));
        CGdiObject* previous = dc.SelectStockObject(NULL_BRUSH);
        // Only the first call returns the caller's brush; later ones return the stock brush
        // selected before.
        if (!oldBrush)
            oldBrush = previous;
        dc.Rectangle(r);
    };
    const int columns = int(m_Planets1.size());
    if (m_nTwoChart) {
        for (int y = 0; y < int(m_Planets2.size()); ++y) {
            for (int x = 0; x < columns; ++x)
                cell(x, y);
        }
    } else {
        for (int y = 0; y < columns; ++y) {
            // Within one chart each pair needs one cell, so only places below the diagonal are
            // drawn; the heads fill the diagonal itself.
            for (int x = 0; x < y; ++x)
                cell(x, y);
        }
    }
    if (oldBrush)
        dc.SelectObject(static_cast<CBrush*>(oldBrush));

    const unsigned format = kAspectariumTextFormat;
    auto head = [&](const PlanetInfo& planet, CRect r) {
        dc.SetTextColor(planet.colour);
        dc.DrawText(planet.glyph.left(1), &r, format);
    };
    CFont headFont;
    CreateGlyphFont(headFont, c);
    CFont* oldFont = dc.SelectObject(&headFont);
    dc.SetBkMode(TRANSPARENT);
    for (int b = 0; b < columns; ++b) {
        m_Planet = m_Planets1[std::size_t(b)];
        if (m_nTwoChart)
            head(m_Planet, CRect(b * c + d + 2, 0, (b + 1) * c + d + 2, d));
        else
            head(m_Planet, CRect(b * c + d + 2, b * c + d - 2, (b + 1) * c + d + 2, (b + 1) * c + d - 2));
    }
    if (m_nTwoChart) {
        for (int b = 0; b < int(m_Planets2.size()); ++b) {
            m_Planet = m_Planets2[std::size_t(b)];
            head(m_Planet, CRect(0, b * c + d - 2, d, (b + 1) * c + d - 2));
        }
    }

    // Aspect glyphs a little smaller than the cell, centred in its inside and clipped there:
    // a wide glyph such as the opposition would otherwise reach over the cell's lines.
    CFont aspectFont;
    CreateGlyphFont(aspectFont, std::max(c - kAspectGlyphInset, 1));
    dc.SelectObject(&aspectFont);
    dc.SetBkMode(TRANSPARENT);
    // Places are worked out anew at each drawing and written back into m_Aspects. key1 picks the
    // column and key2 the row without swapping, so in a single chart key1 must come earlier in the
    // list to land in the triangle.
    for (CAspectInfo& aspect : m_Aspects) {
        aspect.column = ColumnOf(aspect.key1);
        aspect.row = RowOf(aspect.key2);
        m_Aspect = aspect;
        dc.SetTextColor(aspect.colour);
        CRect r(aspect.column * c + d, aspect.row * c + d, (aspect.column + 1) * c + d - 1, (aspect.row + 1) * c + d - 1);
        dc.DrawText(aspect.aspectGlyph, &r, kAspectGlyphFormat);
    }
    dc.SelectObject(oldFont);
}

void CAspectarium::OnPaint()
{
    QWidget* widget = GetWidget();
    const CRect client = CRect::FromQRect(GetClientRect());
    // A QImage starts with undefined pixels; Draw fills the client area before anything else.
    QImage picture(widget->size(), QImage::Format_RGB32);
    {
        CImageDC memory(picture);
        Draw(memory, client);
    }
    CPaintDC dc(widget);
    CBitmap bitmap;
    bitmap.FromImage(picture);
    CDC source;
    source.CreateCompatibleDC(&dc);
    CBitmap* old = source.SelectObject(&bitmap);
    dc.StretchBlt(0, 0, client.Width(), client.Height(), &source, 0, 0, client.Width(), client.Height(), SRCCOPY);
    source.SelectObject(old);
}
