#pragma once

// Decoding of a receiver log, line by line, the way the main window decodes
// what the receiver sends: one decoder state and one set of position fields
// carried across all lines. Used by the command-line decoder and the tests.

#include <optional>
#include <string>
#include <string_view>

#include "gps/nmea.h"
#include "gps/reception_rule.h"

namespace NMEA {

class LogDecoder {
  public:
    // `any_talker`: the fix sentences of every satellite system are taken,
    // each kind following the talker the reception follows (TalkerChoice of
    // gps/sentence_framer.h), as if every line arrived in an event of its
    // own.
    explicit LogDecoder(bool any_talker = false) : any_talker_(any_talker) {}

    // Decodes one line (a trailing CR or LF is ignored) when it is a `$GPGGA`
    // or `$GPRMC` sentence (with `any_talker`, a `$--GGA` or `$--RMC` of the
    // followed talker); other lines give nothing and change nothing.
    std::optional<DecodeResult> Feed(std::string_view line);

    // The last decoded sentence, its kind, its verdict and the fix test (accepted and
    // the latitude hemisphere is not one blank).
    std::string_view sentence() const { return sentence_; }
    gps::SentenceKind kind() const { return kind_; }
    bool accepted() const { return accepted_; }
    bool fix() const { return accepted_ && HasFix(state_); }

    const DecoderState& state() const { return state_; }
    const PositionFields& fields() const { return fields_; }

    // The last decoded sentence as one JSON object: "sentence", "accepted",
    // "fix", every position field under its control name, and "cHeading".
    std::string Json() const;

  private:
    // With `any_talker`: whether the line, a `$--GGA` or `$--RMC` of talker
    // `talker`, is one the reception takes.
    bool Followed(std::string_view line, gps::SentenceKind kind, int talker);

    bool any_talker_ = false;
    // Per kind: the followed talker and the lines of other talkers since the
    // last line taken (at most kTalkerFallback of them).
    int followed_[2] = {-1, -1};
    std::string since_taken_[2];
    DecoderState state_;
    PositionFields fields_;
    std::string sentence_;
    gps::SentenceKind kind_ = gps::SentenceKind::Gga;
    bool accepted_ = false;
};

// A text as a JSON string (quotes included); bytes are Latin-1 characters,
// so everything outside printable ASCII is written as \u00XX.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace NMEA
