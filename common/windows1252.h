#pragma once

// The Windows-1252 characters as Unicode, and text in UTF-8 as Windows-1252
// bytes and back. The five bytes that Windows-1252 leaves unassigned (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of the same number, so
// that every byte 0-255 goes through UTF-8 and back unchanged.

#include <optional>
#include <string>
#include <string_view>

namespace text {

// The Unicode character of a Windows-1252 byte.
char32_t Windows1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a Unicode character; absent when it has none.
std::optional<unsigned char> UnicodeToWindows1252(char32_t c);

// UTF-8 text as Windows-1252 bytes; absent when the text is no valid UTF-8 or
// holds a character that Windows-1252 cannot carry.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8);

// Windows-1252 bytes as UTF-8 text.
std::string Windows1252ToUtf8(std::string_view bytes);

// The capital of a Windows-1252 byte: a-z, the accented small letters
// 0xE0-0xFE (not the division sign 0xF7), and the four small letters whose
// capitals sit in 0x80-0x9F (0x9A, 0x9C, 0x9E and 0xFF). Every other byte,
// the sharp s and the micro sign among them, is its own capital.
char ToUpper(char byte);
std::string ToUpper(std::string_view bytes);

// The small letter of a Windows-1252 byte: the reverse of ToUpper (0xC0-0xDE
// but the multiplication sign 0xD7, and 0x8A, 0x8C, 0x8E and 0x9F).
std::string ToLower(std::string_view bytes);

}  // namespace text
