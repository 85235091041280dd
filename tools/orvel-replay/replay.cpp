/*
 * Splits a receiver log into per-second bursts and plays them through a caller's write function at
 * a serial line's pace. Bursts walks the log line by line and opens a new burst at each line
 * carrying the address of the first GGA sentence. PlayReceiver cuts each burst into tenth-second
 * pieces and sleeps against a steady clock. Stop is checked between pieces and every 20 ms while
 * waiting.
 */
#include "tools/orvel-replay/replay.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "common/text_lines.h"
#include "gps/sentence_framer.h"
#include "gps/serial_speed.h"

namespace replay {

std::vector<std::string> Bursts(std::string_view log) {
    std::vector<std::string> bursts;
    std::string second;  // the address that starts a burst
    while (!log.empty()) {
        std::size_t end = log.find('\n');
        std::string_view line = log.substr(0, end);
        // A last line without '\n' is taken whole, and the log then becomes empty.
        log = end == std::string_view::npos ? std::string_view{} : log.substr(end + 1);
        line = text::WithoutLineEnd(line);
        if (line.empty() || line.front() == '#') continue;
        if (second.empty() && gps::FixSentenceTalker(line, "GGA") >= 0)
            second = std::string(line.substr(0, 6));
        // For the lines A, $GPGGA…, B, $GPGGA…, the bursts are [A], [GGA, B] and [GGA]. Lines
        // before the first GGA open the first burst because the list is still empty.
        if (bursts.empty() || (!second.empty() && line.starts_with(second))) bursts.emplace_back();
        bursts.back().append(line);
        bursts.back().append("\r\n");
    }
    return bursts;
}

void PlayReceiver(const std::vector<std::string>& bursts, int baud, bool loop,
                  const std::atomic<bool>& stop,
                  const std::function<void(std::string_view piece)>& write) {
    using Clock = std::chrono::steady_clock;
    using std::chrono::milliseconds;
    const auto per_second = static_cast<std::size_t>(gps::CharactersPerSecond(baud));
    // If per_second is 480, each piece is 48 characters.
    const std::size_t piece = std::max<std::size_t>(1, per_second / 10);
    const auto wait_until = [&stop](Clock::time_point until) {
        while (!stop && Clock::now() < until) std::this_thread::sleep_for(milliseconds(20));
    };
    // Advancing next by fixed steps, rather than from the current time, keeps lateness from
    // accumulating over bursts.
    auto next = Clock::now();
    do {
        for (const std::string& burst : bursts) {
            if (stop) return;
            const auto start = next;
            for (std::size_t at = 0; at < burst.size() && !stop; at += piece) {
                write(std::string_view(burst).substr(at, piece));
                // The k-th piece waits until start plus 100·(k+1) ms, measured from the burst's
                // start.
                wait_until(start + milliseconds(100 * static_cast<long>(at / piece + 1)));
            }
            // For example, 700 characters at 480 per second take 1458 ms, so the next burst starts
            // 1458 ms later rather than after 1000 ms.
            const milliseconds line_time(static_cast<long>(1000 * burst.size() / per_second));
            next += std::max<milliseconds>(std::chrono::seconds(1), line_time);
            wait_until(next);
        }
    } while (loop && !stop);
}

}  // namespace replay
