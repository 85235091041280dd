#pragma once

// The position log "GPS_Position\Positions.txt" as a GPX 1.1 document: the
// periodic lines make one track, the way point lines way points with their
// names. The lines carry the time of day only, without a date, so no point
// gets a GPX time: the time of day goes into the point's description, and a
// time of day earlier than the one before it (a new day, a new session)
// starts a new track segment. Lines that cannot be read are listed with
// their numbers and left out.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace poslog {

struct GpxBadLine {
    std::size_t number = 0;  // from 1
    std::string reason;
    bool operator==(const GpxBadLine&) const = default;
};

class GpxExport {
  public:
    // One line of the log without its line end. Empty lines are skipped.
    void AddLine(std::string_view line);
    // The GPX document (UTF-8) of the lines added so far.
    std::string Document() const;

    const std::vector<GpxBadLine>& bad_lines() const { return bad_lines_; }
    std::size_t track_points() const { return track_points_; }
    std::size_t way_points() const { return way_points_; }

  private:
    std::string track_;      // <trkseg> elements, the last one still open
    std::string waypoints_;  // <wpt> elements
    std::vector<GpxBadLine> bad_lines_;
    std::size_t number_ = 0;
    std::size_t track_points_ = 0;
    std::size_t way_points_ = 0;
    int last_second_ = -1;  // time of day of the last track point
};

// The whole log's text as a GPX document; its bad lines in `bad_lines`.
std::string PositionsToGpx(std::string_view bytes, std::vector<GpxBadLine>* bad_lines = nullptr);

}  // namespace poslog
