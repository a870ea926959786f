/*
 * Reads synastry factors by the shared two-chart grammar, adding no rules of its own.
 */
#include "input/SynastryTextFactors.h"

#include "input/TwoChartTextFactors.h"

QString SynastryTextIdForFactor(const QString& factor, QString* error)
{
    return TwoChartTextIdForFactor(factor, error);
}
