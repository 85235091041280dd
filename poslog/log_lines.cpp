/*
 * Builds the two kinds of log line and turns each log line into viewer entries. Both builders put
 * the six Position texts, unchanged, after fixed labels; only the way point name is cut and has
 * its control characters blanked. AddViewerEntries is the per-line step that ReadViewerEntries and
 * the tests call for each line a LineSplitter yields.
 */
#include "poslog/log_lines.h"

#include "common/control_characters.h"

namespace poslog {

std::string PeriodicLine(const Position& p) {
    std::string line;
    // The labels add 38 characters in all, so 64 extra leaves the string without a reallocation.
    line.reserve(64 + p.time.size() + p.latitude.size() + p.longitude.size() + p.speed.size() +
                 p.course.size() + p.altitude.size());
    line.append("GMT=").append(p.time);
    line.append(" Lat:").append(p.latitude);
    line.append(" Lon:").append(p.longitude);
    line.append(" knots:").append(p.speed);
    line.append("Course:").append(p.course);
    line.append(" Altitude:").append(p.altitude);
    return line;
}

std::string WayPointLine(std::string_view name, const Position& p) {
    std::string line(kWayPointMark);
    // The name is cut to 25 bytes before blanking, which keeps its length, so the line never holds
    // a line break from the name.
    line.append(text::BlankControlCharacters(name.substr(0, kWayPointNameLength)));
    line.append(" GMT=").append(p.time);
    line.append(" Lat:").append(p.latitude);
    line.append(" Lon:").append(p.longitude);
    line.append(" knts:").append(p.speed);
    line.append(" Crs:").append(p.course);
    line.append(" Alt:").append(p.altitude);
    return line;
}

void AddViewerEntries(std::string_view line, bool only_way_points,
                      std::vector<std::string>& entries) {
    if (!only_way_points) {
        entries.emplace_back(line);
        return;
    }
    // The mark is found anywhere in the line and case sensitive; "way point:" does not count.
    if (line.find(kWayPointMark) == std::string_view::npos) return;
    entries.emplace_back(kWayPointRule);
    // The first "GMT=", even inside the name: "Way Point:GMT=noon GMT=12:00:00" gives "Way Point:"
    // and "GMT=noon GMT=12:00:00".
    const std::size_t gmt = line.find("GMT=");
    if (gmt == std::string_view::npos) {
        entries.emplace_back(line);
    } else {
        entries.emplace_back(line.substr(0, gmt));
        // substr clamps the count, so a shorter tail is shown whole and a 154-character tail shows
        // its first 100.
        entries.emplace_back(line.substr(gmt, kWayPointTailLength));
    }
    entries.emplace_back(kWayPointRule);
}

}  // namespace poslog
