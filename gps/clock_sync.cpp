/*
 * Turns a GPS time of day and an hour difference into a local time of day, then places that time
 * on the calendar day nearest the computer's current clock. LocalTimeOfDay checks the "hh:mm:ss"
 * text, adds the difference in whole minutes and wraps once by a day. NearestDateTime compares
 * seconds of the day to pick the day before, the same day or the day after, and lets std::chrono
 * carry month and year changes.
 */
#include "gps/clock_sync.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "gps/nmea_text.h"

namespace gps {
namespace {

constexpr long long kMinutesPerDay = 24 * 60;
constexpr int kSecondsPerDay = 24 * 60 * 60;

bool TwoDigits(std::string_view text, std::size_t at, int& value) {
    // Both characters exist because LocalTimeOfDay checks the length of 8 before any call; no sign
    // or blank passes.
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return false;
    value = (a - '0') * 10 + (b - '0');
    return true;
}

int SecondOfDay(const TimeOfDay& t) {
    return t.hour * 3600 + t.minute * 60 + t.second;
}

}  // namespace

SynchroTime LocalTimeOfDay(std::string_view gmt_time, std::string_view gmt_difference) {
    SynchroTime result;
    TimeOfDay utc;
    // The size test runs first so the index reads stay inside the text; hours are only required to
    // be two digits, and a large hour is caught by the range test below.
    if (gmt_time.size() != 8 || gmt_time[2] != ':' || gmt_time[5] != ':' ||
        !TwoDigits(gmt_time, 0, utc.hour) || !TwoDigits(gmt_time, 3, utc.minute) ||
        !TwoDigits(gmt_time, 6, utc.second) || utc.minute > 59 || utc.second > 59) {
        result.error = SynchroError::NotATime;
        return result;
    }
    const double hours = NMEA::LeadingNumber(gmt_difference);
    // Beyond two days no single wrap can bring the time back into the day;
    // this also keeps the conversion to whole minutes in range.
    if (!(std::fabs(hours) <= 48.0)) {
        result.error = SynchroError::HourOutOfRange;
        return result;
    }
    // UTC 23:15 with -3 gives 1395 - 180 = 1215 minutes, 20:15; with 5.5 hours llround adds 330
    // minutes.
    long long minutes = utc.hour * 60LL + utc.minute + std::llround(hours * 60.0);
    if (minutes < 0) minutes += kMinutesPerDay;
    if (minutes >= kMinutesPerDay) minutes -= kMinutesPerDay;
    // 12:00 with 30 gives 720 + 1800 = 2520, and one wrap gives 1080 (18:00); 12:00 with 40 gives
    // 3120, still 1680 after one wrap, so an error.
    if (minutes < 0 || minutes >= kMinutesPerDay) {
        result.error = SynchroError::HourOutOfRange;
        return result;
    }
    result.time = {static_cast<int>(minutes / 60), static_cast<int>(minutes % 60), utc.second};
    return result;
}

LocalDateTime NearestDateTime(const LocalDateTime& now, const TimeOfDay& time) {
    const int ahead = SecondOfDay(time) - SecondOfDay(now.time);
    int day_shift = 0;
    // The strict comparisons keep the same day when two days are equally near.
    if (std::abs(ahead - kSecondsPerDay) < std::abs(ahead)) day_shift = -1;
    // Now 23:59:50 and time 00:00:10: ahead = 10 - 86390 = -86380, and |-86380 + 86400| = 20 is
    // smaller, so the day after.
    if (std::abs(ahead + kSecondsPerDay) < std::abs(ahead)) day_shift = 1;
    using namespace std::chrono;
    const year_month_day date{year{now.year}, month{static_cast<unsigned>(now.month)},
                              day{static_cast<unsigned>(now.day)}};
    // Day arithmetic on sys_days carries over month and year ends, so the last day of a month plus
    // one is the first of the next.
    const year_month_day shifted{sys_days{date} + days{day_shift}};
    LocalDateTime result;
    result.year = static_cast<int>(shifted.year());
    result.month = static_cast<int>(static_cast<unsigned>(shifted.month()));
    result.day = static_cast<int>(static_cast<unsigned>(shifted.day()));
    result.time = time;
    return result;
}

}  // namespace gps
