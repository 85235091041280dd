#pragma once

// The lines of the position log "GPS_Position\Positions.txt" and what the
// viewer lists from them. Texts are Windows-1252 bytes; a line is written
// without its CR LF, which the appending writer adds.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace poslog {

// The six position texts a line carries, copied unchanged from the main
// window's fields (or the way point dialog's boxes).
struct Position {
    std::string time;       // GMT, "hh:mm:ss"
    std::string latitude;   // "2254.0000S"
    std::string longitude;  // "04312.0000W"
    std::string speed;      // knots, "012.5"
    std::string course;     // "054,7"
    std::string altitude;   // metres, "545.4"
};

// The most characters a way point name holds.
inline constexpr std::size_t kWayPointNameLength = 25;

// The minute log's line: "GMT=12:34:56 Lat:... Lon:... knots:012.5Course:054,7
// Altitude:545.4" (no blank before "Course:").
std::string PeriodicLine(const Position& p);

// The way point line: "Way Point:" name " GMT=" time " Lat:" ... " Alt:"
// altitude. The name is cut to kWayPointNameLength characters and its line
// breaks, tabs and other control characters become blanks, so that a pasted
// name keeps its way point on one line.
std::string WayPointLine(std::string_view name, const Position& p);

// Text that marks a way point line; periodic lines never contain it.
inline constexpr std::string_view kWayPointMark = "Way Point:";
// The rule around a way point in the filtered view: 28 hyphens.
inline constexpr std::string_view kWayPointRule = "----------------------------";
// The most characters of a way point shown from its "GMT=" on.
inline constexpr std::size_t kWayPointTailLength = 100;

// Appends the viewer's entries for one line of the file. All lines: the line
// itself. Only way points: for a line that contains "Way Point:", the rule,
// the part before the first "GMT=", that "GMT=" and at most 100 characters
// from it, and the rule again; nothing for any other line. A way point line
// without "GMT=" (edited by hand, cut short) is shown whole between the two
// rules, and the lines after it are listed as usual.
void AddViewerEntries(std::string_view line, bool only_way_points,
                      std::vector<std::string>& entries);

// Cuts a byte stream into lines ended by CR LF, a lone CR or a lone LF, chunk
// by chunk, so the log is read without holding the whole file twice. Finish
// hands over the last line when the stream does not end with a line end (a
// line cut short).
class LineSplitter {
  public:
    template <typename OnLine>
    void Feed(std::string_view chunk, OnLine&& on_line) {
        for (char c : chunk) {
            if (after_cr_) {
                after_cr_ = false;
                if (c == '\n') continue;
            }
            if (c == '\r' || c == '\n') {
                after_cr_ = c == '\r';
                on_line(std::string_view(pending_));
                pending_.clear();
            } else {
                pending_.push_back(c);
            }
        }
    }
    template <typename OnLine>
    void Finish(OnLine&& on_line) {
        if (!pending_.empty()) on_line(std::string_view(pending_));
        pending_.clear();
        after_cr_ = false;
    }

  private:
    std::string pending_;
    bool after_cr_ = false;
};

}  // namespace poslog
