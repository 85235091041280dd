// Track fidelity of the beacon schedules: over made-up drives of several
// kinds, the beacons each schedule sends, and how far the true track lies
// from what a receiving map draws (the beacon positions joined by straight
// lines). Prints, per drive and schedule, beacons per hour and the median and
// 95th percentile of that distance in metres, taken at every second of the
// drive against the line between the beacons before and after it.
//
//   track_fidelity [--svg FILE [--drive NAME]]
//
// With --svg it also draws one drive (default "town") with the beacons of the
// "30/2" bands and of SmartBeaconing as an SVG picture.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gps/nmea_text.h"
#include "tools/orvel-decode/schedule_run.h"
#include "tools/orvel-drive/routes.h"

namespace {

// Metres in one degree of latitude. For longitude, Project scales it by the cosine of the start's
// latitude.
constexpr double kMetresPerDegree = 111320.0;

// A position on a flat plane centred on the drive's start.
struct Point {
    double x = 0;  // metres east of the start
    double y = 0;  // metres north of the start
};

struct Beacon {
    int second = 0;  // seconds since the start of the drive
    Point at;
    std::string rule;
};

struct Mode {
    const char* name;
    std::vector<std::string> args;
};

// Each entry's args go through ExtractScheduleOptions as a command line would. main picks out
// "30/2" and "smart" by name for the SVG, so renaming either one leaves that picture without its
// beacons.
const Mode kModes[] = {
    {"30/2", {"--schedule", "30/2", "--stopped", "30min"}},
    {"60/5", {"--schedule", "60/5", "--stopped", "30min"}},
    {"always", {"--schedule", "always"}},
    {"smart", {"--schedule", "smart", "--stopped", "30min"}},
};

// Flat approximation around the start that uses the start's latitude, not the point's. It holds
// for drives spanning a few kilometres. For example, 0.001 degrees north of the start gives y =
// 111.32 m.
Point Project(double latitude, double longitude, const drive::Start& start) {
    const double cos_lat = std::cos(start.latitude * std::numbers::pi / 180);
    return {(longitude - start.longitude) * kMetresPerDegree * cos_lat,
            (latitude - start.latitude) * kMetresPerDegree};
}

// "40.41680000N" as signed degrees.
double Degrees(const std::string& field) {
    const double value = NMEA::LeadingNumber(field);
    return !field.empty() && (field.back() == 'S' || field.back() == 'W') ? -value : value;
}

// Parses the mode's arguments again on each call and exits the process with status 1 if they are
// refused. It feeds the log to a ScheduleRun one line at a time and then calls Finish, which ticks
// the last second. A beacon's second counts from start.utc_seconds modulo a day, so a drive across
// midnight stays positive. For example, a start at 86390 and a beacon at 5 give (5 - 86390 +
// 86400) % 86400 = 15.
std::vector<Beacon> Schedule(const std::string& log, const Mode& mode, const drive::Start& start) {
    std::optional<orvel_decode::ScheduleOptions> options;
    std::string error;
    if (!orvel_decode::ExtractScheduleOptions(mode.args, options, error) || !options) {
        std::cerr << error << '\n';
        std::exit(1);
    }
    orvel_decode::ScheduleRun run(*options, false);
    std::vector<Beacon> beacons;
    auto take = [&](const std::vector<orvel_decode::ScheduledBeacon>& sent) {
        for (const auto& b : sent)
            beacons.push_back(
                {(NMEA::SecondOfDay(b.fields.utc_time_text) - start.utc_seconds + 86400) % 86400,
                 Project(Degrees(b.fields.latitude_degrees_text),
                         Degrees(b.fields.longitude_degrees_text), start),
                 std::string(b.rule)});
    };
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) take(run.Feed(line));
    take(run.Finish());
    return beacons;
}

// Distance from p to segment a-b. t is p's projection along the segment, clamped to [0,1], so a
// point past an end is measured to that end. For example, a=(0,0), b=(10,0), p=(15,3) gives t=1.5,
// clamped to 1, and a distance of hypot(5,3) ≈ 5.83 m. When a and b coincide, t is 0 and the
// result is the distance to a.
double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The distance of every true position from the map's line at its time.
std::vector<double> Errors(const std::vector<Point>& track, const std::vector<Beacon>& beacons) {
    // Each index s of the track is taken as second s of the drive, and the beacons must be in
    // order of their seconds. `next` moves to the first beacon sent after s. Before the first
    // beacon the error is the distance to it, after the last beacon the distance to the last, and
    // otherwise the distance to the segment between the two beacons around s. For example, with
    // beacons at 0 and 30, s=10 uses that segment and s=30 uses the last beacon. With no beacons
    // the result is empty.
    std::vector<double> errors;
    std::size_t next = 0;
    for (std::size_t s = 0; s < track.size(); ++s) {
        while (next < beacons.size() && beacons[next].second <= static_cast<int>(s)) ++next;
        if (beacons.empty()) break;
        if (next == 0) {
            errors.push_back(
                std::hypot(track[s].x - beacons[0].at.x, track[s].y - beacons[0].at.y));
        } else if (next == beacons.size()) {
            const Point last = beacons.back().at;
            errors.push_back(std::hypot(track[s].x - last.x, track[s].y - last.y));
        } else {
            errors.push_back(SegmentDistance(track[s], beacons[next - 1].at, beacons[next].at));
        }
    }
    return errors;
}

