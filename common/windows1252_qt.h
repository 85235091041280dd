#pragma once

// The program's texts are Windows-1252 bytes; the windows show QString. These
// two are the only way between them: every byte 0-255 is one character
// (Latin-1, with the 32-entry table for 0x80-0x9F), so a typed euro sign or
// curly quote is kept as its byte and every byte comes back unchanged.

#include <QString>
#include <string>
#include <string_view>

#include "common/windows1252.h"

namespace text {

inline QString ToQString(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char b : bytes)
        out.append(
            QChar(static_cast<char16_t>(Windows1252ToUnicode(static_cast<unsigned char>(b)))));
    return out;
}

// A character that Windows-1252 cannot carry becomes "?", one for each
// UTF-16 unit of it.
inline std::string ToBytes(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        const auto byte = UnicodeToWindows1252(c.unicode());
        out.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return out;
}

}  // namespace text
