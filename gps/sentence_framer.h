#pragma once

// Receive-buffer rules of the serial event: which `$GPGGA` and `$GPRMC`
// sentences one event cuts out of `buffer_rx`, what it discards with them, and
// how far the buffer may grow. Pure logic over bytes; the window owns the
// buffer and reacts to each sentence.

#include <array>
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

// Talkers whose fix sentences are taken when every satellite system is
// accepted, in order of preference: the receiver's combined solution from
// all its systems ($GN) first, since it uses the most satellites; then GPS
// alone ($GP), the sentences this reception has always taken; then the
// single other systems (GLONASS, Galileo, BeiDou, QZSS).
inline constexpr std::array<std::string_view, 7> kTalkers{"GN", "GP", "GL", "GA", "GB", "BD", "GQ"};
inline constexpr int kGpTalker = 1;  // index of "GP" in kTalkers

// Which talker's `$--GGA` and `$--RMC` the reception takes. A receiver that
// sends the same fix under several talkers (a `$GPGGA` and a `$GLGGA` every
// second) must give one position a second, not two alternating ones: each
// kind follows the most preferred talker the receiver has sent it under
// since connecting, and the sentences of the other talkers are text like any
// other (discarded with the text in front of a taken sentence). When the
// receiver stops using that talker (a receiver that names its fix $GN while
// it uses several systems and $GP while it uses GPS alone), the kind moves on
// to the best talker of the sentences that have come instead, once
// kTalkerFallback of them wait in the buffer without one of its own.
// Kept by the window between events; a new connection starts afresh.
struct TalkerChoice {
    bool any_talker = false;  // off: `$GPGGA` and `$GPRMC` only
    int gga = -1;             // index into kTalkers; -1 until a sentence came
    int rmc = -1;
};
inline constexpr int kTalkerFallback = 2;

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

// The index in kTalkers of the talker of a sentence that starts with "$",
// that talker and `kind` ("$GNGGA" for "GGA"); -1 for any other text.
int FixSentenceTalker(std::string_view sentence, std::string_view kind);

// The talker that `kind` ("GGA" or "RMC") follows for the text in `buffer`,
// starting from `current` (an index into kTalkers or -1), by the rule of
// TalkerChoice; -1 while no sentence of the kind has come.
int FollowedTalker(std::string_view buffer, std::string_view kind, int current);

// One pass of the serial event's cutting over `buffer`:
// - no "$GPGGA" in the buffer: nothing is looked for, nothing removed;
// - a complete `$GPGGA`: reacted to and removed with the text in front of it;
//   a `$GPRMC` standing before it is lost with that text;
// - unless that reaction ended the event, the first complete `$GPRMC` of what
//   is left (also when the `$GPGGA` is still incomplete) is reacted to and
//   removed with the text in front of it.
// At most one sentence of each kind per pass.
void CutOnePass(std::string& buffer, const ReceiveReactions& react);
// The same with the talkers of `choice`: with every satellite system
// accepted, the `$--GGA` and `$--RMC` of the followed talkers take the place
// of `$GPGGA` and `$GPRMC`; otherwise exactly the pass above.
void CutOnePass(std::string& buffer, const ReceiveReactions& react, TalkerChoice& choice);

// The cutting of one data-received event: one pass, then more passes while
// the buffer still holds a complete `$GPGGA`, so that text which waited while
// the receive gate was closed is consumed at once and the position never lags
// behind the receiver. Each pass keeps the rules of a single event. Then the
// buffer is bounded to kReceiveBufferLimit, dropping the oldest text.
// Returns the number of passes.
int CutReceivedText(std::string& buffer, const ReceiveReactions& react);
// The same with the talkers of `choice` and the buffer bounded to `limit`
// (ReceiveBufferLimitFor the serial speed).
int CutReceivedText(std::string& buffer, const ReceiveReactions& react, TalkerChoice& choice,
                    std::size_t limit = kReceiveBufferLimit);

// Drops the oldest text beyond `limit`, keeping the newest.
void BoundReceiveBuffer(std::string& buffer, std::size_t limit = kReceiveBufferLimit);

}  // namespace gps
