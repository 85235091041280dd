#pragma once

// The MIC-E sample decoder: a diagnostic that decodes a MIC-E destination and
// information text back into readable texts, the inverse of the encoder.

#include <optional>
#include <string>
#include <string_view>

namespace beacon {

// The built-in sample: a destination and a separator followed by a MIC-E
// information field.
inline constexpr std::string_view kSampleDestination = "STT70U";
inline constexpr std::string_view kSampleInformation = ":`V(!l#)>/";

struct MicESampleTexts {
    std::string latitude_text;   // Text1, "DDMM.hh" + N/S
    std::string longitude_text;  // Text2, "DDDMM.hh" + E/W
    std::string message_text;    // Text3
    std::string speed_text;      // Text4, "<km/h> km/h"
    std::string course_text;     // Text5, whole degrees + degree sign
};

// `information` is a separator character followed by the information field
// (data type, degree, minutes, hundredths, SP, DC, SE, ...). Nothing when the
// destination is not six characters or the text is shorter than eight.
// Destination characters K, L and Z (position ambiguity) give a blank digit.
std::optional<MicESampleTexts> DecodeMicE(std::string_view destination,
                                          std::string_view information);

// The built-in sample decoded.
MicESampleTexts DecodeMicESample();

}  // namespace beacon
