// Any hive text parses without crashing; a rewritten hive reads back to the
// same text; rewriting keeps every key and value apart; and a write of one
// value into a new key leaves every line of the old text as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/registry_hive.h"

namespace {

bool SameShape(const reg::Hive& a, const reg::Hive& b) {
    if (a.keys.size() != b.keys.size()) return false;
    for (std::size_t i = 0; i < a.keys.size(); ++i)
        if (a.keys[i].entries.size() != b.keys[i].entries.size()) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)reg::IsRewritableHiveText(text);
    reg::Hive hive = reg::ParseHive(text);
    std::string once = reg::SerializeHive(hive);
    reg::Hive again = reg::ParseHive(once);
    if (reg::SerializeHive(again) != once) std::abort();
    if (!SameShape(hive, again)) std::abort();
    for (const reg::HiveKey& key : hive.keys) {
        for (const reg::HiveEntry& e : key.entries) {
            if (e.kind == reg::HiveEntry::Kind::Line) continue;
            // Whatever reads first in the text read also reads first in the
            // rewritten text.
            if (reg::ReadStringValue(hive, key.path, e.name) !=
                reg::ReadStringValue(again, key.path, e.name))
                std::abort();
        }
    }
    // A new key: the old text stays as it was, the new key follows it.
    if (!reg::KeyExists(again, "Software\\ORVEL\\FuzzNew")) {
        reg::Hive added = again;
        if (!reg::SetStringValue(added, "Software\\ORVEL\\FuzzNew", "V", "1")) std::abort();
        if (reg::SerializeHive(added) != once + "\r\n[Software\\ORVEL\\FuzzNew]\r\n\"V\"=\"1\"\r\n")
            std::abort();
    }
    if (reg::SetStringValue(again, "Software\\ORVEL\\Command", "Command", text.substr(0, 64))) {
        reg::Hive back = reg::ParseHive(reg::SerializeHive(again));
        if (!SameShape(again, back)) std::abort();
        auto value = reg::ReadStringValue(back, "software\\orvel\\command", "COMMAND");
        std::string_view expected = text.substr(0, 64);
        expected = expected.substr(0, expected.find('\0'));
        if (!value || *value != expected) std::abort();
    }
    return 0;
}
