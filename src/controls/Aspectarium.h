#pragma once

#include "platform/gui/GdiObjects.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/Wnd.h"

#include <QString>

#include <vector>

class CDC;

// An aspect grid in the symbol font: the triangle form for one chart (bodies on the diagonal,
// aspects below it) and the square form for two charts (chart 1 heads the columns, chart 2 the
// rows). The owner fills the public records, sets the form and the selected pair and invalidates;
// each paint takes the cell size from the client area and writes every aspect's cell back into
// its record, which the owner uses with the cell size to hit-test the mouse.
class CAspectarium : public CWnd
{
public:
    struct PlanetInfo {
        QString glyph; // only its first character is drawn
        QString name;
        COLORREF colour = 0;
        int key = 0; // body index, may carry the chart-2 mark 0x40
    };

    struct CAspectInfo {
        int column = 0; // the owner's first body key; after a paint the cell's column
        int row = 0;    // the owner's second body key; after a paint the cell's row
        int key1 = 0;   // body heading the column
        int key2 = 0;   // body heading the row
        QString glyph1;
        QString glyph2;
        QString name1;
        QString name2;
        int type = 0;
        QString aspectGlyph;
        QString aspectName;
        COLORREF colour = 0;
        QString angleText;
    };

    CAspectInfo m_Aspect;
    std::vector<CAspectInfo> m_Aspects;
    PlanetInfo m_Planet;
    std::vector<PlanetInfo> m_Planets1; // columns; in the triangle form also the diagonal
    std::vector<PlanetInfo> m_Planets2; // rows of the square form
    int m_nCurrentA = -1;               // key of the selected cell's column body
    int m_nCurrentB = -1;               // key of the selected cell's row body
    int m_nTwoChart = 0;                // 0 triangle form, else square form
    int m_nCellSize = 0;
    int m_nHeadWidth = 0;

    // Cell size for a client area of this size with the current bodies.
    int CellSizeFor(int width, int height) const;
    // Column of a body key among the column heads (the key itself when no head has it).
    int ColumnOf(int key) const;
    // Row of a body key: among the row heads in the square form, the column heads otherwise.
    int RowOf(int key) const;

    // The whole picture of a client area, as a paint composes it in its memory image.
    void Draw(CDC& dc, const CRect& client);
    void OnPaint() override;
};
