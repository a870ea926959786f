#include "input/TransitTextFactors.h"

#include "input/TextFactorWords.h"

QString TransitTextIdForFactor(const QString& factor, QString* error)
{
    // The first chart's body leads an aspect, and any body may stand in any house of the other.
    ChartFactorRules rules;
    rules.movingFirst = true;
    QString reason;
    const QString id = ChartFactorTextId(factor, rules, &reason);
    if (error)
        *error = reason;
    return id;
}
