// Text typed in UTF-8 and turned into Windows-1252 bytes comes back as the
// same text, and every byte string goes through UTF-8 and back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (auto bytes = text::Utf8ToWindows1252(input)) {
        if (text::Windows1252ToUtf8(*bytes) != input) std::abort();
    }
    if (text::Utf8ToWindows1252(text::Windows1252ToUtf8(input)) != input) std::abort();
    return 0;
}
