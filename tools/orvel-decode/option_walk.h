#pragma once

// The walk over orvel-decode's command line that each group of options
// (frames, schedule) shares: its own options are taken out with their values,
// every other argument stays in its order.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvel_decode {

enum class OptionKind {
    Other,      // not one of this group's options: kept
    Flag,       // an option without a value
    WithValue,  // an option that takes the next argument as its value
};

// Walks `args` in order. `kind` says which arguments are the group's options;
// `take` receives each of them with its value (empty for a flag) and returns
// an error text, or an empty one when it took the option. "--" and every
// argument after it are kept as they are. Returns the kept arguments, or
// nothing with the message in `error` when a value is missing ("orvel-decode:
// OPTION needs a value") or `take` refused.
std::optional<std::vector<std::string>> WalkOptions(
    const std::vector<std::string>& args, const std::function<OptionKind(const std::string&)>& kind,
    const std::function<std::string(const std::string&, const std::string&)>& take,
    std::string& error);

}  // namespace orvel_decode
