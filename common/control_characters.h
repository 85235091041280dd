#pragma once

#include <string>
#include <string_view>

namespace text {

// A typed or pasted text that goes into a file line or a frame: line breaks,
// tabs and the other control characters (bytes 0-31 and 127) become blanks,
// so one entry stays one line. Every other byte is kept as it is.
std::string BlankControlCharacters(std::string_view typed);

}  // namespace text
