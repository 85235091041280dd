/*
 * Feeds receiver log lines to the GGA and RMC decoders, keeping one DecoderState and one
 * PositionFields across calls, and reports the last decoded sentence as JSON. Feed drops the line
 * end and picks lines either by the fixed $GPGGA and $GPRMC prefixes or, with any_talker_, through
 * FixSentenceTalker and Followed, which keeps a buffer of recent lines for each kind so
 * FollowedTalker can choose the talker; only picked lines are stored and decoded.
 */
#include "gps/log_decoder.h"

#include <charconv>

#include "common/text_lines.h"
#include "gps/sentence_framer.h"

namespace NMEA {

bool LogDecoder::Followed(std::string_view line, gps::SentenceKind kind, int talker) {
    // Index 0 holds GGA and index 1 RMC in both followed_ and since_taken_.
    const int k = kind == gps::SentenceKind::Gga ? 0 : 1;
    std::string& recent = since_taken_[k];
    // Lines are kept as received, each ending in CR LF; the buffer is cleared only when a line of
    // the followed talker is taken, so lines of other talkers collect until then.
    recent.append(line);
    recent.append("\r\n");
    followed_[k] =
        gps::FollowedTalker(recent, kind == gps::SentenceKind::Gga ? "GGA" : "RMC", followed_[k]);
    if (followed_[k] != talker) return false;
    recent.clear();
    return true;
}

std::optional<DecodeResult> LogDecoder::Feed(std::string_view line) {
    line = text::WithoutLineEnd(line);
    bool gga = false;
    if (any_talker_) {
        const int talker = gps::FixSentenceTalker(line, "GGA");
        gga = talker >= 0;
        const int rmcTalker = gga ? -1 : gps::FixSentenceTalker(line, "RMC");
        if (!gga && rmcTalker < 0) return std::nullopt;
        if (!Followed(line, gga ? gps::SentenceKind::Gga : gps::SentenceKind::Rmc,
                      gga ? talker : rmcTalker))
            return std::nullopt;
    } else {
        gga = line.starts_with("$GPGGA");
        if (!gga && !line.starts_with("$GPRMC")) return std::nullopt;
    }
    // A picked sentence replaces sentence_ and kind_ even when its checksum fails; the decoders
    // then leave state and fields as they were and accepted_ turns false.
    sentence_.assign(line);
    kind_ = gga ? gps::SentenceKind::Gga : gps::SentenceKind::Rmc;
    const DecodeResult result =
        gga ? DecodeGGA(line, state_, fields_) : DecodeRMC(line, state_, fields_);
    accepted_ = result.accepted;
    return result;
}

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (c < 0x20 || c >= 0x7F) {
            out.append("\\u00");
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        } else {
            out.push_back(ch);
        }
    }
    out.push_back('"');
}

std::string LogDecoder::Json() const {
    std::string out = "{\"sentence\":";
    AppendJsonString(out, sentence_);
    out.append(accepted_ ? ",\"accepted\":true" : ",\"accepted\":false");
    out.append(fix() ? ",\"fix\":true" : ",\"fix\":false");
    for (const PositionField& field : kPositionFields) {
        out.append(",\"").append(field.control).append("\":");
        // The member pointer of each table entry selects which string of fields_ is written.
        AppendJsonString(out, fields_.*field.text);
    }
    out.append(",\"").append(kHeadingProperty).append("\":");
    char buf[8];
    // A 16-bit heading needs at most six characters ("-32768"), which fit in buf.
    out.append(buf, std::to_chars(buf, buf + sizeof buf, fields_.heading).ptr);
    out.push_back('}');
    return out;
}

}  // namespace NMEA
