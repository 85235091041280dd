#pragma once

// Registry access behind one narrow interface: the program's two registry
// operations (module Module1) go to the system's registry: the current user's
// hive file on Linux (tests point XDG_CONFIG_HOME at a folder of their own),
// the system registry on Windows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/registry_hive.h"

namespace reg {

// A predefined root key handle. Only the current user's hive is used.
using RootKey = std::uint32_t;
inline constexpr RootKey kCurrentUser = 0x80000001u;

class Registry {
  public:
    virtual ~Registry() = default;
    // Creates the key path when missing and stores a REG_SZ value; failures
    // are silent.
    virtual void SetString(RootKey root, std::string_view keyPath, std::string_view name,
                           std::string_view value) = 0;
    // The text of a REG_SZ value, up to its first NUL; absent for a missing
    // key or value or a value of another type. Creates nothing.
    virtual std::optional<std::string> QueryString(RootKey root, std::string_view keyPath,
                                                   std::string_view name) = 0;
    // The names of the keys directly below the key (below the root for an
    // empty path); absent for a missing key. A registry that cannot list
    // keys finds none.
    virtual std::optional<std::vector<std::string>> SubkeyNames(RootKey root,
                                                                std::string_view keyPath);
    // The names of the key's REG_SZ values ("" for the default value).
    virtual std::vector<std::string> StringValueNames(RootKey root, std::string_view keyPath);
};

// The registry of the running system.
Registry& SystemRegistry();

// The key and every key below it with their REG_SZ values, read through the
// listing calls (all keys of the root for an empty path); absent for a
// missing key.
std::optional<Hive> ReadKeyTree(Registry& registry, RootKey root, std::string_view keyPath);

}  // namespace reg

// The program's registry operations.
namespace Module1 {

void WriteHostValue(reg::RootKey root, std::string_view keyPath, std::string_view name,
                    std::string_view value);

std::optional<std::string> ReadHostValue(reg::RootKey root, std::string_view keyPath,
                                         std::string_view name);

// Sends both operations to another registry from now on (a test's recorder
// wrapped around the hive file); nullptr returns them to the system's.
void RedirectHostValues(reg::Registry* registry);

}  // namespace Module1
