#pragma once

#include <QString>

// The grammar of the tables that set two charts side by side (transits, synastry): every body in
// every sign and house, and ordered aspects of any two bodies, the same body included (the
// transiting Sun to the natal Sun): the first body is the moving one or person 1's.
QString TwoChartTextIdForFactor(const QString& factor, QString* error);
