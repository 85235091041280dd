/*
 * Converts between Windows-1252 bytes, Unicode code points and UTF-8, and changes the case of
 * Windows-1252 bytes. Bytes 0x80-0x9F go through the 32-entry table, every other byte is its own
 * code point, and the reverse search uses the same table, so both directions agree. UTF-8 is read
 * and checked one character at a time, and any failure makes the whole conversion absent. The case
 * tables are built at compile time; the small-letter table is made by inverting the capital table.
 */
#include "common/windows1252.h"

#include <array>

namespace text {
namespace {

// Bytes 0x80 to 0x9F; the rest of Windows-1252 is Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Encodes one code point in one to three bytes. Every value that Windows1252ToUnicode returns is
// below 0x10000, so three bytes are enough here. For 0xE9: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 =
// 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The character at the start of `s` and its length in bytes; absent for a
// byte sequence that is no UTF-8 (overlong forms and surrogates included).
std::optional<char32_t> NextCharacter(std::string_view s, std::size_t& length) {
    // s must not be empty; Utf8ToWindows1252 calls this only while some text remains.
    const auto lead = static_cast<unsigned char>(s[0]);
    char32_t c = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut short by the end of the text is rejected before any continuation byte is
    // read.
    if (s.size() < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    // The lowest code point for each length rejects overlong forms: C0 80 decodes to 0, which is
    // below 0x80. E2 82 AC builds 2, then 0x82, then 0x20AC, which passes.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

}  // namespace

char32_t Windows1252ToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char32_t{byte};
}

std::optional<unsigned char> UnicodeToWindows1252(char32_t c) {
    // Code points 0x80-0x9F are not taken directly; they are found only through the table, where
    // the five unassigned bytes hold themselves.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        std::size_t length = 0;
        std::optional<char32_t> c = NextCharacter(utf8, length);
        // The conversion is all or nothing: one bad sequence or one character Windows-1252 cannot
        // carry discards everything converted so far.
        if (!c) return std::nullopt;
        std::optional<unsigned char> byte = UnicodeToWindows1252(*c);
        if (!byte) return std::nullopt;
        out.push_back(static_cast<char>(*byte));
        utf8.remove_prefix(length);
    }
    return out;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    // The reserve is only a starting size; bytes that need three UTF-8 bytes make the string grow
    // past it.
    out.reserve(bytes.size() * 2);
    for (char b : bytes) AppendUtf8(out, Windows1252ToUnicode(static_cast<unsigned char>(b)));
    return out;
}

namespace {

constexpr std::array<char, 256> MakeCapitals() {
    std::array<char, 256> capitals{};
    for (int c = 0; c < 256; ++c) {
        int upper = c;
        // For example, 'a' (0x61) becomes 0x41; the accented small letters sit 0x20 above their
        // capitals.
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) upper = c - 0x20;
        if (c == 0x9A || c == 0x9C || c == 0x9E) upper = c - 0x10;
        if (c == 0xFF) upper = 0x9F;
        capitals[static_cast<std::size_t>(c)] =
            static_cast<char>(static_cast<unsigned char>(upper));
    }
    return capitals;
}
constexpr std::array<char, 256> kCapitals = MakeCapitals();

constexpr std::array<char, 256> MakeSmallLetters() {
    std::array<char, 256> small{};
    for (int c = 0; c < 256; ++c) small[static_cast<std::size_t>(c)] = static_cast<char>(c);
    for (int c = 0; c < 256; ++c) {
        const auto upper = static_cast<unsigned char>(kCapitals[static_cast<std::size_t>(c)]);
        // Each changed capital comes from exactly one small letter, so writing that letter into
        // the capital's slot inverts the mapping. Bytes that no small letter maps to, such as 0xD7
        // and 0xDF, keep themselves.
        if (upper != c) small[upper] = static_cast<char>(c);
    }
    return small;
}
constexpr std::array<char, 256> kSmallLetters = MakeSmallLetters();

}  // namespace

char ToUpper(char byte) {
    // The cast to unsigned char keeps bytes above 0x7F from giving a negative index where char is
    // signed.
    return kCapitals[static_cast<unsigned char>(byte)];
}

std::string ToUpper(std::string_view bytes) {
    std::string out(bytes);
    for (char& c : out) c = kCapitals[static_cast<unsigned char>(c)];
    return out;
}

std::string ToLower(std::string_view bytes) {
    std::string out(bytes);
    for (char& c : out) c = kSmallLetters[static_cast<unsigned char>(c)];
    return out;
}

}  // namespace text
