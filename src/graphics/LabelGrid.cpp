#include "graphics/LabelGrid.h"

#include "graphics/GraphicsIds.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <unordered_map>

namespace {

// Enough columns and rows for a figure many times the size of the labels' first places.
constexpr std::int64_t kMaxLines = 1 << 14;

int FloorDiv(std::int64_t v, int d)
{
    return int(v >= 0 ? v / d : -((-v + d - 1) / d));
}

bool Meet(const CRect& a, const CRect& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

CRect Bounds(const std::vector<CRect>& boxes)
{
    CRect bounds;
    for (const CRect& box : boxes)
        if (!box.IsRectEmpty())
            bounds.UnionRect(bounds, box);
    return bounds;
}

} // namespace

LabelGrid::LabelGrid(std::vector<CRect> boxes)
    : m_Boxes(std::move(boxes)), m_Spans(m_Boxes.size()), m_Words((m_Boxes.size() + 63) / 64)
{
    // Cells about as large as a label: a box then reaches into a column or two and a row or two.
    std::int64_t sum = 0, count = 0;
    for (const CRect& box : m_Boxes) {
        if (box.IsRectEmpty())
            continue;
        sum += std::int64_t(box.Width()) + box.Height();
        ++count;
    }
    m_Cell = count ? int(std::clamp<std::int64_t>(sum / (2 * count), 1, 1 << 20)) : 1;
    Build(Bounds(m_Boxes));
}

void LabelGrid::Build(const CRect& bounds)
{
    // Room around the boxes for the labels to move into before the grid is built again.
    const std::int64_t marginX = std::int64_t(bounds.Width()) / 2 + m_Cell;
    const std::int64_t marginY = std::int64_t(bounds.Height()) / 2 + m_Cell;
    const std::int64_t width = bounds.Width() + 2 * marginX, height = bounds.Height() + 2 * marginY;
    while (std::max(width, height) / m_Cell + 1 > kMaxLines)
        m_Cell *= 2;
    m_Left = int(bounds.left - marginX);
    m_Top = int(bounds.top - marginY);
    m_ColumnCount = int(width / m_Cell + 1);
    m_RowCount = int(height / m_Cell + 1);
    m_Columns.assign(std::size_t(m_ColumnCount) * m_Words, 0);
    m_Rows.assign(std::size_t(m_RowCount) * m_Words, 0);
    for (std::size_t i = 0; i < m_Boxes.size(); ++i) {
        const Span span = SpanOf(m_Boxes[i]);
        m_Spans[i] = span;
        Mark(m_Columns, m_Words, int(i), span.x1, span.x2, 0, -1, true);
        Mark(m_Rows, m_Words, int(i), span.y1, span.y2, 0, -1, true);
    }
}

LabelGrid::Span LabelGrid::SpanOf(const CRect& box) const
{
    if (box.IsRectEmpty())
        return {};
    // Boxes exclude their right and bottom edges: two meet only on a pixel inside both.
    auto column = [&](int x) { return std::clamp(FloorDiv(std::int64_t(x) - m_Left, m_Cell), 0, m_ColumnCount - 1); };
    auto row = [&](int y) { return std::clamp(FloorDiv(std::int64_t(y) - m_Top, m_Cell), 0, m_RowCount - 1); };
    return {column(box.left), row(box.top), column(box.right - 1), row(box.bottom - 1)};
}

bool LabelGrid::Inside(const CRect& box) const
{
    return box.IsRectEmpty() ||
           (box.left >= m_Left && box.top >= m_Top && std::int64_t(box.right) - m_Left <= std::int64_t(m_ColumnCount) * m_Cell &&
            std::int64_t(box.bottom) - m_Top <= std::int64_t(m_RowCount) * m_Cell);
}

void LabelGrid::Mark(std::vector<std::uint64_t>& sets, std::size_t words, int index, int first, int last, int keepFirst,
                     int keepLast, bool on)
{
    const std::size_t word = std::size_t(index) / 64;
    const std::uint64_t bit = std::uint64_t(1) << (index % 64);
    for (int line = first; line <= last; ++line) {
        if (line >= keepFirst && line <= keepLast)
            continue;
        std::uint64_t& w = sets[std::size_t(line) * words + word];
        w = on ? w | bit : w & ~bit;
    }
}

void LabelGrid::Move(int index, const CRect& box)
{
    m_Boxes[std::size_t(index)] = box;
    if (!Inside(box)) {
        // The grid grows by half its size at least each time, and coarsens past its cap.
        Build(Bounds(m_Boxes));
        return;
    }
    const Span span = SpanOf(box);
    Span& filed = m_Spans[std::size_t(index)];
    // A label moves a little at a time: most of its columns and rows stay.
    Mark(m_Columns, m_Words, index, filed.x1, filed.x2, span.x1, span.x2, false);
    Mark(m_Columns, m_Words, index, span.x1, span.x2, filed.x1, filed.x2, true);
    Mark(m_Rows, m_Words, index, filed.y1, filed.y2, span.y1, span.y2, false);
    Mark(m_Rows, m_Words, index, span.y1, span.y2, filed.y1, filed.y2, true);
    filed = span;
}

int LabelGrid::FirstOverlap(int self, int from, int end) const
{
    end = std::min(end, int(m_Boxes.size()));
    const CRect& box = m_Boxes[std::size_t(self)];
    const Span& span = m_Spans[std::size_t(self)];
    if (from >= end || span.x2 < span.x1)
        return -1;
    const std::size_t firstWord = std::size_t(from) / 64, lastWord = std::size_t(end - 1) / 64;
    for (std::size_t w = firstWord; w <= lastWord; ++w) {
        std::uint64_t columns = 0, rows = 0;
        for (int x = span.x1; x <= span.x2; ++x)
            columns |= m_Columns[std::size_t(x) * m_Words + w];
        for (int y = span.y1; y <= span.y2; ++y)
            rows |= m_Rows[std::size_t(y) * m_Words + w];
        std::uint64_t near = columns & rows;
        if (w == firstWord)
            near &= ~std::uint64_t(0) << (from % 64);
        if (w == lastWord && end % 64)
            near &= ~(~std::uint64_t(0) << (end % 64));
        while (near) {
            const int j = int(w * 64) + std::countr_zero(near);
            near &= near - 1;
            if (j != self && Meet(box, m_Boxes[std::size_t(j)]))
                return j;
        }
    }
    return -1;
}

namespace {

bool BoxesMeet(const CVView::TextBox& a, const CVView::TextBox& b)
{
    return std::max(a.x1, b.x1) < std::min(a.x2, b.x2) && std::max(a.y1, b.y1) < std::min(a.y2, b.y2);
}

// The label's box at a place: where its text is painted.
CVView::TextBox BoxOf(const MovingLabel& label, double radius, double turn)
{
    const double a = (label.angle + turn) * kVDegreeFactor;
    return CVView::PaintedBoxAt(label.painted, -radius * std::cos(a), radius * std::sin(a));
}

// The lines every label keeps off, and those that one label alone keeps off, by its element code.
struct LineSet {
    std::vector<LabelLine> every;
    std::map<std::uint32_t, std::vector<LabelLine>> own;

