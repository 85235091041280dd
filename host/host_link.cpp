/*
 * Turns the host protocol into plain values with no registry access: ordered lists of registry
 * writes for a transmission and its hand-off, the start-up decisions drawn from the values read at
 * start, and the text of beacon log and monitor lines. Version checks read each part between dots
 * with LeadingDigits and compare parts with CompareDigits. Both keep numbers as digit text, so a
 * part of any length compares by its numeric value.
 */
#include "host/host_link.h"

#include <array>
#include <chrono>
#include <cstdio>

#include "common/windows1252.h"

namespace hostlink {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The whole number at the start of a text as its digits without leading
// zeros ("0" for none): blanks skipped, reading stops at any other character.
// Kept as text so that no length of digits can overflow.
std::string LeadingDigits(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    // Zeros are skipped until the first nonzero digit: "007" gives "7" and "000" gives "0".
    std::string digits;
    for (; at < text.size() && IsDigit(text[at]); ++at)
        if (!digits.empty() || text[at] != '0') digits += text[at];
    return digits.empty() ? "0" : digits;
}

// Compares two digit texts without leading zeros as numbers.
int CompareDigits(const std::string& a, const std::string& b) {
    // With no leading zeros, the longer text is the larger number: "10" against "9" has 2 digits
    // against 1, giving 1.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // At equal length, character order is numeric order: "12" against "19" gives -1.
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace

std::vector<HostWrite> TransmissionWrites(std::string_view destination, std::string_view path) {
    // The caller applies these writes in the order of the vector.
    return {
        {kCommandKey, kToValue, std::string(destination)},
        {kCommandKey, kCommandValue, std::string(kSetToVia)},
        {kCommandKey, kViaValue, std::string(path)},
        {kCommandKey, kCommandValue, std::string(kSetToVia)},
    };
}

std::vector<HostWrite> HandoffWrites(std::string_view frame_text) {
    return {
        {kTxDataKey, kStringValue, std::string(frame_text)},
        {kCommandKey, kCommandValue, std::string(kTxData)},
    };
}

std::string VersionDigits(std::string_view version) {
    std::string without_dots;
    // "5.2.3" becomes "523"; "v5" gives "0" because LeadingDigits stops at the 'v'.
    for (char c : version)
        if (c != '.') without_dots += c;
    return LeadingDigits(without_dots);
}

bool VersionAccepted(std::string_view version) {
    static const std::array<std::string, 3> kLeast = {"5", "2", "3"};
    std::size_t part = 0;
    std::size_t at = 0;
    // The empty text is one piece read as "0", which is below "5", so it is refused.
    while (true) {
        const std::size_t dot = version.find('.', at);
        const std::string_view piece =
            version.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at);
        const std::string least = part < kLeast.size() ? kLeast[part] : "0";
        const int order = CompareDigits(LeadingDigits(piece), least);
        if (order != 0) return order > 0;
        ++part;
        if (dot == std::string_view::npos) break;
        at = dot + 1;
    }
    // Equal so far: the parts of 5.2.3 that the text lacks count as 0.
    for (; part < kLeast.size(); ++part)
        if (kLeast[part] != "0") return false;
    return true;
}

Handshake StartUpHandshake(const std::optional<std::string>& mycall,
                           const std::optional<std::string>& version,
                           const std::optional<std::string>& host_folder) {
    Handshake h;
    // An absent call sign leaves the caption suffix as " >" alone.
    h.callsign = mycall.value_or(std::string());
    h.caption_suffix = " >" + h.callsign;
    const std::string version_text = version.value_or(std::string());
    // Filled before the check so the digits are set on the refusal path too.
    h.version_digits = VersionDigits(version_text);
    // The early return leaves watch_status false, so a refused host never gets the status watch.
    if (!version || !VersionAccepted(version_text)) {
        h.refuse_version = true;
        return h;
    }
    // The status watch needs a non-empty host folder value; absent and empty are treated alike.
    h.watch_status = !host_folder.value_or(std::string()).empty();
    return h;
}

bool FollowHostEnd(std::string_view status, bool close_with_host) {
    // No blanks are trimmed, so "ORVEL terminated! " with a trailing blank does not match.
    return close_with_host && text::ToLower(status) == kHostTerminated;
}

std::string UtcDate(std::time_t moment) {
    using namespace std::chrono;
    // floor rounds toward earlier days, so a moment before the epoch gets its own date: -1 gives
    // 1969-12-31, not 1970-01-01.
    const auto day = floor<days>(sys_seconds(seconds(moment)));
    const year_month_day date(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string BeaconLogEntry(std::string_view utc_date, std::string_view gmt_time,
                           std::string_view callsign, std::string_view destination,
                           std::string_view path, std::string_view frame_text) {
    std::string entry;
    entry.append(utc_date).append(" ").append(gmt_time).append(" ");
    entry.append(callsign).append(">").append(destination);
    // The comma comes only with a path: "A>B <UI>:" or "A>B,C <UI>:".
    if (!path.empty()) entry.append(",").append(path);
    // Both lines end in CR LF on every platform.
    entry.append(" <UI>:\r\n");
    entry.append(frame_text).append("\r\n");
    return entry;
}

std::string MonitorLine(std::string_view source, std::string_view destination,
                        std::string_view path, std::string_view text) {
    std::string line;
    line.append(source).append(">").append(destination);
    // The same path rule as the log, but with no blank and no "<UI>" before the colon.
    if (!path.empty()) line.append(",").append(path);
    line.append(":").append(text);
    return line;
}

}  // namespace hostlink
