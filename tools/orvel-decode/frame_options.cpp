/*
 * Takes the frame options out of an argument list through WalkOptions and fills one FrameSettings
 * from them. The `kind` lambda says which arguments are frame options and whether they take a
 * value, and the `take` lambda writes each one into the local settings. The caller's `settings` is
 * set only when "--frame" was seen. Any other frame option without "--frame" is refused once the
 * whole walk is done, so "--frame" may come before or after them. Format and MIC-E message names
 * are matched without regard to ASCII case.
 */
#include "tools/orvel-decode/frame_options.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "beacon/mic_e.h"
#include "tools/orvel-decode/option_walk.h"

namespace orvel_decode {

using beacon::FrameSettings;
using beacon::OutputFormat;

namespace {

// Equal lengths, then each pair of characters compared after tolower. The cast to unsigned char
// keeps bytes above 127 out of tolower as negative values.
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

// Returns the code of the first entry in kMicEMessages whose name matches, so "off duty" finds the
// entry named "Off Duty".
std::optional<std::string_view> MessageCodeByName(std::string_view name) {
    for (const auto& m : beacon::kMicEMessages) {
        if (SameLetters(m.name, name)) return m.code;
    }
    return std::nullopt;
}

}  // namespace

// A repeated option overwrites the earlier value, so the last one wins. The first refusal from
// `take` ends the walk, and `settings` is then left as it was.
std::optional<std::vector<std::string>> ExtractFrameOptions(const std::vector<std::string>& args,
                                                            std::optional<FrameSettings>& settings,
                                                            std::string& error) {
    FrameSettings s;
    bool have_frame = false;
    bool other_frame_option = false;
    const auto kind = [](const std::string& arg) {
        if (arg == "--grid") return OptionKind::Flag;
        const bool takes_value = arg == "--frame" || arg == "--call" || arg == "--path" ||
                                 arg == "--symbol" || arg == "--text" || arg == "--message";
        return takes_value ? OptionKind::WithValue : OptionKind::Other;
    };
    const auto take = [&](const std::string& arg, const std::string& value) -> std::string {
        if (arg == "--frame") {
            const auto format = FormatByName(value);
            if (!format)
                return "orvel-decode: unknown frame format " + value +
                       " (aprs, mic-e, gprmc or gpgga)";
            s.format = *format;
            have_frame = true;
            return {};
        }
        // Set for every option but "--frame", so that "--call X" alone is refused below.
        other_frame_option = true;
        if (arg == "--grid") {
            s.add_grid = true;
        } else if (arg == "--call") {
            s.callsign = value;
        } else if (arg == "--path") {
            s.path = value;
        } else if (arg == "--symbol") {
            s.symbol = value;
        } else if (arg == "--text") {
            s.status_text = value;
        } else {
            const auto code = MessageCodeByName(value);
            if (!code) return "orvel-decode: unknown MIC-E message " + value;
            s.message_code = std::string(*code);
        }
        return {};
    };
    auto rest = WalkOptions(args, kind, take, error);
    if (!rest) return std::nullopt;
    if (other_frame_option && !have_frame) {
        error = "orvel-decode: frame options need --frame FORMAT";
        return std::nullopt;
    }
    if (have_frame) settings = std::move(s);
    return rest;
}

}  // namespace orvel_decode
