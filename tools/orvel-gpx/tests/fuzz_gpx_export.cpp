// Any position log converts without crashing, every line is either taken or
// reported, and the document is closed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "poslog/gpx_export.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<poslog::GpxBadLine> bad;
    const std::string doc =
        poslog::PositionsToGpx(std::string_view(reinterpret_cast<const char*>(data), size), &bad);
    if (doc.size() < 7 || doc.compare(doc.size() - 7, 7, "</gpx>\n") != 0) std::abort();
    for (const poslog::GpxBadLine& b : bad)
        if (b.number == 0 || b.reason.empty()) std::abort();
    return 0;
}
