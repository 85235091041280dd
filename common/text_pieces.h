#pragma once

// Character pieces of a text, counted from 1 as the position fields are
// described, a text without the blanks around it, and zero padding of number
// texts. A piece beyond the end of the text is empty (never an error).

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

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

// The text without the spaces in front of it and after it (tabs stay).
inline std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The text without the spaces and tabs in front of it and after it.
inline std::string_view TrimSpacesAndTabs(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Appends `digits` with zeros in front up to `width` characters.
inline void AppendZeroPadded(std::string& out, std::string_view digits, std::size_t width) {
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out.append(digits);
}

// Appends a whole number as its sign, when negative, then its digits padded
// with zeros to at least `width` digits ("-07" for -7 and width 2).
void AppendZeroPadded(std::string& out, long long value, std::size_t width);

}  // namespace text
