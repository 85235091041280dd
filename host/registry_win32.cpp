// The registry on Windows: the system registry through the ANSI calls.
// Built only on Windows.

#include <windows.h>

#include "host/registry.h"

namespace reg {
namespace {

HKEY ToHandle(RootKey root) {
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

class SystemRegistryImpl final : public Registry {
  public:
    void SetString(RootKey root, std::string_view keyPath, std::string_view name,
                   std::string_view value) override {
        HKEY key = nullptr;
        if (RegCreateKeyA(ToHandle(root), std::string(keyPath).c_str(), &key) != ERROR_SUCCESS)
            return;
        // The stored length is the number of characters, without a closing NUL.
        RegSetValueExA(key, std::string(name).c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(value.data()),
                       static_cast<DWORD>(value.size()));
        RegCloseKey(key);
    }

    std::optional<std::string> QueryString(RootKey root, std::string_view keyPath,
                                           std::string_view name) override {
        HKEY key = nullptr;
        if (RegOpenKeyA(ToHandle(root), std::string(keyPath).c_str(), &key) != ERROR_SUCCESS)
            return std::nullopt;
        std::optional<std::string> result;
        const std::string valueName(name);
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type, nullptr, &size) ==
                ERROR_SUCCESS &&
            type == REG_SZ) {
            std::string buffer(size, ' ');
            if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type,
                                 reinterpret_cast<BYTE*>(buffer.data()), &size) == ERROR_SUCCESS &&
                type == REG_SZ) {
                buffer.resize(size < buffer.size() ? size : buffer.size());
                result = buffer.substr(0, buffer.find('\0'));
            }
        }
        RegCloseKey(key);
        return result;
    }
};

}  // namespace

Registry& SystemRegistry() {
    static SystemRegistryImpl registry;
    return registry;
}

}  // namespace reg
