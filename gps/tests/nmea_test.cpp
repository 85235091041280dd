/*
 * Unit tests of the NMEA decoders and their helpers. DecodeGGA and DecodeRMC get example,
 * malformed, truncated, lower-case and high-byte sentences, and the tests check both the texts a
 * window would show and the DecoderState carried from one sentence to the next. MarkedFields fills
 * every text with a marker, so a test can tell which fields a decoder wrote and compare that with
 * the written bitmask in DecodeResult. WithChecksum builds sentences with a correct checksum, so a
 * case can vary one field at a time. SplitFields, BlankEmptyFields, ConvertLatLon,
 * DecimalDegreesText and UpdateGridLocator are also checked alone on their edge cases.
 */
#include "gps/nmea.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

using NMEA::DecodeResult;
using NMEA::DecoderState;
using NMEA::kPositionFields;
using NMEA::PositionField;
using NMEA::PositionFields;

// Both examples carry the same position, 4807.038 N 01131.000 E, so both decoders must give the
// same degree texts and grid locator.
constexpr char kGga[] = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
constexpr char kRmc[] = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";

// "$" + body + "*" + its checksum in two hex digits.
std::string WithChecksum(const std::string& body) {
    // The third character stays NUL, so hex appends as a two-digit C string.
    char hex[3] = {'0', '0', 0};
    const auto sum = static_cast<unsigned>(NMEA::NmeaChecksum(body));
    // The high four bits of the sum pick the first digit and the low four bits the second, in
    // upper case.
    hex[0] = "0123456789ABCDEF"[sum >> 4];
    hex[1] = "0123456789ABCDEF"[sum & 15];
    return "$" + body + "*" + hex;
}

// Position fields as a window shows them before the first sentence, with a
// marker in each so a test sees which ones a decoder touched.
PositionFields MarkedFields() {
    PositionFields f;
    // Each kPositionFields entry holds a pointer to a text member, so every text field gets the
    // marker without being named. Heading is an int, so it gets -1 instead.
    for (const PositionField& field : kPositionFields) f.*field.text = "untouched";
    f.heading = -1;
    return f;
}

TEST(DecodeGGA, ExampleSentence) {
    DecoderState st;
    PositionFields f = MarkedFields();
    const DecodeResult r = NMEA::DecodeGGA(kGga, st, f);
    ASSERT_TRUE(r.accepted);
    // The time field 123519 is shown as hh:mm:ss.
    EXPECT_EQ(f.utc_time_text, "12:35:19");
    EXPECT_EQ(f.latitude_text, "4807.038N");
    EXPECT_EQ(f.longitude_text, "01131.000E");
    EXPECT_EQ(f.satellites_text, "08");
    EXPECT_EQ(f.altitude_text, "545.4");
    // 4807.038 is 48 degrees and 7.038 minutes: 48 + 7.038/60 = 48.1173, followed by the
    // hemisphere.
    EXPECT_EQ(f.latitude_degrees_text, " 48.1173N");
    EXPECT_EQ(f.longitude_degrees_text, " 11.51666667E");
    // Longitude 11.5167+180 = 191.5167 gives J (191.5/20 = 9), 5 (11.5/2) and S (1.5167*12 = 18).
    // Latitude 48.1173+90 = 138.1173 gives N (13), 8 and C (0.1173*24 = 2).
    EXPECT_EQ(f.grid_locator, "JN58SC");
    EXPECT_TRUE(f.synchro_enabled);
    EXPECT_EQ(st.pos_lat, 48.1173);
    EXPECT_EQ(st.pos_lon, 11.51666667);
    EXPECT_EQ(st.pos_lat_hemi, "N");
    EXPECT_EQ(st.pos_lon_hemi, "E");
    EXPECT_EQ(st.num_sats, 8);
    EXPECT_TRUE(NMEA::HasFix(st));
    // The speed, course and heading are not the GGA's: neither written nor flagged.
    EXPECT_EQ(f.speed_knots_text, "untouched");
    EXPECT_EQ(f.course_text, "untouched");
    EXPECT_EQ(f.heading, -1);
    using namespace NMEA;
    // The mask must name exactly the fields GGA writes. A flag set for an untouched field, or
    // missing for a written one, fails here.
    EXPECT_EQ(r.written, kUtcTime | kSynchroEnabled | kLatitude | kLongitude | kLatitudeDegrees |
                             kLongitudeDegrees | kGridLocator | kSatellites | kAltitude);
}

