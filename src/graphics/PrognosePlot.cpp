/*
 * Computes layouts for forecast drawings without painting anything. One group packs aspect periods
 * into non-overlapping lines for each transiting body; the other chooses axis divisions, splits
 * curves at the zodiac's ends and moves labels apart. The functions keep no state, so results
 * depend on the arguments alone.
 */
#include "graphics/PrognosePlot.h"

#include <algorithm>
#include <cmath>

namespace {

// A period still open (its end before its start) keeps its own interval.
double Reach(double start, double end, double labelDays)
{
    // With labelDays 3, a period from 10 to 11 reaches 13, reserving room for its label.
    return end < start ? end : std::max(end, start + labelDays);
}

// A label near the axis end stands back from it: its period is taken to start there.
double From(double start, double labelDays, double axisEnd)
{
    // With an axis end of 30 and labelDays 3, a start of 29 moves back to 27.
    return labelDays > 0.0 ? std::min(start, axisEnd - labelDays) : start;
}

} // namespace

bool IntervalListOverlaps(const CPrognoseLine& line, double start, double end, double labelDays, double axisEnd)
{
    const double from = From(start, labelDays, axisEnd);
    const double length = Reach(start, end, labelDays) - from;
    return std::any_of(line.begin(), line.end(), [&](const CPrognoseLineElement& element) {
        const double s = From(element.start.m_dt, labelDays, axisEnd) - from;
        const double e = Reach(element.start.m_dt, element.end.m_dt, labelDays) - from;
        // Two periods collide if either end of the element lies inside the new one or the element
        // covers it whole. Touching ends count as a collision.
        return (s >= 0 && s <= length) || (e >= 0 && e <= length) || (s <= 0 && e >= length);
    });
}

std::vector<CPrognoseRow> BuildPrognoseLines(const std::vector<CKVPrognose::CKVAspectList>& entries,
                                             double labelDays, double axisEnd)
{
    std::vector<CPrognoseRow> rows(kBodyCount);
    for (const auto& entry : entries) {
        if (entry.transitBody < 0 || entry.transitBody >= kBodyCount)
            continue;
        CPrognoseLineElement element;
        element.start = entry.from;
        element.end = entry.to;
        element.transitBody = entry.transitBody;
        element.natalBody = entry.natalBody;
        element.aspectType = entry.type;
        CPrognoseRow& row = rows[std::size_t(entry.transitBody)];
        // The first line with room takes the entry, so input order shapes the result. With
        // labelDays 0, periods 1-5, 3-7 and 6-9 fill two lines: the second opens a new line, and
        // the third returns to the first.
        auto free = std::find_if(row.begin(), row.end(), [&](const CPrognoseLine& line) {
            return !IntervalListOverlaps(line, entry.from.m_dt, entry.to.m_dt, labelDays, axisEnd);
        });
        if (free == row.end())
            row.push_back(CPrognoseLine{element});
        else
            free->push_back(element);
    }
    return rows;
}

int PrognoseLabelLeft(int x, int width, int left, int right)
{
    // The left limit is applied last, so a label wider than the space starts at left and runs over
    // on the right.
    return std::max(left, std::min(x, right - width));
}

int PrognoseStepCount(double periodDays, double stepDays)
{
    // The negated comparisons also reject NaN, which would pass plain "less than" tests.
    if (!(stepDays > 0) || !(periodDays >= stepDays))
        return 0;
    return int(periodDays / stepDays);
}

double PrognoseGridDivisions(double periodDays, double stepCount)
{
    double n = periodDays <= 31 ? periodDays : 12;
    if (stepCount < n)
        n = stepCount;
    // Falls back to 1 so that callers can divide by the result. Ten days in 5 steps give 5; a
    // fractional period keeps its fraction.
    return n > 0 && stepCount >= 1 ? n : 1;
}

int PrognoseDayDivisions(double periodDays)
{
    if (periodDays >= 10)
        return 10;
    return std::max(1, int(periodDays));
}

double PrognoseAxisDays(int mode, double stepDays, double stepCount)
{
    double unit = 1.0 / 24.0;
    // Outside mode 0, steps of a day or more round up to whole days: 4 steps of 1.5 days span 8
    // days.
    if (mode != 0)
        unit = stepDays < 1 ? stepDays : std::ceil(stepDays);
    return std::max(0.0, unit * stepCount);
}

std::vector<CPrognoseSegment> PrognoseCurveSegments(double xp, double xc, double top, double bottom, double a,
                                                    double b)
{
    auto y = [&](double v) { return bottom - v * (bottom - top) / 360.0; };
    const double sx = xc - xp;
    const double d = b - a;
    // A change above 180 degrees between samples is read as the shorter way across 0, and the
    // curve is cut in two.
    if (d >= -180.0 && d <= 180.0)
        return {{xp, y(a), xc, y(b)}};
    // The crossing is measured back from the later sample by the part of the move after it.
    if (d < -180.0) {
        // From 350 to 10 the real move is 20 degrees, 10 of them after the crossing, so the cut
        // lies halfway between the samples.
        const double xs = xc - sx * b / (d + 360.0);
        return {{xp, y(a), xs, top}, {xs, bottom, xc, y(b)}};
    }
    const double xs = xc - sx * (360.0 - b) / (a - b + 360.0);
    return {{xp, y(a), xs, bottom}, {xs, top, xc, y(b)}};
}

// The label moves right a pixel at a time and keeps its height in the plot; empty boxes and its
// own slot are no obstacle.
CRect PlacePrognoseLabel(CRect rect, const std::array<CRect, kBodyCount>& others, int self)
{
    auto meets = [&]() {
        for (int i = 0; i < int(others.size()); ++i) {
            CRect common;
            if (i != self && !others[std::size_t(i)].IsRectEmpty() && common.IntersectRect(rect, others[std::size_t(i)]))
                return true;
        }
        return false;
    };
    // Bounded so that a crowded plot cannot keep a paint busy for ever.
    for (int guard = 0; guard < 100000 && meets(); ++guard)
        rect.OffsetRect(1, 0);
    return rect;
}
