// Any settings file is read without crashing, and what the reader makes of it
// is written and read back to the same file, unless a text value holds a '='
// (and so perhaps a key of its own).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "config/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    settings::Holders h;
    if (settings::ApplySettingsText(std::string_view(reinterpret_cast<const char*>(data), size), h))
        return 0;
    const std::string bytes = settings::SettingsFileBytes(h);
    for (const std::string* text : {&h.Text7, &h.Text6, &h.Text1, &h.Text2})
        if (text->find('=') != std::string::npos) return 0;
    settings::Holders back;
    if (settings::ApplySettingsText(bytes, back)) std::abort();
    if (settings::SettingsFileBytes(back) != bytes) std::abort();
    return 0;
}
