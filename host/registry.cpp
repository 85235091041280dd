/*
 * Gives Registry listing methods that find nothing unless a subclass overrides them. It builds a
 * Hive from any registry by walking SubkeyNames and StringValueNames, and sends Module1's two host
 * operations to the system registry unless a test has redirected them.
 */
#include "host/registry.h"

namespace reg {
namespace {

// Adds the key (unless it is the root) and the keys below it to `tree`.
bool AddKeyTree(Registry& registry, RootKey root, const std::string& key, Hive& tree) {
    std::optional<std::vector<std::string>> subkeys = registry.SubkeyNames(root, key);
    // Only a missing top key makes ReadKeyTree absent; a subkey that cannot be listed is skipped
    // without its own key.
    if (!subkeys) return false;
    if (!key.empty()) {
        tree.keys.push_back(HiveKey{key, {}, {}});
        for (const std::string& name : registry.StringValueNames(root, key))
            if (std::optional<std::string> value = registry.QueryString(root, key, name))
                SetStringValue(tree, key, name, *value);
    }
    for (const std::string& subkey : *subkeys)
        AddKeyTree(registry, root, key.empty() ? subkey : key + "\\" + subkey, tree);
    return true;
}

}  // namespace

std::optional<std::vector<std::string>> Registry::SubkeyNames(RootKey, std::string_view) {
    // With these base listings, ReadKeyTree of a non-empty path gives that one key with no values
    // and no subkeys.
    return std::vector<std::string>{};
}

std::vector<std::string> Registry::StringValueNames(RootKey, std::string_view) {
    return {};
}

std::optional<Hive> ReadKeyTree(Registry& registry, RootKey root, std::string_view keyPath) {
    Hive tree;
    if (!AddKeyTree(registry, root, NormalizeKeyPath(keyPath), tree)) return std::nullopt;
    return tree;
}

}  // namespace reg

namespace Module1 {
namespace {
reg::Registry* redirected = nullptr;

reg::Registry& HostRegistry() {
    // A null pointer means the system registry.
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
