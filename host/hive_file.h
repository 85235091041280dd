#pragma once

// The hive file of the current user on disk: reads see a whole file (writers
// replace it atomically); every write takes an advisory lock on a lock file
// beside the hive, rereads the hive, changes the one value and replaces the
// file, so writers in several processes never lose each other's values.
//
// A hive that is a symbolic link is written where the link points, with the
// lock file beside that file. A hive that is not a regular file, is larger
// than files::kLargestWholeFile, is not REGEDIT4 text or has been made
// read-only by its owner is never written.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/registry_hive.h"

namespace reg {

// Failures of the hive file beyond the system's error numbers.
inline constexpr int kNotRegedit4 = 2101;  // the file holds text a write would damage
inline constexpr int kReadOnly = 2102;     // its owner has taken away the owner's write permission

// A failed access: why, and the file it is about (the hive, its lock file or
// its folder).
struct HiveFailure {
    int error = 0;  // an error number, one of files:: or one of the above
    std::filesystem::path file;
};

// "FILE: reason".
std::string FailureText(const HiveFailure& failure);

// ${XDG_CONFIG_HOME:-$HOME/.config}/orvel/HKEY_CURRENT_USER.reg on POSIX,
// %APPDATA%\orvel\HKEY_CURRENT_USER.reg on Windows, looked up at every call
// (XDG_CONFIG_HOME and APPDATA count only when they are absolute paths).
std::filesystem::path DefaultHivePath();

class HiveFile {
  public:
    // An empty path means DefaultHivePath() at each access.
    explicit HiveFile(std::filesystem::path path = {});

    std::filesystem::path Path() const;

    // The parsed hive, empty when the file is missing; absent, with the reason
    // in `failure` when one is given, when the file cannot be read or is not
    // REGEDIT4 text. Creates nothing.
    std::optional<Hive> Load(HiveFailure* failure = nullptr) const;

    // The value as ReadStringValue reads it; absent also when the hive cannot
    // be read.
    std::optional<std::string> ReadString(std::string_view keyPath, std::string_view name) const;

    // Stores a REG_SZ value, creating the folder, the file and the key when
    // missing. Returns the failure when the value was not stored (EINVAL for
    // a key path or name that cannot be stored); the hive is then unchanged.
    std::optional<HiveFailure> WriteString(std::string_view keyPath, std::string_view name,
                                           std::string_view value);

    // Reads and changes the hive under one hold of the write lock, so that no
    // other writer's value comes between what `change` reads and what it
    // writes. `change` returns whether it changed the hive; only then is the
    // file replaced. Returns the failure when the hive could not be read or
    // the change not stored (EINVAL when `change` gave up, returning false
    // with `refused` set); `change` is not called when the file cannot be
    // read or written.
    std::optional<HiveFailure> Modify(const std::function<bool(Hive&, bool& refused)>& change);

  private:
    std::filesystem::path path_;
};

}  // namespace reg
