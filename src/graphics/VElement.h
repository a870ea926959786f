#pragma once

#include "platform/gui/GdiObjects.h"

#include <QString>

#include <cstdint>
#include <memory>

// One primitive of a vector figure in polar world coordinates (angles in degrees, radii in world
// units): a line, a text, a circle or a ring around the origin. Every reader goes through the
// virtual operations, so that a bound element (CVPElement) reads and writes its outside values.
class CVElement {
public:
    static constexpr int kTextCapacity = 25;   // characters including the terminating zero

    CVElement() = default;
    CVElement(const CVElement&) = default;
    CVElement& operator=(const CVElement&) = default;
    virtual ~CVElement() = default;

    // A copy of the same class, bindings included.
    virtual std::unique_ptr<CVElement> Clone() const;
    // Every field but the bindings.
    void CopyFrom(const CVElement& source);

    virtual int IsHollow() const { return m_Hollow; }
    virtual COLORREF GetColour() const { return m_Colour; }
    virtual COLORREF GetFillColour() const { return m_FillColour; }
    virtual void SetFillColour(COLORREF colour) { m_FillColour = colour; }
    virtual void SetColour(COLORREF colour) { m_Colour = colour; }
    virtual double GetRadius1() const { return m_Radius1 + m_RadialOffset; }
    virtual void SetRadius1(double radius);
    virtual double GetRadius2() const { return m_Radius2 + m_RadialOffset; }
    virtual void SetAngle1(double angle) { m_Angle1 = angle; }
    virtual void SetAngle2(double angle) { m_Angle2 = angle; }
    virtual double GetAngle1() const;
    virtual double GetAngle2() const;
    virtual void SetPoint1(double angle, double radius);
    virtual void SetPoint2(double angle, double radius);
    void SetPoints(double angle1, double radius1, double angle2, double radius2);
    // The element's own radius 2; its own angle 2 goes back to 0.
    void SetRadius2(double radius);
    virtual double GetMinRadius() const { return m_MinRadius; }
    virtual double GetMaxRadius() const { return m_MaxRadius; }
    virtual int IsVisible() const { return m_Visible; }
    virtual QString GetText() const { return m_Text; }
    virtual QString GetText2() const { return m_Text2; }
    virtual int GetLineStyle() const { return m_LineStyle; }
    virtual int GetLineWidth() const { return m_LineWidth; }
    virtual double GetFontSize() const { return m_FontSize; }
    virtual int GetFlags() const { return m_Flags; }

    // Own texts keep at most 24 characters, as their buffers hold.
    void SetText(const QString& text);
    void SetText2(const QString& text);

    // Kept by the view.
    CRect m_TextBox;                 // world units, truncated and normalised
    int m_Dimmed = 0;                // painted in the view's dim colour
    CSize m_TextExtent;              // world units, measured at m_TextExtentFontSize
    double m_TextExtentFontSize = 0.0;
    double m_BoxX1 = 0.0, m_BoxY1 = 0.0, m_BoxX2 = 0.0, m_BoxY2 = 0.0;
    // The extent of the text at its last paint, kept with what it was measured for.
    CSize m_PaintExtent;
    QString m_PaintExtentText;
    LOGFONT m_PaintExtentFont;
    int m_PaintExtentDpiX = 0, m_PaintExtentDpiY = 0;   // 0: nothing measured

    int m_Type = 0;
    double m_Angle1 = 0.0;
    double m_Radius1 = 0.0;
    double m_RadialOffset = 0.0;     // added to both radii; moved by label separation
    double m_AngularOffset = 0.0;    // added to a label's angle where its ring has no room along the radius
    double m_Angle2 = 0.0;
    double m_Radius2 = 0.0;
    int m_Dragged = 0;
    int m_Flags = 0x14;
    int m_Hollow = 1;
    int m_Locked = 1;                // neither hit-tested nor moved by label separation
    int m_Visible = 1;
    COLORREF m_Colour = 0;
    COLORREF m_FillColour = 0xFFFFFF;
    int m_LabelGroup = 0;
    LOGFONT m_Font;
    QString m_Text;
    QString m_Text2;
    int m_ColouredText = 0;          // paint text 2 with its colour escapes
    double m_LabelsOffReach = 0.0;   // a line on an axis: no label of a ring crosses the axis within this radius
    double m_LabelsOffFrom = 0.0;    // ... and beyond this one: an outer ring's axis runs through that ring alone
    std::uint32_t m_KeepsOffLabel = 0; // a track: the label of this element code (its body's glyph) keeps off it
    int m_OpaqueText = 0;            // a text painted on the view's background, hiding lines behind it
    int m_ApartAsPainted = 0;        // separation also keeps the label apart where its text is painted
    double m_TurnLimit = 0.0;        // degrees a label of a ring turns at most, then goes past the ring; 0: any
    QString m_Tooltip;
    std::uint32_t m_ElementCode = 0;

