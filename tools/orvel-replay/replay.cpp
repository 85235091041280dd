#include "tools/orvel-replay/replay.h"

namespace replay {

std::vector<std::string> Bursts(std::string_view log) {
    std::vector<std::string> bursts;
    while (!log.empty()) {
        std::size_t end = log.find('\n');
        std::string_view line = log.substr(0, end);
        log = end == std::string_view::npos ? std::string_view{} : log.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (bursts.empty() || line.starts_with("$GPGGA")) bursts.emplace_back();
        bursts.back().append(line);
        bursts.back().append("\r\n");
    }
    return bursts;
}

}  // namespace replay
