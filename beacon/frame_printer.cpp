/*
 * Builds frames from the decoder's position fields and keeps the output boxes between builds.
 * FramePrinter collects three things into FrameInputs: its settings, the last GGA and RMC
 * sentences stored through either NoteSentence overload, and the position fields. It runs
 * BuildOutputFrame and merges the result into its OutputBoxes with Apply, so boxes a build did not
 * reach keep their earlier text. MonitorLine renders the merged boxes, not just the latest output.
 * Raw formats copy whatever sentence was noted before Build, so NoteSentence must come first for
 * the newest sentence to appear.
 */
#include "beacon/frame_printer.h"

#include "common/text_lines.h"
#include "gps/reception_rule.h"

namespace beacon {

// Each box is written only when the build set its optional; an empty optional never clears a box.
void OutputBoxes::Apply(const FrameOutputs& out) {
    if (out.source) source = *out.source;
    if (out.destination) destination = *out.destination;
    if (out.path) path = *out.path;
    if (out.frame_text) frame_text = *out.frame_text;
    if (out.frame_text_without_grid) frame_text_without_grid = *out.frame_text_without_grid;
    if (out.mic_e_destination) mic_e_destination = *out.mic_e_destination;
}

std::string MonitorLine(const OutputBoxes& boxes) {
    // Example: source "EA4XYZ-9", destination "APQV03", path "WIDE1-1" and text "!…" give
    // "EA4XYZ-9>APQV03,WIDE1-1:!…" plus LF.
    std::string line = boxes.source + ">" + boxes.destination;
    if (!boxes.path.empty()) line += "," + boxes.path;
    line += ":";
    line += boxes.frame_text;
    line += '\n';
    return line;
}

void FramePrinter::NoteSentence(std::string_view line) {
    line = text::WithoutLineEnd(line);
    const auto gga = line.find("$GPGGA");
    const auto rmc = line.find("$GPRMC");
    // When a line holds both markers, the earlier one decides the kind, and the stored text runs
    // from it to the line end, so "$GPRMC…$GPGGA…" is kept as the RMC sentence.
    if (gga != std::string_view::npos && (rmc == std::string_view::npos || gga < rmc)) {
        last_gga_ = line.substr(gga);
    } else if (rmc != std::string_view::npos) {
        last_rmc_ = line.substr(rmc);
    }
}

// Any kind other than Gga goes to the RMC slot.
void FramePrinter::NoteSentence(std::string_view sentence, gps::SentenceKind kind) {
    (kind == gps::SentenceKind::Gga ? last_gga_ : last_rmc_) = sentence;
}

std::optional<std::string> FramePrinter::Build(const NMEA::PositionFields& fields) {
    FrameInputs in;
    in.format = settings_.format;
    TakePosition(in, fields);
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
    // Once set, the flag stays set. Only the four visible boxes count: frame_text_without_grid and
    // mic_e_destination alone would not make a line printable.
    if (out.source || out.destination || out.path || out.frame_text) any_written_ = true;
    if (!any_written_) return std::nullopt;
    return MonitorLine(boxes_);
}

std::optional<std::string> FramePrinter::BuildAfter(const NMEA::LogDecoder& decoder) {
    const gps::SentenceReaction reaction =
        gps::ReactToSentence(decoder.kind(), decoder.accepted(), NMEA::HasFix(decoder.state()));
    // The grid is only cleared on a copy, so the decoder's own fields stay as they were.
    if (!reaction.clear_grid_locator) return Build(decoder.fields());
    NMEA::PositionFields shown = decoder.fields();
    shown.grid_locator.clear();
    return Build(shown);
}

}  // namespace beacon
