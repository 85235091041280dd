/*
 * Copies the text with each byte below 0x20 and 0x7F turned into a blank; bytes from 0x80 up stay.
 */
#include "common/control_characters.h"

namespace text {

std::string BlankControlCharacters(std::string_view typed) {
    std::string out(typed);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return out;
}

}  // namespace text
