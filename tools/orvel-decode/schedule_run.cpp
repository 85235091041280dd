/*
 * Builds ScheduleOptions from the command line and drives scheduler::ScheduleTick over a log.
 * ScheduleRun carries the decoder, the counters, the SmartBeaconing state and the second of its
 * last fix. Feed ticks once for each second that passes between fixes, using the fields as they
 * stood before the new line, and Finish ticks the last second. The counters and SmartBeaconing
 * state from each tick are fed into the next, so the lines must be fed in order with one Finish at
 * the end.
 */
#include "tools/orvel-decode/schedule_run.h"

#include <cctype>

#include "config/smart_settings.h"
#include "gps/nmea_text.h"
#include "tools/orvel-decode/option_walk.h"

namespace orvel_decode {
namespace {

// "Fast Speed" -> "--fast-speed".
std::string OptionName(std::string_view key) {
    std::string name = "--";
    for (char c : key)
        name += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

std::optional<std::vector<std::string>> ExtractScheduleOptions(
    const std::vector<std::string>& args, std::optional<ScheduleOptions>& options,
    std::string& error) {
    ScheduleOptions o;
    settings::SmartSettings smart;
    bool any_option = false;
    bool have_mode = false;
    // Finds the SmartBeaconing parameter whose key, made into an option name, equals the argument.
    const auto smart_key = [](const std::string& arg) -> std::optional<std::string> {
        for (const settings::SmartParameter& p : settings::kSmartParameters)
            if (arg == OptionName(p.key)) return std::string(p.key);
        return std::nullopt;
    };
    const auto kind = [&](const std::string& arg) {
        return arg == "--schedule" || arg == "--stopped" || smart_key(arg) ? OptionKind::WithValue
                                                                           : OptionKind::Other;
    };
    const auto take = [&](const std::string& arg, const std::string& value) -> std::string {
        any_option = true;
        if (arg == "--schedule") {
            have_mode = true;
            // Every "--schedule" sets all three flags, so the last one wins. "60/5" leaves all
            // three false.
            o.choices.always = value == "always";
            o.choices.short_periods = value == "30/2";
            smart.on = value == "smart";
            if (value != "always" && value != "30/2" && value != "60/5" && value != "smart")
                return "orvel-decode: unknown schedule " + value + " (30/2, 60/5, always or smart)";
            return {};
        }
        if (arg == "--stopped") {
            // As with the mode, the last "--stopped" wins. With neither option given, both flags
            // stay as the defaults leave them.
            o.choices.stopped_never = value == "never";
            o.choices.stopped_30_min = value == "30min";
            if (value != "never" && value != "30min")
                return "orvel-decode: unknown stopped option " + value + " (never or 30min)";
            return {};
        }
        // smart_key cannot be empty here, because `kind` passes only schedule and smart options to
        // `take`.
        if (std::string reason = *settings::ApplySmartSetting(*smart_key(arg), value, smart);
            !reason.empty())
            return "orvel-decode: " + arg + " " + value + ": " + reason;
        return {};
    };
    auto rest = WalkOptions(args, kind, take, error);
    if (!rest) return std::nullopt;
    if (any_option && !have_mode) {
        error = "orvel-decode: schedule options need --schedule";
        return std::nullopt;
    }
    if (have_mode) {
        // The parameters are kept whatever the mode, but smart.on is true only for "smart".
        o.smart = {smart.on, smart.parameters};
        options = o;
    }
    return rest;
}

// Each tick's counters and SmartBeaconing state are stored back to be fed into the next tick. A
// beacon carries the fields it was ticked with.
void ScheduleRun::Tick(const NMEA::PositionFields& fields, std::vector<ScheduledBeacon>& beacons) {
    const scheduler::ScheduleResult r =
        scheduler::ScheduleTick(counters_, smart_, options_.choices, options_.smart,
                                fields.speed_kmh_text, fields.course_text);
    counters_ = r.tick.counters;
    smart_ = r.smart;
    if (r.tick.transmit) beacons.push_back({fields, r.rule});
}

std::vector<ScheduledBeacon> ScheduleRun::Feed(std::string_view line) {
    std::vector<ScheduledBeacon> beacons;
    // Copied before Feed so that the seconds up to the new fix are ticked with the older fields.
    // The new fix's own second is ticked by the next Feed or by Finish.
    const NMEA::PositionFields before = decoder_.fields();
    if (!decoder_.Feed(line) || !decoder_.fix()) return beacons;
    const int second = NMEA::SecondOfDay(decoder_.fields().utc_time_text);
    // A line with no valid time, or with the same second as the last fix, adds no tick.
    if (second < 0 || second == second_) return beacons;
    // The first fix only records its second.
    if (second_ >= 0) {
        // Across midnight the time of day starts again.
        int elapsed = (second - second_ + 86400) % 86400;
        if (elapsed > kLongestGap) elapsed = 1;
        for (int i = 0; i < elapsed; ++i) Tick(before, beacons);
    }
    second_ = second;
    return beacons;
}

std::vector<ScheduledBeacon> ScheduleRun::Finish() {
    std::vector<ScheduledBeacon> beacons;
    // Resetting second_ makes a second Finish tick nothing, and makes a later Feed start again
    // from its first fix.
    if (second_ >= 0) Tick(decoder_.fields(), beacons);
    second_ = -1;
    return beacons;
}

std::string BeaconLine(const ScheduledBeacon& b) {
    const NMEA::PositionFields& f = b.fields;
    return f.utc_time_text + " " + f.latitude_text + " " + f.longitude_text + " " +
           f.speed_kmh_text + " " + f.course_text + " " + std::string(b.rule) + "\n";
}

}  // namespace orvel_decode
