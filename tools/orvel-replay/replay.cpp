#include "tools/orvel-replay/replay.h"

#include "gps/sentence_framer.h"

namespace replay {

std::vector<std::string> Bursts(std::string_view log) {
    std::vector<std::string> bursts;
    std::string second;  // the address that starts a burst
    while (!log.empty()) {
        std::size_t end = log.find('\n');
        std::string_view line = log.substr(0, end);
        log = end == std::string_view::npos ? std::string_view{} : log.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (second.empty() && gps::FixSentenceTalker(line, "GGA") >= 0)
            second = std::string(line.substr(0, 6));
        if (bursts.empty() || (!second.empty() && line.starts_with(second))) bursts.emplace_back();
        bursts.back().append(line);
        bursts.back().append("\r\n");
    }
    return bursts;
}

}  // namespace replay
