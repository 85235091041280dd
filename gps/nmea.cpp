// NMEA module: the $GPGGA and $GPRMC decoders, the field split, the
// coordinate conversion and the grid locator.

#include "gps/nmea.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "common/text_pieces.h"
#include "common/windows1252.h"
#include "gps/decimal_digits.h"

namespace NMEA {

namespace {

constexpr std::string_view kBlank = " ";

// A sentence as the decoders see it: blanks around it removed and in
// capitals; its fields cut at the commas after every empty field between two
// commas became one blank (",," -> ", ,"), numbered from 1. A last field
// left empty (a sentence ending in ",") stays empty.
class Sentence {
  public:
    explicit Sentence(std::string_view sentence) {
        text_ = text::ToUpper(text::TrimSpaces(sentence));
        spaced_ = BlankEmptyFields(text_);
        fields_ = SplitFields(spaced_, ",");
    }
    Sentence(const Sentence&) = delete;
    Sentence& operator=(const Sentence&) = delete;

    // Address and checksum test: "$", characters 4 to 6 `type`, and the text
    // after the first "*" of the last field a hexadecimal number equal to the
    // checksum of the text between "$" and the first "*".
    bool Accept(std::string_view type) const {
        if (text_.size() < 6 || text_[0] != '$' || text::Mid(text_, 4, 3) != type) return false;
        const auto star = text_.find('*', 1);
        if (star == std::string::npos) return false;
        std::string_view check = fields_.back();
        const auto check_star = check.find('*');
        if (check_star != std::string_view::npos) check.remove_prefix(check_star + 1);
        const auto value = HexValue(check);
        return value && *value == NmeaChecksum(text::Mid(text_, 2, star - 1));
    }

    // Field n (from 1), or nothing when the sentence is shorter.
    bool Get(std::size_t n, std::string_view& out) const {
        if (n < 1 || n > fields_.size()) return false;
        out = fields_[n - 1];
        return true;
    }

