/*
 * Paints the aspect records as lines of text on white, one below the other in each record's
 * colour, after SubclassDlgItem has attached the window.
 */
#include "graphics/AspectariumStandIn.h"

#include "platform/gui/DC.h"

bool CAspectarium::SubclassDlgItem(UINT id, CWnd* parent)
{
    QWidget* placeholder = parent ? parent->GetDlgItem(id) : nullptr;
    if (!placeholder)
        return false;
    return Attach(placeholder, id);
}

void CAspectarium::OnPaint()
{
    QWidget* w = GetWidget();
    CPaintDC dc(w);
    const CRect client = CRect::FromQRect(w->rect());
    dc.FillSolidRect(client, 0xFFFFFF);
    dc.SetBkMode(TRANSPARENT);
    int y = 0;
    const int step = dc.GetTextExtent(QStringLiteral("Mg")).cy;
    for (const CAspectInfo& a : m_Aspects) {
        if (y > client.bottom)
            break;
        dc.SetTextColor(a.colour);
        // One arg call fills the four places, so a percent sign in a name is not taken for a
        // marker.
        dc.TextOut(2, y, QStringLiteral("%1 %2 %3  %4").arg(a.name1, a.aspectName, a.name2, a.angleText));
        y += step;
    }
}
