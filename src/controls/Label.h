#pragma once

#include "platform/gui/GdiObjects.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/Wnd.h"

#include <QString>

class CDC;

// A static text whose colours, font and frame the owner sets through chained setters. The text
// stands centred at the top, as a centred static does.
class CLabel : public CWnd
{
public:
    CLabel();

    CLabel& SetTextColor(COLORREF colour);
    CLabel& SetFontBold(bool bold);
    CLabel& SetFontUnderline(bool underline);
    CLabel& SetFontItalic(bool italic);
    CLabel& SetFontSize(int size);
    CLabel& SetFontName(const QString& face);
    // Takes effect at the next repaint.
    CLabel& SetBkColor(COLORREF colour);
    CLabel& SetBorder(bool border);
    CLabel& SetSunken(bool sunken);
    // The bold title strip above a page's list: black "Ms Sans Serif" 12 on the button face,
    // without frame.
    CLabel& SetTitleStripStyle();

    COLORREF GetTextColor() const { return m_crText; }
    COLORREF GetBkColor() const { return m_crBack; }
    const LOGFONT& GetLogFont() const { return m_lf; }
    const CFont& GetFont() const { return m_font; }
    bool HasBorder() const { return m_border; }
    bool IsSunken() const { return m_sunken; }

    // The label's picture (frame, background, text) on a client area, as each paint draws it.
    void Draw(CDC& dc, const CRect& client);
    void OnPaint() override;

private:
    void ReconstructFont();
    void RedrawWindow();

    COLORREF m_crText;
    COLORREF m_crBack;
    CBrush m_hwndBrush;
    LOGFONT m_lf;
    CFont m_font;
    bool m_border = false;
    bool m_sunken = false;
};
