#include "gps/clock_sync.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gps::LocalDateTime;
using gps::SynchroError;
using gps::TimeOfDay;

TEST(LocalTimeOfDay, HoursFromGmtWrapOnceByADay) {
    struct Case {
        std::string gmt_time, difference;
        TimeOfDay expected;
    };
    const Case cases[] = {
        {"23:15:07", "-3", {20, 15, 7}},
        {"01:02:03", "-3", {22, 2, 3}},
        {"12:34:56", "", {12, 34, 56}},  // no difference: UTC
        {"21:00:00", "5", {2, 0, 0}},
        {"21:00:00", "+5", {2, 0, 0}},
        {"03:30:00", "-5", {22, 30, 0}},
        {"12:00:00", "30", {18, 0, 0}},  // 42 - 24, one correction only
        {"00:00:00", "0", {0, 0, 0}},
        {"23:59:59", "", {23, 59, 59}},
        {"23:00:00", "1", {0, 0, 0}},
        // The number at the start of the box: blanks skipped, text after it
        // ignored, no number at all is 0.
        {"10:00:00", "  2 hours", {12, 0, 0}},
        {"10:00:00", "GMT+2", {10, 0, 0}},
        // Fractions in whole minutes.
        {"18:10:00", "5.5", {23, 40, 0}},
        {"20:30:15", "5.75", {2, 15, 15}},
        {"01:00:00", "-3.5", {21, 30, 0}},
        {"00:10:00", "-0.25", {23, 55, 0}},
        {"12:00:00", "0.1", {12, 6, 0}},
    };
    for (const Case& c : cases) {
        const gps::SynchroTime r = gps::LocalTimeOfDay(c.gmt_time, c.difference);
        EXPECT_EQ(r.error, SynchroError::None) << c.gmt_time << " " << c.difference;
        EXPECT_EQ(r.time, c.expected) << c.gmt_time << " " << c.difference;
    }
}

TEST(LocalTimeOfDay, NoTimeOrAnHourOutsideTheDayIsAnError) {
    struct Case {
        std::string gmt_time, difference;
        SynchroError expected;
    };
    const Case cases[] = {
        {"", "", SynchroError::NotATime},
        {"1:02:03", "", SynchroError::NotATime},
        {"12:34:5", "", SynchroError::NotATime},
        {"12:34:56 ", "", SynchroError::NotATime},
        {"12-34-56", "", SynchroError::NotATime},
        {"ab:cd:ef", "", SynchroError::NotATime},
        {"12:60:00", "", SynchroError::NotATime},
        {"12:00:60", "", SynchroError::NotATime},
        {"12:00:00", "50", SynchroError::HourOutOfRange},   // 62 - 24 = 38
        {"03:00:00", "-30", SynchroError::HourOutOfRange},  // -27 + 24 = -3
        {"12:00:00", "100000000000000000000000", SynchroError::HourOutOfRange},
        {"12:00:00", "-100000000000000000000000", SynchroError::HourOutOfRange},
        // An hour above 23 from the receiver, brought back by the difference.
        {"25:00:00", "-3", SynchroError::None},
        {"99:00:00", "", SynchroError::HourOutOfRange},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gps::LocalTimeOfDay(c.gmt_time, c.difference).error, c.expected)
            << c.gmt_time << " " << c.difference;
}

TEST(NearestDateTime, TakesTheDayThatIsNearestToTheComputersTime) {
    struct Case {
        LocalDateTime now;
        TimeOfDay time;
        LocalDateTime expected;
    };
    const Case cases[] = {
        // Same day, whichever way the clock goes.
        {{2026, 12, 13, {20, 14, 0}}, {20, 15, 7}, {2026, 12, 13, {20, 15, 7}}},
        {{2026, 12, 13, {22, 5, 0}}, {22, 2, 3}, {2026, 12, 13, {22, 2, 3}}},
        {{2026, 12, 13, {9, 0, 0}}, {12, 0, 0}, {2026, 12, 13, {12, 0, 0}}},
        // Around midnight: on to the next day, back to the day before.
        {{2026, 12, 13, {23, 59, 50}}, {0, 0, 10}, {2026, 12, 14, {0, 0, 10}}},
        {{2026, 12, 14, {0, 0, 10}}, {23, 59, 50}, {2026, 12, 13, {23, 59, 50}}},
        // Across a month, a year and a leap day.
        {{2026, 12, 31, {23, 59, 59}}, {0, 0, 1}, {2027, 1, 1, {0, 0, 1}}},
        {{2027, 1, 1, {0, 0, 1}}, {23, 59, 59}, {2026, 12, 31, {23, 59, 59}}},
        {{2028, 3, 1, {0, 0, 5}}, {23, 59, 58}, {2028, 2, 29, {23, 59, 58}}},
        {{2028, 2, 28, {22, 0, 0}}, {1, 0, 0}, {2028, 2, 29, {1, 0, 0}}},
        // Twelve hours either way: the same day.
        {{2026, 12, 13, {0, 0, 0}}, {12, 0, 0}, {2026, 12, 13, {12, 0, 0}}},
        {{2026, 12, 13, {12, 0, 0}}, {0, 0, 0}, {2026, 12, 13, {0, 0, 0}}},
        // Just past twelve hours: the other day.
        {{2026, 12, 13, {12, 0, 1}}, {0, 0, 0}, {2026, 12, 14, {0, 0, 0}}},
        {{2026, 12, 13, {11, 59, 58}}, {23, 59, 59}, {2026, 12, 12, {23, 59, 59}}},
    };
    for (const Case& c : cases) {
        const LocalDateTime got = gps::NearestDateTime(c.now, c.time);
        EXPECT_EQ(got, c.expected) << c.now.year << "-" << c.now.month << "-" << c.now.day << " "
                                   << got.year << "-" << got.month << "-" << got.day;
    }
}

}  // namespace
