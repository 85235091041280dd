// The registry on Linux: the current user's hive file (hive_file.h).

#include "host/hive_file.h"
#include "host/registry.h"

namespace reg {
namespace {

// Serves only the current user's root. For any other root, reads come back absent or empty and
// writes do nothing. Each call goes through hive_, and the two listing calls load the hive anew on
// every call, before they check the root. A failed write is silent, because the result of
// WriteString is dropped.
class HiveRegistry final : public Registry {
  public:
    void SetString(RootKey root, std::string_view keyPath, std::string_view name,
                   std::string_view value) override {
        if (root != kCurrentUser) return;
        (void)hive_.WriteString(keyPath, name, value);
    }
    std::optional<std::string> QueryString(RootKey root, std::string_view keyPath,
                                           std::string_view name) override {
        if (root != kCurrentUser) return std::nullopt;
        return hive_.ReadString(keyPath, name);
    }
    std::optional<std::vector<std::string>> SubkeyNames(RootKey root,
                                                        std::string_view keyPath) override {
        std::optional<Hive> hive = hive_.Load();
        if (root != kCurrentUser || !hive) return std::nullopt;
        return SubkeyNamesOf(*hive, keyPath);
    }
    std::vector<std::string> StringValueNames(RootKey root, std::string_view keyPath) override {
        std::optional<Hive> hive = hive_.Load();
        if (root != kCurrentUser || !hive) return {};
        return StringValueNamesOf(*hive, keyPath);
    }

  private:
    HiveFile hive_;
};

}  // namespace

// A function-local static: it is built on the first call and is the same object for the rest of
// the process.
Registry& SystemRegistry() {
    static HiveRegistry registry;
    return registry;
}

}  // namespace reg
