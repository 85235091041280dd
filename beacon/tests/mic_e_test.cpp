// MIC-E branch of the frame builder: destination, longitude, speed and
// course bytes, the output boxes, and the formats' limits.

#include "beacon/mic_e.h"

#include <gtest/gtest.h>

#include <string>

#include "beacon/frame_builder.h"
#include "beacon/mic_e_sample.h"
#include "beacon/tests/paris_station.h"

namespace {

using beacon::BuildOutputFrame;
using beacon::FrameInputs;
using beacon::OutputFormat;

// The worked example: Paris, "Off Duty", 12.3 knots, course 45.2.
FrameInputs Example() {
    // Each test copies this station and changes only the fields its case needs.
    return ParisStation(OutputFormat::MicE);
}

// The path stays in its own box and is not joined to the destination here; with add_grid off, both
// frame texts are the same.
TEST(MicEFrame, WorkedExampleByteForByte) {
    const auto out = BuildOutputFrame(Example());
    EXPECT_EQ(out.destination, "TXUQQ2");
    EXPECT_EQ(out.mic_e_destination, "TXUQQ2");
    EXPECT_EQ(out.frame_text, "`x1 m4I>/Mobile");
    EXPECT_EQ(out.frame_text_without_grid, "`x1 m4I>/Mobile");
    EXPECT_EQ(out.source, "EA4XYZ-9");
    EXPECT_EQ(out.path, "WIDE1-1");
}

// The round trip below decodes frame_text_without_grid, so the suffix never reaches the decoder.
TEST(MicEFrame, GridSuffixGoesToTheBoxOnly) {
    FrameInputs in = Example();
    in.add_grid = true;
    const auto out = BuildOutputFrame(in);
    EXPECT_EQ(out.frame_text, "`x1 m4I>/Mobile (JN18EU)");
    EXPECT_EQ(out.frame_text_without_grid, "`x1 m4I>/Mobile");
}

TEST(MicEFrame, EmptyPathGivesTheBareDestination) {
    FrameInputs in = Example();
    in.path = "";
    const auto out = BuildOutputFrame(in);
    EXPECT_EQ(out.destination, "TXUQQ2");
    EXPECT_EQ(out.path, "");
    EXPECT_EQ(out.frame_text->find(','), std::string::npos);
}

// When the latitude gives only five destination characters, the destination box is "TXUQ2," while
// a path is set and "TXUQ2" without one.
TEST(MicEFrame, ShortDestinationIsFilledFromThePath) {
    FrameInputs in = Example();
    in.latitude = "4851.1234X";  // no N/S: position 4 gives no character
    EXPECT_EQ(BuildOutputFrame(in).destination, "TXUQ2,");
    in.path = "";
    EXPECT_EQ(BuildOutputFrame(in).destination, "TXUQ2");
}

// Hundredths 00 give 28, and course 300 gives SE 28+0 and DC 32+2*10+3 = 55, the '7'. The explicit
// length of 7 pins the bytes exactly, so no byte below a blank may be changed or dropped.
TEST(MicEFrame, BytesBelowBlankSurvive) {
    FrameInputs in = Example();
    in.longitude = "00221.0056E";  // hundredths 00 -> 28
    in.course = "300,0";           // SE 28
    in.symbol = "";
    in.status_text = "";
    const auto out = BuildOutputFrame(in);
    ASSERT_TRUE(out.frame_text_without_grid);
    EXPECT_EQ(*out.frame_text_without_grid, std::string("`x1\x1cm7\x1c", 7));
}

// code holds the three message bits, and destination is the expected six characters.
struct DestinationCase {
    const char* latitude;
    const char* code;
    bool offset100;
    const char* longitude;
    const char* destination;
};

// In these rows a '1' in the code moves its latitude digit to the upper letter row (4 to T, 8 to
// X, 5 to U) and a '0' keeps the digit. A malformed piece (a lower-case hemisphere, a two-bit
// code, a non-digit bit, no E/W) drops its character instead of failing, so the destination gets
// shorter.
TEST(MicEDestination, Table) {
    const DestinationCase cases[] = {
        {"4851.1234N", "111", true, "00221.0456E", "TXUQQ2"},  // worked example
        {"4851.1234N", "000", true, "00221.0456E", "485QQ2"},  // emergency: bits off
        {"4851.1234N", "101", true, "00221.0456E", "T8UQQ2"},
        {"2254.0000S", "111", false, "04312.0000W", "RRU40P"},
        {"3447.05S", "111", false, "01234.56W", "STT70U"},  // the built-in sample
        {"0000.00N", "111", false, "04312.00E", "PPPP00"},
        {"4851.1234S", "111", false, "00221.0456W", "TXU11R"},
        {"48  .  N", "111", true, "00221.04W", "TXZZZZ"},  // blanks: L/Z rows
        {"48  .  S", "000", false, "00221.04E", "48LLLL"},
        {"4851.1234n", "111", true, "00221.0456E", "TXUQ2"},  // lower-case hemisphere
        {"4851.1234N", "11", true, "00221.0456E", "TXQQ2"},   // two-bit code
        {"4851.1234N", "1x1", true, "00221.0456E", "TUQQ2"},
        {"4851.1234N", "111", true, "00221.0456", "TXUQQ"},  // no E/W
        {"", "111", true, "00221.0456E", ""},
        {"4", "111", true, "00221.0456E", "T"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(beacon::EncodeMicEDestination(c.latitude, c.code, c.offset100, c.longitude),
                  c.destination)
            << c.latitude << " " << c.code << " " << c.longitude;
    }
}

struct LongitudeCase {
    const char* longitude;
    int degrees, minutes, hundredths;
    bool offset100;
};

// The rows give the degree byte as 118+d for 0-9, 28+d for 10-99, 108+(d-100) for 100-109 and
// 38+(d-110) for 110-179. The minute byte is 88+m below 10 and 28+m otherwise, and the hundredths
// byte is 28+h. In the worked example, 002 degrees gives 120, 21 minutes gives 49, and hundredths
// 04 gives 32, with the trailing 56 dropped.
TEST(MicELongitude, DegreeMinuteAndHundredthBytes) {
    const LongitudeCase cases[] = {
        {"00000.00E", 118, 88, 28, true},   {"00507.03E", 123, 95, 31, true},
        {"00909.99E", 127, 97, 127, true},  {"01010.00E", 38, 38, 28, false},
        {"05859.00E", 86, 87, 28, false},   {"09900.00E", 127, 88, 28, false},
        {"10000.00W", 108, 88, 28, true},   {"10500.00W", 113, 88, 28, true},
        {"10900.00W", 117, 88, 28, true},   {"11000.00W", 38, 88, 28, true},
        {"16500.00W", 93, 88, 28, true},    {"17959.99W", 107, 87, 127, true},
        {"00221.0456E", 120, 49, 32, true},  // worked example
    };
    for (const auto& c : cases) {
        const auto lon = beacon::EncodeMicELongitude(c.longitude);
        // ASSERT stops the whole test at the first row that cannot be encoded, so the field checks
        // never read an empty optional.
        ASSERT_TRUE(lon) << c.longitude;
        EXPECT_EQ(lon->degrees, c.degrees) << c.longitude;
        EXPECT_EQ(lon->minutes, c.minutes) << c.longitude;
        EXPECT_EQ(lon->hundredths, c.hundredths) << c.longitude;
        EXPECT_EQ(lon->offset100, c.offset100) << c.longitude;
    }
}

// Longitudes of 180 degrees and more have no degree byte (the table would
// give a NUL byte up to 200 and nothing beyond): the build ends before any
// box is written, so the boxes keep the previous frame.
TEST(MicELongitude, OutsideTheDegreeTableEndsTheBuildBeforeAnyBox) {
    for (const char* lon :
         {"18000.00W", "18959.99E", "20000.00E", "20100.00E", "72000.0000E", "-0500.00E"}) {
        EXPECT_FALSE(beacon::EncodeMicELongitude(lon)) << lon;
        FrameInputs in = Example();
        in.longitude = lon;
        const auto out = BuildOutputFrame(in);
        // A failed longitude leaves every one of the six output boxes unset, not only the frame
        // text.
        EXPECT_FALSE(out.source || out.destination || out.path || out.frame_text ||
                     out.frame_text_without_grid || out.mic_e_destination)
            << lon;
    }
}

struct SpeedCourseCase {
    const char* speed;
    const char* course;
    int sp, dc, se;
};

// The rows give SP = 108+speed/10 below 200 knots and 28+speed/10 from 200. DC =
// 32+(speed%10)*10+course/100 and SE = 28+course%100. For 12 knots at course 45: SP 108+1 = 109,
// DC 32+20+0 = 52, SE 28+45 = 73.
TEST(MicESpeedCourse, Bytes) {
    const SpeedCourseCase cases[] = {
        {"000.0", "0,0", 108, 32, 28},
        {"012.3", "045,2", 109, 52, 73},  // worked example
        {"012.9", "045,9", 109, 52, 73},  // fractions dropped, not rounded
        {"055.0", "0", 113, 82, 28},
        {"100.0", "0", 118, 32, 28},
        {"199.0", "359,0", 127, 125, 87},
        {"200.0", "0", 48, 32, 28},  // the 200 to 799 knot range: tens + 28
        {"250.0", "0", 53, 32, 28},
        {"799.9", "0", 107, 122, 28},
        {"000.0", "245", 108, 34, 73},
        {"000.0", "300", 108, 35, 28},
        {"000.0", "103", 108, 33, 31},
        {"", " ", 108, 32, 28},
    };
    for (const auto& c : cases) {
        const auto bytes = beacon::EncodeMicESpeedCourse(c.speed, c.course);
        ASSERT_TRUE(bytes) << c.speed << " " << c.course;
        ASSERT_EQ(bytes->size(), 3u);
        EXPECT_EQ(static_cast<unsigned char>((*bytes)[0]), c.sp) << c.speed << " " << c.course;
        EXPECT_EQ(static_cast<unsigned char>((*bytes)[1]), c.dc) << c.speed << " " << c.course;
        EXPECT_EQ(static_cast<unsigned char>((*bytes)[2]), c.se) << c.speed << " " << c.course;
    }
}

TEST(MicESpeedCourse, OutsideTheFormatEndsTheBuild) {
    // 800 knots and more cannot be carried; a negative course of -28 would
    // give a NUL byte, a course of 30000 a code above 255.
    for (auto [speed, course] : {std::pair{"800.0", "0"},
                                 {"99999999999999999999", "0"},
                                 {"000.0", "-28"},
                                 {"000.0", "30000"}}) {
        EXPECT_FALSE(beacon::EncodeMicESpeedCourse(speed, course)) << speed << " " << course;
        FrameInputs in = Example();
        in.speed = speed;
        in.course = course;
        // Only frame_text is checked here: the build gives no frame for speeds or courses the
        // bytes cannot carry.
        EXPECT_FALSE(BuildOutputFrame(in).frame_text) << speed << " " << course;
    }
}

TEST(MicEMessages, NamesAndCodes) {
    EXPECT_EQ(beacon::MicEMessageCode("Off Duty"), "111");
    EXPECT_EQ(beacon::MicEMessageCode("Emergency"), "000");
    EXPECT_EQ(beacon::MicEMessageName("011"), "Committed");
    // A message name outside the table has no code and gives an empty optional.
    EXPECT_FALSE(beacon::MicEMessageCode("Custom 0"));
}

// Encoding and decoding again give the position, speed, course and message
// back at the format's resolution.
TEST(MicERoundTrip, ThroughTheSampleDecoder) {
    const char* latitudes[] = {"0000.00N", "4851.12N", "3447.05S", "8959.99S"};
    // The longitudes sit on both sides of 10, 100 and 110 degrees, where the degree byte changes
    // range and the offset flag turns on or off.
    const char* longitudes[] = {"00000.00E", "00959.99W", "01000.00E", "09959.99W",
                                "10000.00E", "10959.99W", "11000.00E", "17959.99W"};
    // Speeds 9/10, 199/200 and 799 and courses 99/100 cross the edges of the SP, DC and SE ranges
    // worked out above.
    const int speeds[] = {0, 9, 10, 199, 200, 799};
    const int courses[] = {0, 99, 100, 245, 359};
    for (const char* lat : latitudes) {
        for (const char* lon : longitudes) {
            for (int speed : speeds) {
                for (int course : courses) {
                    for (const auto& message : beacon::kMicEMessages) {
                        FrameInputs in = Example();
                        in.latitude = lat;
                        in.longitude = lon;
                        // The ".7" and ",6" fractions must be dropped, not rounded, so the
                        // expected values use the whole numbers.
                        in.speed = std::to_string(speed) + ".7";
                        in.course = std::to_string(course) + ",6";
                        in.message_code = std::string(message.code);
                        const auto out = BuildOutputFrame(in);
                        ASSERT_TRUE(out.destination && out.frame_text_without_grid);
                        // The decoder takes the information field after a ':', as in the decoder's
                        // own tests, so one is put in front.
                        const auto back = beacon::DecodeMicE(*out.destination,
                                                             ":" + *out.frame_text_without_grid);
                        ASSERT_TRUE(back);
                        EXPECT_EQ(back->latitude_text, lat);
                        EXPECT_EQ(back->longitude_text, lon);
                        EXPECT_EQ(back->message_text, message.name);
                        // The decoder gives whole km/h as knots*1855/1000: for example, 10 knots
                        // gives 18 and 799 knots gives 1482.
                        EXPECT_EQ(back->speed_text, std::to_string(speed * 1855 / 1000) + " km/h");
                        EXPECT_EQ(back->course_text, std::to_string(course) + "\xB0");
                    }
                }
            }
        }
    }
}

}  // namespace
