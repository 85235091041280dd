// orvel-reg: reads, writes and lists string values of the current user's
// registry hive (${XDG_CONFIG_HOME:-$HOME/.config}/orvel/HKEY_CURRENT_USER.reg).
//
//   orvel-reg [--hive FILE] get KEY NAME         prints the text; exit 1 when absent
//   orvel-reg [--hive FILE] set KEY NAME VALUE   stores VALUE as a string value
//   orvel-reg [--hive FILE] list [KEY]           prints the keys and their values
//
// KEY is written like Software\ORVEL\Command, under HKEY_CURRENT_USER.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_io.h"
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

int List(const reg::HiveFile& file, const std::string* key) {
    std::optional<reg::Hive> hive = file.Load();
    reg::Hive sub = hive ? reg::SubtreeOf(*hive, key ? *key : std::string()) : reg::Hive{};
    if (key != nullptr && sub.keys.empty()) {
        std::fprintf(stderr, "orvel-reg: no key %s\n", key->c_str());
        return 1;
    }
    // The hive text without its header, with plain line ends.
    std::string text = reg::SerializeHive(sub);
    std::string out;
    for (std::size_t i = text.find("\r\n") + 2; i < text.size(); ++i)
        if (text[i] != '\r') out.push_back(text[i]);
    if (!out.empty() && out.front() == '\n') out.erase(0, 1);
    Print(out);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string hivePath;
    if (args.size() >= 2 && args[0] == "--hive") {
        hivePath = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return Usage();
    reg::HiveFile file(hivePath);
    const std::string& command = args[0];
    if (command == "get" && args.size() == 3) {
        std::optional<std::string> value = file.ReadString(args[1], args[2]);
        if (!value) return 1;
        Print(*value);
        Print("\n");
        return 0;
    }
    if (command == "set" && args.size() == 4) {
        int error = file.WriteString(args[1], args[2], args[3]);
        if (error != 0) {
            std::fprintf(stderr, "orvel-reg: cannot write %s: %s\n", file.Path().c_str(),
                         files::ErrorText(error).c_str());
            return 2;
        }
        return 0;
    }
    if (command == "list" && args.size() <= 2)
        return List(file, args.size() == 2 ? &args[1] : nullptr);
    return Usage();
}
