/*
 * Turns MIC-E destination and information bytes back into display texts. DecodeMicE reads each of
 * the six destination characters as a latitude digit plus a flag: message bits at positions 1 to
 * 3, then N/S, the +100 offset and E/W. It then reads characters 3 to 8 of the information text at
 * fixed positions, less 28 each, to get degrees, minutes, hundredths, SP, DC and SE.
 * DecodeMicESample applies it to the built-in sample, whose lengths pass the size check.
 */
#include "beacon/mic_e_sample.h"

#include "beacon/mic_e.h"
#include "common/text_pieces.h"

namespace beacon {

namespace {

// The floor of a / b for b > 0.
long long FloorDiv(long long a, long long b) {
    // Plain division truncates toward zero, so negatives need this: -1855 / 1000 gives -((1855 +
    // 999) / 1000) = -2, the floor of -1.855.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int Code(std::string_view text, std::size_t pos1) {
    // pos1 counts from 1 and must not pass the text's size; DecodeMicE's length check covers
    // positions up to 8.
    return static_cast<unsigned char>(text[pos1 - 1]);
}

}  // namespace

std::optional<MicESampleTexts> DecodeMicE(std::string_view destination,
                                          std::string_view information) {
    // The information text starts with a separator and the data type, so its eighth character is
    // SE.
    if (destination.size() != 6 || information.size() < 8) return std::nullopt;

    std::string latitude;
    std::string code;
    char north_south = 'S';
    int offset = 0;
    char east_west = 'E';
    for (std::size_t i = 0; i < 6; ++i) {
        const char ch = destination[i];
        char digit = ' ';
        // Digits, A to J and P to Y all map to 0-9; any other character, such as K, L or Z, leaves
        // a blank digit.
        if (ch >= '0' && ch <= '9') {
            digit = ch;
        } else if (ch >= 'A' && ch <= 'J') {
            digit = static_cast<char>('0' + (ch - 'A'));
        } else if (ch >= 'P' && ch <= 'Y') {
            digit = static_cast<char>('0' + (ch - 'P'));
        }
        latitude += digit;
        if (i == 3) latitude += '.';
        // The flag is on for the letters P to Z (and L, which stands for a
        // blank digit with the flag off at positions 4 to 6).
        const bool on = ch >= 'P' && ch <= 'Z';
        if (i < 3) code += on ? '1' : '0';
        if (i == 3) north_south = on ? 'N' : 'S';
        if (i == 4) offset = on ? 100 : 0;
        if (i == 5) east_west = on ? 'W' : 'E';
    }

    MicESampleTexts out;
    out.latitude_text = latitude + north_south;

    long long degrees = Code(information, 3) - 28 + offset;
    // These ranges undo the encoder's degree bytes. For 105°, code 113 - 28 + 100 = 185, less 80
    // gives 105. For 5°, code 123 - 28 + 100 = 195, less 190 gives 5.
    if (degrees >= 180 && degrees <= 189) {
        degrees -= 80;
    } else if (degrees >= 190 && degrees <= 199) {
        degrees -= 190;
    }
    long long minutes = Code(information, 4) - 28;
    // Minutes 0-9 were sent as minutes + 88, which comes back here as 60 to 69.
    if (minutes >= 60) minutes -= 60;
    const long long hundredths = Code(information, 5) - 28;
    text::AppendZeroPadded(out.longitude_text, degrees, 3);
    text::AppendZeroPadded(out.longitude_text, minutes, 2);
    out.longitude_text += '.';
    text::AppendZeroPadded(out.longitude_text, hundredths, 2);
    out.longitude_text += east_west;

    out.message_text = std::string(MicEMessageName(code).value_or(""));

    long long sp = Code(information, 6) - 28;
    // Speeds below 200 knots carry tens + 108, which decodes to 80 or more.
    if (sp >= 80) sp -= 80;
    const long long dc = Code(information, 7) - 28;
    const long long se = Code(information, 8) - 28;
    // DC is units × 10 plus course hundreds plus 4. For 45 knots at 278°: SP 112 → 4, DC 84 → 56,
    // SE 106 → 78. That gives knots 40 + 5 = 45 and a course of (6 - 4) × 100 + 78 = 278.
    const long long knots = sp * 10 + dc / 10;
    // Whole km/h at the program's 1.855 km/h to the knot (NMEA::kKmhPerKnot),
    // computed exactly in thousandths.
    out.speed_text = std::to_string(FloorDiv(knots * 1855, 1000)) + " km/h";
    const long long course = (dc % 10 - 4) * 100 + se;
    // The degree sign is a single byte, matching the code-page bytes the other texts use.
    out.course_text = std::to_string(course) + "\xB0";
    return out;
}

MicESampleTexts DecodeMicESample() {
    // The sample's sizes pass DecodeMicE's checks, so the optional is always set here.
    return *DecodeMicE(kSampleDestination, kSampleInformation);
}

}  // namespace beacon
