#pragma once

// Receiver replay: a log turned into the bursts a receiver sends, one a
// second.

#include <string>
#include <string_view>
#include <vector>

namespace replay {

extern const char* const kBuiltinRecording;

// The log's lines as the receiver sent them, grouped into one burst a
// second: a burst starts at each line with the address of the log's first
// GGA sentence ("$GPGGA", or "$GNGGA" for a receiver that names its fix
// with the combined talker). Lines starting with "#" (notes in the log) and
// empty lines are left out; every line ends with CR LF, whatever it ended
// with in the file.
std::vector<std::string> Bursts(std::string_view log);

}  // namespace replay
