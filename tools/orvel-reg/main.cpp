// orvel-reg: reads, writes and lists string values of the current user's
// registry: the hive file ${XDG_CONFIG_HOME:-$HOME/.config}/orvel/
// HKEY_CURRENT_USER.reg on Linux, the system's registry on Windows.
//
//   orvel-reg [--hive FILE] get KEY NAME         prints the text; exit 1 when absent
//   orvel-reg [--hive FILE] set KEY NAME VALUE   stores VALUE as a string value
//   orvel-reg [--hive FILE] list [KEY]           prints the keys and their values
//
// KEY is written like Software\ORVEL\Command, under HKEY_CURRENT_USER; --hive
// works on a hive file on every system. The registry holds Windows-1252 text:
// keys, names and values are taken in the user's encoding (the locale's, the
// ANSI code page on Windows) and printed in it; in the C locale bytes are
// taken and printed as they are. A hive that cannot be read or written, or a
// text that Windows-1252 cannot carry, is a message and exit status 2.

#include <clocale>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/binary_stdio.h"
#include "host/hive_file.h"
#include "host/registry.h"
#include "tools/orvel-reg/user_text.h"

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

int CannotRead(const reg::HiveFailure& failure) {
    std::fprintf(stderr, "orvel-reg: cannot read %s\n", reg::FailureText(failure).c_str());
    return 2;
}

// Prints the keys and values of a hive without its header, with plain line
// ends; 1 with a message when the key asked for is missing.
int PrintTree(const std::optional<reg::Hive>& tree, const std::string* keyAsTyped) {
    if (!tree || (keyAsTyped != nullptr && tree->keys.empty())) {
        std::fprintf(stderr, "orvel-reg: no key %s\n", keyAsTyped ? keyAsTyped->c_str() : "");
        return 1;
    }
    std::string text = reg::SerializeHive(*tree);
    std::string out;
    for (std::size_t i = text.find("\r\n") + 2; i < text.size(); ++i)
        if (text[i] != '\r') out.push_back(text[i]);
    if (!out.empty() && out.front() == '\n') out.erase(0, 1);
    Print(orvelreg::FromRegistryText(out));
    return 0;
}

// The commands on a hive file.
int RunOnHiveFile(const std::string& hivePath, const std::string& command,
                  const std::vector<std::string>& texts, const std::string* keyAsTyped) {
    reg::HiveFile file(hivePath);
    if (command == "set") {
        if (std::optional<reg::HiveFailure> failure =
                file.WriteString(texts[0], texts[1], texts[2])) {
            std::fprintf(stderr, "orvel-reg: cannot write %s\n",
                         reg::FailureText(*failure).c_str());
            return 2;
        }
        return 0;
    }
    reg::HiveFailure failure;
    std::optional<reg::Hive> hive = file.Load(&failure);
    if (!hive) return CannotRead(failure);
    if (command == "get") {
        std::optional<std::string> value = reg::ReadStringValue(*hive, texts[0], texts[1]);
        if (!value) return 1;
        Print(orvelreg::FromRegistryText(*value));
        Print("\n");
        return 0;
    }
    return PrintTree(reg::SubtreeOf(*hive, texts.empty() ? std::string() : texts[0]), keyAsTyped);
}

// The commands on the system's registry (Windows).
[[maybe_unused]] int RunOnRegistry(reg::Registry& registry, const std::string& command,
                                   const std::vector<std::string>& texts,
                                   const std::string* keyAsTyped) {
    if (command == "set") {
        registry.SetString(reg::kCurrentUser, texts[0], texts[1], texts[2]);
        // The registry says nothing of a failed write: read it back.
        if (registry.QueryString(reg::kCurrentUser, texts[0], texts[1]) != texts[2]) {
            std::fprintf(stderr, "orvel-reg: cannot write HKEY_CURRENT_USER\\%s\n",
                         keyAsTyped->c_str());
            return 2;
        }
        return 0;
    }
    if (command == "get") {
        std::optional<std::string> value =
            registry.QueryString(reg::kCurrentUser, texts[0], texts[1]);
        if (!value) return 1;
        Print(orvelreg::FromRegistryText(*value));
        Print("\n");
        return 0;
    }
    return PrintTree(
        reg::ReadKeyTree(registry, reg::kCurrentUser, texts.empty() ? std::string() : texts[0]),
        keyAsTyped);
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    text::UseBinaryStandardStreams();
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

    // KEY, NAME and VALUE as the registry holds them.
    std::vector<std::string> texts;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::optional<std::string> converted = orvelreg::ToRegistryText(args[i]);
        if (!converted) {
            std::fprintf(stderr,
                         "orvel-reg: \"%s\" is no text in this locale's encoding or holds a "
                         "character that Windows-1252 cannot carry\n",
                         args[i].c_str());
            return 2;
        }
        texts.push_back(std::move(*converted));
    }
    const std::string* keyAsTyped = args.size() >= 2 ? &args[1] : nullptr;
#ifdef _WIN32
    if (hivePath.empty()) return RunOnRegistry(reg::SystemRegistry(), command, texts, keyAsTyped);
#endif
    return RunOnHiveFile(hivePath, command, texts, keyAsTyped);
}