// Nearest-rank percentile on a sorted copy; an empty list gives 0. For p=0.95 over 100 values, the
// index is ceil(95) - 1 = 94. For p=0.5 over 5 values, it is ceil(2.5) - 1 = 2, the middle value.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

void WriteSvg(const std::string& path, const std::string& drive_name,
              const std::vector<Point>& track, const std::vector<Beacon>& bands,
              const std::vector<Beacon>& smart) {
    // The bounds start at 0, so the start point is always in the picture. Only the true track
    // widens them, so a beacon outside the track may fall off the picture.
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    for (const Point& p : track) {
        min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
    }
    const double margin = 60, size = 900;
    // One scale for both axes keeps the shape true. The 1.0 floor avoids dividing by zero for a
    // drive that never moves. For example, a 2000 m extent gives 780 / 2000 = 0.39 px per metre.
    const double scale = (size - 2 * margin) / std::max({max_x - min_x, max_y - min_y, 1.0});
    auto sx = [&](const Point& p) { return margin + (p.x - min_x) * scale; };
    // y is flipped because SVG y grows downward while north grows upward.
    auto sy = [&](const Point& p) { return margin + (max_y - p.y) * scale; };
    std::ofstream out(path);
    // The picture is 40 px taller than wide, which leaves room for the caption line at the bottom.
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\""
        << size + 40 << "\" viewBox=\"0 0 " << size << ' ' << size + 40 << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    auto polyline = [&](const std::vector<Point>& points, const char* colour, double width) {
        out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << width
            << "\" points=\"";
        for (const Point& p : points) out << sx(p) << ',' << sy(p) << ' ';
        out << "\"/>\n";
    };
    // Draws what a receiving map shows: the beacons joined in order, with a dot at each.
    auto beacons = [&](const std::vector<Beacon>& list, const char* colour, double radius) {
        std::vector<Point> points;
        for (const Beacon& b : list) points.push_back(b.at);
        polyline(points, colour, 2);
        for (const Point& p : points)
            out << "<circle cx=\"" << sx(p) << "\" cy=\"" << sy(p) << "\" r=\"" << radius
                << "\" fill=\"" << colour << "\"/>\n";
    };
    // The track is drawn first so the beacons lie on top of it; the smart beacons are drawn last,
    // with smaller dots.
    polyline(track, "#999999", 6);
    beacons(bands, "#d03030", 5);
    beacons(smart, "#2050c0", 3.5);
    out << "<text x=\"20\" y=\"" << size + 25 << "\" font-family=\"sans-serif\" font-size=\"16\">"
        << "Drive \"" << drive_name << "\": true track (grey), beacons of the 30 s / 2 min bands ("
        << bands.size() << ", red), of SmartBeaconing with its defaults (" << smart.size()
        << ", blue)</text>\n</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::string svg, svg_drive = "town";
    // Arguments are read in pairs. Other names are ignored, and a trailing argument without a
    // value is dropped.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--svg") svg = argv[i + 1];
        if (arg == "--drive") svg_drive = argv[i + 1];
    }
    const drive::Start start;
    std::printf("%-14s %-7s %9s %9s %11s %9s\n", "drive", "mode", "minutes", "beacons/h",
                "median (m)", "p95 (m)");
    for (const drive::NamedRoute& route : drive::RouteKinds()) {
        const std::vector<drive::Fix> fixes = drive::Drive(route.legs, start);
        std::vector<Point> track;
        for (const drive::Fix& f : fixes) track.push_back(Project(f.latitude, f.longitude, start));
        const std::string log = drive::NmeaLog(fixes, start);
        std::vector<Beacon> bands, smart;
        for (const Mode& mode : kModes) {
            const std::vector<Beacon> beacons = Schedule(log, mode, start);
            const std::vector<double> errors = Errors(track, beacons);
            // One fix per second is assumed, so the fix count gives the drive's length.
            const double hours = static_cast<double>(fixes.size()) / 3600;
            std::printf("%-14s %-7s %9.1f %9.1f %11.1f %9.1f\n", std::string(route.name).c_str(),
                        mode.name, hours * 60, static_cast<double>(beacons.size()) / hours,
                        Percentile(errors, 0.5), Percentile(errors, 0.95));
            if (std::string(mode.name) == "30/2") bands = beacons;
            if (std::string(mode.name) == "smart") smart = beacons;
        }
        // The SVG is written for the route whose name matches, using the bands and smart beacons
        // kept for that route.
        if (!svg.empty() && route.name == svg_drive) WriteSvg(svg, svg_drive, track, bands, smart);
    }
    return 0;
}
