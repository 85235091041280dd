/*
 * Walks the arguments once, hands each option of the caller's group to `take` with its value, and
 * keeps everything else in order. A value is always the next argument, even one that starts with
 * "-": for example, "--call --grid" takes "--grid" as the callsign.
 */
#include "tools/orvel-decode/option_walk.h"

#include <cstddef>

namespace orvel_decode {

std::optional<std::vector<std::string>> WalkOptions(
    const std::vector<std::string>& args, const std::function<OptionKind(const std::string&)>& kind,
    const std::function<std::string(const std::string&, const std::string&)>& take,
    std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // "--" itself is kept too, so the walk of the next group and the final parse still see
            // where file names begin.
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        const OptionKind k = kind(arg);
        if (k == OptionKind::Other) {
            rest.push_back(arg);
            continue;
        }
        std::string value;
        if (k == OptionKind::WithValue) {
            if (i + 1 >= args.size()) {
                error = "orvel-decode: " + arg + " needs a value";
                return std::nullopt;
            }
            value = args[++i];
        }
        if (std::string refused = take(arg, value); !refused.empty()) {
            error = std::move(refused);
            return std::nullopt;
        }
    }
    return rest;
}

}  // namespace orvel_decode
