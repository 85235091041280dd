#pragma once

// AX.25 UI frames and their KISS framing: what the host side sends to a
// terminal node controller (a software modem on TCP or a TNC on a serial
// line) for each frame the add-on hands off. Pure logic: bytes in, bytes out.
//
// Addresses are read the way the host takes them: letters in upper case, an
// optional "-SSID" from 0 to 15. What AX.25 cannot carry (more than 6
// characters, an SSID outside 0..15, a character other than A-Z and 0-9) is
// refused with a message that names the text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ax25 {

// At most this many digipeaters in a frame's path.
inline constexpr std::size_t kMaxPath = 8;

struct Address {
    std::string call;  // 1 to 6 characters A-Z, 0-9
    int ssid = 0;      // 0 to 15
    bool operator==(const Address&) const = default;
};

// Who sends, to whom, through which digipeaters.
struct Header {
    Address source;
    Address destination;
    std::vector<Address> path;
    bool operator==(const Header&) const = default;
};

// Either a header or the message that says why the texts cannot be sent.
struct HeaderResult {
    std::optional<Header> header;
    std::string error;
};

// The address written as "CALL" or "CALL-SSID" (SSID 0 is not written).
std::string AddressText(const Address& address);

// Reads one address; `role` names it in the message ("callsign",
// "destination", "path entry").
std::optional<Address> ParseAddress(std::string_view text, std::string_view role,
                                    std::string& error);

// Reads the source callsign, the destination and the via path (entries
// separated by commas, blanks around an entry ignored, empty for none).
HeaderResult ParseHeader(std::string_view source, std::string_view destination,
                         std::string_view via);

// The AX.25 UI frame without its check sequence (the TNC adds it): the
// addresses, control 0x03, protocol 0xF0 and the information bytes as they
// are.
std::string EncodeUiFrame(const Header& header, std::string_view info);

// A UI frame read back: header and information, or absent when the bytes are
// no UI frame with protocol 0xF0.
struct UiFrame {
    Header header;
    std::string info;
};
std::optional<UiFrame> DecodeUiFrame(std::string_view frame);

// "SRC>DEST,PATH:info", the way a monitor shows a frame.
std::string MonitorLine(const Header& header, std::string_view info);

}  // namespace ax25

namespace kiss {

inline constexpr unsigned char kFend = 0xC0;
inline constexpr unsigned char kFesc = 0xDB;
inline constexpr unsigned char kTfend = 0xDC;
inline constexpr unsigned char kTfesc = 0xDD;

// A KISS data frame for port 0: FEND, the type byte 0x00, the frame with FEND
// and FESC escaped, FEND.
std::string EncodeDataFrame(std::string_view frame);

// Cuts a byte stream from a TNC into the data frames it carries. Frames of
// other types and ports are skipped, a frame longer than the limit is
// dropped whole, and a broken escape drops its frame, so no input grows the
// buffer beyond the limit.
class Deframer {
  public:
    explicit Deframer(std::size_t max_frame = 4096) : max_frame_(max_frame) {}
    // Feeds bytes; returns the data frames (unescaped, without the type byte)
    // completed by them.
    std::vector<std::string> Feed(std::string_view bytes);

  private:
    void Finish(std::vector<std::string>& out);

    std::size_t max_frame_;
    std::string current_;
    bool in_frame_ = false;
    bool escaped_ = false;
    bool broken_ = false;
};

}  // namespace kiss
