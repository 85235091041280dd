#include "beacon/frame_builder.h"

#include <charconv>
#include <cmath>

#include "beacon/mic_e.h"
#include "common/text_pieces.h"
#include "gps/nmea_text.h"

namespace beacon {

namespace {

// A value rounded to a whole number (halves away from zero), zero-padded to
// at least `digits` digits; a negative value gets its sign in front of
// `negative_digits` digits. Nothing for a value that is no finite number.
std::optional<std::string> FormatWhole(double value, int digits, int negative_digits) {
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = NMEA::RoundTo(value, 0);
    if (!std::isfinite(rounded)) return std::nullopt;
    const bool negative = rounded < 0;
    char buf[400];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(rounded), std::chars_format::fixed, 0);
    if (res.ec != std::errc{}) return std::nullopt;
    std::string number = negative ? "-" : "";
    text::AppendZeroPadded(number, std::string_view(buf, res.ptr),
                           static_cast<std::size_t>(negative ? negative_digits : digits));
    return number;
}

// A number text of the position fields; the course carries a decimal comma.
double FieldValue(std::string_view text) {
    return NMEA::LeadingNumber(NMEA::ReplaceAll(text, ",", "."));
}

constexpr double kMetresPerFoot = 0.3048;

std::string WithGrid(const FrameInputs& in, const std::string& text) {
    return in.add_grid ? text + " (" + in.grid_locator + ")" : text;
}

FrameOutputs RawSentence(const FrameInputs& in, const std::string& sentence) {
    FrameOutputs out;
    out.frame_text_without_grid = sentence;
    out.source = in.callsign;
    out.destination = kSoftwareDestination;
    out.path = in.path;
    out.frame_text = sentence;  // a raw sentence never gets the grid suffix
    return out;
}

FrameOutputs AprsFrame(const FrameInputs& in) {
    FrameOutputs out;
    auto report = AprsPositionReport(in);
    if (!report) return out;
    out.frame_text_without_grid = *report;
    out.source = in.callsign;
    out.destination = kSoftwareDestination;
    out.path = in.path;
    out.frame_text = WithGrid(in, *report);
    return out;
}

FrameOutputs MicEFrame(const FrameInputs& in) {
    FrameOutputs out;
    const auto lon = EncodeMicELongitude(in.longitude);
    if (!lon) return out;
    const auto speed_course = EncodeMicESpeedCourse(in.speed, in.course);
    if (!speed_course) return out;

    const std::string destination =
        EncodeMicEDestination(in.latitude, in.message_code, lon->offset100, in.longitude);
    std::string info = "`";
    info += static_cast<char>(lon->degrees);
    info += static_cast<char>(lon->minutes);
    info += static_cast<char>(lon->hundredths);
    info += *speed_course;
    info += text::Right(in.symbol, 1);
    info += text::Left(in.symbol, 1);
    info += in.status_text;

    // The destination goes through the frame text box with the path behind it, so a short
    // destination is filled up to six characters from "," and the path.
    const std::string dest_and_path = in.path.empty() ? destination : destination + "," + in.path;
    out.frame_text = dest_and_path;
    out.mic_e_destination = std::string(text::Left(dest_and_path, 6));
    out.frame_text_without_grid = info;
    out.source = in.callsign;
    out.destination = *out.mic_e_destination;
    out.path = in.path;
    out.frame_text = WithGrid(in, info);
    return out;
}

}  // namespace

std::optional<std::string> AprsPositionReport(const FrameInputs& in) {
    const auto course = FormatWhole(FieldValue(in.course), 3, 3);
    const auto speed = FormatWhole(FieldValue(in.speed), 3, 3);
    if (!course || !speed) return std::nullopt;

    std::string r = "!";
    r += text::Left(in.latitude, 7);  // DDMM.hh, further decimals cut
    r += text::Right(in.latitude, 1);
    r += text::Left(in.symbol, 1);
    r += text::Left(in.longitude, 8);  // DDDMM.hh
    r += text::Right(in.longitude, 1);
    r += text::Right(in.symbol, 1);
    r += *course;
    r += '/';
    r += *speed;
    if (!in.altitude.empty()) {
        // Six characters after "/A=": a negative altitude puts its sign in
        // place of the first digit.
        const auto feet = FormatWhole(FieldValue(in.altitude) / kMetresPerFoot, 6, 5);
        if (!feet) return std::nullopt;
        r += "/A=" + *feet + " ";
    }
    r += ' ';
    r += in.status_text;
    return r;
}

void TakePosition(FrameInputs& in, const NMEA::PositionFields& fields) {
    in.latitude = fields.latitude_text;
    in.longitude = fields.longitude_text;
    in.speed = fields.speed_knots_text;
    in.course = fields.course_text;
    in.altitude = fields.altitude_text;
    in.grid_locator = fields.grid_locator;
}

FrameOutputs BuildOutputFrame(const FrameInputs& in) {
    switch (in.format) {
        case OutputFormat::MicE:
            return MicEFrame(in);
        case OutputFormat::GpRmc:
            return RawSentence(in, in.last_rmc);
        case OutputFormat::GpGga:
            return RawSentence(in, in.last_gga);
        case OutputFormat::Aprs:
            return AprsFrame(in);
        case OutputFormat::None:
            break;
    }
    return {};
}

}  // namespace beacon
