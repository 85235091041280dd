#pragma once

// The SmartBeaconing settings: whether it replaces the speed bands while the
// station moves, and its seven parameters. They live in the receiver settings
// file beside the receiver's own lines, so that "ORVEL_GPS.ini" keeps its 29
// lines.

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "host/smart_beaconing.h"

namespace settings {

struct SmartSettings {
    bool on = false;  // SmartBeaconing instead of the speed bands while moving
    scheduler::SmartBeaconingParameters parameters;
    bool operator==(const SmartSettings&) const = default;
};

// One of the seven parameters, a whole number: its key in the file and the
// values it takes.
struct SmartParameter {
    std::string_view key;
    int lowest;
    int highest;
};

inline constexpr SmartParameter kSmartParameters[] = {
    {"Fast Speed", 2, 300},      // km/h
    {"Fast Rate", 1, 86400},     // s
    {"Slow Speed", 1, 299},      // km/h
    {"Slow Rate", 1, 86400},     // s
    {"Min Turn Time", 0, 3600},  // s
    {"Min Turn Angle", 0, 180},  // degrees
    {"Turn Slope", 0, 10000},    // degree·km/h
};
inline constexpr std::size_t kSmartParameterCount = std::size(kSmartParameters);

// Parameter `index` (the order of kSmartParameters) as a whole number, and set.
int SmartParameterValue(const scheduler::SmartBeaconingParameters& p, std::size_t index);
void SetSmartParameter(scheduler::SmartBeaconingParameters& p, std::size_t index, int value);

// Takes "key=value" when the key is one of SmartBeaconing's: nothing when the
// key is not one of them, else why the value cannot be taken (empty when it
// was taken).
std::optional<std::string> ApplySmartSetting(std::string_view key, std::string_view value,
                                             SmartSettings& s);

// The settings' lines, each ended by CR LF: "SmartBeaconing=0" and the seven
// parameters.
std::string SmartSettingsLines(const SmartSettings& s);

}  // namespace settings
