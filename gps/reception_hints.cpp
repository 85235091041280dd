/*
 * Keeps two byte counters over the receive buffer, one since the last checksum-valid sentence and
 * one since fix sentences of a talker other than $GP, and turns them into a hint. NoteReceivedText
 * updates the shared ReceptionHints after each serial event and HintText reads it, so the two are
 * called on the same hints object with the same option and speed.
 */
#include "gps/reception_hints.h"

#include <algorithm>

#include "gps/sentence_framer.h"
#include "gps/serial_speed.h"

namespace gps {
namespace {

// NMEA sentences are at most 82 characters with their line end.
constexpr std::size_t kLongestSentence = 82;

// Either letter case is taken; -1 makes the caller reject the checksum.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The most preferred talker other than $GP whose GGA or RMC the text holds,
// or empty.
std::string_view OtherFixTalker(std::string_view text) {
    // The first talker in kTalkers order whose "$xxGGA," or "$xxRMC," address occurs wins,
    // whatever its place in the text.
    for (std::size_t t = 0; t < kTalkers.size(); ++t) {
        if (static_cast<int>(t) == kGpTalker) continue;
        for (std::string_view kind : {"GGA,", "RMC,"}) {
            std::string address = "$";
            address += kTalkers[t];
            address += kind;
            if (text.find(address) != std::string_view::npos) return kTalkers[t];
        }
    }
    return {};
}

}  // namespace

bool HoldsNmeaSentence(std::string_view text) {
    for (std::size_t start = text.find('$'); start != std::string_view::npos;
         start = text.find('$', start + 1)) {
        int sum = 0;
        // The checksum is the XOR of the bytes between '$' and '*'; for "$A*41\r" the sum is 'A',
        // 0x41, and the digits give 4 x 16 + 1 = 65, a match.
        for (std::size_t i = start + 1; i < text.size() && i - start < kLongestSentence; ++i) {
            const char c = text[i];
            if (c == '*') {
                // Two hexadecimal digits and a line end must follow.
                if (i + 3 >= text.size()) break;
                const int hi = HexDigit(text[i + 1]);
                const int lo = HexDigit(text[i + 2]);
                const bool ended = text[i + 3] == '\r' || text[i + 3] == '\n';
                // The condition i > start + 1 rejects a sentence with nothing between '$' and '*'.
                if (hi >= 0 && lo >= 0 && ended && i > start + 1 && hi * 16 + lo == sum)
                    return true;
                break;
            }
            // A control byte, a non-ASCII byte or a new '$' abandons this start; the outer loop
            // retries from the next '$'.
            if (c < 0x20 || c > 0x7e || c == '$') break;
            sum ^= static_cast<unsigned char>(c);
        }
    }
    return false;
}

void NoteReceivedText(ReceptionHints& hints, std::string_view buffer, std::size_t added,
                      bool any_talker, int speed) {
    if (added > buffer.size()) added = buffer.size();
    // The new text and the end of a sentence that began before it.
    const std::size_t from = buffer.size() - std::min(buffer.size(), added + kLongestSentence);
    const std::string_view region = buffer.substr(from);

    if (HoldsNmeaSentence(region))
        hints.bytes_since_nmea = 0;
    else
        hints.bytes_since_nmea += added;

    const std::string_view other = any_talker ? std::string_view{} : OtherFixTalker(region);
    if (!other.empty()) {
        hints.other_talker = std::string(other);
        hints.bytes_since_other = 0;
    } else {
        hints.bytes_since_other += added;
        // The talker is forgotten after two seconds' worth of characters without it, or at once
        // when every talker is taken.
        if (any_talker || hints.bytes_since_other >= 2 * CharactersPerSecond(speed))
            hints.other_talker.clear();
    }
}

std::string HintText(const ReceptionHints& hints, bool any_talker, int speed) {
    // The wrong-speed hint is tested first, so it hides the talker hint.
    if (hints.bytes_since_nmea >= CharactersPerSecond(speed))
        return "No NMEA text at " + std::to_string(speed) +
               " baud: the receiver may send at another serial speed; choose it in the setup "
               "dialog (\"Serial speed\").";
    if (!any_talker && !hints.other_talker.empty())
        return "The receiver sends $" + hints.other_talker +
               " sentences: turn on \"Accept every satellite system\" in the setup dialog to "
               "use them.";
    return {};
}

}  // namespace gps
