#include "host/registry.h"

namespace Module1 {
namespace {
reg::Registry* redirected = nullptr;

reg::Registry& HostRegistry() {
    return redirected != nullptr ? *redirected : reg::SystemRegistry();
}
}  // namespace

void RedirectHostValues(reg::Registry* registry) {
    redirected = registry;
}

void WriteHostValue(reg::RootKey root, std::string_view keyPath, std::string_view name,
                    std::string_view value) {
    HostRegistry().SetString(root, keyPath, name, value);
}

std::optional<std::string> ReadHostValue(reg::RootKey root, std::string_view keyPath,
                                         std::string_view name) {
    return HostRegistry().QueryString(root, keyPath, name);
}

}  // namespace Module1
