#include "host/registry.h"

namespace reg {
namespace {
Registry*& Installed() {
    static Registry* registry = nullptr;
    return registry;
}
}  // namespace

Registry& CurrentRegistry() {
    return Installed() != nullptr ? *Installed() : SystemRegistry();
}

void SetRegistryForTesting(Registry* registry) {
    Installed() = registry;
}

}  // namespace reg

namespace Module1 {

void WriteHostValue(reg::RootKey root, std::string_view keyPath, std::string_view name,
                    std::string_view value) {
    reg::CurrentRegistry().SetString(root, keyPath, name, value);
}

std::optional<std::string> ReadHostValue(reg::RootKey root, std::string_view keyPath,
                                         std::string_view name) {
    return reg::CurrentRegistry().QueryString(root, keyPath, name);
}

}  // namespace Module1
