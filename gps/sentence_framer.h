#pragma once

// Receive-buffer rules of the serial event: which `$GPGGA` and `$GPRMC`
// sentences one event cuts out of `buffer_rx`, what it discards with them, and
// how far the buffer may grow. Pure logic over bytes; the window owns the
// buffer and reacts to each sentence.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gps {

inline constexpr std::string_view kGgaAddress = "$GPGGA";
inline constexpr std::string_view kRmcAddress = "$GPRMC";

// Longest text `buffer_rx` keeps between events. The serial port's input
// buffer holds 1024 characters, and with the receive gate open every other
// second a 4800-baud receiver brings at most about 960 characters (two
// seconds) into one event; after an event's cutting no complete `$GPGGA` is
// left, so what stays is at most the second being received. Only a receiver
// that sends no `$GPGGA` (or no CR LF) fills the buffer beyond that; its
// oldest text is dropped, and it is text that the next `$GPGGA` would discard
// anyway. The newest text is always kept, so a `$GPGGA` whose address or body
// arrives split over two events survives; only a "sentence" longer than the
// limit (no receiver sends one: NMEA sentences are at most 82 characters)
// could lose its head.
inline constexpr std::size_t kReceiveBufferLimit = 1024;

// A complete sentence found in a buffer: its text from "$" up to, not
// including, CR LF, and how many characters to remove from the front of the
// buffer with it (everything up to and including the CR; the LF stays).
struct SentenceCut {
    std::string sentence;
    std::size_t consume = 0;
    bool operator==(const SentenceCut&) const = default;
};

// The first sentence with the given address that is complete (its CR LF has
// arrived), searched as the serial event does: the first occurrence of the
// address, then the first CR LF at or after it. Nothing when the address is
// absent or its first occurrence is still incomplete.
std::optional<SentenceCut> FindSentence(std::string_view buffer, std::string_view address);

// True when the buffer holds a complete `$GPGGA` (the catch-up test).
bool HasCompleteGga(std::string_view buffer);

// What one serial event does with a sentence it cut out. The `$GPGGA`
// reaction returns true when the event ends after it (an accepted sentence
// without a fix): the consumed text is removed and no `$GPRMC` is looked for.
struct ReceiveReactions {
    std::function<bool(const std::string& sentence)> gga;
    std::function<void(const std::string& sentence)> rmc;
};

// One pass of the serial event's cutting over `buffer`:
// - no "$GPGGA" in the buffer: nothing is looked for, nothing removed;
// - a complete `$GPGGA`: reacted to and removed with the text in front of it;
//   a `$GPRMC` standing before it is lost with that text;
// - unless that reaction ended the event, the first complete `$GPRMC` of what
//   is left (also when the `$GPGGA` is still incomplete) is reacted to and
//   removed with the text in front of it.
// At most one sentence of each kind per pass.
void CutOnePass(std::string& buffer, const ReceiveReactions& react);

// The cutting of one data-received event: one pass, then more passes while
// the buffer still holds a complete `$GPGGA`, so that text which waited while
// the receive gate was closed is consumed at once and the position never lags
// behind the receiver. Each pass keeps the rules of a single event. Then the
// buffer is bounded to kReceiveBufferLimit, dropping the oldest text.
// Returns the number of passes.
int CutReceivedText(std::string& buffer, const ReceiveReactions& react);

// Drops the oldest text beyond `limit`, keeping the newest.
void BoundReceiveBuffer(std::string& buffer, std::size_t limit = kReceiveBufferLimit);

}  // namespace gps
