#pragma once

// The beacon scheduler over a recorded receiver log: one beacon tick per
// second of the log's own time (the time field of its fix sentences), as
// the main window ticks once a second while fixes arrive, and one entry per
// beacon with the position fields it went out with and the rule that sent it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gps/log_decoder.h"
#include "host/schedule_tick.h"

namespace orvel_decode {

// The scheduler's choices for a run.
struct ScheduleOptions {
    scheduler::Choices choices;
    scheduler::SmartChoice smart;
};

// Takes the schedule options out of a command line: "--schedule MODE" (MODE
// "30/2" or "60/5" for the speed bands, "always", or "smart"), "--stopped
// never|30min" (the stopped option; without it neither), and SmartBeaconing's
// parameters "--fast-speed", "--fast-rate", "--slow-speed", "--slow-rate",
// "--min-turn-time", "--min-turn-angle", "--turn-slope" with whole numbers.
// Returns the other arguments in their order; `options` is set when
// "--schedule" was given. Nothing, with a message in `error`, for an unknown
// mode, a missing or bad value, or a schedule option without "--schedule".
std::optional<std::vector<std::string>> ExtractScheduleOptions(
    const std::vector<std::string>& args, std::optional<ScheduleOptions>& options,
    std::string& error);

struct ScheduledBeacon {
    NMEA::PositionFields fields;  // the position fields the beacon went out with
    std::string_view rule;        // "moving", "stopped", "always", "rate", "turn", "stop"
};

// A gap in the log's time longer than this (seconds) is a new recording: one
// tick, not one per missing second.
inline constexpr int kLongestGap = 600;

class ScheduleRun {
  public:
    ScheduleRun(const ScheduleOptions& options, bool any_talker)
        : options_(options), decoder_(any_talker) {}

    // One line of the log. When the line's fix is of a later second than the
    // fixes before it, the seconds up to it are ticked with the fields as the
    // earlier fixes left them; the beacons of those ticks are returned.
    std::vector<ScheduledBeacon> Feed(std::string_view line);
    // The end of the log: the tick of the last second.
    std::vector<ScheduledBeacon> Finish();

  private:
    void Tick(const NMEA::PositionFields& fields, std::vector<ScheduledBeacon>& beacons);

    ScheduleOptions options_;
    NMEA::LogDecoder decoder_;
    scheduler::Counters counters_;
    scheduler::SmartBeaconingState smart_;
    int second_ = -1;  // second of the day of the fields held, -1 before the first fix
};

// One beacon as a line of text (LF ended): time, latitude, longitude, speed
// (km/h), course and the rule, separated by blanks.
std::string BeaconLine(const ScheduledBeacon& beacon);

}  // namespace orvel_decode