TEST(DecodeRMC, ExampleSentence) {
    DecoderState st;
    PositionFields f = MarkedFields();
    const DecodeResult r = NMEA::DecodeRMC(kRmc, st, f);
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(f.speed_knots_text, "022.4");
    EXPECT_EQ(f.speed_kmh_text, "041.6");
    EXPECT_EQ(f.speed_mph_text, "025.8");
    // The decimal point becomes a comma, and the heading is the whole part, 84.
    EXPECT_EQ(f.course_text, "084,4");
    EXPECT_EQ(f.heading, 84);
    EXPECT_EQ(f.latitude_text, "4807.038N");
    EXPECT_EQ(f.longitude_text, "01131.000E");
    EXPECT_EQ(f.latitude_degrees_text, " 48.1173N");
    EXPECT_EQ(f.longitude_degrees_text, " 11.51666667E");
    EXPECT_EQ(f.grid_locator, "JN58SC");
    // The RMC time, altitude and satellite fields are left alone, marker still in place.
    EXPECT_EQ(f.utc_time_text, "untouched");
    EXPECT_EQ(f.altitude_text, "untouched");
    EXPECT_EQ(f.satellites_text, "untouched");
    using namespace NMEA;
    EXPECT_EQ(r.written, kLatitudeDegrees | kLongitudeDegrees | kLatitude | kLongitude |
                             kGridLocator | kSpeedKnots | kSpeedKmh | kSpeedMph | kCourse |
                             kHeading);
}

TEST(Decoders, ChecksumAndAddressVerdicts) {
    struct Case {
        std::string sentence;
        bool gga;  // which decoder
        bool accepted;
    };
    std::string bad_digit = kRmc;
    // The last checksum digit A becomes B, so the sentence no longer matches its sum.
    bad_digit.back() = 'B';
    std::string lower = kGga;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Trailing text after the checksum, a missing or non-hex digit, and a second '*' or ',' all
    // reject. Surrounding blanks, a lower-case digit and "*006A" all accept.
    const Case cases[] = {
        {kGga, true, true},
        {kRmc, false, true},
        {bad_digit, false, false},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6a", false, true},
        {lower, true, true},  // upper-cased before the checks
        {std::string("  ") + kGga + "   ", true, true},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", false, false},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*", false, false},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6G", false, false},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A*", false, false},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A,", false, false},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*006A", false, true},
        {kRmc, true, false},  // wrong address for the decoder
        {kGga, false, false},
        {std::string(kGga).substr(1), true, false},             // no "$"
        {WithChecksum("GNGGA,123519,4807.038,N"), true, true},  // only characters 4-6 count
        {WithChecksum("GPGG"), true, false},
        // The checksum is over the upper-cased sentence.
        {WithChecksum("GPGGA,123519,4807.038,n"), true, false},
        {"", true, false},
        {"   ", false, false},
        {"$", true, false},
        {"*", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        DecoderState st;
        // State and fields are preset, so each rejected case can show it left both exactly as they
        // were.
        st.pos_lat = 1.5;
        st.pos_lat_hemi = "S";
        PositionFields f = MarkedFields();
        const PositionFields before = f;
        const DecodeResult r =
            c.gga ? NMEA::DecodeGGA(c.sentence, st, f) : NMEA::DecodeRMC(c.sentence, st, f);
        EXPECT_EQ(r.accepted, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(r.written, 0u);
            EXPECT_TRUE(f == before);
            EXPECT_EQ(st.pos_lat, 1.5);
            EXPECT_EQ(st.pos_lat_hemi, "S");
        }
    }
}

