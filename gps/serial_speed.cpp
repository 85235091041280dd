/*
 * Checks and parses serial speeds against kSerialSpeeds.
 */
#include "gps/serial_speed.h"

#include <algorithm>
#include <charconv>

namespace gps {

bool IsSerialSpeed(int baud) {
    return std::find(kSerialSpeeds.begin(), kSerialSpeeds.end(), baud) != kSerialSpeeds.end();
}

std::optional<int> ParseSerialSpeed(std::string_view text) {
    int baud = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, baud);
    // The whole text must be digits: "+9600", " 9600" and overflowing numbers are refused.
    if (r.ec != std::errc{} || r.ptr != end || !IsSerialSpeed(baud)) return std::nullopt;
    return baud;
}

}  // namespace gps
