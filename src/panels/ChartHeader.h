#pragma once

#include "platform/core/OleDateTime.h"

#include <QString>

#include <optional>

class CKVObjects;

// The few lines that name the current chart (who, when, where, what kind), separated by "\n";
// empty for a chart kind outside 0-14. The age of progressions and directions is counted to the
// time bar's moment when the time bar exists, else to the chart's own target date.
QString ChartHeaderText(CKVObjects& model, const std::optional<COleDateTime>& timeBarMoment = std::nullopt);

// "003°42' O": whole degrees and minutes of an angle in arc seconds, truncated, with the first
// letter of the direction the sign gives.
QString HeaderCoordinateText(int32_t arcSeconds, int positiveStringId, int negativeStringId);
