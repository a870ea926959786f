#pragma once

#include "platform/gui/GdiObjects.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>

#include <cstdint>

class CDC;

// Shade colours and the drawing of a bevelled check box, shared by the raised-look buttons.
class CMacButton
{
public:
    virtual ~CMacButton() = default;

    // 0 clear, 1 ticked, 2 dashed.
    virtual void SetCheck(int state) = 0;
    virtual int GetCheck() const = 0;
    void SetFaceColor(COLORREF colour);

    COLORREF Highlight() const { return m_highlight; }
    COLORREF Light() const { return m_light; }
    COLORREF Face() const { return m_face; }
    COLORREF Mid() const { return m_mid; }
    COLORREF Shadow() const { return m_shadow; }
    COLORREF Dark() const { return m_dark; }

protected:
    enum Kind { CheckBoxKind = 1, MoreButtonKind = 3 };
    explicit CMacButton(Kind kind);
    void ComputeShades();
    // The 12-pixel box and its tick or dash, with (x, y) its upper left corner.
    void DrawCheckBox(CDC& dc, int x, int y, int state, bool pressed, bool enabled) const;

    Kind m_kind;
    COLORREF m_highlight = 0;
    COLORREF m_light = 0;
    COLORREF m_face = 0;
    COLORREF m_mid = 0;
    COLORREF m_shadow = 0;
    COLORREF m_dark = 0;
};

// A check box in the raised look: a click or a Space release toggles it between clear and
// ticked (a dash counts as set) and tells the owner.
class CMacCheckBox : public QCheckBox, public CMacButton
{
    Q_OBJECT
public:
    explicit CMacCheckBox(QWidget* parent = nullptr);

    void SetCheck(int state) override;
    int GetCheck() const override;
    // A glyph of the symbol font in its own colour before the text (0: none).
    void SetGlyph(uint8_t glyph, COLORREF colour);
    uint8_t GetGlyph() const { return m_glyph; }
    // Draws the glyph at the label's place; returns the room it takes before the text.
    int DrawGlyph(CDC& dc) const;
    // The item as it paints.
    QImage Render() const;
    // Where the box lies; what input repaints.
    QRect BoxRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_spaceHeld = false;
    uint8_t m_glyph = 0;
    COLORREF m_glyphColour = 0;
};

// A disclosure triangle pointing right while collapsed and down while expanded; each completed
// click flips it after the owner was told, with one intermediate frame.
class CMacMoreButton : public QPushButton, public CMacButton
{
    Q_OBJECT
public:
    explicit CMacMoreButton(QWidget* parent = nullptr);

    void SetCheck(int state) override { m_check = state; }
    int GetCheck() const override { return m_check; }
    bool IsExpanded() const { return m_expanded; }
    void SetDisplayFlag(int value);
    // Twelve pixels more to the right for the triangle.
    void PreSubclassWindow();
    bool IsAnimationPending() const { return m_animationPending; }
    QImage Render();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void DrawTriangle(CDC& dc, int b, int d, int e, bool enabled);

    int m_check = 0;
    bool m_animationPending = false;
    int m_displayFlag = 0;
    bool m_expanded = false;
    bool m_mouseDown = false;
};
