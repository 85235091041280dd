#pragma once

// Splitting a file's text into lines, one function per rule of what ends a
// line. The lines point into the text and carry no line ending. Text after
// the last ending is a last line of its own; an ending at the very end of
// the text adds no empty line after it, and an empty text has no lines.

#include <string_view>
#include <vector>

namespace text {

// A CR ends a line, together with an LF right after it (CR LF is one
// ending); a lone LF is a character of the line.
std::vector<std::string_view> SplitAtCrOrCrLf(std::string_view text);

// CR LF, a lone CR and a lone LF each end a line.
std::vector<std::string_view> SplitAtCrLfCrOrLf(std::string_view text);

// The line without the CR and LF characters at its end (any number, in any
// order), as a log line read with its ending.
inline std::string_view WithoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    return line;
}

}  // namespace text
