// The registry on Linux: the current user's hive file (hive_file.h).

#include "host/hive_file.h"
#include "host/registry.h"

namespace reg {
namespace {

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

  private:
    HiveFile hive_;
};

}  // namespace

Registry& SystemRegistry() {
    static HiveRegistry registry;
    return registry;
}

}  // namespace reg
