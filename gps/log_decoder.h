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
    // Decodes one line (a trailing CR or LF is ignored) when it is a `$GPGGA`
    // or `$GPRMC` sentence; other lines give nothing and change nothing.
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
