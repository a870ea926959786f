/*
 * Puts a clickable button on screen whose picture is painted by its CFlatButton owner while
 * QPushButton handles focus, keys and clicks. Each paint event passes through the owner's back
 * buffer into DrawItem, which fills the face, draws two nested frames and then the icon. Two
 * pressed states work side by side: Qt's isDown() chooses the frame, and the owner's mouse flag,
 * set by the press and release handlers, moves the icon. Create has to succeed before there is a
 * widget to paint.
 */
#include "controls/FlatButton.h"

#include "controls/LumoMenu.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/WindowStyles.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

// The button's window: a push button (focus, keyboard, clicks) painted by its owner.
class FlatButtonWidget : public QPushButton
{
public:
    FlatButtonWidget(CFlatButton* owner, QWidget* parent) : QPushButton(parent), m_owner(owner)
    {
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const CRect rect(0, 0, width(), height());
        m_owner->m_buffer.Paint(painter, rect, m_owner->m_face, [&](CDC* dc) {
            m_owner->DrawItem(*dc, rect, isDown() ? ODS_SELECTED : 0);
        });
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Set before the base class handles the press, so that a repaint it causes already sees
        // the flag.
        if (event->button() == Qt::LeftButton)
            m_owner->m_mouseDown = true;
        QPushButton::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Cleared first because the base class emits the click from its release handling, and a
        // click handler should find IsMouseDown() false.
        if (event->button() == Qt::LeftButton)
            m_owner->m_mouseDown = false;
        QPushButton::mouseReleaseEvent(event);
    }

private:
    CFlatButton* m_owner;
};

CFlatButton::CFlatButton()
    : m_highlight(GetSysColor(COLOR_BTNHIGHLIGHT)), m_shadow(GetSysColor(COLOR_BTNSHADOW)),
      m_darkShadow(GetSysColor(COLOR_3DDKSHADOW)), m_face(GetSysColor(COLOR_BTNFACE))
{
}

CFlatButton::~CFlatButton() = default;

bool CFlatButton::Create(const QString& text, unsigned style, const QRect& rect, CWnd* parent, UINT id)
{
    if (IsWindow())
        return false;
    auto* widget = new FlatButtonWidget(this, parent ? parent->GetWidget() : nullptr);
    widget->setGeometry(rect);
    widget->setText(text);
    if (!Attach(widget, id)) {
        // Nothing else would remove the widget here; with a parent it would stay behind as a stray
        // child.
        delete widget;
        return false;
    }
    widget->setVisible((style & WS_VISIBLE) != 0);
    if (parent)
        parent->WireControl(widget, id);
    return true;
}

void CFlatButton::SetIcon(const QPixmap& icon, int width, int height)
{
    m_icon = icon;
    m_iconWidth = width;
    m_iconHeight = height;
    // Before Create only the values are stored.
    if (QWidget* widget = GetWidget()) {
        widget->resize(width, height);
        widget->raise();
        widget->update();
    }
}

void CFlatButton::DrawItem(CDC& dc, const CRect& rect, UINT state)
{
    m_itemRect = rect;
    m_itemState = state;
    dc.FillSolidRect(rect, m_face);
    CPoint at(rect.left, rect.top);
    // The cursor is tested at paint time, so dragging off the button puts the icon back. A press
    // by keyboard sinks the frame but leaves the icon.
    if (QWidget* widget = GetWidget(); m_mouseDown && widget && widget->rect().contains(widget->mapFromGlobal(QCursor::pos())))
        at = CPoint(rect.left + 1, rect.top + 1);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    if (state & ODS_SELECTED) {
        dc.Draw3dRect(rect, m_darkShadow, m_highlight);
        dc.Draw3dRect(inner, m_shadow, m_face);
    } else {
        dc.Draw3dRect(rect, m_highlight, m_darkShadow);
        dc.Draw3dRect(inner, m_face, m_shadow);
    }
    // Scaled to the stored size and drawn last, so opaque icon pixels cover the frame.
    if (QPainter* painter = dc.Painter(); painter && !m_icon.isNull())
        painter->drawPixmap(QRect(at.x, at.y, m_iconWidth, m_iconHeight), m_icon);
}
