// Any receiver settings file is read without crashing, and what the reader
// makes of it is written and read back to the same settings.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "config/receiver_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const settings::ReceiverFile f = settings::ParseReceiverSettings(
        std::string_view(reinterpret_cast<const char*>(data), size));
    (void)settings::BadLinesMessage(f.bad_lines);
    const settings::ReceiverFile back =
        settings::ParseReceiverSettings(settings::ReceiverFileBytes(f.settings, f.smart));
    if (!(back.settings == f.settings) || !(back.smart == f.smart) || !back.bad_lines.empty())
        std::abort();
    return 0;
}
