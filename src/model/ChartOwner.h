#pragma once

#include <QString>

class CKVAspect;

// What the chart elements need of the model that owns them: the current chart kind (which row of
// the layouts' per-kind tables is in force) and the kind's wording of an aspect.
class IChartOwner {
public:
    virtual ~IChartOwner() = default;
    virtual int GetChartKind() const = 0;
    virtual QString MakeAspectText(const CKVAspect& aspect) const = 0;
    virtual QString MakeAspectText2(const CKVAspect& aspect) const = 0;
};