    // Geometry cached by the painters (circles: the first pair is the centre).
    int m_CacheValid = 0;
    double m_CacheX1 = 0.0, m_CacheY1 = 0.0, m_CacheX2 = 0.0, m_CacheY2 = 0.0;
    int m_LineStyle = 0;
    double m_CacheRadius1 = 0.0;
    double m_CacheRadius2 = 0.0;
    int m_LineWidth = 1;
    double m_MinRadius = 0.0;        // range of a radial drag
    double m_MaxRadius = 1e12;
    double m_FontSize = 12.0;        // world units; negative is the character height
    double m_SeparationStep = -2.0;  // negative moves inward
};

// An element whose properties may stand in a display layout, a chart element or a table: a
// bound property is read and written through its pointer, so that edits of the layout show at
// the next paint and a body that moves carries its glyph with it. Null pointers are unbound.
class CVPElement : public CVElement {
public:
    struct Bindings {
        COLORREF* colour = nullptr;
        COLORREF* fillColour = nullptr;
        std::int32_t* hollow = nullptr;
        std::int32_t* visible = nullptr;
        double* radius1 = nullptr;
        double* radius2 = nullptr;
        double* angle1 = nullptr;
        double* angle2 = nullptr;
        double* minRadius = nullptr;
        double* maxRadius = nullptr;
        double* fontSize = nullptr;
        std::int32_t* lineStyle = nullptr;
        std::int32_t* lineWidth = nullptr;
        std::int32_t* flags = nullptr;
        const QString* text = nullptr;
        const QString* text2 = nullptr;
    };

    explicit CVPElement(double* radius1 = nullptr, COLORREF* colour = nullptr, COLORREF* fillColour = nullptr);

    // The layouts keep their colours as signed 32-bit values; the bits are those of a COLORREF.
    static COLORREF* ColourCell(std::int32_t* cell) { return reinterpret_cast<COLORREF*>(cell); }

    std::unique_ptr<CVElement> Clone() const override;

    int IsHollow() const override { return m_Bind.hollow ? *m_Bind.hollow : m_Hollow; }
    COLORREF GetColour() const override { return m_Bind.colour ? *m_Bind.colour : m_Colour; }
    COLORREF GetFillColour() const override { return m_Bind.fillColour ? *m_Bind.fillColour : m_FillColour; }
    void SetFillColour(COLORREF colour) override;
    void SetColour(COLORREF colour) override;
    double GetRadius1() const override;
    void SetRadius1(double radius) override;
    double GetRadius2() const override;
    void SetAngle1(double angle) override;
    void SetAngle2(double angle) override;
    double GetAngle1() const override;
    double GetAngle2() const override;
    void SetPoint1(double angle, double radius) override;
    void SetPoint2(double angle, double radius) override;
    double GetMinRadius() const override;
    double GetMaxRadius() const override;
    int IsVisible() const override { return m_Bind.visible ? *m_Bind.visible : m_Visible; }
    QString GetText() const override { return m_Bind.text ? *m_Bind.text : m_Text; }
    QString GetText2() const override { return m_Bind.text2 ? *m_Bind.text2 : m_Text2; }
    int GetLineStyle() const override { return m_Bind.lineStyle ? *m_Bind.lineStyle : m_LineStyle; }
    int GetLineWidth() const override { return m_Bind.lineWidth ? *m_Bind.lineWidth : m_LineWidth; }
    double GetFontSize() const override { return m_Bind.fontSize ? *m_Bind.fontSize : m_FontSize; }
    int GetFlags() const override { return m_Bind.flags ? *m_Bind.flags : m_Flags; }

    // Writes the bound radius 2, else the own one; angle 2 stays.
    void SetRadius2Bound(double radius);

    Bindings m_Bind;
};
