#pragma once

#include "platform/gui/Edit.h"

#include <QColor>

class QPainter;

// An edit that paints its own one-pixel border: in the face colour (no visible edge) while it
// has no focus, as a sunken edge (shadow top and left, highlight right and bottom) while it has
// the focus or is disabled. The border follows from the next repaint after a change.
class CHotEdit : public CEdit
{
public:
    CHotEdit();
    ~CHotEdit() override;

    bool Create(const QRect& rect, CWnd* parent, UINT id);

    bool IsFocused() const { return m_bFocused != 0; }

    void OnSetFocus() override;
    void OnKillFocus() override;

    // Paints the border ring into the given painter of the control's rectangle.
    virtual void DrawBorder(QPainter& painter, bool hot) const;

protected:
    bool OnEvent(QEvent* event) override;

private:
    class Ring;
    void ReadColours();

    QColor m_clrHighlight;
    QColor m_clrLight;
    QColor m_clrDkShadow;
    QColor m_clrShadow;
    QColor m_clrFace;
    int m_bFocused = 0;
    Ring* m_pRing = nullptr;  // child of the line edit
};
