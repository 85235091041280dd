#pragma once

// MIC-E encoding of a position: the latitude, the message code and three
// flags go into the six destination characters; longitude, speed, course,
// symbol and status text into an information field that starts with the
// grave accent (current GPS data). Texts are bytes: the field carries codes
// 28 to 127, some of them control characters.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace beacon {

// The eight standard MIC-E messages and their three-bit codes, in the order
// the setup dialog lists them.
struct MicEMessage {
    std::string_view name;
    std::string_view code;
};
inline constexpr std::array<MicEMessage, 8> kMicEMessages{{
    {"Off Duty", "111"},
    {"En Route", "110"},
    {"In service", "101"},
    {"Returning", "100"},
    {"Committed", "011"},
    {"Special", "010"},
    {"Priority", "001"},
    {"Emergency", "000"},
}};
std::optional<std::string_view> MicEMessageCode(std::string_view name);
std::optional<std::string_view> MicEMessageName(std::string_view code);

// The three longitude bytes and whether the destination carries the
// +100 degree offset.
struct MicELongitude {
    unsigned char degrees = 0;
    unsigned char minutes = 0;
    unsigned char hundredths = 0;
    bool offset100 = false;
};

// Longitude text "DDDMM.hh" + E/W. Nothing when the whole degrees are
// negative or 180 or more: the format's degree byte covers 0 to 179.
std::optional<MicELongitude> EncodeMicELongitude(std::string_view longitude);

// The SP, DC and SE bytes from the speed text (knots, whole part) and the
// course text (degrees, whole part; a decimal comma or point). Speeds of 0 to
// 199 knots use tens + 108, 200 to 799 knots tens + 28. Nothing when the
// speed is 800 knots or more, or a byte falls outside 1 to 255.
std::optional<std::string> EncodeMicESpeedCourse(std::string_view speed, std::string_view course);

// The destination: one character per latitude digit (characters 1-4, 6, 7
// of the latitude text) with its flag: message code bits, N/S from the last
// character of the latitude text, the offset, E/W from the last character of
// the longitude text. A position whose digit or flag is not in the table
// gives no character, so the destination may come out short.
std::string EncodeMicEDestination(std::string_view latitude, std::string_view message_code,
                                  bool offset100, std::string_view longitude);

}  // namespace beacon
