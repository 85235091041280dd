/*
 * Writes the number with std::to_chars into 24 bytes, enough for LLONG_MIN's 20 characters, then
 * puts any minus sign ahead of the zero-padded digits.
 */
#include "common/text_pieces.h"

#include <charconv>

namespace text {

void AppendZeroPadded(std::string& out, long long value, std::size_t width) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string_view digits(buf, static_cast<std::size_t>(res.ptr - buf));
    if (value < 0) {
        out.push_back('-');
        digits.remove_prefix(1);
    }
    AppendZeroPadded(out, digits, width);
}

}  // namespace text
