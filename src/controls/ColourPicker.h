#pragma once

#include "controls/ControlConstants.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Geometry.h"

#include <QImage>
#include <QPushButton>
#include <QRect>
#include <QString>

class CWnd;

// A drop-down colour button: its colour in a sunken box with an arrow; a click opens the
// palette popup. Every step goes to the owner as a message carrying the colour and the
// button's control id.
class CColourPicker : public QPushButton
{
    Q_OBJECT
public:
    CColourPicker();

    bool Create(const QString& caption, const QRect& rect, CWnd* parent, unsigned id);
    void SetColour(COLORREF colour);
    COLORREF GetColour() const { return m_colour; }
    void SetTextColour(COLORREF colour);
    void SetDefaultText(const QString& text) { m_defaultText = text; }
    const QString& DefaultText() const { return m_defaultText; }
    const QString& CustomText() const { return m_customText; }
    bool IsPopupOpen() const { return m_popupOpen; }
    void FitSize();
    QRect ArrowRect() const { return m_arrow; }
    QImage Render() const;

    // The popup's messages; answered as the owner's messages are passed on.
    void OnPopupMessage(unsigned message, COLORREF colour);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void Open();
    void Tell(unsigned message, COLORREF colour);

    bool m_popupOpen = false;
    COLORREF m_colour;
    COLORREF m_textColour;
    QRect m_arrow;
    QString m_defaultText;
    QString m_customText;
};

// The palette of 40 named colours in 8 columns, with the default entry above and the custom
// entry below when their texts are given. Made for one opening; it deletes itself when closed.
class CColourPopup : public QWidget
{
    Q_OBJECT
public:
    CColourPopup(QPoint at, COLORREF colour, CColourPicker* picker, const QString& defaultText,
                 const QString& customText);

    int HotEntry() const { return m_hot; }
    int ChosenEntry() const { return m_chosen; }
    COLORREF SelectedColour() const { return m_selected; }
    QRect EntryRect(int entry) const;
    int EntryAt(QPoint client) const;
    // The next entry of the keyboard ring for an arrow key.
    int NextEntry(int key) const;
    void MoveHot(int entry);
    void Finish(unsigned message);
    QImage Render() const;
    static QString ColourName(int index);
    static COLORREF TableColour(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool HasDefault() const { return !m_defaultText.isEmpty(); }
    bool HasCustom() const { return !m_customText.isEmpty(); }
    void ComputeLayout();
    void PaintEntry(class CDC& dc, int entry) const;
    QFont MessageFont() const;

    int m_rows = 5;
    int m_box = kPopupBoxSize;
    int m_margin = 2;
    int m_textHeight = 0;
    int m_hot = kPopupNoEntry;
    int m_chosen = kPopupNoEntry;
    QString m_defaultText;
    QString m_customText;
    QRect m_customBox;
    QRect m_defaultBox;
    COLORREF m_initial;
    COLORREF m_selected;
    CColourPicker* m_picker;
    bool m_finished = false;
};