    explicit LineSet(const std::vector<LabelLine>& lines)
    {
        for (const LabelLine& line : lines)
            (line.only ? own[line.only] : every).push_back(line);
    }
};

bool CrossesAny(const CVView::TextBox& box, const LineSet& lines, const MovingLabel& label)
{
    const auto meets = [&](const LabelLine& line) { return LineMeetsBox(line, box); };
    if (std::any_of(lines.every.begin(), lines.every.end(), meets))
        return true;
    const auto own = lines.own.find(label.element ? label.element->m_ElementCode : 0u);
    return own != lines.own.end() && std::any_of(own->second.begin(), own->second.end(), meets);
}

CVView::TextBox CurrentBox(const MovingLabel& label)
{
    return BoxOf(label, label.Radius(), label.angularOffset);
}

double Normalised(double angle)
{
    angle = std::fmod(angle, 360.0);
    return angle < 0.0 ? angle + 360.0 : angle;
}

// The radii a label tries: its own first (or the ring's nearer edge when it lies outside the
// ring), then a step at a time in its step's direction while the ring lasts, then against it.
std::vector<double> Lanes(const MovingLabel& label)
{
    const double home = std::clamp(label.baseRadius, label.ringInner, label.ringOuter);
    std::vector<double> lanes{label.baseRadius};
    if (home != label.baseRadius)
        lanes.push_back(home);
    const double step = std::abs(label.step);
    const double width = label.ringOuter - label.ringInner;
    const int count = step > 0.0 ? int(width / step) + 1 : 0;
    const double direction = label.step < 0.0 ? -1.0 : 1.0;
    for (const double sign : {direction, -direction})
        for (int k = 1; k <= count; ++k)
            lanes.push_back(home + sign * k * step);
    return lanes;
}

// Boxes filed by the cells of a square grid, so that a place is tested against the boxes near it
// alone: a ring of a few hundred labels tries thousands of places for each.
class BoxBuckets
{
public:
    explicit BoxBuckets(double cell) : m_Cell(std::max(cell, 1e-6)) {}

