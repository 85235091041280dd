// The MIC-E sample decoder (hidden diagnostic).

#include "beacon/mic_e_sample.h"

#include <gtest/gtest.h>

namespace {

TEST(MicESample, BuiltInSample) {
    const auto t = beacon::DecodeMicESample();
    EXPECT_EQ(t.latitude_text, "3447.05S");
    EXPECT_EQ(t.longitude_text, "05812.05W");
    EXPECT_EQ(t.message_text, "Off Duty");
    EXPECT_EQ(t.speed_text, "0 km/h");
    EXPECT_EQ(t.course_text, "313\xB0");
}

TEST(MicESample, WorkedExampleOfTheEncoder) {
    const auto t = beacon::DecodeMicE("TXUQQ2", ":`x1 m4I>/Mobile");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->latitude_text, "4851.12N");
    EXPECT_EQ(t->longitude_text, "00221.04E");
    EXPECT_EQ(t->message_text, "Off Duty");
    EXPECT_EQ(t->speed_text, "22 km/h");
    EXPECT_EQ(t->course_text, "45\xB0");
}

TEST(MicESample, CourseAndSpeedFromTheDcByte) {
    // DC byte 32 (value 4): speed units 0 and the course equal to SE.
    auto t = beacon::DecodeMicE("TXUQQ2", ":`x1 m I>/");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->speed_text, "18 km/h");  // 10 knots
    EXPECT_EQ(t->course_text, "45\xB0");
    // A DC value ending below 4, which the encoder never makes: negative course.
    t = beacon::DecodeMicE("TXUQQ2", ":`x1 m'I>/");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->course_text, "-255\xB0");
}

TEST(MicESample, AmbiguousDigitsAndShortTexts) {
    const auto t = beacon::DecodeMicE("TXZZLL", ":`x1 m4I>/");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->latitude_text, "48  .  N");
    EXPECT_EQ(t->longitude_text, "09221.04E");  // L at position 5: no offset
    EXPECT_FALSE(beacon::DecodeMicE("TXUQQ", ":`x1 m4I>/"));
    EXPECT_FALSE(beacon::DecodeMicE("TXUQQ2", ":`x1 m4"));
}

}  // namespace
