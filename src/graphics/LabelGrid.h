#pragma once

#include "graphics/VView.h"

#include <cstdint>
#include <vector>

// A label while separation pushes it along its radius. Nothing but its radial offset changes
// during a separation, so its direction and the shape of its box are worked out once, and its
// radius is the radius at offset 0 plus the offset, as both element classes read it.
struct MovingLabel {
    CVElement* element = nullptr;
    double baseRadius = 0.0;
    double offset = 0.0;
    double step = 0.0;
    double cos = 0.0;
    double sin = 0.0;
    CVView::TextBoxShape shape;
    // Where the text is painted, which the ring and the lines below are kept by.
    CVView::TextBoxShape painted;
    bool moved = false;
    // Where the label's ring leaves it no room along its radius it turns about the centre.
    double angle = 0.0;
    double angularOffset = 0.0;
    // The ring the label must stay in; unbounded labels may go anywhere along their radius.
    double ringInner = 0.0;
    double ringOuter = 0.0;
    bool ringed = false;
    // Degrees the label may turn away from its own angle; a label that finds no place within
    // them and its ring stands beyond the ring, the nearest free lane outward.
    double turnLimit = 180.0;
    bool limited = false;

    double Radius() const { return baseRadius + offset; }
};

// A line that the labels of a ring keep off, in world units (an axis of the wheel), or that one
// label keeps off (a body's glyph its own track).
struct LabelLine {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    std::uint32_t only = 0;   // the element code of that one label; 0: every label
};

// Labels that separation pushed out of their ring, that still cover another label or that an
// axis runs through are placed once more with the rest of their ring: in the order of their
// angles, each on the first free place inside the ring, trying the radii a step apart from its
// own outward in the direction of its step and then back, at its own angle first and then turned
// a degree further at a time, to either side in turn. The other labels stay where separation left them, and the fixed ones
// (locked labels such as the numerals of a house ring that cannot be selected) stand in the way
// as well. Here a label counts with the box where its text is painted. Labels whose ring holds no
// free place at all keep their own radius and angle, unless their turn is limited: those go on
// outward past the ring, lane by lane, within their turn.
void KeepLabelsInRings(std::vector<MovingLabel>& labels, const std::vector<CVView::TextBox>& fixed,
                       const std::vector<LabelLine>& lines = {});
// A line meets a box when it runs through its inside.
bool LineMeetsBox(const LabelLine& line, const CVView::TextBox& box);
// A text box lies inside the ring when its nearest point is no nearer the centre than the inner
// radius and its farthest corner no farther than the outer radius.
bool TextBoxInRing(const CVView::TextBox& box, double inner, double outer);

// The text boxes of the labels being separated, filed by the columns and the rows of a grid of
// cells about as large as a label: a bit set per column holds the labels whose boxes reach into
// it, and one per row likewise. The labels in both a box's columns and its rows are those near
// it, and the bit sets give them in list order, so that the search for the first one that meets
// the box stops early. A box beyond the grid is filed under the border columns and rows until
// the grid is built again, larger. Moving a label allocates nothing.
class LabelGrid {
public:
    explicit LabelGrid(std::vector<CRect> boxes);

    const CRect& Box(int index) const { return m_Boxes[std::size_t(index)]; }
    void Move(int index, const CRect& box);
    // The first label from index "from" on and below "end", in list order, other than "self",
    // whose box meets self's box; -1 when none does.
    int FirstOverlap(int self, int from, int end) const;

private:
    struct Span {
        int x1 = 0, y1 = 0, x2 = -1, y2 = -1;   // columns and rows, inclusive; empty when x2 < x1
    };

    void Build(const CRect& bounds);
    Span SpanOf(const CRect& box) const;
    bool Inside(const CRect& box) const;
    // Sets or clears the label's bit in the columns (or rows) first..last that are not in
    // keepFirst..keepLast.
    static void Mark(std::vector<std::uint64_t>& sets, std::size_t words, int index, int first, int last, int keepFirst,
                     int keepLast, bool on);

    std::vector<CRect> m_Boxes;
    std::vector<Span> m_Spans;
    std::size_t m_Words = 0;                 // 64-bit words per bit set
    std::vector<std::uint64_t> m_Columns;    // column c's set at words c x m_Words
    std::vector<std::uint64_t> m_Rows;
    int m_Left = 0, m_Top = 0;
    int m_Cell = 1;
    int m_ColumnCount = 0, m_RowCount = 0;
};
