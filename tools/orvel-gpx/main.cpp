// orvel-gpx: the position log "GPS_Position/Positions.txt" as a GPX 1.1 file:
// a track of the periodic lines, way points of the way point lines with their
// names. The lines carry the time of day only, so the points get no GPX time;
// the time of day is in each point's description. Lines that cannot be read
// are reported with their numbers on standard error and skipped.

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "common/file_io.h"
#include "poslog/gpx_export.h"
#include "poslog/log_lines.h"

namespace {

constexpr std::string_view kUsage =
    "usage: orvel-gpx POSITIONS_FILE [GPX_FILE]\n"
    "Writes the position log as GPX 1.1 (to standard output without GPX_FILE): a\n"
    "track of the periodic lines, way points of the way point lines, names kept.\n"
    "The log holds the time of day only, so no point gets a GPX time; the time of\n"
    "day is in its description, and a time earlier than the one before starts a\n"
    "new track segment. Lines that cannot be read are reported and skipped.\n";

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "-h" || first == "--help") {
        std::cout << kUsage;
        return 0;
    }
    if (argc < 2 || argc > 3 || first.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    poslog::GpxExport gpx;
    poslog::LineSplitter lines;
    auto add = [&](std::string_view line) { gpx.AddLine(line); };
    if (const int error =
            files::ReadInPieces(first, [&](std::string_view piece) { lines.Feed(piece, add); })) {
        std::cerr << "orvel-gpx: cannot read " << first << ": " << files::ErrorText(error) << '\n';
        return 1;
    }
    lines.Finish(add);
    for (const poslog::GpxBadLine& bad : gpx.bad_lines())
        std::cerr << "orvel-gpx: " << first << ": line " << bad.number << " skipped: " << bad.reason
                  << '\n';
    const std::string document = gpx.Document();
    if (argc == 3) {
        if (const int error = files::ReplaceFileAtomically(argv[2], document)) {
            std::cerr << "orvel-gpx: cannot write " << argv[2] << ": " << files::ErrorText(error)
                      << '\n';
            return 1;
        }
    } else {
        std::cout << document;
        std::cout.flush();
        if (!std::cout) return 1;
    }
    std::cerr << "orvel-gpx: " << gpx.track_points() << " track points, " << gpx.way_points()
              << " way points, " << gpx.bad_lines().size() << " lines skipped\n";
    return 0;
}
