#include "beacon/mic_e.h"

#include <cmath>

#include "common/text_pieces.h"
#include "gps/nmea_text.h"

namespace beacon {

namespace {

// Destination table: destination character, latitude digit, message bit,
// N/S flag, longitude offset flag ("C" = +100 degrees), E/W flag. Searched
// from the first row; every digit/flag pair matches exactly one row.
constexpr std::array<std::string_view, 22> kDestinationRows{
    "000S0E", "110S0E", "220S0E", "330S0E", "440S0E", "550S0E", "660S0E", "770S0E",
    "880S0E", "990S0E", "L 0S0E", "P01NCW", "Q11NCW", "R21NCW", "S31NCW", "T41NCW",
    "U51NCW", "V61NCW", "W71NCW", "X81NCW", "Y91NCW", "Z 1NCW",
};

// Column of the flag that each destination position carries.
enum FlagColumn { kMessageBit = 2, kNorthSouth = 3, kOffset = 4, kEastWest = 5 };

std::optional<char> DestinationChar(std::string_view digit, std::string_view flag, int column) {
    if (digit.size() != 1 || flag.size() != 1) return std::nullopt;
    for (std::string_view row : kDestinationRows) {
        if (row[1] == digit[0] && row[column] == flag[0]) return row[0];
    }
    return std::nullopt;
}

// Whole part of a number read from text, or nothing when it lies beyond
// `limit` either way (every byte built from it would be out of range).
std::optional<long long> WholePart(double value, double limit) {
    if (!(value > -limit && value < limit)) return std::nullopt;
    return static_cast<long long>(std::trunc(value));
}

// A byte of the information field. Code 0 would end the text at the host
// and codes above 255 are no character at all: both end the build.
std::optional<char> Byte(long long code) {
    if (code < 1 || code > 255) return std::nullopt;
    return static_cast<char>(static_cast<unsigned char>(code));
}

}  // namespace

std::optional<std::string_view> MicEMessageCode(std::string_view name) {
    for (const auto& m : kMicEMessages) {
        if (m.name == name) return m.code;
    }
    return std::nullopt;
}

std::optional<std::string_view> MicEMessageName(std::string_view code) {
    for (const auto& m : kMicEMessages) {
        if (m.code == code) return m.name;
    }
    return std::nullopt;
}

std::optional<MicELongitude> EncodeMicELongitude(std::string_view longitude) {
    // Whole degrees from characters 1 to 3; the degree table covers 0 to 179.
    const double d = NMEA::LeadingNumber(text::Mid(longitude, 1, 3));
    if (!(d > -1.0 && d < 180.0)) return std::nullopt;
    const int degrees = static_cast<int>(std::trunc(d));

    MicELongitude out;
    out.offset100 = degrees < 10 || degrees >= 100;
    int code;
    if (degrees <= 9) {
        code = degrees + 118;
    } else if (degrees <= 99) {
        code = degrees + 28;
    } else if (degrees <= 109) {
        code = degrees + 8;
    } else {
        code = degrees - 72;
    }
    out.degrees = static_cast<unsigned char>(code);

    // Minutes (characters 4-5) and hundredths (7-8): two characters each, so
    // the value lies between -9 and 99 and every code is a character.
    const auto minutes =
        static_cast<int>(std::trunc(NMEA::LeadingNumber(text::Mid(longitude, 4, 2))));
    out.minutes = static_cast<unsigned char>(minutes <= 9 ? minutes + 88 : minutes + 28);
    const auto hundredths =
        static_cast<int>(std::trunc(NMEA::LeadingNumber(text::Mid(longitude, 7, 2))));
    out.hundredths = static_cast<unsigned char>(hundredths + 28);
    return out;
}

std::optional<std::string> EncodeMicESpeedCourse(std::string_view speed, std::string_view course) {
    const auto w = WholePart(NMEA::LeadingNumber(speed), 800.0 * 1000);
    const auto c = WholePart(NMEA::LeadingNumber(NMEA::ReplaceAll(course, ",", ".")), 1e6);
    if (!w || !c || *w >= 800) return std::nullopt;
    const long long tens = *w / 10;
    const long long units = *w % 10;
    // 0-199 knots: tens + 108; 200-799 knots: tens + 28 (the format's two
    // ranges, both decoded as (code - 28) modulo 80).
    const long long sp = (*w >= 200) ? tens + 28 : tens + 108;
    // Course hundreds carry the format's 400 degree offset (32 = 28 + 4).
    const long long dc = units * 10 + *c / 100 + 32;
    const long long se = *c % 100 + 28;
    const auto b1 = Byte(sp), b2 = Byte(dc), b3 = Byte(se);
    if (!b1 || !b2 || !b3) return std::nullopt;
    return std::string{*b1, *b2, *b3};
}

std::string EncodeMicEDestination(std::string_view latitude, std::string_view message_code,
                                  bool offset100, std::string_view longitude) {
    struct Position {
        int digit_at;  // character of the latitude text
        std::string_view flag;
        int column;
    };
    const Position positions[6] = {
        {1, text::Mid(message_code, 1, 1), kMessageBit},
        {2, text::Mid(message_code, 2, 1), kMessageBit},
        {3, text::Mid(message_code, 3, 1), kMessageBit},
        {4, text::Right(latitude, 1), kNorthSouth},
        {6, offset100 ? "C" : "0", kOffset},
        {7, text::Right(longitude, 1), kEastWest},
    };
    std::string destination;
    for (const Position& p : positions) {
        if (auto ch = DestinationChar(text::Mid(latitude, p.digit_at, 1), p.flag, p.column)) {
            destination += *ch;
        }
    }
    return destination;
}

}  // namespace beacon