TEST(DecodeGGA, SentenceWithoutPositionKeepsTheLastNumbers) {
    DecoderState st;
    PositionFields f;
    ASSERT_TRUE(NMEA::DecodeGGA(kGga, st, f).accepted);
    // Every position field is empty and the fix quality is 0.
    ASSERT_TRUE(NMEA::DecodeGGA("$GPGGA,123519,,,,,0,00,,,M,,M,,*6B", st, f).accepted);
    // Each empty field reads as one blank, so latitude plus hemisphere gives two blanks.
    EXPECT_EQ(f.latitude_text, "  ");
    EXPECT_EQ(f.longitude_text, "  ");
    EXPECT_EQ(f.altitude_text, " ");
    EXPECT_EQ(f.satellites_text, "00");
    // The degree texts keep the last numbers from the state but take the new, blank hemisphere.
    EXPECT_EQ(f.latitude_degrees_text, " 48.1173 ");
    EXPECT_EQ(f.longitude_degrees_text, " 11.51666667 ");
    EXPECT_EQ(st.pos_lat, 48.1173);
    EXPECT_FALSE(NMEA::HasFix(st));
    EXPECT_EQ(f.utc_time_text, "12:35:19");

    // Without a time the field empties and "Synchro PC" is disabled.
    ASSERT_TRUE(NMEA::DecodeGGA("$GPGGA,,,,,,0,,,,M,,M,,*66", st, f).accepted);
    EXPECT_EQ(f.utc_time_text, "");
    EXPECT_FALSE(f.synchro_enabled);
    EXPECT_EQ(f.satellites_text, "00");  // no satellites field: the step is skipped
}

TEST(DecodeRMC, BeforeAnyFixKeepsLatitudeAndLongitudeTexts) {
    DecoderState st;
    PositionFields f;
    f.latitude_text = "";
    f.longitude_text = "";
    const DecodeResult r = NMEA::DecodeRMC("$GPRMC,,V,,,,,,,,,,N*53", st, f);
    ASSERT_TRUE(r.accepted);
    // Empty position fields leave the latitude and longitude texts unwritten and unflagged, so the
    // empty texts set above remain.
    EXPECT_EQ(r.written & (NMEA::kLatitude | NMEA::kLongitude), 0u);
    EXPECT_EQ(f.speed_knots_text, " ");
    // Knots shows the blank field as received, while km/h and mph show zero.
    EXPECT_EQ(f.speed_kmh_text, "000.0");
    EXPECT_EQ(f.speed_mph_text, "000.0");
    EXPECT_EQ(f.course_text, " ");
    EXPECT_EQ(f.heading, 0);
    // With no position ever decoded, the state gives 0 and a blank hemisphere.
    EXPECT_EQ(f.latitude_degrees_text, " 0 ");
    EXPECT_FALSE(NMEA::HasFix(st));
}

TEST(DecodeRMC, SpeedAndCourseTexts) {
    struct Case {
        std::string speed, course;
        std::string label9, label26, label29, label11;
        int heading;
    };
    // Knots are rounded to one decimal, with at least three digits before the point: 0.05 gives
    // 000.1 and 0.04 gives 000.0. The heading is the whole part of the course, so -12.5 gives -12.
    const Case cases[] = {
        {"0.05", "359.9", "000.1", "000.2", "000.1", "359,9", 359},
        {"0.04", "0.0", "000.0", "000.0", "000.0", "0,0", 0},
        {"10", "1.2.3", "010.0", "018.6", "011.5", "1,2,3", 1},
        {"1234.56", "45", "1234.6", "2290.2", "1422.3", "45", 45},
        {"ABC", "", "ABC", "000.0", "000.0", " ", 0},  // not a number: shown as received
        {"", "-12.5", " ", "000.0", "000.0", "-12,5", -12},
        {"5", "99999", "005.0", "009.3", "005.8", "99999", -12},  // too big: heading kept
    };
    // State and fields carry over from case to case. The last case's heading of -12 is therefore
    // what the case before it left.
    DecoderState st;
    PositionFields f;
    for (const auto& c : cases) {
        const std::string s = WithChecksum("GPRMC,123519,A,4807.038,N,01131.000,E," + c.speed +
                                           "," + c.course + ",230394,003.1,W");
        SCOPED_TRACE(s);
        ASSERT_TRUE(NMEA::DecodeRMC(s, st, f).accepted);
        EXPECT_EQ(f.speed_knots_text, c.label9);
        EXPECT_EQ(f.speed_kmh_text, c.label26);
        EXPECT_EQ(f.speed_mph_text, c.label29);
        EXPECT_EQ(f.course_text, c.label11);
        EXPECT_EQ(f.heading, c.heading);
    }
}

