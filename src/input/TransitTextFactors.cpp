/*
 * Gives transit headers the grammar shared by tables of two charts.
 */
#include "input/TransitTextFactors.h"

#include "input/TwoChartTextFactors.h"

QString TransitTextIdForFactor(const QString& factor, QString* error)
{
    return TwoChartTextIdForFactor(factor, error);
}
