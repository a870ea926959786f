#pragma once

#include "platform/core/OleDateTime.h"

// An age in whole years, months and days, as the chart header and the direction export show it.
struct ChartAge {
    int years = 0;
    int months = 0;
    int days = 0;
};

// The age at `target` of someone born at `birth`, starting from `years` whole years: the months
// and days are the differences of month and day, each borrowing from the next larger unit when
// negative (days borrow the length of the target's month).
ChartAge AgeAt(const COleDateTime& birth, const COleDateTime& target, int years);