TEST(Decoders, UpperCaseOfTheAnsiCodePage) {
    // Small letters of Windows-1252 become capitals before the checksum and
    // the fields are read; the division sign and the micro sign stay.
    const std::string upper =
        "GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,\xC9\xC0\xF7\xB5\x8A\x9F,M";
    const std::string lower =
        "gpgga,123519,4807.038,n,01131.000,e,1,08,0.9,\xE9\xE0\xF7\xB5\x9A\xFF,m";
    // The checksum is taken over the upper-case text and then attached to the lower-case one. The
    // lower-case sentence is accepted only if the decoder upper-cases before summing.
    const std::string checksum = WithChecksum(upper).substr(upper.size() + 2);
    for (const std::string& sentence : {WithChecksum(upper), "$" + lower + "*" + checksum}) {
        DecoderState st;
        PositionFields f;
        ASSERT_TRUE(NMEA::DecodeGGA(sentence, st, f).accepted) << sentence;
        EXPECT_EQ(f.altitude_text, "\xC9\xC0\xF7\xB5\x8A\x9F");
        EXPECT_EQ(f.latitude_text, "4807.038N");
    }
}

TEST(Decoders, UpperCaseOfEveryByte) {
    // Every byte but the separators in the altitude field, at every offset
    // within eight bytes: plain ASCII alone, and with the bytes above 127.
    auto upper = [](unsigned char c) -> char {
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c -= 32;
        if (c == 0x9A || c == 0x9C || c == 0x9E) c -= 16;
        if (c == 0xFF) c = 0x9F;
        return static_cast<char>(c);
    };
    for (int top : {0x7F, 0xFF}) {
        for (int shift = 0; shift < 8; ++shift) {
            std::string field, expected;
            // Starting at 1 leaves NUL out. Top 0x7F covers ASCII only, 0xFF every byte.
            for (int c = 1; c <= top; ++c) {
                if (c == ',' || c == '*' || c == ' ') continue;
                field.push_back(static_cast<char>(c));
                expected.push_back(upper(static_cast<unsigned char>(c)));
            }
            // Padding the time field with zeros moves the altitude field's offset by 0 to 7 bytes.
            const std::string head = "GPGGA,123519" +
                                     std::string(static_cast<std::size_t>(shift), '0') +
                                     ",4807.038,N,01131.000,E,1,08,0.9,";
            // The sum comes from the expected capitals and ",M", while the sentence carries the
            // raw bytes and ",m". Acceptance and the altitude text therefore both need every byte
            // upper-cased exactly as the lambda does.
            const std::string upper_sum = WithChecksum(head + expected + ",M");
            const std::string sentence =
                "$" + head + field + ",m*" + upper_sum.substr(upper_sum.size() - 2);
            DecoderState st;
            PositionFields f;
            ASSERT_TRUE(NMEA::DecodeGGA(sentence, st, f).accepted) << top << " " << shift;
            EXPECT_EQ(f.altitude_text, expected) << top << " " << shift;
        }
    }
}

