/*
 * Reduces angles to one turn and builds differences on that, while the midpoint folds each input
 * by a single turn.
 */
#include "model/Angles.h"

#include <cmath>

double NormalizeAngle(double a)
{
    double r = std::fmod(a, 360.0);
    if (r < 0)
        r += 360.0;
    // fmod of a tiny negative value plus 360 rounds to 360 itself.
    if (r >= 360.0)
        r = 0.0;
    return r;
}

double AngleDifference(double a, double b)
{
    return NormalizeAngle(NormalizeAngle(a) - NormalizeAngle(b));
}

double AngleMidpoint(double a, double b)
{
    auto fold = [](double x) {
        if (x > 360)
            x -= 360;
        if (x < 0)
            x += 360;
        return x;
    };
    const double c = fold(a);
    const double d = fold(b);
    const double m = (c + d) / 2;
    // 350 and 20 average to 185 but lie 330 apart, so the result is 5; 350 and 10 give 360.
    if (std::fabs(c - d) > 180)
        return m > 180 ? m - 180 : m + 180;
    return m;
}

double MinDouble(double a, double b)
{
    return a <= b ? a : b;
}

double MaxDouble(double a, double b)
{
    return a <= b ? b : a;
}
