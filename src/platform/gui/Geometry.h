/*
 * Plain value types for integer sizes, points and rectangles, with conversions to and from Qt at
 * the edges. Subtracting two points gives a size, and adding a size to a point gives a point, so a
 * rectangle can be built from a corner and a size or from two corners. IntersectRect and UnionRect
 * write their result into the object they are called on and return whether it is non-empty. The
 * arithmetic is plain int with no overflow check.
 */
#pragma once

#include <algorithm>
#include <utility>

#include <QPoint>
#include <QRect>
#include <QSize>

// Integer geometry with the framework's conventions: a rectangle's right and bottom edges are
// exclusive and may lie above or left of its top-left corner (MM_LOMETRIC rectangles have
// bottom < top), so nothing here normalises silently.

struct CSize {
    int cx = 0;
    int cy = 0;
    constexpr CSize() = default;
    constexpr CSize(int x, int y) : cx(x), cy(y) {}
    friend constexpr bool operator==(const CSize&, const CSize&) = default;
    constexpr CSize operator+(CSize o) const { return {cx + o.cx, cy + o.cy}; }
    constexpr CSize operator-(CSize o) const { return {cx - o.cx, cy - o.cy}; }
};

struct CPoint {
    int x = 0;
    int y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(int px, int py) : x(px), y(py) {}
    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
    constexpr void Offset(int dx, int dy) { x += dx; y += dy; }
    constexpr CPoint operator+(CSize s) const { return {x + s.cx, y + s.cy}; }
    constexpr CPoint operator-(CSize s) const { return {x - s.cx, y - s.cy}; }
    constexpr CSize operator-(CPoint p) const { return {x - p.x, y - p.y}; }
    constexpr CPoint operator+(CPoint p) const { return {x + p.x, y + p.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    QPoint ToQPoint() const { return {x, y}; }
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr CRect(CPoint topLeft, CSize size)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy) {}
    constexpr CRect(CPoint topLeft, CPoint bottomRight)
        : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}
    friend constexpr bool operator==(const CRect&, const CRect&) = default;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Integer division rounds towards zero, not down: edges 0 and 3 give 1, and edges -3 and 0
    // give -1.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // A rectangle with swapped edges counts as empty here, whatever its area, so IntersectRect and
    // UnionRect need NormalizeRect first for bottom < top input.
    constexpr bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    constexpr void SetRectEmpty() { *this = CRect(); }
    constexpr void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    constexpr void OffsetRect(CPoint p) { OffsetRect(p.x, p.y); }
    // Each side moves, so the width grows by 2 * dx. Deflating by more than half swaps the edges:
    // a width of 3 deflated by 2 becomes -1.
    constexpr void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    constexpr void NormalizeRect()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    // The result is built before it is assigned, so a or b may be this rectangle. Spans 0..10 and
    // 5..20 give 5..10; spans that only touch, 0..10 and 10..20, have no width and give all zeros
    // and false.
    constexpr bool IntersectRect(const CRect& a, const CRect& b)
    {
        *this = CRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom));
        if (IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        return true;
    }
    constexpr bool UnionRect(const CRect& a, const CRect& b)
    {
        // An empty operand is left out, so its position does not stretch the result.
        if (a.IsRectEmpty()) *this = b;
        else if (b.IsRectEmpty()) *this = a;
        else *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                           std::max(a.bottom, b.bottom));
        return !IsRectEmpty();
    }

    // Exclusive right/bottom edges become Qt's inclusive ones.
    QRect ToQRect() const { return QRect(QPoint(left, top), QSize(Width(), Height())); }
    // Uses left + width because QRect::right() is one less: a QRect at 0 of width 10 has right() 9
    // but becomes right = 10.
    static CRect FromQRect(const QRect& r) { return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
};
