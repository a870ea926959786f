#pragma once

#include <QRect>
#include <QSlider>
#include <QString>

class CWnd;

// A track bar painted in its own way: a dark strip with the position as a number at its left, a
// light thumb (with an inner square while focused) and a sunken frame. Dragging, keys and the
// range stay the track bar's. Moves reach the owner window's OnHScroll.
class CUserSlider : public QSlider
{
    Q_OBJECT
public:
    CUserSlider();

    // The caption is not shown by the control.
    bool Create(const QString& caption, const QRect& rect, CWnd* parent, unsigned id);
    bool IsFocused() const { return m_focused != 0; }
    QRect ThumbRect() const;
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // WM_HSCROLL to the owner: the code, the position and this control's window when it has one.
    void TellOwner(unsigned code);
    int m_focused = 0;
};
