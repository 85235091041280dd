// The MIC-E sample decoder (hidden diagnostic).

#include "beacon/mic_e_sample.h"

#include <gtest/gtest.h>

namespace {

TEST(MicESample, BuiltInSample) {
    const auto t = beacon::DecodeMicESample();
    EXPECT_EQ(t.Text1, "3447.05S");
    EXPECT_EQ(t.Text2, "05812.05W");
    EXPECT_EQ(t.Text3, "Off Duty");
    EXPECT_EQ(t.Text4, "0 km/h");
    EXPECT_EQ(t.Text5, "313\xB0");
}

TEST(MicESample, WorkedExampleOfTheEncoder) {
    const auto t = beacon::DecodeMicE("TXUQQ2", ":`x1 m4I>/Mobile");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text1, "4851.12N");
    EXPECT_EQ(t->Text2, "00221.04E");
    EXPECT_EQ(t->Text3, "Off Duty");
    EXPECT_EQ(t->Text4, "22 km/h");
    EXPECT_EQ(t->Text5, "45\xB0");
}

TEST(MicESample, CourseAndSpeedFromTheDcByte) {
    // DC byte 32 (value 4): speed units 0 and the course equal to SE.
    auto t = beacon::DecodeMicE("TXUQQ2", ":`x1 m I>/");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text4, "18 km/h");  // 10 knots
    EXPECT_EQ(t->Text5, "45\xB0");
    // A DC value ending below 4, which the encoder never makes: negative course.
    t = beacon::DecodeMicE("TXUQQ2", ":`x1 m'I>/");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text5, "-255\xB0");
}

TEST(MicESample, AmbiguousDigitsAndShortTexts) {
    const auto t = beacon::DecodeMicE("TXZZLL", ":`x1 m4I>/");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text1, "48  .  N");
    EXPECT_EQ(t->Text2, "09221.04E");  // L at position 5: no offset
    EXPECT_FALSE(beacon::DecodeMicE("TXUQQ", ":`x1 m4I>/"));
    EXPECT_FALSE(beacon::DecodeMicE("TXUQQ2", ":`x1 m4"));
}

}  // namespace
