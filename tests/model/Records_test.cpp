/*
 * Checks the in-memory behaviour of the time, person and forecast records, with the clock replaced
 * wherever the current time matters.
 */
#include "model/KVPersonInfo.h"
#include "model/KVPrognoseInfo.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(TimePlace, ZoneWithAndWithoutExtraSeconds)
{
    CKVTimePlace place;
    place.m_Zone = 1.0;
    // 3600 seconds are one hour, so the zone is 1 + 1 = 2 with them and 1 without.
    place.m_ExtraSeconds = 3600;
    EXPECT_EQ(place.GetZoneHours(1), 2.0);
    EXPECT_EQ(place.GetZoneHours(0), 1.0);
}

TEST(TimePlace, CurrentMomentAlwaysReadsTheClock)
{
    QDateTime now(QDate(2026, 6, 20), QTime(10, 0, 0));
    // The lambda captures `now` by reference, so advancing the variable moves the clock.
    ScopedClock clock([&] { return now; });
    CKVCurrentTimePlace current;
    current.SetDateTime(COleDateTime(2000, 1, 1, 0, 0, 0));
    EXPECT_EQ(current.GetDateTime(), COleDateTime(2026, 6, 20, 10, 0, 0));
    EXPECT_EQ(current.GetDateTimeRef(), nullptr);
    now = now.addSecs(1);
    EXPECT_EQ(current.GetDateTime(), COleDateTime(2026, 6, 20, 10, 0, 1));
}

TEST(PersonInfo, ActiveMomentFollowsTheCopy)
{
    CKVPersonInfo person;
    EXPECT_EQ(person.GetActiveTimePlace(), &person.GetBirthTimePlace());
    person.SetActiveTimePlace(&person.GetSecondTimePlace());
    // The active pointer refers to a member of the same object. A plain memberwise copy would
    // leave it pointing into `person`.
    CKVPersonInfo copy = person;
    EXPECT_EQ(copy.GetActiveTimePlace(), &copy.GetSecondTimePlace());
}

TEST(PrognoseInfo, DefaultsAndChangeTracking)
{
    ScopedClock clock(QDateTime(QDate(2026, 3, 3), QTime(12, 0, 0)));
    CKVPrognoseInfo info;
    EXPECT_EQ(info.GetPeriodEnd() - info.GetPeriodStart(), COleDateTimeSpan(7.0));
    const struct { int row, body, on; } rows[] = {{0, 0, 1}, {0, 9, 1}, {0, 10, 0}, {1, 1, 0}, {1, 2, 1},
                                                 {2, 4, 0}, {2, 5, 1}, {3, 9, 1}, {3, 0, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(info.GetFlag(r.row, r.body), r.on) << r.row << "," << r.body;
    // A row past the last one reads as 0.
    EXPECT_EQ(info.GetFlag(4, 0), 0);

    // A new record counts as changed until its settings are committed.
    EXPECT_EQ(info.IsUnchanged(), 0);
    info.CommitSettings(1);
    EXPECT_EQ(info.IsUnchanged(), 1);
    info.SetMode(2);
    EXPECT_EQ(info.IsUnchanged(), 0);
    info.CommitSettings(1);
    // Setting the value already held is not a change.
    info.SetStart(info.GetPeriodStart());
    EXPECT_EQ(info.IsUnchanged(), 1);
}

}
