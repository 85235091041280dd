#pragma once

// The receiver settings file "ORVEL_GPS_Receiver.ini" beside "ORVEL_GPS.ini":
// the settings that a modern receiver needs (every satellite system, the
// serial speed, reconnecting by itself). They live in a file of their own so
// that "ORVEL_GPS.ini" keeps its 29 lines and moves unchanged between this
// program and any other that reads it. A missing file gives the defaults; a
// line that cannot be taken is reported, its setting keeps its default, and
// the program goes on.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/smart_settings.h"

namespace settings {

inline constexpr std::string_view kReceiverFileName = "ORVEL_GPS_Receiver.ini";

// The file is a handful of short lines; anything beyond this is not one.
inline constexpr std::size_t kLargestReceiverFile = 64 * 1024;

struct ReceiverSettings {
    bool any_talker = false;  // fix sentences of every satellite system
    int speed = 4800;         // serial speed, baud
    bool reconnect = false;   // reconnect by itself when the data stops
    bool operator==(const ReceiverSettings&) const = default;
};

// A line the reader could not take: its number (from 1), its text as far as
// it is shown, and why.
struct BadLine {
    std::size_t number = 0;
    std::string text;
    std::string reason;
    bool operator==(const BadLine&) const = default;
};

struct ReceiverFile {
    ReceiverSettings settings;
    std::vector<BadLine> bad_lines;
    SmartSettings smart;  // the SmartBeaconing lines of the same file
};

// Reads the file's text. Lines end at CR LF, a lone CR or a lone LF; section
// lines ("[...]"), comment lines (";") and empty lines are skipped. Every
// other line is "Key=value" with one of the keys below (blanks around the
// value allowed), the receiver's or SmartBeaconing's; a later line of a key
// wins over an earlier one.
ReceiverFile ParseReceiverSettings(std::string_view bytes);

// The file's five lines, each ended by CR LF:
//   [Receiver]
//   ; a comment naming the file's purpose
//   Any Talker=0    1: fix sentences of every satellite system
//   Speed=4800      4800, 9600, 19200, 38400, 57600 or 115200
//   Reconnect=0     1: reconnect by itself when the data stops
std::string ReceiverSettingsBytes(const ReceiverSettings& s);

// The whole file: the receiver's five lines, then SmartBeaconing's eight
// once any of its settings differs from its default.
std::string ReceiverFileBytes(const ReceiverSettings& s, const SmartSettings& smart);

// The message shown once for the bad lines of a file: which lines, why, and
// that their settings keep their defaults.
std::string BadLinesMessage(const std::vector<BadLine>& bad_lines);

}  // namespace settings
