#pragma once

#include "platform/gui/GdiObjects.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/Wnd.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CDC;
class QCursor;

// One wedge: its fill, the colour of its percentage, its size in degrees and its legend text
// (none when empty).
class CPieChartPiece
{
public:
    CPieChartPiece(COLORREF fill, COLORREF text, int sweep, const QString& label);

    COLORREF m_FillColour;
    COLORREF m_TextColour;
    CBrush m_Brush;
    int m_nSweep;
    QString m_Label;
};

// A pie of coloured wedges with the percentage inside each wide one and a legend of swatches in
// the top right corner. Dragging it sideways turns it, one degree per pixel.
class CPieChartCtrl : public CWnd
{
public:
    static constexpr COLORREF kBackground = 0xFF0000;

    CPieChartCtrl();
    ~CPieChartCtrl() override;

    bool Create(CWnd* parent, UINT id, const QRect& rect, bool visible = true);

    // A sweep of 360 also becomes the disc's background colour.
    int AddPiece(COLORREF fill, COLORREF text, int sweep, const QString& label);
    void RemoveAllPieces();
    int GetPieceCount() const { return int(m_Pieces.size()); }
    const CPieChartPiece& GetPiece(int index) const { return *m_Pieces[std::size_t(index)]; }

    // The bounding square of the disc for a client area: bottom-aligned, centred.
    void RecalcPieRect(const CRect& client);
    // The point at an angle (degrees clockwise from 12 o'clock) on the rim, or at 0.6 of the
    // radius when inner is set.
    CPoint PointOnPie(int64_t angle, bool inner) const;

    void OnPaint() override;
    void Paint(CDC* target, const CRect& client);
    void OnSize(UINT type, int cx, int cy) override;
    void OnLButtonDown(UINT flags, QPoint point) override;
    void OnMouseMove(UINT flags, QPoint point) override;
    void OnLButtonUp(UINT flags, QPoint point) override;

    // The open hand shown over the control.
    static QCursor OpenHandCursor();

    int m_nStartAngle = 0;
    COLORREF m_BackColour = kBackground;
    COLORREF m_OutlineColour = 0x000000;
    CRect m_PieRect;
    bool m_bDragging = false;
    QPoint m_DragStart;

private:
    // Where a wedge's percentage of the given size stands: on its wedge, at 0.6 of the radius
    // where it fits there, else nearer the rim or the centre, never over another percentage;
    // none when every place is taken. end is the angle where the wedge ends.
    std::optional<CRect> PlacePercent(CSize size, int64_t end, int sweep, const std::vector<CRect>& placed) const;

    std::vector<std::unique_ptr<CPieChartPiece>> m_Pieces;
    CFont m_LegendFont;
};
