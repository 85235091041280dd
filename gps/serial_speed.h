#pragma once

// The serial speeds a receiver can be read at, and the sizes that follow
// from the speed. The receive gate opens every other second, so the port and
// the receive buffer must hold what a receiver sends in two seconds; at
// 4800 baud that is the classic 1024 characters.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace gps {

inline constexpr int kDefaultSpeed = 4800;
inline constexpr std::array<int, 6> kSerialSpeeds{4800, 9600, 19200, 38400, 57600, 115200};

// True for one of kSerialSpeeds.
bool IsSerialSpeed(int baud);

// The speed written as decimal digits ("9600"), or nothing when the text is
// not exactly one of kSerialSpeeds.
std::optional<int> ParseSerialSpeed(std::string_view text);

// Characters a line at `baud` carries in one second (8N1: ten bits each).
inline constexpr std::size_t CharactersPerSecond(int baud) {
    return static_cast<std::size_t>(baud > 0 ? baud : kDefaultSpeed) / 10;
}

// The port's input buffer and the longest text the receive buffer keeps
// between events: 1024 characters at 4800 baud, in proportion above it, so
// both always hold two seconds of the receiver's text with room to spare.
inline constexpr std::size_t ReceiveBufferLimitFor(int baud) {
    const int speed = baud > kDefaultSpeed ? baud : kDefaultSpeed;
    return std::size_t{1024} * static_cast<std::size_t>(speed) / kDefaultSpeed;
}

}  // namespace gps
