#pragma once

#include <QString>

class CKVObjects;

// The chart toolbar's lists of solar returns and of progression and direction years run this
// many years from the year of birth.
inline constexpr int kYearListYears = 120;
// Days after which the Sun has come back to its place: past the last return by this much, the
// next return is due.
inline constexpr double kDaysPerSolarYear = 365.2422;

// Where the year a solar return, progression or direction chart stands for lies against its
// year list. A chart older than the list shows the list's last year (returns, directions) or a
// year the list cannot hold (progressions); either way the toolbar and the header name it.
struct YearListPlace
{
    enum Kind { InList, LastOfList, PastList };
    Kind kind = InList;
    int year = 0;  // the year the chart shows
};

// For the chart kinds 1, 10 and 11 as last calculated; InList for every other kind.
YearListPlace YearListPlaceOf(CKVObjects& model);

// An entry's text with what its place says: "1998 (último de la lista)", "2026 (fuera de la
// lista)"; unchanged within the list.
QString YearListText(const QString& entry, YearListPlace::Kind kind);
