#pragma once

// What the main window tells the user about the received text, without a
// modal box: a receiver that names its fix with another talker while only
// `$GPGGA`/`$GPRMC` are taken, and text without any NMEA sentence, as a port
// at the wrong serial speed gives. Pure logic over the receive buffer; the
// window shows the hint text and hides it when it is empty.

#include <cstddef>
#include <string>
#include <string_view>

namespace gps {

struct ReceptionHints {
    // The talker of the fix sentences last seen that the reception does not
    // take ("GN"); empty when none came in the last two seconds of text.
    std::string other_talker;
    std::size_t bytes_since_other = 0;
    // Bytes received since the last checksum-valid NMEA sentence.
    std::size_t bytes_since_nmea = 0;
};

// Notes what one serial event appended: `buffer` is the receive buffer with
// the new text at its end, `added` how many bytes of it are new. A sentence
// split over two events is seen whole in the buffer.
void NoteReceivedText(ReceptionHints& hints, std::string_view buffer, std::size_t added,
                      bool any_talker, int speed);

// True when the text holds a whole NMEA sentence with a valid checksum:
// "$", printable characters, "*", two hexadecimal digits, a line end.
bool HoldsNmeaSentence(std::string_view text);

// The hint to show, or empty. No NMEA at all for a second of text (the
// speed's characters per second) comes first: "No NMEA text at 4800 baud:
// ..."; then fix sentences of another talker while the option is off: "The
// receiver sends $GN sentences: ...".
std::string HintText(const ReceptionHints& hints, bool any_talker, int speed);

}  // namespace gps
