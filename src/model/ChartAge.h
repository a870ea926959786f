#pragma once

#include "platform/core/OleDateTime.h"

// An age in whole years, months and days, as the chart header and the direction export show it.
struct ChartAge {
    int years = 0;
    int months = 0;
    int days = 0;
};

// The age at `target` of someone born at `birth`, starting from `years` whole years: the months
// and days are counted by the calendar (the days from the last monthly birthday before the
// target day), and a month borrowed takes one of the years.
ChartAge AgeAt(const COleDateTime& birth, const COleDateTime& target, int years);
