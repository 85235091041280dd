// Frames built from arbitrary position field texts and settings: no input
// may crash the builder or make it put a NUL byte into a MIC-E frame.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "beacon/frame_builder.h"
#include "beacon/mic_e_sample.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Fields separated by '\n': latitude, longitude, speed, course, altitude,
    // symbol, status text, message code, path.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> f;
    while (f.size() < 9) {
        const auto nl = text.find('\n');
        f.emplace_back(text.substr(0, nl));
        if (nl == std::string_view::npos) {
            text = {};
        } else {
            text.remove_prefix(nl + 1);
        }
    }
    beacon::FrameInputs in;
    in.latitude = f[0];
    in.longitude = f[1];
    in.speed = f[2];
    in.course = f[3];
    in.altitude = f[4];
    in.symbol = f[5];
    in.status_text = f[6];
    in.message_code = f[7];
    in.path = f[8];
    in.add_grid = size % 2 == 1;
    for (auto format :
         {beacon::OutputFormat::Aprs, beacon::OutputFormat::MicE, beacon::OutputFormat::GpRmc}) {
        in.format = format;
        const auto out = beacon::BuildOutputFrame(in);
        if (format == beacon::OutputFormat::MicE && out.frame_text_without_grid) {
            const std::string& info = *out.frame_text_without_grid;
            const std::size_t fixed = 7;  // data type and six bytes
            if (info.size() < fixed || info.substr(0, fixed).find('\0') != std::string::npos) {
                std::abort();
            }
        }
    }
    if (f[8].size() >= 6) (void)beacon::DecodeMicE(f[8].substr(0, 6), f[6]);
    return 0;
}
