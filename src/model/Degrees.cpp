#include "model/Degrees.h"

#include <cmath>

namespace {
constexpr char16_t kDegreeSign = 0xB0;
constexpr char16_t kSymbolDegree = 0x9D;
}

QString FormatDegrees(double angle, int symbolFont)
{
    // Only one turn is taken off: stored wheel angles are at most one turn out of range.
    if (angle > 360.0)
        angle -= 360.0;
    if (angle < -360.0)
        angle += 360.0;
    const int degrees = int(angle);
    const double minuteValue = std::fabs(angle - degrees) * 60.0;
    const int minutes = int(minuteValue);
    const int seconds = int(std::fabs((minuteValue - minutes) * 60.0));
    const QChar sign(symbolFont ? kSymbolDegree : kDegreeSign);
    return QString::number(degrees) + sign + QString::asprintf("%02d'%02d''", minutes, seconds);
}
