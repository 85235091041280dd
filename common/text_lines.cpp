#include "common/text_lines.h"

namespace text {
namespace {

// Splits at every byte for which `ends` is true; an LF right after a CR that
// ended a line belongs to that ending.
template <typename EndsLine>
std::vector<std::string_view> SplitWhere(std::string_view text, EndsLine ends) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!ends(text[i])) continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

std::vector<std::string_view> SplitAtCrOrCrLf(std::string_view text) {
    return SplitWhere(text, [](char c) { return c == '\r'; });
}

std::vector<std::string_view> SplitAtCrLfCrOrLf(std::string_view text) {
    return SplitWhere(text, [](char c) { return c == '\r' || c == '\n'; });
}

}  // namespace text
