/*
 * Paints a slider as a numbered strip and reports its moves to the owner window as scroll codes.
 * Qt's slider keeps the range, the keys and the dragging; its signals go through TellOwner to the
 * owner's OnHScroll. Each paint draws the whole control into an image by Render and copies it to
 * the widget, and focus changes only set a flag that Render reads.
 */
#include "controls/UserSlider.h"

#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/Wnd.h"

#include <QPainter>
#include <QStyleOptionSlider>

CUserSlider::CUserSlider() : QSlider(Qt::Horizontal)
{
    // The owner hears of every move as a horizontal scroll request, as of a track bar.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        // A drag has no case below and keeps this code. Adding steps count as down, subtracting
        // ones as up.
        UINT code = SB_THUMBTRACK;
        switch (action) {
        case SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case SliderSingleStepSub: code = SB_LINEUP; break;
        case SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case SliderPageStepSub: code = SB_PAGEUP; break;
        case SliderToMinimum: code = SB_TOP; break;
        case SliderToMaximum: code = SB_BOTTOM; break;
        default: break;
        }
        TellOwner(code);
    });
    // The end of a drag is reported separately, after the tracking codes.
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { TellOwner(SB_THUMBPOSITION); });
}

void CUserSlider::TellOwner(unsigned code)
{
    // sliderPosition() is sent because Qt emits actionTriggered before value() takes the new
    // position.
    if (CWnd* owner = CWnd::FromWidgetOrAncestor(parentWidget()))
        owner->OnHScroll(code, sliderPosition(), CWnd::FromWidget(this));
}

bool CUserSlider::Create(const QString&, const QRect& rect, CWnd* parent, unsigned id)
{
    if (!parent || !parent->GetWidget())
        return false;
    setParent(parent->GetWidget());
    setGeometry(rect);
    CWnd::SetControlId(this, id);
    show();
    return true;
}

// The style places the handle, so the painted thumb lies where Qt expects the mouse to grab it.
QRect CUserSlider::ThumbRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QImage CUserSlider::Render() const
{
    // An image without width or height cannot be painted on, so each side is at least 1.
    QImage image(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    CImageDC dc(image);
    const CRect client(0, 0, image.width(), image.height());
    dc.FillSolidRect(client, GetSysColor(COLOR_BTNSHADOW));
    dc.SetTextColor(RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    // A disabled slider shows only the strip and its frame.
    if (isEnabled()) {
        // The number first: a thumb at the left end covers it.
        CRect text = client;
        dc.DrawText(QString::number(value()), &text, DT_SINGLELINE | DT_VCENTER);
        const QRect t = ThumbRect();
        // QRect::right() is one less than left plus width, so the outer edges are worked out from
        // the size.
        CRect thumb(t.left(), t.top(), t.left() + t.width(), t.top() + t.height());
        dc.FillSolidRect(thumb, RGB(192, 192, 192));
        dc.Rectangle(thumb);
        dc.Draw3dRect(thumb, RGB(255, 255, 255), RGB(128, 128, 128));
        if (m_focused) {
            // A thumb from (0, 0) to (12, 20) gets its inner square from (1, 1) to (10, 18).
            thumb.left += 1;
            thumb.top += 1;
            thumb.right -= 2;
            thumb.bottom -= 2;
            CGdiObject* old = dc.SelectStockObject(GRAY_BRUSH);
            dc.Rectangle(thumb);
            if (auto* brush = dynamic_cast<CBrush*>(old))
                dc.SelectObject(brush);
            dc.Draw3dRect(thumb, RGB(128, 128, 128), RGB(192, 192, 192));
        }
    }
    // The frame comes last, so the thumb cannot cover it.
    dc.Draw3dRect(client, RGB(0, 0, 0), RGB(255, 255, 255));
    return image;
}

void CUserSlider::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, Render());
}

void CUserSlider::focusInEvent(QFocusEvent* event)
{
    // The base class handles the event first; the flag serves the painting alone.
    QSlider::focusInEvent(event);
    m_focused = 1;
    update();
}

void CUserSlider::focusOutEvent(QFocusEvent* event)
{
    QSlider::focusOutEvent(event);
    m_focused = 0;
    update();
}
