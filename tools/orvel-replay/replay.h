#pragma once

// Receiver replay: a log turned into the bursts a receiver sends, one a
// second.

#include <string>
#include <string_view>
#include <vector>

namespace replay {

extern const char* const kBuiltinRecording;

// Characters a 4800-baud line carries in one second (8N1: 10 bits each).
inline constexpr std::size_t kCharsPerSecond = 480;

// The log's lines as the receiver sent them, grouped into one burst a
// second: a burst starts at each "$GPGGA" line. Lines starting with "#"
// (notes in the log) and empty lines are left out; every line ends with
// CR LF, whatever it ended with in the file.
std::vector<std::string> Bursts(std::string_view log);

}  // namespace replay
