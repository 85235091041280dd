#pragma once

// orvel-decode's frame options on the command line.

#include <optional>
#include <string>
#include <vector>

#include "beacon/frame_printer.h"

namespace orvel_decode {

// Takes the frame options out of a command line: "--frame FORMAT" (aprs,
// mic-e, gprmc, gpgga), "--call CALL", "--path PATH", "--symbol SYMBOL",
// "--text TEXT", "--grid", "--message NAME". Returns the other arguments in
// their order; `settings` is set when "--frame" was given. Nothing, with a
// message in `error`, for an unknown format or message, a missing value, or
// a frame option without "--frame". Arguments after "--" are left alone.
std::optional<std::vector<std::string>> ExtractFrameOptions(
    const std::vector<std::string>& args, std::optional<beacon::FrameSettings>& settings,
    std::string& error);

}  // namespace orvel_decode
