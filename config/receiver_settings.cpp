/*
 * Turns the receiver settings file into ReceiverSettings and SmartSettings, and writes them back
 * as text. Parsing goes line by line: each "Key=value" entry is matched against the receiver keys
 * first, then against the SmartBeaconing keys. Each line that cannot be taken is recorded with its
 * number, a shortened copy and a reason, for BadLinesMessage to report. Writing emits a
 * "[Receiver]" section with CRLF endings and appends the SmartBeaconing lines only when they
 * differ from the defaults.
 */
#include "config/receiver_settings.h"

#include "common/text_lines.h"
#include "common/text_pieces.h"
#include "gps/serial_speed.h"

namespace settings {
namespace {

// Keys are compared after trimming, exactly and with case, so "speed" falls through to "not a
// setting of this file".
constexpr std::string_view kAnyTalkerKey = "Any Talker";
constexpr std::string_view kSpeedKey = "Speed";
constexpr std::string_view kReconnectKey = "Reconnect";

// The most bad lines one message lists, and the most of a line it shows.
constexpr std::size_t kLinesShown = 5;
// Shown keeps at most 40 characters: a 50-character line becomes its first 40 followed by "...".
constexpr std::size_t kCharactersShown = 40;

std::string Shown(std::string_view line) {
    if (line.size() <= kCharactersShown) return std::string(line);
    return std::string(line.substr(0, kCharactersShown)) + "...";
}

// "0" or "1" into `out`; false for anything else.
bool ReadOnOff(std::string_view value, bool& out) {
    // Only exact "0" or "1" are accepted, so "true" and "01" are refused; on refusal `out` keeps
    // its earlier value.
    if (value != "0" && value != "1") return false;
    out = value == "1";
    return true;
}

// Why a "Key=value" line cannot be taken, or empty when it was taken.
std::string Apply(std::string_view key, std::string_view value, ReceiverSettings& s,
                  SmartSettings& smart) {
    if (key == kAnyTalkerKey) return ReadOnOff(value, s.any_talker) ? "" : "not 0 or 1";
    if (key == kReconnectKey) return ReadOnOff(value, s.reconnect) ? "" : "not 0 or 1";
    if (key == kSpeedKey) {
        const std::optional<int> speed = gps::ParseSerialSpeed(value);
        if (!speed) return "not 4800, 9600, 19200, 38400, 57600 or 115200";
        s.speed = *speed;
        return "";
    }
    // ApplySmartSetting returns nothing for a key it does not know; a string it does return is
    // used as is, and an empty one counts as taken.
    if (std::optional<std::string> reason = ApplySmartSetting(key, value, smart)) return *reason;
    return "not a setting of this file";
}

}  // namespace

ReceiverFile ParseReceiverSettings(std::string_view bytes) {
    ReceiverFile file;
    // Blank, comment and section lines are counted too, so a reported number matches the file's
    // line as an editor shows it.
    std::size_t number = 0;
    for (const std::string_view line : text::SplitAtCrLfCrOrLf(bytes)) {
        ++number;
        const std::string_view entry = text::TrimSpacesAndTabs(line);
        // Section headers are skipped without being checked, so a known key is taken under any
        // section.
        if (entry.empty() || entry.front() == ';' || entry.front() == '[') continue;
        const std::size_t equals = entry.find('=');
        // Only the first '=' splits the line: " Speed = 9600 " gives key "Speed" and value "9600".
        std::string reason = equals == std::string_view::npos
                                 ? "no \"=\""
                                 : Apply(text::TrimSpacesAndTabs(entry.substr(0, equals)),
                                         text::TrimSpacesAndTabs(entry.substr(equals + 1)),
                                         file.settings, file.smart);
        // The reported text is the untrimmed line, as it stands in the file.
        if (!reason.empty()) file.bad_lines.push_back({number, Shown(line), std::move(reason)});
    }
    return file;
}

std::string ReceiverSettingsBytes(const ReceiverSettings& s) {
    const std::string lines[] = {
        "[Receiver]",
        "; Receiver settings of ORVEL_GPS; the others are in ORVEL_GPS.ini",
        std::string(kAnyTalkerKey) + "=" + (s.any_talker ? "1" : "0"),
        std::string(kSpeedKey) + "=" + std::to_string(s.speed),
        std::string(kReconnectKey) + "=" + (s.reconnect ? "1" : "0"),
    };
    std::string out;
    // Every line, the last one included, ends in "\r\n".
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

std::string ReceiverFileBytes(const ReceiverSettings& s, const SmartSettings& smart) {
    // A file of a station that never set SmartBeaconing stays as it was.
    if (smart == SmartSettings{}) return ReceiverSettingsBytes(s);
    return ReceiverSettingsBytes(s) + SmartSettingsLines(smart);
}

std::string BadLinesMessage(const std::vector<BadLine>& bad_lines) {
    std::string text = std::string(kReceiverFileName) + ": ";
    // With 7 bad lines, the message says "7 lines were", lists the first five, and ends with a
    // "..." line.
    text += bad_lines.size() == 1 ? "a line was" : std::to_string(bad_lines.size()) + " lines were";
    text += " not understood; their settings keep their defaults.";
    for (std::size_t i = 0; i < bad_lines.size() && i < kLinesShown; ++i) {
        const BadLine& b = bad_lines[i];
        text += "\r\nLine " + std::to_string(b.number) + ": \"" + b.text + "\": " + b.reason + ".";
    }
    if (bad_lines.size() > kLinesShown) text += "\r\n...";
    return text;
}

}  // namespace settings
