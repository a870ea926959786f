#pragma once

#include "graphics/ColourCells.h"
#include "graphics/VElement.h"
#include "graphics/VViewWindow.h"
#include "platform/gui/GdiObjects.h"

#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

class CDC;
class LabelGrid;
struct MovingLabel;

// A figure of drawing elements in polar world coordinates, mapped onto a window, a printer page
// or any rectangle of a device context with an offset and a scale:
//   world point (angle a, radius r) = (-r cos(a k), r sin(a k)), k = 0.01745329247778
//   pixel = trunc((world + offset) x scale) + origin of the output rectangle.
// The view owns its elements; the list order is the paint order. Everything a window does for
// it goes through a CVViewWindow, so the view paints and reacts without a window as well.
class CVView {
public:
    CVView();
    virtual ~CVView();
    CVView(const CVView&) = delete;
    CVView& operator=(const CVView&) = delete;

    // The window services; the view keeps its own window-less one until a window is set.
    void SetWindow(CVViewWindow* window) { m_Window = window ? window : &m_OwnWindow; }
    CVViewWindow& Window() const { return *m_Window; }

    // Figure.
    void AddElement(CVElement& element, int labelGroup);
    void InsertElement(CVElement& element, int labelGroup);
    void RemoveAllElements();
    int FindElementByKey(std::uint32_t code) const;
    int GetElementCount() const { return int(m_Elements.size()); }
    CVElement* GetElement(int index) const { return m_Elements[std::size_t(index)].get(); }
    CColourCells& ColourCells() { return m_ColourCells; }

    // Highlighting: while the list is not empty, the other elements paint in the dim colour.
    void ClearHighlight();
    void AddHighlight(CVElement* element);
    const std::vector<CVElement*>& GetHighlightList() const { return m_Highlight; }

    void SetOutputRect(const CRect* rect);
    CRect GetOutputRect() const;
    bool HasOutputRect() const { return m_OutputRect != nullptr; }
    // Paints the figure fitted into a rectangle of a printed page (device units; the context is
    // switched to MM_TEXT for it); bit 0x10 of the print option word paints it black. The
    // rectangle stays the output rectangle until the print job resets it.
    void DrawInRect(CDC* dc, const CRect& rect, uint32_t options);
    void SetDoubleBuffer(int on) { m_DoubleBuffer = on; }
    void SetMonochrome(int on) { m_Monochrome = on; }
    int IsMonochrome() const { return m_Monochrome; }

    void SetBackgroundColour(COLORREF colour) { m_Background = colour; }
    void BindBackgroundColour(const COLORREF* colour) { m_BackgroundBinding = colour; }
    COLORREF GetBackgroundColour() const { return m_BackgroundBinding ? *m_BackgroundBinding : m_Background; }
    void SetDimColour(COLORREF colour) { m_DimColour = colour; }
    void BindDimColour(const COLORREF* colour) { m_DimBinding = colour; }
    COLORREF GetDimColour() const { return m_DimBinding ? *m_DimBinding : m_DimColour; }

    // Extents and transform.
    void ResetExtents();
    void UpdateElementBounds(CVElement& element, CDC* dc);
    void GrowExtents(double x1, double y1, double x2, double y2);
    // The angle a text stands at: angle 1, or with flag 0x40 the middle of the arc to angle 2.
    static double TextAngle(const CVElement& element);
    // What a text box takes from the text's extent and anchoring flags: the box stands at the
    // anchor less the shifts and spans width x height world units.
    struct TextBoxShape {
        double shiftX = 0.0;
        double shiftY = 0.0;
        double width = 0.0;
        int height = 0;
    };
    static TextBoxShape ShapeOfText(int flags, CSize extent, qsizetype length);
    // The world box of a text whose anchor lies at world (x, y), and its text box (truncated
    // and normalised).
    struct TextBox {
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
        CRect rect;
    };
    static TextBox TextBoxAt(const TextBoxShape& shape, double x, double y);
    static void PutTextBox(CVElement& element, const TextBox& box);
    // The world box a text covers where it is painted: its measured extent, anchored as its
    // flags say (the text box above is drawn in from it, and shifted).
    static TextBoxShape PaintedShapeOfText(int flags, CSize extent);
    static TextBox PaintedBoxAt(const TextBoxShape& shape, double x, double y);
    static TextBox PaintedBox(const CVElement& element);
    bool ExtentsEmpty() const { return m_MinX == 0 && m_MinY == 0 && m_MaxX == 0 && m_MaxY == 0; }
    double MinX() const { return m_MinX; }
    double MinY() const { return m_MinY; }
    double MaxX() const { return m_MaxX; }
    double MaxY() const { return m_MaxY; }
    void FitToExtents();
    void FitToSize(int width, int height);
    void CenterView();
    double GetScale() const { return m_Scale; }
    double GetOffsetX() const { return m_OffsetX; }
    double GetOffsetY() const { return m_OffsetY; }
    void SetTransform(double scale, double offsetX, double offsetY);
    int IsFitMode() const { return m_FitMode; }
    // A world point at a polar position.
    static void PolarToWorld(double angle, double radius, double& x, double& y);
    // A world coordinate in pixels, without the output rectangle's origin, clamped far inside
    // the integer range.
    int ToPixelX(double x) const;
    int ToPixelY(double y) const;

    // Painting: the window's paint, a printer page, an image or a recording.
    virtual void OnDraw(CDC* dc);
    void OnInitialUpdate();

