// Any bytes read from the position log are split into lines and listed in
// both viewer modes without a crash; a way point line built from any name
// stays one line and is listed as one way point.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "poslog/log_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> all, only;
    poslog::LineSplitter splitter;
    const auto add = [&](std::string_view line) {
        poslog::AddViewerEntries(line, false, all);
        poslog::AddViewerEntries(line, true, only);
    };
    splitter.Feed(input.substr(0, size / 2), add);
    splitter.Feed(input.substr(size / 2), add);
    splitter.Finish(add);
    if (all.size() > size + 1) std::abort();

    const std::string line = poslog::WayPointLine(input, {});
    std::vector<std::string> lines;
    poslog::LineSplitter one;
    const auto keep = [&](std::string_view l) { lines.emplace_back(l); };
    one.Feed(line, keep);
    one.Finish(keep);
    if (lines.size() != 1 || lines[0] != line) std::abort();
    std::vector<std::string> entries;
    poslog::AddViewerEntries(line, true, entries);
    if (entries.size() != 4) std::abort();
    return 0;
}
