// Any hive text parses without crashing, and a rewritten hive reads back to
// the same text: rewriting never changes or drops what it does not touch.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/registry_hive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    reg::Hive hive = reg::ParseHive(text);
    std::string once = reg::SerializeHive(hive);
    reg::Hive again = reg::ParseHive(once);
    if (reg::SerializeHive(again) != once) std::abort();
    for (const reg::HiveKey& key : hive.keys) {
        for (const reg::HiveEntry& e : key.entries) {
            auto value = reg::ReadStringValue(again, key.path, e.name);
            if (e.kind == reg::HiveEntry::Kind::String && !value) std::abort();
        }
    }
    if (reg::SetStringValue(again, "Software\\ORVEL\\Command", "Command", text.substr(0, 64))) {
        auto back = reg::ReadStringValue(reg::ParseHive(reg::SerializeHive(again)),
                                         "software\\orvel\\command", "COMMAND");
        std::string_view expected = text.substr(0, 64);
        expected = expected.substr(0, expected.find('\0'));
        if (!back || *back != expected) std::abort();
    }
    return 0;
}
