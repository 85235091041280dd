#pragma once

// The parts of the hive file that differ between the systems
// (hive_file_posix.cpp, hive_file_win32.cpp).

#include <filesystem>
#include <functional>
#include <optional>

#include "host/hive_file.h"

namespace reg::platform {

// The folder of the user's settings: ${XDG_CONFIG_HOME:-$HOME/.config} on
// POSIX, %APPDATA% on Windows (each only when it is an absolute path).
std::filesystem::path UserSettingsFolder();

// Runs `write` while this process holds the exclusive lock on the lock file
// "<target>.lock" beside the hive file `target` (where `path`, as the caller
// named it, leads). Before taking the lock it checks that the hive may be
// written: a folder, a file that is not a regular one or a hive its owner
// made read-only is a failure about `path`, and so is a lock file that cannot
// be opened or locked.
std::optional<HiveFailure> WriteLocked(const std::filesystem::path& path,
                                       const std::filesystem::path& target,
                                       const std::function<std::optional<HiveFailure>()>& write);

}  // namespace reg::platform
