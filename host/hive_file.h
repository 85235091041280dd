#pragma once

// The hive file of the current user on disk: reads see a whole file (writers
// replace it atomically); every write takes an advisory lock on a lock file
// beside the hive, rereads the hive, changes the one value and replaces the
// file, so writers in several processes never lose each other's values.

#include <optional>
#include <string>
#include <string_view>

#include "host/registry_hive.h"

namespace reg {

// ${XDG_CONFIG_HOME:-$HOME/.config}/orvel/HKEY_CURRENT_USER.reg, looked up at
// every call (XDG_CONFIG_HOME counts only when it is an absolute path).
std::string DefaultHivePath();

class HiveFile {
  public:
    // An empty path means DefaultHivePath() at each access.
    explicit HiveFile(std::string path = {});

    std::string Path() const;

    // The parsed hive; absent when the file is missing or unreadable. Creates
    // nothing.
    std::optional<Hive> Load() const;

    std::optional<std::string> ReadString(std::string_view keyPath, std::string_view name) const;

    // Stores a REG_SZ value, creating the folder, the file and the key when
    // missing. Returns 0 or a system error number (EINVAL for a key path or
    // name that cannot be stored).
    int WriteString(std::string_view keyPath, std::string_view name, std::string_view value);

  private:
    std::string path_;
};

}  // namespace reg
