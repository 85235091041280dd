#include "host/registry.h"

namespace Module1 {

void WriteHostValue(reg::RootKey root, std::string_view keyPath, std::string_view name,
                    std::string_view value) {
    reg::SystemRegistry().SetString(root, keyPath, name, value);
}

std::optional<std::string> ReadHostValue(reg::RootKey root, std::string_view keyPath,
                                         std::string_view name) {
    return reg::SystemRegistry().QueryString(root, keyPath, name);
}

}  // namespace Module1
