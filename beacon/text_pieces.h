#pragma once

// Character pieces of a text, counted from 1 as the position fields are
// described; a piece beyond the end of the text is empty (never an error).

#include <cstddef>
#include <string_view>

namespace beacon {

// `count` characters from character `from` (1-based).
inline std::string_view Mid(std::string_view text, std::size_t from, std::size_t count) {
    if (from < 1 || from > text.size()) return {};
    return text.substr(from - 1, count);
}

inline std::string_view Left(std::string_view text, std::size_t count) {
    return text.substr(0, count);
}

inline std::string_view Right(std::string_view text, std::size_t count) {
    return count >= text.size() ? text : text.substr(text.size() - count);
}

}  // namespace beacon