  private:
    std::string text_;
    std::string spaced_;
    std::vector<std::string_view> fields_;
};

// The text read as a decimal number as a whole (blanks around it allowed),
// or nothing: what the patterns and whole-number fields accept.
std::optional<double> NumberText(std::string_view text) {
    text = text::TrimSpaces(text);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    bool digits = false;
    bool point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    double value = 0.0;
    if (!detail::DecimalValue(text, value)) return std::nullopt;
    return negative ? -value : value;
}

// A number as a 16-bit whole number, rounded as the platform converts (half
// to even); nothing when out of range.
std::optional<std::int16_t> WholeNumber16(double value) {
    const double r = std::nearbyint(value);
    if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

void Assign2(std::string& out, std::string_view a, std::string_view b) {
    out.assign(a);
    out.append(b);
}

void Format000_0Into(std::string& out, double value) {
    out.clear();
    detail::AppendFormat000_0(out, value);
}

// The speed in knots as shown, and the two speeds computed from its text.
void WriteSpeeds(PositionFields& f, DecodeResult& r) {
    const double knots = LeadingNumber(f.speed_knots_text);
    Format000_0Into(f.speed_kmh_text, knots * kKmhPerKnot);
    Format000_0Into(f.speed_mph_text, knots * kMphPerKnot);
    r.written |= kSpeedKmh | kSpeedMph;
}

void WriteDecimalDegrees(const DecoderState& st, PositionFields& f, DecodeResult& r, bool lat) {
    if (lat) {
        DecimalDegreesText(st.pos_lat, st.pos_lat_hemi, f.latitude_degrees_text);
        r.written |= kLatitudeDegrees;
    } else {
        DecimalDegreesText(st.pos_lon, st.pos_lon_hemi, f.longitude_degrees_text);
        r.written |= kLongitudeDegrees;
    }
}

// A coordinate and its hemisphere field into the decoder state; a field that
// does not convert keeps the last value.
void TakeCoordinate(std::string_view field, std::string_view hemisphere, double& value,
                    std::string& value_hemi) {
    if (const auto v = ConvertLatLon(field)) value = *v;
    value_hemi.assign(hemisphere);
}

void WriteGrid(PositionFields& f, DecodeResult& r) {
    if (UpdateGridLocator(f.latitude_degrees_text, f.longitude_degrees_text, f.grid_locator))
        r.written |= kGridLocator;
}

}  // namespace

std::string BlankEmptyFields(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (char c : text) {
        if (c == ',' && !out.empty() && out.back() == ',') out.push_back(' ');
        out.push_back(c);
    }
    return out;
}

std::vector<std::string_view> SplitFields(std::string_view text, std::string_view delimiter) {
    std::vector<std::string_view> list;
    if (delimiter.empty() || text.find(delimiter) == std::string_view::npos) {
        list.push_back(text);
        return list;
    }
    // Enough for a sentence's fields at once.
    list.reserve(24);
    std::size_t pieces = 0;
    std::size_t store = 0;
    std::size_t start = 0;
    while (true) {
        const auto at =
            delimiter.size() == 1 ? text.find(delimiter[0], start) : text.find(delimiter, start);
        const bool last = at == std::string_view::npos;
        const std::string_view piece =
            text.substr(start, last ? std::string_view::npos : at - start);
        ++pieces;
        if (store == list.size()) list.emplace_back();
        list[store] = piece;
        if (!piece.empty()) ++store;
        if (last) break;
        start = at + delimiter.size();
    }
    list.resize(pieces);
    return list;
}

std::optional<double> ConvertLatLon(std::string_view field) {
    const auto point = field.find('.');
    if (point == std::string_view::npos || point < 3) return std::nullopt;
    const double degrees = LeadingNumber(field.substr(0, point - 2));
    const double minutes = LeadingNumber(field.substr(point - 2));
    const double value = RoundTo(degrees + minutes / 60, 8);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

void DecimalDegreesText(double value, std::string_view hemisphere, std::string& out) {
    out.clear();
    detail::AppendShortestDegrees(out, value);
    out.append(hemisphere);
}

bool UpdateGridLocator(std::string_view latitude_degrees, std::string_view longitude_degrees,
                       std::string& locator) {
    double lat = LeadingNumber(latitude_degrees);
    if (!latitude_degrees.empty() && latitude_degrees.back() == 'S') lat = -lat;
    double lon = LeadingNumber(longitude_degrees);
    if (!longitude_degrees.empty() && longitude_degrees.back() == 'W') lon = -lon;

    double x = (lon + 180) / 20;
    double y = (lat + 90) / 10;
    const double a = std::floor(x);
    const double b = std::floor(y);
    x = (x - a) * 10;
    y = (y - b) * 10;
    const double c = std::floor(x);
    const double d = std::floor(y);
    const double e = std::floor((x - c) * 24);
    const double f = std::floor((y - d) * 24);

    const double codes[6] = {65 + a, 65 + b, 48 + c, 48 + d, 65 + e, 65 + f};
    char text[6];
    for (int i = 0; i < 6; ++i) {
        if (!(codes[i] >= 0 && codes[i] <= 255)) return false;
        text[i] = static_cast<char>(static_cast<unsigned char>(codes[i]));
    }
    locator.assign(text, 6);
    return true;
}

DecodeResult DecodeGGA(std::string_view sentence, DecoderState& state, PositionFields& f) {
    DecodeResult r;
    const Sentence fields(sentence);
    if (!fields.Accept("GGA")) return r;
    r.accepted = true;

    std::string_view a, b;
    // Time "hh:mm:ss" from the first six characters of field 2.
    if (fields.Get(2, a)) {
        const std::string_view six = text::Left(a, 6);
        if (six == kBlank) {
            f.utc_time_text.clear();
        } else {
            f.utc_time_text.assign(text::Left(six, 2));
            f.utc_time_text.push_back(':');
            f.utc_time_text.append(text::Mid(six, 3, 2));
            f.utc_time_text.push_back(':');
            f.utc_time_text.append(text::Right(six, 2));
        }
        f.synchro_enabled = !f.utc_time_text.empty();
        r.written |= kUtcTime | kSynchroEnabled;
    }
    if (fields.Get(3, a) && fields.Get(4, b)) {
        TakeCoordinate(a, b, state.pos_lat, state.pos_lat_hemi);
        Assign2(f.latitude_text, a, b);
        r.written |= kLatitude;
    }
    if (fields.Get(5, a) && fields.Get(6, b)) {
        TakeCoordinate(a, b, state.pos_lon, state.pos_lon_hemi);
        Assign2(f.longitude_text, a, b);
        r.written |= kLongitude;
    }
    WriteDecimalDegrees(state, f, r, true);
    WriteDecimalDegrees(state, f, r, false);
    WriteGrid(f, r);
    if (fields.Get(8, a)) {
        const auto number = NumberText(a);
        const auto sats = number ? WholeNumber16(*number) : std::nullopt;
        if (sats) {
            state.num_sats = *sats;
            f.satellites_text.clear();
            detail::AppendFormat00(f.satellites_text, state.num_sats);
            r.written |= kSatellites;
        }
    }
    if (fields.Get(10, a)) {
        f.altitude_text.assign(a);
        r.written |= kAltitude;
    }
    return r;
}

DecodeResult DecodeRMC(std::string_view sentence, DecoderState& state, PositionFields& f) {
    DecodeResult r;
    const Sentence fields(sentence);
    if (!fields.Accept("RMC")) return r;
    r.accepted = true;

    std::string_view lat, lat_hemi, lon, lon_hemi, a;
    const bool has_lat = fields.Get(4, lat) && fields.Get(5, lat_hemi);
    const bool has_lon = fields.Get(6, lon) && fields.Get(7, lon_hemi);
    if (has_lat) {
        TakeCoordinate(lat, lat_hemi, state.pos_lat, state.pos_lat_hemi);
        WriteDecimalDegrees(state, f, r, true);
    }
    if (has_lon) {
        TakeCoordinate(lon, lon_hemi, state.pos_lon, state.pos_lon_hemi);
        WriteDecimalDegrees(state, f, r, false);
    }
    // Before the first position the fields keep their text.
    if (has_lat && has_lon && state.pos_lat + state.pos_lon != 0) {
        Assign2(f.latitude_text, lat, lat_hemi);
        Assign2(f.longitude_text, lon, lon_hemi);
        r.written |= kLatitude | kLongitude;
    }
    WriteGrid(f, r);
    if (fields.Get(8, a)) {
        if (const auto knots = NumberText(a)) {
            Format000_0Into(f.speed_knots_text, *knots);
        } else {
            f.speed_knots_text.assign(a);
        }
        r.written |= kSpeedKnots;
    }
    WriteSpeeds(f, r);
    if (fields.Get(9, a)) {
        f.course_text.assign(a);
        for (char& c : f.course_text) {
            if (c == '.') c = ',';
        }
        r.written |= kCourse;
    }
    // The whole degrees of the course: the number stops at the ','.
    if (const auto heading = WholeNumber16(LeadingNumber(f.course_text))) {
        f.heading = *heading;
        r.written |= kHeading;
    }
    return r;
}

}  // namespace NMEA
