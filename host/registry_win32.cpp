// The registry on Windows: the system registry through the ANSI calls.
// Built only on Windows.

#include <windows.h>

#include "host/registry.h"

namespace reg {
namespace {

// Applies the casts that the Windows headers use for the predefined root handles. The value is
// read as a signed 32-bit LONG and widened with its sign, so on 64-bit builds a root value with
// its top bit set gives a handle with all upper bits set.
HKEY ToHandle(RootKey root) {
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

class SystemRegistryImpl final : public Registry {
  public:
    void SetString(RootKey root, std::string_view keyPath, std::string_view name,
                   std::string_view value) override {
        HKEY key = nullptr;
        // RegCreateKeyA opens the key, or creates it along with any missing parents. When that
        // fails, the value is dropped without a word.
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
        // Two calls are made. The first, with no buffer, gives the type and the size in bytes, and
        // only a REG_SZ goes on to be read.
        if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type, nullptr, &size) ==
                ERROR_SUCCESS &&
            type == REG_SZ) {
            std::string buffer(size, ' ');
            if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type,
                                 reinterpret_cast<BYTE*>(buffer.data()), &size) == ERROR_SUCCESS &&
                type == REG_SZ) {
                // The second call sets size to the bytes it wrote, which may be fewer than the
                // first call reported. The buffer shrinks to that but never grows. If the value
                // grew between the calls, the second call fails and the result stays absent.
                buffer.resize(size < buffer.size() ? size : buffer.size());
                // Cutting at the first NUL drops the closing NUL. A value stored without one, as
                // SetString writes it, keeps all its bytes.
                result = buffer.substr(0, buffer.find('\0'));
            }
        }
        RegCloseKey(key);
        return result;
    }

    std::optional<std::vector<std::string>> SubkeyNames(RootKey root,
                                                        std::string_view keyPath) override {
        HKEY key = nullptr;
        if (RegOpenKeyExA(ToHandle(root), std::string(keyPath).c_str(), 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return std::nullopt;
        std::vector<std::string> names;
        char name[256];  // a key name holds at most 255 characters
        for (DWORD i = 0;; ++i) {
            DWORD size = sizeof name;
            const LONG status =
                RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
            // ERROR_MORE_DATA means this name did not fit, so it is skipped and the enumeration
            // goes on at the next index. Any other failure, including ERROR_NO_MORE_ITEMS at the
            // end, stops it.
            if (status == ERROR_MORE_DATA) continue;
            if (status != ERROR_SUCCESS) break;
            names.emplace_back(name, size);
        }
        RegCloseKey(key);
        return names;
    }

    std::vector<std::string> StringValueNames(RootKey root, std::string_view keyPath) override {
        HKEY key = nullptr;
        std::vector<std::string> names;
        if (RegOpenKeyExA(ToHandle(root), std::string(keyPath).c_str(), 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return names;
        std::string name(16384, '\0');  // a value name holds at most 16383 characters
        for (DWORD i = 0;; ++i) {
            DWORD size = static_cast<DWORD>(name.size());
            DWORD type = 0;
            const LONG status =
                RegEnumValueA(key, i, name.data(), &size, nullptr, &type, nullptr, nullptr);
            if (status == ERROR_MORE_DATA) continue;
            if (status != ERROR_SUCCESS) break;
            // size now counts the name's characters without its NUL. Values of other types,
            // REG_EXPAND_SZ among them, are left out.
            if (type == REG_SZ) names.push_back(name.substr(0, size));
        }
        RegCloseKey(key);
        return names;
    }
};

}  // namespace

Registry& SystemRegistry() {
    static SystemRegistryImpl registry;
    return registry;
}

}  // namespace reg
