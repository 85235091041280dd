// Any settings file is read without crashing, and what the reader makes of it
// is written and read back to the same file, unless the setup dialog would
// mark one of its texts as one that does not come back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "config/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    settings::Holders h;
    if (settings::ApplySettingsText(std::string_view(reinterpret_cast<const char*>(data), size), h))
        return 0;
    const std::string bytes = settings::SettingsFileBytes(h);
    using settings::TextSetting;
    const std::pair<TextSetting, const std::string*> texts[] = {
        {TextSetting::DigiPath, &h.digi_path},
        {TextSetting::BeaconText, &h.beacon_text},
        {TextSetting::Symbol, &h.symbol},
        {TextSetting::GmtDiff, &h.gmt_difference},
    };
    for (const auto& [box, text] : texts)
        if (settings::ReadBackProblem(box, *text)) return 0;
    settings::Holders back;
    if (settings::ApplySettingsText(bytes, back)) std::abort();
    if (settings::SettingsFileBytes(back) != bytes) std::abort();
    return 0;
}
