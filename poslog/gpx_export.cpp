/*
 * Converts the lines of the position log into GPX 1.1 text. AddLine numbers each line and tells
 * way point lines from periodic lines. It reads their time, latitude, longitude and optional
 * altitude through ReadPoint and appends a finished <wpt> or <trkpt> element to one of two
 * strings. Unreadable lines go into bad_lines_ with a reason. Document wraps the way points and
 * the track, closing the last open segment, in the gpx element, and PositionsToGpx drives it all
 * by feeding the bytes through a LineSplitter.
 */
#include "poslog/gpx_export.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "common/windows1252.h"
#include "gps/nmea.h"
#include "gps/nmea_text.h"
#include "poslog/log_lines.h"

namespace poslog {
namespace {

// second is used only to decide where a new track segment starts; altitude stays empty when the
// field is missing or not a number.
struct Point {
    std::string time;  // "hh:mm:ss"
    int second = 0;    // of the day
    double latitude = 0;
    double longitude = 0;
    std::optional<double> altitude;
};

// The text after `key` up to the next blank (or the end).
std::optional<std::string_view> Field(std::string_view line, std::string_view key) {
    // The key is searched anywhere in the text, first occurrence; "GMT=12:34:56 Lat:..." with key
    // "GMT=" gives "12:34:56".
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = line.substr(at + key.size());
    return rest.substr(0, rest.find(' '));
}

// "2254.0000S" as signed degrees; nothing when it is not a position.
std::optional<double> Angle(std::string_view field, char positive, char negative, double limit) {
    // At least one character before the hemisphere letter, and every one of them a digit or '.',
    // so signs, blanks and exponents are refused before conversion. The negated comparison also
    // refuses a NaN result; a value past limit (90 or 180) gives nothing, and a negative
    // hemisphere letter flips the sign.
    if (field.size() < 2) return std::nullopt;
    const char hemisphere = field.back();
    if (hemisphere != positive && hemisphere != negative) return std::nullopt;
    const std::string_view number = field.substr(0, field.size() - 1);
    for (char c : number)
        if ((c < '0' || c > '9') && c != '.') return std::nullopt;
    const std::optional<double> degrees = NMEA::ConvertLatLon(number);
    if (!degrees || !(*degrees <= limit)) return std::nullopt;
    return hemisphere == negative ? -*degrees : *degrees;
}

// The whole text must be one finite number: "545.4" gives 545.4, while "545.4m", an empty text,
// "inf" or "nan" give nothing.
std::optional<double> Number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The point of a line's fields from "GMT=" on; why not, in `reason`.
std::optional<Point> ReadPoint(std::string_view fields, std::string_view altitude_key,
                               std::string& reason) {
    // The time is checked first, then both coordinates; a negative second of day counts as no
    // time. An unreadable altitude does not reject the point, it only leaves altitude empty.
    Point p;
    const auto time = Field(fields, "GMT=");
    p.second = time ? NMEA::SecondOfDay(*time) : -1;
    if (p.second < 0) {
        reason = "no time of day \"GMT=hh:mm:ss\"";
        return std::nullopt;
    }
    p.time = std::string(*time);
    const auto lat = Field(fields, " Lat:");
    const auto lon = Field(fields, " Lon:");
    const auto latitude = lat ? Angle(*lat, 'N', 'S', 90) : std::nullopt;
    const auto longitude = lon ? Angle(*lon, 'E', 'W', 180) : std::nullopt;
    if (!latitude || !longitude) {
        reason = "no position \"Lat:ddmm.mmmmN Lon:dddmm.mmmmE\"";
        return std::nullopt;
    }
    p.latitude = *latitude;
    p.longitude = *longitude;
    // The altitude key is " Alt:" for way point lines and " Altitude:" for periodic lines.
    if (const auto alt = Field(fields, altitude_key)) p.altitude = Number(*alt);
    return p;
}

// Text for XML character data or an attribute: the log's Windows-1252 bytes
// as UTF-8, markup characters escaped.
std::string Xml(std::string_view bytes) {
    std::string out;
    // Converted to UTF-8 first, then escaped byte by byte; bytes of multi-byte UTF-8 sequences are
    // all 0x80 or above, so the switch never touches them.
    for (char c : text::Windows1252ToUtf8(bytes)) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // Control characters are not allowed in XML 1.0.
                out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return out;
}

// Fixed notation with 8 decimals; the longest value, "-180.00000000", fits the buffer easily.
std::string Degrees(double value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 8);
    return std::string(buf, r.ptr);
}

// A <trkpt> or <wpt>: its coordinates, elevation, name and description.
std::string PointElement(const char* tag, const Point& p, std::string_view name) {
    // The attributes need no escaping because Degrees writes only digits, a minus sign and a
    // point.
    std::string e = std::string("<") + tag + " lat=\"" + Degrees(p.latitude) + "\" lon=\"" +
                    Degrees(p.longitude) + "\">";
    if (p.altitude) {
        char buf[32];
        const auto r =
            std::to_chars(buf, buf + sizeof buf, *p.altitude, std::chars_format::fixed, 1);
        e += "<ele>" + std::string(buf, r.ptr) + "</ele>";
    }
    if (!name.empty()) e += "<name>" + Xml(name) + "</name>";
    e += "<desc>GMT " + p.time + "</desc></" + tag + ">\n";
    return e;
}

}  // namespace