    // Interaction (client pixels).
    int HitTest(int x, int y);
    int IsHot() const { return m_Hot; }
    const QString& GetHotText() const { return m_HotText; }
    const CRect& GetHotRect() const { return m_HotRect; }
    void OnMouseMove(unsigned flags, CPoint point);
    void OnLButtonDown(unsigned flags, CPoint point);
    void OnLButtonUp(unsigned flags, CPoint point);
    void OnRButtonDown(unsigned flags, CPoint point);
    void OnRButtonUp(unsigned flags, CPoint point);
    // A key while the rubber band runs: Escape cancels it. True when the key was taken.
    bool OnKeyDown(int key);
    void OnSize(unsigned type, int cx, int cy);
    bool OnSetCursor();
    void OnHScroll(int code, int position);
    void OnVScroll(int code, int position);
    void OnTimer(unsigned id);
    void SeparateLabels();
    void UpdateScrollBars(int which);
    void SetScrollPositions(int which);
    bool IsPanning() const { return m_Panning != 0; }
    bool IsDragging() const { return m_Dragging != 0; }
    bool IsZoomPending() const { return m_ZoomPending != 0; }
    bool IsRubberBandActive() const { return m_RubberBand; }

protected:
    virtual void OnLabelMoved(CVElement* element);
    virtual void OnElementHover(CVElement* element, CVElement* unused, int x, int y);
    // Every element type that the view does not paint itself.
    virtual void DrawCustomElement(CDC* dc, CVElement* element);

    void DrawElements(CDC* dc);
    void DrawByType(CDC* dc, CVElement& element);
    void DrawLine(CDC* dc, CVElement& element);
    void DrawStyledLine(CDC* dc, CPoint p1, CPoint p2, int style, int width, COLORREF colour);
    void DrawCircle(CDC* dc, CVElement& element);
    void DrawScaledCircle(CDC* dc, CVElement& element);
    void DrawRing(CDC* dc, CVElement& element);
    void DrawText(CDC* dc, CVElement& element);
    void DrawColouredText(CDC* dc, CPoint point, const QString& text, int length, int dimmed);

    // The colour a painter uses under the monochrome rule of the current paint.
    COLORREF Mono(COLORREF colour) const { return m_PaintMono ? 0 : colour; }
    // Pixel point of a world point in the current paint, output origin included.
    CPoint ToDevice(double x, double y) const;
    // Device factor of the current paint: LOGPIXELSX / 96 in integers.
    int DeviceFactor() const { return m_PaintK; }

private:
    CRect m_PrintRect;
    void StoreCopy(CVElement& element, int labelGroup, bool atFront);
    // The separation step of one label against the other candidates.
    // With painted set, the boxes are those where the texts are painted and only the labels that
    // ask to be kept apart there move.
    void PushApart(int e, std::vector<MovingLabel>& labels, LabelGrid& grid, bool painted = false);
    void PanTo(CPoint point);
    void EndRubberBand(bool accept);
    void ScrollBy(int bar, int code, int position);
    // The text box of a text whose anchor lies at world (x, y); measures when the font size changed.
    void PlaceTextBox(CVElement& element, double x, double y, CDC* dc);
    void CircleBrushAndPen(CVElement& element, int penWidth, COLORREF penColour, CDC* dc);
    void WorldVisibleRange(double& left, double& top, double& right, double& bottom) const;

    CVViewWindow m_OwnWindow;
    CVViewWindow* m_Window = &m_OwnWindow;

    QString m_HotText;
    int m_FitMode = 1;
    COLORREF m_DimColour = 0xC0C0C0;
    const COLORREF* m_DimBinding = nullptr;
    COLORREF m_Background;
    const COLORREF* m_BackgroundBinding = nullptr;
    int m_Monochrome = 0;
    const CRect* m_OutputRect = nullptr;
    std::vector<std::unique_ptr<CVElement>> m_Elements;
    std::vector<CVElement*> m_Highlight;
    CColourCells m_ColourCells;
    double m_OffsetX = 0.0;
    double m_OffsetY = 0.0;
    double m_Scale = 1.0;
    int m_Hot = 0;
    int m_DoubleBuffer = 1;
    CBitmap m_BackBuffer;

    // Interaction.
    int m_Dragging = 0;
    CVElement* m_DragElement = nullptr;
    int m_Panning = 0;
    CPoint m_DownPoint;
    double m_DownOffsetX = 0.0;
    double m_DownOffsetY = 0.0;
    int m_ZoomPending = 0;
    bool m_RubberBand = false;
    CPoint m_BandEnd;
    CRect m_HotRect;
    int m_SeparationMoves = 0;

    double m_MinX = 0.0, m_MinY = 0.0, m_MaxX = 0.0, m_MaxY = 0.0;

    // The widths of single characters in the font a coloured text paints in: a figure of many
    // labels in one font writes the same few characters again and again.
    struct CharWidths {
        const CDC* dc = nullptr;
        int mapMode = 0;
        int dpiX = 0, dpiY = 0;
        LOGFONT font;
        std::unordered_map<char16_t, int> widths;
    };
    int CharWidth(CDC* dc, QChar ch);
    // The extent of an element's text in the selected font, measured again only when the text,
    // the font or the device changed since the element's last paint.
    static CSize PaintExtent(CDC* dc, CVElement& element, const QString& text);
    CharWidths m_CharWidths;

    // State of the paint in progress.
    bool m_PaintMono = false;
    int m_PaintK = 1;
    CPoint m_PaintOrigin;
};
