#pragma once

#include "platform/gui/GdiObjects.h"
#include "platform/gui/WinTypes.h"
#include "platform/gui/Wnd.h"

#include <QString>

#include <vector>

// The aspect grid's records, painted as lines of text until the grid control itself is built.
class CAspectarium : public CWnd
{
public:
    struct PlanetInfo {
        QString glyph;
        QString name;
        COLORREF colour = 0;
        int key = 0;
    };
    struct CAspectInfo {
        int column = 0;
        int row = 0;
        int key1 = 0;
        int key2 = 0;
        QString glyph1, glyph2;
        QString name1, name2;
        int type = 0;
        QString aspectGlyph;
        QString aspectName;
        COLORREF colour = 0;
        QString angleText;
    };

    // Makes the window over a control placeholder; the records stay the owner's to fill.
    bool SubclassDlgItem(UINT id, CWnd* parent);
    void OnPaint() override;

    std::vector<CAspectInfo> m_Aspects;
    std::vector<PlanetInfo> m_Columns;   // chart 1 (also the diagonal of one chart)
    std::vector<PlanetInfo> m_Rows;      // chart 2
    int m_SelectedColumn = -1;
    int m_SelectedRow = -1;
    int m_Form = 0;
};
