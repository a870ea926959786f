/*
 * Paints a static text from colours, a font record and frame flags that chained setters change.
 * Font setters edit one field of the LOGFONT, rebuild the font from it and repaint at once, while
 * the frame setters only schedule an update. Setters may run before the window exists, since the
 * redraw is then skipped. Each paint composes the label in an off-screen image and copies it over
 * in one step.
 */
#include "controls/Label.h"

#include "controls/ControlConstants.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

CLabel::CLabel() : m_crText(GetSysColor(COLOR_WINDOWTEXT)), m_crBack(GetSysColor(COLOR_BTNFACE))
{
    m_hwndBrush.CreateSolidBrush(m_crBack);
    // Fills the whole record, so later setters can change a single field and keep the rest.
    StockFont(DEFAULT_GUI_FONT)->GetLogFont(&m_lf);
    m_font.CreateFontIndirect(&m_lf);
}

CLabel& CLabel::SetTextColor(COLORREF colour)
{
    m_crText = colour;
    RedrawWindow();
    return *this;
}

CLabel& CLabel::SetFontBold(bool bold)
{
    m_lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    ReconstructFont();
    RedrawWindow();
    return *this;
}

CLabel& CLabel::SetFontUnderline(bool underline)
{
    m_lf.lfUnderline = underline ? 1 : 0;
    ReconstructFont();
    RedrawWindow();
    return *this;
}

CLabel& CLabel::SetFontItalic(bool italic)
{
    m_lf.lfItalic = italic ? 1 : 0;
    ReconstructFont();
    RedrawWindow();
    return *this;
}

CLabel& CLabel::SetFontSize(int size)
{
    // A negative height asks for the character height without internal leading: size 12 becomes
    // -12, in logical units and not points.
    m_lf.lfHeight = -size;
    ReconstructFont();
    RedrawWindow();
    return *this;
}

CLabel& CLabel::SetFontName(const QString& face)
{
    m_lf.SetFaceName(face.left(kLabelFaceNameLength));
    ReconstructFont();
    RedrawWindow();
    return *this;
}

CLabel& CLabel::SetBkColor(COLORREF colour)
{
    // Draw fills with the brush, while m_crBack only answers GetBkColor, so both have to change
    // together.
    m_hwndBrush.DeleteObject();
    m_hwndBrush.CreateSolidBrush(colour);
    m_crBack = colour;
    return *this;
}

CLabel& CLabel::SetBorder(bool border)
{
    m_border = border;
    if (GetWidget())
        GetWidget()->update();
    return *this;
}

CLabel& CLabel::SetSunken(bool sunken)
{
    m_sunken = sunken;
    if (GetWidget())
        GetWidget()->update();
    return *this;
}

CLabel& CLabel::SetTitleStripStyle()
{
    return SetFontName(QStringLiteral("Ms Sans Serif"))
        .SetFontSize(12)
        .SetTextColor(0)
        .SetFontUnderline(false)
        .SetBkColor(GetSysColor(COLOR_BTNFACE))
        .SetFontItalic(false)
        .SetFontBold(true)
        .SetBorder(false)
        .SetSunken(false);
}

void CLabel::ReconstructFont()
{
    // One font at a time: the old one goes before the new one is made.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_lf);
}

void CLabel::RedrawWindow()
{
    if (GetWidget())
        GetWidget()->repaint();
}

void CLabel::Draw(CDC& dc, const CRect& client)
{
    // Each frame takes one pixel from every side: with both on, a 100 by 20 client leaves 96 by 16
    // for background and text.
    CRect inner = client;
    if (m_border) {
        dc.FrameRect(inner, StockBrush(BLACK_BRUSH));
        inner.DeflateRect(1, 1);
    }
    if (m_sunken) {
        dc.Draw3dRect(inner, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        inner.DeflateRect(1, 1);
    }
    dc.FillRect(inner, &m_hwndBrush);
    CFont* old = dc.SelectObject(&m_font);
    dc.SetTextColor(m_crText);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(GetWindowText(), &inner, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    // The font must not stay selected, since a later setter deletes and rebuilds it.
    dc.SelectObject(old);
}

void CLabel::OnPaint()
{
    QWidget* widget = GetWidget();
    QImage picture(widget->size(), QImage::Format_RGB32);
    {
        // The inner block ends the memory context before the picture is copied to the widget.
        CImageDC memory(picture);
        Draw(memory, CRect::FromQRect(GetClientRect()));
    }
    QPainter(widget).drawImage(0, 0, picture);
}