TEST(Decoders, ShortLatitudeFieldsKeepTheLastValue) {
    DecoderState st;
    PositionFields f;
    ASSERT_TRUE(NMEA::DecodeGGA(kGga, st, f).accepted);
    // Each of these fields fails ConvertLatLon (see the LatLon cases). The state therefore keeps
    // 48.1173 while its hemisphere becomes S.
    for (const char* lat : {"36.0123", "5.5", "4807", " "}) {
        SCOPED_TRACE(lat);
        const std::string s = WithChecksum(std::string("GPGGA,123519,") + lat +
                                           ",S,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
        ASSERT_TRUE(NMEA::DecodeGGA(s, st, f).accepted);
        EXPECT_EQ(st.pos_lat, 48.1173);
        EXPECT_EQ(st.pos_lat_hemi, "S");
        // The minutes text is shown as received even when it does not convert.
        EXPECT_EQ(f.latitude_text, std::string(lat) + "S");
        EXPECT_EQ(f.latitude_degrees_text, " 48.1173S");
    }
}

TEST(Decoders, TruncatedSentencesSkipOnlyTheMissingSteps) {
    DecoderState st;
    PositionFields f = MarkedFields();
    // Field 2 carries the checksum; the time is read from its first six characters.
    DecodeResult r = NMEA::DecodeGGA(WithChecksum("GPGGA,123519"), st, f);
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(f.utc_time_text, "12:35:19");
    EXPECT_EQ(f.latitude_text, "untouched");
    EXPECT_EQ(f.satellites_text, "untouched");
    EXPECT_EQ(f.altitude_text, "untouched");
    EXPECT_EQ(f.latitude_degrees_text, " 0");  // no hemisphere yet
    using namespace NMEA;
    // Degree texts and the grid locator are written from the state even when the sentence carries
    // no position.
    EXPECT_EQ(r.written,
              kUtcTime | kSynchroEnabled | kLatitudeDegrees | kLongitudeDegrees | kGridLocator);

    f = MarkedFields();
    r = NMEA::DecodeRMC(WithChecksum("GPRMC,123519,A,4807.038,N"), st, f);
    ASSERT_TRUE(r.accepted);
    // The latitude is read even though the hemisphere field after it holds the checksum.
    EXPECT_EQ(st.pos_lat, 48.1173);
    // The hemisphere field ends in the checksum.
    EXPECT_TRUE(f.latitude_degrees_text.starts_with(" 48.1173N*")) << f.latitude_degrees_text;
    EXPECT_EQ(f.longitude_degrees_text, "untouched");
    EXPECT_EQ(f.latitude_text, "untouched");
    EXPECT_EQ(f.speed_knots_text, "untouched");
    EXPECT_EQ(f.speed_kmh_text, "000.0");  // from the Label9 text, which reads as 0
    EXPECT_EQ(r.written, kLatitudeDegrees | kGridLocator | kSpeedKmh | kSpeedMph | kHeading);
}

TEST(SplitFields, Rules) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(NMEA::SplitFields("abc", ","), V({"abc"}));
    // An empty text still gives one field.
    EXPECT_EQ(NMEA::SplitFields("", ","), V({""}));
    EXPECT_EQ(NMEA::SplitFields("a,b", ","), V({"a", "b"}));
    // An empty piece does not advance: the next one takes its place, and
    // the list ends in empty texts.
    EXPECT_EQ(NMEA::SplitFields("a,,b", ","), V({"a", "b", ""}));
    EXPECT_EQ(NMEA::SplitFields(",a", ","), V({"a", ""}));
    EXPECT_EQ(NMEA::SplitFields("a,", ","), V({"a", ""}));
    EXPECT_EQ(NMEA::SplitFields(",,,", ","), V({"", "", "", ""}));
    // A separator may be more than one character long.
    EXPECT_EQ(NMEA::SplitFields("a<>b<>", "<>"), V({"a", "b", ""}));
    // An empty separator leaves the text whole.
    EXPECT_EQ(NMEA::SplitFields("a,b", ""), V({"a,b"}));
    // After the empty-field pass the list is simply the fields in order.
    EXPECT_EQ(NMEA::SplitFields(NMEA::BlankEmptyFields("$GPGGA,,,*66"), ","),
              V({"$GPGGA", " ", " ", "*66"}));
}

