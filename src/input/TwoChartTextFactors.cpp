#include "input/TwoChartTextFactors.h"

#include "input/TextFactorWords.h"

namespace {

// Every aspect type the orbs window can switch on.
constexpr int kTwoChartAspectTypes = 11;

} // namespace

QString TwoChartTextIdForFactor(const QString& factor, QString* error)
{
    ChartFactorRules rules;
    rules.movingFirst = true;
    rules.aspectTypes = kTwoChartAspectTypes;
    QString reason;
    const QString id = ChartFactorTextId(factor, rules, &reason);
    if (error)
        *error = reason;
    return id;
}
