#include "host/schedule_tick.h"

#include <limits>

#include "gps/nmea_text.h"

namespace scheduler {

ScheduleResult ScheduleTick(const Counters& counters, const SmartBeaconingState& smart,
                            const Choices& choices, const SmartChoice& smart_choice,
                            std::string_view speed_kmh, std::string_view course_deg) {
    ScheduleResult r;
    const double speed = NMEA::LeadingNumber(speed_kmh);
    const double course = NMEA::LeadingNumber(course_deg);
    const bool stop_beacon = !choices.stopped_never;

    if (!smart_choice.on || choices.always || speed == 0) {
        // The band scheduler's rules ("Always", the stopped options, and the
        // bands when SmartBeaconing is off).
        r.tick = BeaconTick(counters, choices, speed_kmh);
        r.smart = smart;
        if (smart_choice.on && !choices.always) {
            // Stopped: SmartBeaconing counts the time and gives its stop
            // beacon; the 30-minute count then starts from that beacon.
            const SmartBeaconingStep step = SmartBeaconingStopped(smart, stop_beacon);
            r.smart = step.state;
            if (step.reason != SmartBeaconReason::None && !r.tick.transmit) {
                r.tick.transmit = true;
                r.tick.counters.seconds = 0;
                r.rule = ReasonName(step.reason);
                return r;
            }
        }
        if (r.tick.transmit) {
            r.smart = SmartBeaconingRestart(r.smart, course);
            r.rule = choices.always ? "always" : speed == 0 ? "stopped" : "moving";
        }
        return r;
    }

    // Moving with SmartBeaconing: its rate and turns replace the bands.
    Counters c = counters;
    if (c.seconds < std::numeric_limits<int>::max()) ++c.seconds;
    c.stopped = 0;
    r.tick.caption = FrameCaption(c.seconds);
    const SmartBeaconingStep step =
        SmartBeaconingTick(smart_choice.parameters, smart, speed, course, stop_beacon);
    r.smart = step.state;
    if (step.reason != SmartBeaconReason::None) {
        r.tick.transmit = true;
        c.seconds = 0;
        r.rule = ReasonName(step.reason);
    }
    r.tick.counters = c;
    return r;
}

}  // namespace scheduler