TEST(BlankEmptyFields, GivesWhatRescanningReplacementGives) {
    // Runs of three and four commas are included; there each comma closes one empty field and
    // opens the next.
    for (std::string_view text :
         {"", ",", ",,", ",,,,", "$GPRMC,,V,,,,,,,,,,N*53", "a,,b,", ",a,,", "a, ,b", ",,x,,,y"}) {
        EXPECT_EQ(NMEA::BlankEmptyFields(text), NMEA::ReplaceAll(text, ",,", ", ,")) << text;
    }
}

TEST(LatLon, ConversionAndDecimalDegreesText) {
    struct Case {
        const char* field;
        std::optional<double> degrees;
    };
    // The cases expect no value when the text has no point or fewer than three characters before
    // it. A valid example: 807.5 is 8 + 7.5/60 = 8.125.
    const Case cases[] = {
        {"4807.038", 48.1173},
        {"01131.000", 11.51666667},
        {"807.5", 8.125},
        {"0000.0000", 0.0},
        {"36000.0000", 360.0},
        {"2712.6404", 27.21067333},
        {"4404.1295864", 44.06882644},
        {"36.0123", std::nullopt},
        {"5.5", std::nullopt},
        {"4807", std::nullopt},
        {" ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(NMEA::ConvertLatLon(c.field), c.degrees) << c.field;

    // DecimalDegreesText overwrites the old text completely.
    std::string out = "old text";
    NMEA::DecimalDegreesText(48.1173, "N", out);
    EXPECT_EQ(out, " 48.1173N");
    NMEA::DecimalDegreesText(0.5, "S", out);
    // Below one degree, no zero goes before the point. The first character is a blank for a
    // positive value and a minus for a negative one.
    EXPECT_EQ(out, " .5S");
    NMEA::DecimalDegreesText(0.00000001, "S", out);
    // Up to eight decimals are shown, with trailing zeros dropped, as 48.1173 and 360 show.
    EXPECT_EQ(out, " .00000001S");
    NMEA::DecimalDegreesText(0, " ", out);
    EXPECT_EQ(out, " 0 ");
    NMEA::DecimalDegreesText(360, "N", out);
    EXPECT_EQ(out, " 360N");
    NMEA::DecimalDegreesText(-0.5, "N", out);
    EXPECT_EQ(out, "-.5N");
}

TEST(UpdateGridLocator, Examples) {
    struct Case {
        const char *lat, *lon, *grid;
    };
    const Case cases[] = {
        {" 22.9S", " 43.2W", "GG87JC"},
        {" 48.1173N", " 11.51666667E", "JN58SC"},
        {" 0N", " 0E", "JJ00AA"},
        {"", "", "JJ00AA"},
        {" 27.21067333S", " 153.05200167E", "QG62MS"},
        {" 44.06882644N", " 121.31447576W", "CN94IB"},
    };
    for (const auto& c : cases) {
        std::string grid = "old";
        EXPECT_TRUE(NMEA::UpdateGridLocator(c.lat, c.lon, grid));
        EXPECT_EQ(grid, c.grid) << c.lat << c.lon;
    }
    // Coordinates far outside the globe give no character: the field stays.
    std::string grid = "GG87JC";
    // 5000N becomes 5090 after adding 90, far past the last field letter. False is returned and
    // the old locator stays.
    EXPECT_FALSE(NMEA::UpdateGridLocator(" 5000N", " 0E", grid));
    EXPECT_FALSE(NMEA::UpdateGridLocator(" 0N", " " + std::string(400, '9') + "W", grid));
    EXPECT_EQ(grid, "GG87JC");
}

}  // namespace
