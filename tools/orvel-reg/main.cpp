// orvel-reg: reads, writes and lists string values of the current user's
// registry hive (${XDG_CONFIG_HOME:-$HOME/.config}/orvel/HKEY_CURRENT_USER.reg).
//
//   orvel-reg [--hive FILE] get KEY NAME         prints the text; exit 1 when absent
//   orvel-reg [--hive FILE] set KEY NAME VALUE   stores VALUE as a string value
//   orvel-reg [--hive FILE] list [KEY]           prints the keys and their values
//
// KEY is written like Software\ORVEL\Command, under HKEY_CURRENT_USER. The
// hive holds Windows-1252 text: keys, names and values are taken in the
// user's encoding (the locale's) and printed in it; in the C locale bytes are
// taken and printed as they are. A hive that cannot be read or written, or a
// text that Windows-1252 cannot carry, is a message and exit status 2.

#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/windows1252.h"
#include "host/hive_file.h"

namespace {

int Usage() {
    std::fputs(
        "usage: orvel-reg [--hive FILE] get KEY NAME\n"
        "       orvel-reg [--hive FILE] set KEY NAME VALUE\n"
        "       orvel-reg [--hive FILE] list [KEY]\n"
        "KEY is a path under HKEY_CURRENT_USER such as Software\\ORVEL\\Command.\n",
        stderr);
    return 2;
}

void Print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// The whole text converted by iconv; absent when a character has no place
// in the other encoding.
std::optional<std::string> Convert(const char* from, const char* to, std::string_view text) {
    iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string in(text);
    std::string out(text.size() * 4 + 16, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    std::size_t done = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (done != static_cast<std::size_t>(-1))
        done = ::iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    ::iconv_close(cd);
    if (done == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

// Texts between the user's encoding and the hive's Windows-1252.
class UserText {
  public:
    UserText() : codeset_(::nl_langinfo(CODESET)) {}

    // Absent when the text is not in the user's encoding or holds a character
    // that Windows-1252 cannot carry.
    std::optional<std::string> ToHive(std::string_view text) const {
        if (IsPlainBytes()) return std::string(text);
        if (IsUtf8()) return text::Utf8ToWindows1252(text);
        std::optional<std::string> utf8 = Convert(codeset_.c_str(), "UTF-8", text);
        if (!utf8) return std::nullopt;
        return text::Utf8ToWindows1252(*utf8);
    }

    std::string FromHive(std::string_view bytes) const {
        if (IsPlainBytes()) return std::string(bytes);
        std::string utf8 = text::Windows1252ToUtf8(bytes);
        if (IsUtf8()) return utf8;
        const std::string target = codeset_ + "//TRANSLIT";
        return Convert("UTF-8", target.c_str(), utf8).value_or(utf8);
    }

  private:
    bool IsPlainBytes() const { return codeset_ == "ANSI_X3.4-1968" || codeset_.empty(); }
    bool IsUtf8() const { return codeset_ == "UTF-8"; }

    std::string codeset_;
};

int CannotRead(const reg::HiveFailure& failure) {
    std::fprintf(stderr, "orvel-reg: cannot read %s\n", reg::FailureText(failure).c_str());
    return 2;
}

int List(const reg::HiveFile& file, const UserText& user, const std::string* key,
         const std::string* keyAsTyped) {
    reg::HiveFailure failure;
    std::optional<reg::Hive> hive = file.Load(&failure);
    if (!hive) return CannotRead(failure);
    reg::Hive sub = reg::SubtreeOf(*hive, key ? *key : std::string());
    if (key != nullptr && sub.keys.empty()) {
        std::fprintf(stderr, "orvel-reg: no key %s\n", keyAsTyped->c_str());
        return 1;
    }
    // The hive text without its header, with plain line ends.
    std::string text = reg::SerializeHive(sub);
    std::string out;
    for (std::size_t i = text.find("\r\n") + 2; i < text.size(); ++i)
        if (text[i] != '\r') out.push_back(text[i]);
    if (!out.empty() && out.front() == '\n') out.erase(0, 1);
    Print(user.FromHive(out));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string hivePath;
    if (args.size() >= 2 && args[0] == "--hive") {
        hivePath = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return Usage();
    const std::string command = args[0];
    const bool known = (command == "get" && args.size() == 3) ||
                       (command == "set" && args.size() == 4) ||
                       (command == "list" && args.size() <= 2);
    if (!known) return Usage();

    // KEY, NAME and VALUE as the hive holds them.
    const UserText user;
    std::vector<std::string> texts;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::optional<std::string> converted = user.ToHive(args[i]);
        if (!converted) {
            std::fprintf(stderr,
                         "orvel-reg: \"%s\" is no text in this locale's encoding or holds a "
                         "character that Windows-1252 cannot carry\n",
                         args[i].c_str());
            return 2;
        }
        texts.push_back(std::move(*converted));
    }

    reg::HiveFile file(hivePath);
    if (command == "get") {
        reg::HiveFailure failure;
        std::optional<reg::Hive> hive = file.Load(&failure);
        if (!hive) return CannotRead(failure);
        std::optional<std::string> value = reg::ReadStringValue(*hive, texts[0], texts[1]);
        if (!value) return 1;
        Print(user.FromHive(*value));
        Print("\n");
        return 0;
    }
    if (command == "set") {
        if (std::optional<reg::HiveFailure> failure =
                file.WriteString(texts[0], texts[1], texts[2])) {
            std::fprintf(stderr, "orvel-reg: cannot write %s\n",
                         reg::FailureText(*failure).c_str());
            return 2;
        }
        return 0;
    }
    return List(file, user, texts.empty() ? nullptr : &texts[0],
                args.size() == 2 ? &args[1] : nullptr);
}
