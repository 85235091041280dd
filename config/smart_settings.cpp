/*
 * Reads and writes the SmartBeaconing lines of the receiver settings file. The seven parameters
 * are reached by their position in kSmartParameters, so SmartParameterValue and SetSmartParameter
 * map each index to the same field, and the parse and write loops share one order.
 * ApplySmartSetting changes the settings only when a value is taken; a rejected value leaves the
 * field as it was. SmartSettingsLines writes "SmartBeaconing" first and then the parameters in
 * table order.
 */
#include "config/smart_settings.h"

#include <charconv>
#include <cmath>

namespace settings {
namespace {

constexpr std::string_view kOnKey = "SmartBeaconing";

}  // namespace

// Fields are rounded to the nearest whole number, so the written file only ever holds integers.
// Any index from 6 up reads the turn slope.
int SmartParameterValue(const scheduler::SmartBeaconingParameters& p, std::size_t index) {
    switch (index) {
        case 0:
            return static_cast<int>(std::lround(p.fast_speed_kmh));
        case 1:
            return p.fast_rate_s;
        case 2:
            return static_cast<int>(std::lround(p.slow_speed_kmh));
        case 3:
            return p.slow_rate_s;
        case 4:
            return p.min_turn_time_s;
        case 5:
            return static_cast<int>(std::lround(p.min_turn_angle_deg));
        default:
            return static_cast<int>(std::lround(p.turn_slope));
    }
}

// Must keep the same index-to-field mapping as SmartParameterValue, or a value read back would
// land in another field. Any index from 6 up sets the turn slope.
void SetSmartParameter(scheduler::SmartBeaconingParameters& p, std::size_t index, int value) {
    switch (index) {
        case 0:
            p.fast_speed_kmh = value;
            break;
        case 1:
            p.fast_rate_s = value;
            break;
        case 2:
            p.slow_speed_kmh = value;
            break;
        case 3:
            p.slow_rate_s = value;
            break;
        case 4:
            p.min_turn_time_s = value;
            break;
        case 5:
            p.min_turn_angle_deg = value;
            break;
        default:
            p.turn_slope = value;
            break;
    }
}

// Three outcomes: nullopt when the key is not one of SmartBeaconing's, so the caller can try its
// own keys; "" when the value was taken; otherwise the reason for rejecting it.
std::optional<std::string> ApplySmartSetting(std::string_view key, std::string_view value,
                                             SmartSettings& s) {
    if (key == kOnKey) {
        if (value != "0" && value != "1") return "not 0 or 1";
        s.on = value == "1";
        return "";
    }
    for (std::size_t i = 0; i < kSmartParameterCount; ++i) {
        const SmartParameter& p = kSmartParameters[i];
        if (key != p.key) continue;
        int number = 0;
        const char* end = value.data() + value.size();
        // from_chars takes no leading blank or plus sign, and it stops at a dot. The check that
        // all of the value was read therefore rejects "30.5" and "+60".
        const auto [at, error] = std::from_chars(value.data(), end, number);
        // For example, Fast Speed=0 is below its lowest value of 2 and gives "not a whole number
        // from 2 to 300". The field then keeps its earlier value.
        if (value.empty() || error != std::errc() || at != end || number < p.lowest ||
            number > p.highest)
            return "not a whole number from " + std::to_string(p.lowest) + " to " +
                   std::to_string(p.highest);
        SetSmartParameter(s.parameters, i, number);
        return "";
    }
    return std::nullopt;
}

std::string SmartSettingsLines(const SmartSettings& s) {
    std::string out = std::string(kOnKey) + "=" + (s.on ? "1" : "0") + "\r\n";
    for (std::size_t i = 0; i < kSmartParameterCount; ++i)
        out += std::string(kSmartParameters[i].key) + "=" +
               std::to_string(SmartParameterValue(s.parameters, i)) + "\r\n";
    return out;
}

}  // namespace settings
