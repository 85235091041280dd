#pragma once

// "Synchro PC": the computer's local time from the GPS time of day and the
// hours between local time and GMT, and the date that goes with it.

#include <string_view>

namespace gps {

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// A local calendar date and time of day, as the computer's clock shows it.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    TimeOfDay time;
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

enum class SynchroError {
    None,
    NotATime,        // the GPS time is not "hh:mm:ss" with minutes and seconds up to 59
    HourOutOfRange,  // the difference puts the time outside the day even after one wrap
};

struct SynchroTime {
    SynchroError error = SynchroError::None;
    TimeOfDay time;  // the local time of day when error is None
};

// The local time of day for `gmt_time` ("hh:mm:ss") and `gmt_difference`, the
// number at the start of the setup's GMT box in hours (blank: 0). The
// difference may have a fraction (5.5, 5.75 hours): it is taken in whole
// minutes, added, and the sum is wrapped once by a day (below midnight up by
// one day, then past midnight down by one day), so that UTC 23:15:07 with -3
// gives 20:15:07, 21:00:00 with +5 gives 02:00:00 and 12:00:00 with 30 gives
// 18:00:00. A time still outside the day after that one wrap is an error.
SynchroTime LocalTimeOfDay(std::string_view gmt_time, std::string_view gmt_difference);

// The date and time to set the clock to: `time` on the day before `now`, the
// day of `now` or the day after, whichever puts it nearest to `now` (the same
// day when two are equally near). A computer at 23:59:50 told 00:00:10 thus
// moves on to the next day instead of going back almost a whole day.
LocalDateTime NearestDateTime(const LocalDateTime& now, const TimeOfDay& time);

}  // namespace gps
