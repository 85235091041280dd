#include "host/beacon_scheduler.h"

#include <limits>

#include "gps/nmea_text.h"

namespace scheduler {
namespace {

// Periods in ticks.
constexpr int kAlwaysPeriod = 30;
constexpr int kStoppedPeriod = 1800;

// A scheduled beacon when the count has reached the period; the count starts
// again after it.
bool Due(Counters& c, int period) {
    if (c.seconds < period) return false;
    c.seconds = 0;
    return true;
}

}  // namespace

std::string FrameCaption(int seconds) {
    return "ORVEL Output Frame (" + NMEA::Format00(seconds) + ")";
}

TickResult BeaconTick(Counters c, const Choices& choices, std::string_view speed_kmh) {
    TickResult r;
    // A count left running for decades stops at the largest number rather
    // than wrapping to a negative one.
    if (c.seconds < std::numeric_limits<int>::max()) ++c.seconds;
    r.caption = FrameCaption(c.seconds);

    if (choices.always) {
        if (c.preloaded == 0) {
            c.seconds = kAlwaysPeriod;
            c.preloaded = 1;
        }
        r.transmit = Due(c, kAlwaysPeriod);
        r.counters = c;
        return r;
    }

    const double speed = NMEA::LeadingNumber(speed_kmh);
    if (speed == 0) {
        c.stopped = 1;
        if (choices.stopped_30_min && !choices.stopped_never) {
            if (c.preloaded == 0) {
                c.seconds = kStoppedPeriod - 2;
                c.preloaded = 1;
            }
            r.transmit = Due(c, kStoppedPeriod);
        }
        r.counters = c;
        return r;
    }

    int period;
    if (speed < kFastSpeed)
        period = choices.short_periods ? 120 : 300;
    else
        period = choices.short_periods ? 30 : 60;
    if (c.stopped == 1) {
        // Moving off: the first beacon two ticks later.
        c.stopped = 0;
        c.seconds = period - 2;
    }
    r.transmit = Due(c, period);
    r.counters = c;
    return r;
}

LostGpsResult LostGpsCheck(Counters c, const Choices& choices, std::string_view latitude,
                           std::string_view frame_text) {
    LostGpsResult r;
    if (choices.lost_gps_beacon && latitude.empty()) {
        ++c.lost_checks;
        if (c.lost_checks >= kLostGpsChecks) {
            c.lost_checks = 0;
            r.transmit = !frame_text.empty();
        }
    }
    r.counters = c;
    return r;
}

}  // namespace scheduler
