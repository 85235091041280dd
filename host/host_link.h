#pragma once

// The protocol with the host packet program, as pure logic: which registry
// values a transmission writes and in which order, what the start-up
// handshake decides, when the host's status ends the add-on, and the lines of
// the beacon log. The main window reads its controls, calls these and applies
// the result through WriteHostValue / ReadHostValue.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hostlink {

// Keys under HKEY_CURRENT_USER and the names of their values.
inline constexpr std::string_view kCommandKey = "Software\\ORVEL\\Command";
inline constexpr std::string_view kTxDataKey = "Software\\ORVEL\\TXData";
inline constexpr std::string_view kMyCallKey = "Software\\ORVEL\\MyCall";
inline constexpr std::string_view kSetKey = "Software\\ORVEL\\Set";
inline constexpr std::string_view kPathKey = "Software\\ORVEL\\Path";
inline constexpr std::string_view kStatusKey = "Software\\ORVEL\\Status";
inline constexpr std::string_view kStringValue = "String";
inline constexpr std::string_view kVersionValue = "Version";
inline constexpr std::string_view kCommandValue = "Command";
inline constexpr std::string_view kToValue = "To";
inline constexpr std::string_view kViaValue = "Via";
inline constexpr std::string_view kApplicationValue = "Application";

// Command words.
inline constexpr std::string_view kSetToVia = "/SETTVF/";
inline constexpr std::string_view kTxData = "/TXDATA/";

// The status text with which the host reports its end (compared in lower
// case).
inline constexpr std::string_view kHostTerminated = "orvel terminated!";

inline constexpr std::string_view kVersionRefusal = "This AddOn needs ORVEL Ver:5.2.3 or higher!";

// One registry write.
struct HostWrite {
    std::string_view key;
    std::string_view name;
    std::string value;
    bool operator==(const HostWrite&) const = default;
};

// A transmission's first writes: destination, "/SETTVF/", path and
// "/SETTVF/" again, so that a host that read the first command word before
// the path arrived takes the path with the second.
std::vector<HostWrite> TransmissionWrites(std::string_view destination, std::string_view path);

// The hand-off one second later: the frame text, then "/TXDATA/".
std::vector<HostWrite> HandoffWrites(std::string_view frame_text);

// --- Start-up handshake -----------------------------------------------------

// The version text reduced to its digits: dots removed, the rest read as a
// whole number from the left (blanks skipped, stopping at any other
// character), written without leading zeros; "0" when there are no digits.
// "5.2.3" gives "523".
std::string VersionDigits(std::string_view version);

// Whether the host's version is 5.2.3 or newer, compared part by part
// between dots (each part read as its leading whole number, a missing part
// counting as 0): "5.2.10", "5.3" and "6.0" pass; "5.2.2.9" and "4.9.9.9"
// do not.
bool VersionAccepted(std::string_view version);

// What the host's values at start decide.
struct Handshake {
    std::string callsign;         // CallSign, empty when the host left none
    std::string version_digits;   // ver_ok, VersionDigits of the version text
    std::string caption_suffix;   // " >" + callsign, after the design caption
    bool refuse_version = false;  // switch on the refusal timer (Timer8)
    bool watch_status = false;    // switch on the status watch (Timer9)
};

// An absent value reads as the empty text; an absent version is refused.
Handshake StartUpHandshake(const std::optional<std::string>& mycall,
                           const std::optional<std::string>& version,
                           const std::optional<std::string>& host_folder);

// Whether the host's status text says it has ended and the add-on is set to
// follow it ("Close GPS driver when ORVEL closes" checked): the text in lower
// case equals "orvel terminated!" exactly.
bool FollowHostEnd(std::string_view status, bool close_with_host);

// --- Beacon log -------------------------------------------------------------

// The date of a moment in UTC, "YYYY-MM-DD".
std::string UtcDate(std::time_t moment);

// The two lines of a beacon log entry, each ended by CR LF:
//   "<date> <gmt> <call>><dest>[,<path>] <UI>:" and the frame text.
std::string BeaconLogEntry(std::string_view utc_date, std::string_view gmt_time,
                           std::string_view callsign, std::string_view destination,
                           std::string_view path, std::string_view frame_text);

// --- Host side ----------------------------------------------------------------

// The monitor line of a frame as the host sends it: "SRC>DEST[,PATH]:TEXT"
// (no line end).
std::string MonitorLine(std::string_view source, std::string_view destination,
                        std::string_view path, std::string_view text);

}  // namespace hostlink
