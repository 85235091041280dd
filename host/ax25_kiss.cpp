/*
 * Builds AX.25 UI frames from text addresses, wraps them in KISS framing, and reads both back.
 * ParseHeader calls ParseAddress for the source, the destination and each comma-separated path
 * entry, stopping at the first error. EncodeUiFrame writes each address as a 7-byte field of
 * shifted characters plus an SSID byte, then the control and protocol bytes, and
 * kiss::EncodeDataFrame escapes the result. On the receive side, Deframer::Feed keeps partial
 * frames in its fields between calls. DecodeUiFrame turns each completed frame back into a header
 * and information.
 */
#include "host/ax25_kiss.h"

#include "common/text_pieces.h"

namespace ax25 {

namespace {

// Each address field holds this many characters plus one SSID byte, 7 bytes in all.
constexpr std::size_t kCallLength = 6;
constexpr unsigned char kControlUi = 0x03;
constexpr unsigned char kPidNoLayer3 = 0xF0;
// The SSID byte: bits 6 and 5 reserved (set), bit 7 the command bit of the
// destination, bit 0 marks the last address.
constexpr unsigned char kSsidReserved = 0x60;
constexpr unsigned char kCommandBit = 0x80;
constexpr unsigned char kLastAddress = 0x01;

bool IsLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Quoted(std::string_view role, std::string_view text) {
    return "the " + std::string(role) + " \"" + std::string(text) + "\"";
}

// Each character is shifted left one bit so that bit 0 stays free for the last-address mark; a
// shorter call is padded with blanks, so 'A' (0x41) becomes 0x82 and a blank becomes 0x40.
void AppendAddress(std::string& out, const Address& a, unsigned char flags) {
    for (std::size_t i = 0; i < kCallLength; ++i) {
        const char c = i < a.call.size() ? a.call[i] : ' ';
        out.push_back(static_cast<char>(static_cast<unsigned char>(c) << 1));
    }
    // For example, SSID 7 with the last-address flag gives 0x60 | 0x0E | 0x01 = 0x6F.
    out.push_back(static_cast<char>(kSsidReserved | (a.ssid << 1) | flags));
}

// One address field of 7 bytes; absent when it holds anything but A-Z, 0-9
// and trailing blanks.
std::optional<Address> ReadAddress(std::string_view field) {
    Address a;
    bool blanks = false;
    for (std::size_t i = 0; i < kCallLength; ++i) {
        const auto b = static_cast<unsigned char>(field[i]);
        // A character byte with bit 0 set cannot come from a shifted character, so the field is
        // rejected.
        if (b & 0x01) return std::nullopt;
        const char c = static_cast<char>(b >> 1);
        if (c == ' ') {
            blanks = true;
        } else if (blanks || !IsLetterOrDigit(c)) {
            return std::nullopt;
        } else {
            a.call.push_back(c);
        }
    }
    // An all-blank call is refused, since a call needs at least one character.
    if (a.call.empty()) return std::nullopt;
    // Only bits 1 to 4 carry the SSID; the reserved, command and last-address bits are masked off,
    // so 0x6F reads back as 7.
    a.ssid = (static_cast<unsigned char>(field[kCallLength]) >> 1) & 0x0F;
    return a;
}

}  // namespace

std::string AddressText(const Address& address) {
    // SSID 0 is left out, so "CALL" and "CALL-0" both parse to what this prints as "CALL".
    if (address.ssid == 0) return address.call;
    return address.call + "-" + std::to_string(address.ssid);
}

std::optional<Address> ParseAddress(std::string_view text, std::string_view role,
                                    std::string& error) {
    std::string upper;
    // Upper-casing first means "ab1cd-3" reads as call "AB1CD" with SSID 3; messages still quote
    // the text as given.
    for (char c : text) upper.push_back(Upper(c));
    const std::size_t dash = upper.find('-');
    // Without a dash, find gives npos and substr takes the whole text as the call.
    const std::string_view call = std::string_view(upper).substr(0, dash);
    if (call.empty()) {
        // This tells empty text apart from text such as "-5" that has only an SSID.
        error = text.empty() ? "the " + std::string(role) + " is empty"
                             : Quoted(role, text) + " has no callsign before the SSID";
        return std::nullopt;
    }
    if (call.size() > kCallLength) {
        error = Quoted(role, text) + " is longer than 6 characters";
        return std::nullopt;
    }
    for (char c : call) {
        if (!IsLetterOrDigit(c)) {
            error = Quoted(role, text) + " holds a character other than A-Z and 0-9";
            return std::nullopt;
        }
    }
    Address a{std::string(call), 0};
    if (dash != std::string::npos) {
        const std::string_view ssid = std::string_view(upper).substr(dash + 1);
        int value = 0;
        // At most two digits are accepted before any arithmetic, so the value cannot overflow.
        // "-07" gives 7, "-16" fails the range check, and "-1A" or a bare "-" fails the digit
        // check.
        bool ok = !ssid.empty() && ssid.size() <= 2;
        for (char c : ssid) {
            if (!ok || c < '0' || c > '9') {
                ok = false;
                break;
            }
            value = value * 10 + (c - '0');
        }
        if (!ok || value > 15) {
            error = Quoted(role, text) + " has an SSID outside 0..15";
            return std::nullopt;
        }
        a.ssid = value;
    }
    return a;
}

HeaderResult ParseHeader(std::string_view source, std::string_view destination,
                         std::string_view via) {
    HeaderResult r;
    Header h;
    // Each parse writes its message into r.error, and the first failure returns with r.header
    // still absent.
    auto src = ParseAddress(text::TrimSpaces(source), "callsign", r.error);
    if (!src) return r;
    auto dst = ParseAddress(text::TrimSpaces(destination), "destination", r.error);
    if (!dst) return r;
    h.source = std::move(*src);
    h.destination = std::move(*dst);
    // A via text of only blanks means no path; otherwise every comma separates an entry, so "A,,B"
    // or a trailing comma reports an empty entry.
    if (!text::TrimSpaces(via).empty()) {
        std::string_view rest = via;
        while (true) {
            const std::size_t comma = rest.find(',');
            const std::string_view entry = text::TrimSpaces(rest.substr(0, comma));
            if (entry.empty()) {
                r.error = Quoted("path", via) + " has an empty entry";
                return r;
            }
            auto digi = ParseAddress(entry, "path entry", r.error);
            if (!digi) return r;
            // The limit is checked after the entry parses, so a ninth valid entry reports the
            // limit, while a ninth invalid one reports its own parse error.
            if (h.path.size() == kMaxPath) {
                r.error = Quoted("path", via) + " has more than 8 entries";
                return r;
            }
            h.path.push_back(std::move(*digi));
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    r.header = std::move(h);
    return r;
}

std::string EncodeUiFrame(const Header& header, std::string_view info) {
    std::string out;
    // The reservation is 7 bytes for each address (destination, source and path), plus 2 for the
    // control and protocol bytes.
    out.reserve(7 * (2 + header.path.size()) + 2 + info.size());
    // The destination carries the command bit. The last-address bit goes on the source when there
    // is no path, otherwise on the final path entry only.
    AppendAddress(out, header.destination, kCommandBit);
    AppendAddress(out, header.source, header.path.empty() ? kLastAddress : 0);
    for (std::size_t i = 0; i < header.path.size(); ++i) {
        AppendAddress(out, header.path[i], i + 1 == header.path.size() ? kLastAddress : 0);
    }
    out.push_back(static_cast<char>(kControlUi));
    out.push_back(static_cast<char>(kPidNoLayer3));
    out.append(info);
    return out;
}

std::optional<UiFrame> DecodeUiFrame(std::string_view frame) {
    constexpr std::size_t kField = kCallLength + 1;
    std::vector<Address> addresses;
    std::size_t pos = 0;
    while (true) {
        // Stopping at 2 + kMaxPath addresses bounds a frame whose fields never set the
        // last-address bit; a field cut short by the end of the bytes is also rejected.
        if (frame.size() < pos + kField || addresses.size() == 2 + kMaxPath) return std::nullopt;
        auto a = ReadAddress(frame.substr(pos, kField));
        if (!a) return std::nullopt;
        addresses.push_back(std::move(*a));
        // The last-address bit is read from the SSID byte of the field just read.
        const bool last = static_cast<unsigned char>(frame[pos + kCallLength]) & kLastAddress;
        pos += kField;
        if (last) break;
    }
    // A frame needs a destination and a source, followed by control 0x03 and protocol 0xF0;
    // anything else is not returned as a UI frame.
    if (addresses.size() < 2 || frame.size() < pos + 2 ||
        static_cast<unsigned char>(frame[pos]) != kControlUi ||
        static_cast<unsigned char>(frame[pos + 1]) != kPidNoLayer3) {
        return std::nullopt;
    }
    UiFrame f;
    f.header.destination = std::move(addresses[0]);
    f.header.source = std::move(addresses[1]);
    f.header.path.assign(addresses.begin() + 2, addresses.end());
    // The information may be empty when the frame ends right after the protocol byte.
    f.info = std::string(frame.substr(pos + 2));
    return f;
}

std::string MonitorLine(const Header& header, std::string_view info) {
    // The source comes first, as in "AB1CD-7>APRS,WIDE2-1:text".
    std::string line = AddressText(header.source) + ">" + AddressText(header.destination);
    for (const Address& a : header.path) line += "," + AddressText(a);
    line += ":";
    line.append(info);
    return line;
}

}  // namespace ax25

namespace kiss {

std::string EncodeDataFrame(std::string_view frame) {
    std::string out;
    // The extra 8 bytes cover the two FENDs, the type byte and a few escapes; further escapes
    // simply grow the string.
    out.reserve(frame.size() + 8);
    out.push_back(static_cast<char>(kFend));
    // Type byte 0 means port 0 with the data command.
    out.push_back('\0');
    for (char c : frame) {
        const auto b = static_cast<unsigned char>(c);
        // A frame byte 0xC0 becomes 0xDB 0xDC and 0xDB becomes 0xDB 0xDD, so FEND appears only at
        // the frame's two ends.
        if (b == kFend) {
            out.push_back(static_cast<char>(kFesc));
            out.push_back(static_cast<char>(kTfend));
        } else if (b == kFesc) {
            out.push_back(static_cast<char>(kFesc));
            out.push_back(static_cast<char>(kTfesc));
        } else {
            out.push_back(c);
        }
    }
    out.push_back(static_cast<char>(kFend));
    return out;
}

// Emits only an unbroken frame whose type byte is 0 and that has at least one byte after it, so
// two FENDs in a row yield nothing. Resetting all three fields lets the next frame start clean.
void Deframer::Finish(std::vector<std::string>& out) {
    // The first byte is the type: port in the high nibble, command 0 = data.
    if (!broken_ && current_.size() > 1 && current_[0] == '\0') out.push_back(current_.substr(1));
    current_.clear();
    escaped_ = false;
    broken_ = false;
}

std::vector<std::string> Deframer::Feed(std::string_view bytes) {
    std::vector<std::string> out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == kFend) {
            // A FEND both closes any open frame and opens the next, so back-to-back frames can
            // share one FEND; bytes before the first FEND are ignored.
            if (in_frame_) Finish(out);
            in_frame_ = true;
            continue;
        }
        // After a break, bytes are dropped until the next FEND resets the state in Finish.
        if (!in_frame_ || broken_) continue;
        if (escaped_) {
            escaped_ = false;
            if (b == kTfend) {
                c = static_cast<char>(kFend);
            } else if (b == kTfesc) {
                c = static_cast<char>(kFesc);
            } else {
                // FESC followed by anything but TFEND or TFESC breaks the frame; Finish then
                // discards what was gathered.
                broken_ = true;
                continue;
            }
        } else if (b == kFesc) {
            escaped_ = true;
            continue;
        }
        // The size is checked before each push, so with the default 4096 a type byte plus 4096
        // frame bytes is kept, and the next byte drops the frame.
        if (current_.size() > max_frame_) {
            broken_ = true;
            current_.clear();
            continue;
        }
        current_.push_back(c);
    }
    return out;
}

}  // namespace kiss
