#pragma once

// The beacon tick with the choice of moving mode: the two speed bands or
// SmartBeaconing. "Always" comes first as with the bands; SmartBeaconing
// replaces only the moving rules; a stopped station keeps the stopped
// options, and SmartBeaconing's stop beacon obeys "Never".

#include <string_view>

#include "host/beacon_scheduler.h"
#include "host/smart_beaconing.h"

namespace scheduler {

struct SmartChoice {
    bool on = false;  // SmartBeaconing instead of the speed bands while moving
    SmartBeaconingParameters parameters;
};

struct ScheduleResult {
    TickResult tick;             // counters, caption and whether to send
    SmartBeaconingState smart;   // SmartBeaconing's state after the tick
    std::string_view rule = "";  // which rule sent: "always", "moving", "stopped",
                                 // "rate", "turn", "stop"; empty when none did
};

// One beacon tick at the position fields' speed (km/h) and course (degrees),
// each read as its leading number. With SmartBeaconing off this is
// BeaconTick, and SmartBeaconing's state only follows the beacons sent.
ScheduleResult ScheduleTick(const Counters& counters, const SmartBeaconingState& smart,
                            const Choices& choices, const SmartChoice& smart_choice,
                            std::string_view speed_kmh, std::string_view course_deg);

}  // namespace scheduler
