#pragma once

// Receiver replay: a log turned into the bursts a receiver sends, one a
// second.

#include <atomic>
#include <functional>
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

// Plays `bursts` as a receiver at `baud` sends them, the one pacing of the
// replay and the demo: one burst a second (a burst longer than a second of
// line time delays the next), each burst handed to `write` in pieces of a
// tenth of a second of line time, a tenth of a second apart, as characters
// arrive on a real line. Once, or over and over with `loop`; returns soon
// after `stop` is set.
void PlayReceiver(const std::vector<std::string>& bursts, int baud, bool loop,
                  const std::atomic<bool>& stop,
                  const std::function<void(std::string_view piece)>& write);

}  // namespace replay