// The counter rises before blank lines are skipped, so bad line numbers match the file's line
// numbers. A line made only of blanks, or empty, adds nothing.
void GpxExport::AddLine(std::string_view line) {
    ++number_;
    if (line.find_first_not_of(' ') == std::string_view::npos) return;
    std::string reason;
    // A way point is recognised only when the line starts with the mark.
    if (line.substr(0, kWayPointMark.size()) == kWayPointMark) {
        // The name may hold anything but a line break; the fields follow the
        // last " GMT=".
        const std::size_t gmt = line.rfind(" GMT=");
        if (gmt == std::string_view::npos) {
            bad_lines_.push_back({number_, "a way point without \"GMT=\""});
            return;
        }
        std::string_view name = line.substr(kWayPointMark.size(), gmt - kWayPointMark.size());
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        // gmt + 1 skips the blank, so the fields start at "GMT=".
        const auto p = ReadPoint(line.substr(gmt + 1), " Alt:", reason);
        if (!p) {
            bad_lines_.push_back({number_, reason});
            return;
        }
        // Trailing blanks are trimmed from the name above; a name that is then empty is written as
        // "Way Point".
        waypoints_ += PointElement("wpt", *p, name.empty() ? std::string_view("Way Point") : name);
        ++way_points_;
        return;
    }
    // Periodic lines must start with exactly "GMT=".
    if (line.substr(0, 4) != "GMT=") {
        bad_lines_.push_back({number_, "neither a position line nor a way point line"});
        return;
    }
    const auto p = ReadPoint(line, " Altitude:", reason);
    if (!p) {
        bad_lines_.push_back({number_, reason});
        return;
    }
    // A new segment opens at the first track point and whenever the time of day goes back; an
    // equal time stays in the segment. Example: 23:59:50 then 00:00:10 closes the segment and
    // opens another.
    if (last_second_ < 0 || p->second < last_second_) {
        if (last_second_ >= 0) track_ += "</trkseg>\n";
        track_ += "<trkseg>\n";
    }
    last_second_ = p->second;
    track_ += PointElement("trkpt", *p, {});
    ++track_points_;
}

// AddLine leaves the last segment open, so its closing tag is added here; with no track point
// there is no <trk> at all. Being const, it can be called again after more lines.
std::string GpxExport::Document() const {
    std::string doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"ORVEL_GPS\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    doc += waypoints_;
    if (!track_.empty()) doc += "<trk><name>Positions</name>\n" + track_ + "</trkseg>\n</trk>\n";
    doc += "</gpx>\n";
    return doc;
}

// Finish hands over a last line that has no line end; the bad lines are copied out only when a
// vector is given.
std::string PositionsToGpx(std::string_view bytes, std::vector<GpxBadLine>* bad_lines) {
    GpxExport gpx;
    LineSplitter lines;
    auto add = [&](std::string_view line) { gpx.AddLine(line); };
    lines.Feed(bytes, add);
    lines.Finish(add);
    if (bad_lines) *bad_lines = gpx.bad_lines();
    return gpx.Document();
}

}  // namespace poslog
