// orvel-reg's texts on Windows: the ANSI code page through UTF-16.

#include <windows.h>

#include "common/windows1252.h"
#include "tools/orvel-reg/user_text.h"

namespace orvelreg {
namespace {

// The text in another code page through UTF-16; absent when it is not
// valid in `from` or, with `strict`, a character has no place in `to`.
std::optional<std::string> Recode(UINT from, UINT to, std::string_view text, bool strict) {
    if (text.empty()) return std::string();
    const int length = static_cast<int>(text.size());
    const int wide =
        ::MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (wide <= 0) return std::nullopt;
    std::wstring utf16(static_cast<std::size_t>(wide), L'\0');
    ::MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), length, utf16.data(), wide);
    BOOL lossy = FALSE;
    BOOL* lossyFlag = (strict && to != CP_UTF8) ? &lossy : nullptr;
    const int narrow =
        ::WideCharToMultiByte(to, 0, utf16.data(), wide, nullptr, 0, nullptr, lossyFlag);
    if (narrow <= 0) return std::nullopt;
    std::string out(static_cast<std::size_t>(narrow), '\0');
    ::WideCharToMultiByte(to, 0, utf16.data(), wide, out.data(), narrow, nullptr, lossyFlag);
    if (lossy) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::string> ToRegistryText(std::string_view text) {
    std::optional<std::string> utf8 = Recode(CP_ACP, CP_UTF8, text, true);
    if (!utf8) return std::nullopt;
    return text::Utf8ToWindows1252(*utf8);
}

std::string FromRegistryText(std::string_view bytes) {
    const std::string utf8 = text::Windows1252ToUtf8(bytes);
    return Recode(CP_UTF8, CP_ACP, utf8, false).value_or(std::string(bytes));
}

}  // namespace orvelreg
