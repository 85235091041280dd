#include "beacon/frame_printer.h"

#include "gps/reception_rule.h"

namespace beacon {

void OutputBoxes::Apply(const FrameOutputs& out) {
    if (out.Text6) Text6 = *out.Text6;
    if (out.Text9) Text9 = *out.Text9;
    if (out.Text10) Text10 = *out.Text10;
    if (out.Text8) Text8 = *out.Text8;
    if (out.trama_tx) trama_tx = *out.trama_tx;
    if (out.address) address = *out.address;
}

std::string MonitorLine(const OutputBoxes& boxes) {
    std::string line = boxes.Text6 + ">" + boxes.Text9;
    if (!boxes.Text10.empty()) line += "," + boxes.Text10;
    line += ":";
    line += boxes.Text8;
    line += '\n';
    return line;
}

void FramePrinter::NoteSentence(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    const auto gga = line.find("$GPGGA");
    const auto rmc = line.find("$GPRMC");
    if (gga != std::string_view::npos && (rmc == std::string_view::npos || gga < rmc)) {
        last_gga_ = line.substr(gga);
    } else if (rmc != std::string_view::npos) {
        last_rmc_ = line.substr(rmc);
    }
}

void FramePrinter::NoteSentence(std::string_view sentence, gps::SentenceKind kind) {
    (kind == gps::SentenceKind::Gga ? last_gga_ : last_rmc_) = sentence;
}

std::optional<std::string> FramePrinter::Build(const NMEA::PositionFields& fields) {
    FrameInputs in;
    in.format = settings_.format;
    in.latitude = fields.Label12;
    in.longitude = fields.Label13;
    in.speed = fields.Label9;
    in.course = fields.Label11;
    in.altitude = fields.Label21;
    in.grid_locator = fields.Label15;
    in.last_rmc = last_rmc_;
    in.last_gga = last_gga_;
    in.path = settings_.path;
    in.callsign = settings_.callsign;
    in.symbol = settings_.symbol;
    in.status_text = settings_.status_text;
    in.add_grid = settings_.add_grid;
    in.message_code = settings_.message_code;
    const FrameOutputs out = BuildOutputFrame(in);
    boxes_.Apply(out);
    if (out.Text6 || out.Text9 || out.Text10 || out.Text8) any_written_ = true;
    if (!any_written_) return std::nullopt;
    return MonitorLine(boxes_);
}

std::optional<std::string> FramePrinter::BuildAfter(const NMEA::LogDecoder& decoder) {
    const gps::SentenceReaction reaction =
        gps::ReactToSentence(decoder.kind(), decoder.accepted(), NMEA::HasFix(decoder.state()));
    if (!reaction.clear_grid_locator) return Build(decoder.fields());
    NMEA::PositionFields shown = decoder.fields();
    shown.Label15.clear();
    return Build(shown);
}

}  // namespace beacon
