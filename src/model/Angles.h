#pragma once

// Angle helpers shared by the model, the drawing and the views. All angles in degrees.

// The value congruent to a modulo 360 in 0 <= result < 360.
double NormalizeAngle(double a);

// How far a lies counter-clockwise from b, in 0 <= result < 360.
double AngleDifference(double a, double b);

// Midpoint on the shorter arc. Inputs are expected in -360..720; each is corrected by 360
// at most once, 360 itself is kept, so a midpoint on the seam comes out as 360, not 0.
double AngleMidpoint(double a, double b);

// a when a <= b, else b.
double MinDouble(double a, double b);
// b when a <= b, else a.
double MaxDouble(double a, double b);
