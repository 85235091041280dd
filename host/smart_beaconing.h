#pragma once

// SmartBeaconing: a moving rate that follows the speed, so that beacons fall
// at about equal distances, plus a beacon when the course turns and one when
// the station stops. A third moving mode beside the two speed bands; one step
// per beacon tick (one a second), as a pure function.
//
// Units are the program's own: speeds in km/h, courses in degrees, times in
// seconds (ticks). The published defaults are given in mph; here they are
// 60 mph = 97 km/h, 5 mph = 8 km/h, and the turn slope 255 degree·mph = 410
// degree·km/h, so the turn threshold angle + slope / speed gives the same
// angle at the same true speed.

#include <string_view>

namespace scheduler {

struct SmartBeaconingParameters {
    double fast_speed_kmh = 97.0;    // at and above: the fast rate
    int fast_rate_s = 180;           // seconds between beacons at the fast speed
    double slow_speed_kmh = 8.0;     // below: the slow rate, and no turn counts
    int slow_rate_s = 1800;          // seconds between beacons below the slow speed
    int min_turn_time_s = 15;        // no turn beacon sooner than this after a beacon
    double min_turn_angle_deg = 30;  // the turn threshold's fixed part
    double turn_slope = 410;         // degree·km/h: the threshold's part that falls with speed
    bool operator==(const SmartBeaconingParameters&) const = default;
};

// What the rule remembers between ticks.
struct SmartBeaconingState {
    int seconds = 0;              // ticks since the last beacon
    double course_at_beacon = 0;  // course sent with the last beacon (degrees)
    bool beaconed = false;        // a beacon went out since the start
    bool moving = false;          // the last tick was at or above the slow speed
    bool operator==(const SmartBeaconingState&) const = default;
};

enum class SmartBeaconReason { None, Rate, Turn, Stop };

struct SmartBeaconingStep {
    SmartBeaconingState state;
    SmartBeaconReason reason = SmartBeaconReason::None;
};

// Seconds between beacons at `speed_kmh`: the slow rate below the slow speed,
// the fast rate at and above the fast speed, in between fast rate × fast
// speed / speed (whole seconds, rounded down, never below the fast rate).
int SmartRate(const SmartBeaconingParameters& parameters, double speed_kmh);

// The course change (degrees) above which a turn beacon goes out at `speed_kmh`.
double SmartTurnThreshold(const SmartBeaconingParameters& parameters, double speed_kmh);

// The smaller angle between two courses, 0 to 180 degrees.
double CourseChange(double from_deg, double to_deg);

// One tick at the tick's speed and course. `stop_beacon` says whether a
// station falling below the slow speed beacons at once (it obeys the stopped
// option "Never"). A speed of 0 is not handled here: the stopped options of
// the band scheduler decide for a stopped station; the caller passes only
// ticks with a speed above 0, and calls Stopped() for the others.
SmartBeaconingStep SmartBeaconingTick(const SmartBeaconingParameters& parameters,
                                      SmartBeaconingState state, double speed_kmh,
                                      double course_deg, bool stop_beacon);

// A tick at speed 0: counts the time, and gives the stop beacon once when the
// station was moving and `stop_beacon` allows it.
SmartBeaconingStep SmartBeaconingStopped(SmartBeaconingState state, bool stop_beacon);

// After any beacon that the rule did not ask for ("Force Tx", a stopped
// station's beacon): the timing starts again from this beacon and its course.
SmartBeaconingState SmartBeaconingRestart(SmartBeaconingState state, double course_deg);

// The name of a reason for listings: "rate", "turn", "stop" or "".
std::string_view ReasonName(SmartBeaconReason reason);

}  // namespace scheduler
