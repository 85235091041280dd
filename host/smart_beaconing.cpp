/*
 * SmartBeaconing's per-tick decisions as pure functions: each takes the state by value and returns
 * the new state, with a reason when a beacon should go out, so the caller keeps the state between
 * ticks. SmartBeaconingTick splits on the slow speed, then tests the rate from SmartRate before a
 * turn that CourseChange measures against SmartTurnThreshold.
 */
#include "host/smart_beaconing.h"

#include <algorithm>
#include <cmath>

namespace scheduler {

int SmartRate(const SmartBeaconingParameters& p, double speed_kmh) {
    if (speed_kmh < p.slow_speed_kmh) return p.slow_rate_s;
    if (speed_kmh >= p.fast_speed_kmh || speed_kmh <= 0.0) return p.fast_rate_s;
    // Between the two speeds the time between beacons falls as the speed
    // rises, so the distance between them stays that of the fast rate.
    const double rate = p.fast_rate_s * p.fast_speed_kmh / speed_kmh;
    // With the defaults of 180 s and 97 km/h, 50 km/h gives 17460 / 50 = 349.2, so 349 s. The cap
    // at 1e9 keeps the cast to int in range for tiny speeds.
    return std::max(p.fast_rate_s, static_cast<int>(std::min(rate, 1e9)));
}

double SmartTurnThreshold(const SmartBeaconingParameters& p, double speed_kmh) {
    // CourseChange never exceeds 180 degrees, so no turn counts at 0 km/h. At 50 km/h the
    // threshold is 30 + 410 / 50 = 38.2 degrees.
    if (speed_kmh <= 0.0) return 180.0;
    return p.min_turn_angle_deg + p.turn_slope / speed_kmh;
}

double CourseChange(double from_deg, double to_deg) {
    double d = std::fmod(std::fabs(to_deg - from_deg), 360.0);
    if (!(d >= 0.0)) return 0.0;  // a course that is not a number turns nothing
    // From 350 to 10 degrees, |10 - 350| = 340, which is above 180, so the change is 20.
    return d > 180.0 ? 360.0 - d : d;
}

namespace {

SmartBeaconingStep Beacon(SmartBeaconingState s, double course_deg, SmartBeaconReason reason) {
    s.seconds = 0;
    s.course_at_beacon = course_deg;
    s.beaconed = true;
    return {s, reason};
}

}  // namespace

SmartBeaconingStep SmartBeaconingTick(const SmartBeaconingParameters& p, SmartBeaconingState s,
                                      double speed_kmh, double course_deg, bool stop_beacon) {
    // The count stops at a billion so that it cannot overflow int.
    if (s.seconds < 1'000'000'000) ++s.seconds;
    const bool was_moving = s.moving;
    s.moving = speed_kmh >= p.slow_speed_kmh;

    if (!s.moving) {
        // Slow: the slow rate, no turns; the stop beacon when it just slowed.
        if (was_moving && stop_beacon) return Beacon(s, course_deg, SmartBeaconReason::Stop);
        if (!s.beaconed || s.seconds >= p.slow_rate_s)
            return Beacon(s, course_deg, SmartBeaconReason::Rate);
        return {s, SmartBeaconReason::None};
    }
    if (!s.beaconed || s.seconds >= SmartRate(p, speed_kmh))
        return Beacon(s, course_deg, SmartBeaconReason::Rate);
    // A turn is measured from the course of the last beacon, not the last tick, so a slow curve
    // adds up until it crosses the threshold.
    if (s.seconds >= p.min_turn_time_s &&
        CourseChange(s.course_at_beacon, course_deg) > SmartTurnThreshold(p, speed_kmh))
        return Beacon(s, course_deg, SmartBeaconReason::Turn);
    return {s, SmartBeaconReason::None};
}

SmartBeaconingStep SmartBeaconingStopped(SmartBeaconingState s, bool stop_beacon) {
    if (s.seconds < 1'000'000'000) ++s.seconds;
    const bool was_moving = s.moving;
    s.moving = false;
    // A stopped tick brings no course, so the stop beacon keeps the last beacon's course. moving
    // is cleared, so it goes out only once per stop.
    if (was_moving && stop_beacon) return Beacon(s, s.course_at_beacon, SmartBeaconReason::Stop);
    return {s, SmartBeaconReason::None};
}

SmartBeaconingState SmartBeaconingRestart(SmartBeaconingState s, double course_deg) {
    s.seconds = 0;
    s.course_at_beacon = course_deg;
    s.beaconed = true;
    return s;
}

std::string_view ReasonName(SmartBeaconReason reason) {
    switch (reason) {
        case SmartBeaconReason::Rate:
            return "rate";
        case SmartBeaconReason::Turn:
            return "turn";
        case SmartBeaconReason::Stop:
            return "stop";
        case SmartBeaconReason::None:
            break;
    }
    return "";
}

}  // namespace scheduler
