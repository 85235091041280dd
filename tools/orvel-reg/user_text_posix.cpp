// orvel-reg's texts on POSIX: the locale's encoding through iconv.

#include <iconv.h>
#include <langinfo.h>

#include "common/windows1252.h"
#include "tools/orvel-reg/user_text.h"

namespace orvelreg {
namespace {

// The whole text converted by iconv; absent when a character has no place
// in the other encoding.
std::optional<std::string> Convert(const char* from, const char* to, std::string_view text) {
    // iconv_open takes the target encoding first. An unknown codeset gives (iconv_t)-1, and the
    // result is absent.
    iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string in(text);
    // The buffer allows four output bytes per input byte plus room for the closing shift sequence.
    // If it fills, iconv returns -1 and the result is absent.
    std::string out(text.size() * 4 + 16, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    std::size_t done = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // The call with null input writes any pending shift state of a stateful encoding into the
    // output.
    if (done != static_cast<std::size_t>(-1))
        done = ::iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    ::iconv_close(cd);
    // A leftover input count means an incomplete character was cut off at the end.
    if (done == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

std::string Codeset() {
    return ::nl_langinfo(CODESET);
}

bool IsPlainBytes(const std::string& codeset) {
    // In the C locale glibc reports ASCII as "ANSI_X3.4-1968". That codeset, or an empty one,
    // passes bytes through unchanged.
    return codeset == "ANSI_X3.4-1968" || codeset.empty();
}

}  // namespace

std::optional<std::string> ToRegistryText(std::string_view text) {
    const std::string codeset = Codeset();
    if (IsPlainBytes(codeset)) return std::string(text);
    if (codeset == "UTF-8") return text::Utf8ToWindows1252(text);
    std::optional<std::string> utf8 = Convert(codeset.c_str(), "UTF-8", text);
    if (!utf8) return std::nullopt;
    return text::Utf8ToWindows1252(*utf8);
}

std::string FromRegistryText(std::string_view bytes) {
    const std::string codeset = Codeset();
    if (IsPlainBytes(codeset)) return std::string(bytes);
    std::string utf8 = text::Windows1252ToUtf8(bytes);
    if (codeset == "UTF-8") return utf8;
    // //TRANSLIT lets iconv substitute near characters. If the conversion still fails, the UTF-8
    // text is returned instead.
    const std::string target = codeset + "//TRANSLIT";
    return Convert("UTF-8", target.c_str(), utf8).value_or(utf8);
}

}  // namespace orvelreg