    void Add(const CVView::TextBox& box)
    {
        const std::size_t index = m_Boxes.size();
        m_Boxes.push_back(box);
        if (!ForCells(box, [&](std::uint64_t key) { m_Cells[key].push_back(index); }))
            m_Wide.push_back(index);
    }
    bool Meets(const CVView::TextBox& box) const
    {
        const auto meets = [&](std::size_t i) { return BoxesMeet(box, m_Boxes[i]); };
        if (std::any_of(m_Wide.begin(), m_Wide.end(), meets))
            return true;
        bool met = false;
        const bool filed = ForCells(box, [&](std::uint64_t key) {
            const auto cell = m_Cells.find(key);
            met = met || (cell != m_Cells.end() && std::any_of(cell->second.begin(), cell->second.end(), meets));
        });
        if (!filed) {
            for (std::size_t i = 0; i < m_Boxes.size() && !met; ++i)
                met = meets(i);
        }
        return met;
    }

private:
    // Visits the cells a box reaches into; false, visiting none, for a box over too many of
    // them (a long text among glyphs), which is kept aside and met with every other.
    template <class Visit>
    bool ForCells(const CVView::TextBox& box, Visit visit) const
    {
        const auto at = [&](double v) { return std::int64_t(std::floor(v / m_Cell)); };
        const std::int64_t x1 = at(std::min(box.x1, box.x2)), x2 = at(std::max(box.x1, box.x2));
        const std::int64_t y1 = at(std::min(box.y1, box.y2)), y2 = at(std::max(box.y1, box.y2));
        if ((x2 - x1 + 1) * (y2 - y1 + 1) > kMaxCellsOfABox)
            return false;
        for (std::int64_t x = x1; x <= x2; ++x)
            for (std::int64_t y = y1; y <= y2; ++y)
                visit((std::uint64_t(x) << 32) | std::uint32_t(y));
        return true;
    }

    static constexpr std::int64_t kMaxCellsOfABox = 64;
    double m_Cell;
    std::vector<CVView::TextBox> m_Boxes;
    std::vector<std::size_t> m_Wide;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_Cells;
};

// Places the labels of one ring again, the others standing as obstacles.
void PlaceRing(std::vector<MovingLabel>& labels, const std::vector<int>& members, const std::vector<CVView::TextBox>& fixed,
               const LineSet& lines)
{
    const double inner = labels[std::size_t(members.front())].ringInner;
    const double outer = labels[std::size_t(members.front())].ringOuter;
    // Labels that may go past the ring meet whatever stands beyond it too.
    const bool overflow = std::any_of(members.begin(), members.end(), [&](int m) { return labels[std::size_t(m)].limited; });
    double cell = 0.0;
    for (const int m : members)
        cell = std::max({cell, labels[std::size_t(m)].painted.width, double(labels[std::size_t(m)].painted.height)});
    BoxBuckets placed(cell);
    auto obstacle = [&](const CVView::TextBox& box) {
        // Only what reaches into the ring can be in the way.
        const double fx = std::max(std::abs(box.x1), std::abs(box.x2));
        const double fy = std::max(std::abs(box.y1), std::abs(box.y2));
        if (std::hypot(fx, fy) >= inner && (overflow || !TextBoxInRing(box, outer, 1e300)))
            placed.Add(box);
    };
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (std::find(members.begin(), members.end(), int(i)) == members.end())
            obstacle(CurrentBox(labels[i]));
    for (const CVView::TextBox& box : fixed)
        obstacle(box);
    // In the order of the angles, starting after the widest gap, so that a turned label moves
    // into free space rather than onto the first ones placed.
    std::vector<int> order = members;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return Normalised(labels[std::size_t(a)].angle) < Normalised(labels[std::size_t(b)].angle);
    });
    std::size_t first = 0;
    double widest = -1.0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const double here = Normalised(labels[std::size_t(order[i])].angle);
        const double before = Normalised(labels[std::size_t(order[(i + order.size() - 1) % order.size()])].angle);
        const double gap = Normalised(here - before);
        if (gap > widest) {
            widest = gap;
            first = i;
        }
    }
    std::rotate(order.begin(), order.begin() + std::ptrdiff_t(first), order.end());

    for (const int index : order) {
        MovingLabel& label = labels[std::size_t(index)];
        const std::vector<double> lanes = Lanes(label);
        const int turns = 2 * int(std::min(label.turnLimit, 180.0) / kLabelTurnStep);
        bool found = false;
        // Turned a degree further each time, to either side in turn: the nearest free place.
        const auto tryTurns = [&](const std::vector<double>& radii, bool inRing) {
            for (int t = 0; t <= turns && !found; ++t) {
                const double turn = (t % 2 ? 1.0 : -1.0) * ((t + 1) / 2) * kLabelTurnStep;
                for (const double radius : radii) {
                    const CVView::TextBox box = BoxOf(label, radius, turn);
                    if ((inRing && !TextBoxInRing(box, inner, outer)) || CrossesAny(box, lines, label) || placed.Meets(box))
                        continue;
                    label.offset = radius - label.baseRadius;
                    label.angularOffset = turn;
                    found = true;
                    break;
                }
            }
        };
        tryTurns(lanes, true);
        // Past the ring, a lane at a time, as many as it takes: every lane farther out is freer.
        const double step = std::max(std::abs(label.step), kLabelTurnStep);
        for (int k = 1; label.limited && !found && k <= kMaxOverflowLanes; ++k)
            tryTurns({std::max(label.baseRadius, outer) + k * step}, false);
        if (!found) {
            label.offset = 0.0;
            label.angularOffset = 0.0;
        }
        label.moved = true;
        placed.Add(CurrentBox(label));
    }
}

} // namespace

