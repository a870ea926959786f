#pragma once

#include "model/KVPrognose.h"
#include "platform/core/OleDateTime.h"
#include "platform/gui/Geometry.h"

#include <array>
#include <limits>
#include <vector>

// What the forecast's line and aspect diagrams share between their views and their printouts:
// the aspect periods stacked into lines, the grid, the curves and the labels.

// One aspect period on a line of the aspect diagram; rect is where a view last drew it.
struct CPrognoseLineElement {
    COleDateTime start;
    COleDateTime end;
    int reserved = 0;
    int transitBody = -1;
    int natalBody = -1;
    int aspectType = -1;
    CRect rect;
};
using CPrognoseLine = std::vector<CPrognoseLineElement>;
using CPrognoseRow = std::vector<CPrognoseLine>;

inline constexpr double kOpenAxis = std::numeric_limits<double>::infinity();

// Non-zero when [start, end] overlaps an element of the line; touching ends overlap. Each
// interval reaches at least labelDays past its start (a view's label is wider than a short
// period), except a period still open, whose end lies before its start. A label that would run
// past axisEnd stands back from it, so its interval starts no later than labelDays before it.
bool IntervalListOverlaps(const CPrognoseLine& line, double start, double end, double labelDays = 0.0,
                          double axisEnd = kOpenAxis);
// One row per body 0..36; each entry goes into the first line of its body's row it does not
// overlap, else into a new line. Entries of a body outside 0..36 are dropped.
std::vector<CPrognoseRow> BuildPrognoseLines(const std::vector<CKVPrognose::CKVAspectList>& entries,
                                             double labelDays = 0.0, double axisEnd = kOpenAxis);
// Where a label of the given width starts on an axis from left to right: at x, or further left
// so that it ends on the right edge, never left of the left edge.
int PrognoseLabelLeft(int x, int width, int left, int right);

// Whole steps in the period; none when the period is shorter than a step or the step is not positive.
int PrognoseStepCount(double periodDays, double stepDays);
// Divisions of the aspect diagram's time grid: the days up to a month, else 12, never more than
// the steps; a period without length or shorter than one step gets one.
double PrognoseGridDivisions(double periodDays, double stepCount);
// Divisions of the line diagram's grid: 10 from ten days on, else the whole days; at least one.
int PrognoseDayDivisions(double periodDays);
// Days the aspect diagram's time axis covers: an hour a step in the week mode, else the step
// taken up to whole days, or the step itself when it is under a day.
double PrognoseAxisDays(int mode, double stepDays, double stepCount);

// The segments of one step of a curve from a to b (both 0..360), between the x of the earlier
// and the later sample; a body moving more than half a circle wraps through 0/360.
struct CPrognoseSegment {
    double x1, y1, x2, y2;
};
std::vector<CPrognoseSegment> PrognoseCurveSegments(double xp, double xc, double top, double bottom, double a,
                                                    double b);

// Moves the label's rectangle right, one unit at a time, until it meets none of the others
// (its own old place, others[self], does not count; shared edges do not meet).
CRect PlacePrognoseLabel(CRect rect, const std::array<CRect, kBodyCount>& others, int self);
