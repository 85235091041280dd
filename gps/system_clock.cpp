/*
 * Reads and sets the computer's clock in local time through the C time functions, and holds the
 * program's one real clock.
 */
#include "gps/system_clock.h"

#include <cerrno>
#include <ctime>

namespace gps {

LocalDateTime RealSystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    LocalDateTime result;
    // If the conversion fails, a default LocalDateTime is returned.
    if (!localtime_r(&now, &tm)) return result;
    result.year = tm.tm_year + 1900;
    result.month = tm.tm_mon + 1;
    result.day = tm.tm_mday;
    result.time = {tm.tm_hour, tm.tm_min, tm.tm_sec};
    return result;
}

int RealSystemClock::Set(const LocalDateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.time.hour;
    tm.tm_min = local.time.minute;
    tm.tm_sec = local.time.second;
    tm.tm_isdst = -1;  // the time zone rules decide summer time
    errno = 0;
    const std::time_t seconds = std::mktime(&tm);
    // A result of -1 is also a valid time, one second before the epoch, so it counts as a failure
    // only when errno is set.
    if (seconds == static_cast<std::time_t>(-1) && errno != 0) return errno;
    const timespec ts{seconds, 0};
    if (clock_settime(CLOCK_REALTIME, &ts) != 0) return errno;
    return 0;
}

SystemClock& ProgramClock() {
    // Built on the first call and shared by all later ones.
    static RealSystemClock clock;
    return clock;
}

}  // namespace gps
