#include "beacon/frame_printer.h"

#include <algorithm>
#include <cctype>

#include "beacon/mic_e.h"

namespace beacon {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<OutputFormat> FormatByName(std::string_view name) {
    if (SameLetters(name, "aprs")) return OutputFormat::Aprs;
    if (SameLetters(name, "mic-e")) return OutputFormat::MicE;
    if (SameLetters(name, "gprmc")) return OutputFormat::GpRmc;
    if (SameLetters(name, "gpgga")) return OutputFormat::GpGga;
    return std::nullopt;
}

std::optional<std::string_view> MessageCodeByName(std::string_view name) {
    for (const auto& m : kMicEMessages) {
        if (SameLetters(m.name, name)) return m.code;
    }
    return std::nullopt;
}

}  // namespace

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

std::optional<std::vector<std::string>> ExtractFrameOptions(const std::vector<std::string>& args,
                                                            std::optional<FrameSettings>& settings,
                                                            std::string& error) {
    FrameSettings s;
    bool have_frame = false;
    bool other_frame_option = false;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        if (arg == "--grid") {
            s.add_grid = true;
            other_frame_option = true;
            continue;
        }
        const bool takes_value = arg == "--frame" || arg == "--call" || arg == "--path" ||
                                 arg == "--symbol" || arg == "--text" || arg == "--message";
        if (!takes_value) {
            rest.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "orvel-decode: " + arg + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (arg == "--frame") {
            const auto format = FormatByName(value);
            if (!format) {
                error = "orvel-decode: unknown frame format " + value +
                        " (aprs, mic-e, gprmc or gpgga)";
                return std::nullopt;
            }
            s.format = *format;
            have_frame = true;
            continue;
        }
        other_frame_option = true;
        if (arg == "--call") {
            s.callsign = value;
        } else if (arg == "--path") {
            s.path = value;
        } else if (arg == "--symbol") {
            s.symbol = value;
        } else if (arg == "--text") {
            s.status_text = value;
        } else {
            const auto code = MessageCodeByName(value);
            if (!code) {
                error = "orvel-decode: unknown MIC-E message " + value;
                return std::nullopt;
            }
            s.message_code = std::string(*code);
        }
    }
    if (other_frame_option && !have_frame) {
        error = "orvel-decode: frame options need --frame FORMAT";
        return std::nullopt;
    }
    if (have_frame) settings = std::move(s);
    return rest;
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
    if (!decoder.sentence().starts_with("$GPGGA") || decoder.fix()) return Build(decoder.fields());
    NMEA::PositionFields shown = decoder.fields();
    shown.Label15.clear();
    return Build(shown);
}

}  // namespace beacon