bool TextBoxInRing(const CVView::TextBox& box, double inner, double outer)
{
    const double x1 = std::min(box.x1, box.x2), x2 = std::max(box.x1, box.x2);
    const double y1 = std::min(box.y1, box.y2), y2 = std::max(box.y1, box.y2);
    const double far = std::hypot(std::max(-x1, x2), std::max(-y1, y2));
    const double nearX = x1 <= 0.0 && x2 >= 0.0 ? 0.0 : std::min(std::abs(x1), std::abs(x2));
    const double nearY = y1 <= 0.0 && y2 >= 0.0 ? 0.0 : std::min(std::abs(y1), std::abs(y2));
    return far <= outer && std::hypot(nearX, nearY) >= inner;
}

bool LineMeetsBox(const LabelLine& line, const CVView::TextBox& box)
{
    // Liang-Barsky: the part of the segment inside the box's open interior.
    const double x1 = std::min(box.x1, box.x2), x2 = std::max(box.x1, box.x2);
    const double y1 = std::min(box.y1, box.y2), y2 = std::max(box.y1, box.y2);
    const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    double t0 = 0.0, t1 = 1.0;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {line.x1 - x1, x2 - line.x1, line.y1 - y1, y2 - line.y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] <= 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1)
            return false;
    }
    return true;
}

void KeepLabelsInRings(std::vector<MovingLabel>& labels, const std::vector<CVView::TextBox>& fixed,
                       const std::vector<LabelLine>& lines)
{
    const LineSet lineSet(lines);
    std::map<std::pair<double, double>, std::vector<int>> rings;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i].ringed && labels[i].step != 0.0)
            rings[{labels[i].ringInner, labels[i].ringOuter}].push_back(int(i));
    std::vector<CVView::TextBox> boxes;
    boxes.reserve(labels.size());
    for (const MovingLabel& label : labels)
        boxes.push_back(CurrentBox(label));
    for (const auto& [ring, members] : rings) {
        const bool faulty = std::any_of(members.begin(), members.end(), [&](int m) {
            const CVView::TextBox& box = boxes[std::size_t(m)];
            if (!TextBoxInRing(box, ring.first, ring.second) || CrossesAny(box, lineSet, labels[std::size_t(m)]))
                return true;
            for (std::size_t j = 0; j < boxes.size(); ++j)
                if (int(j) != m && BoxesMeet(box, boxes[j]))
                    return true;
            return std::any_of(fixed.begin(), fixed.end(), [&](const CVView::TextBox& f) { return BoxesMeet(box, f); });
        });
        if (!faulty)
            continue;
        PlaceRing(labels, members, fixed, lineSet);
        for (const int m : members)
            boxes[std::size_t(m)] = CurrentBox(labels[std::size_t(m)]);
    }
}
