/*
 * Tests the receiver settings file reader and writer on text, without a dialog. The tests cover
 * round trips, the exact default lines, lines that are rejected and how they are reported, and the
 * SmartBeaconing lines. A rejected line keeps the value it would have replaced and adds a BadLine
 * with its line number, its text and a reason. BadLinesMessage turns those BadLines into the text
 * shown to the user.
 */
#include "config/receiver_settings.h"

#include <gtest/gtest.h>

namespace {

using settings::BadLine;
using settings::ParseReceiverSettings;
using settings::ReceiverSettings;

// The fields are any-talker, speed and reconnect, in that order, as the expected values in the
// later tests show.
TEST(ReceiverSettings, WrittenFileReadsBackToEverySetting) {
    for (const ReceiverSettings s : {ReceiverSettings{}, ReceiverSettings{true, 115200, true},
                                     ReceiverSettings{true, 9600, false}}) {
        const std::string bytes = settings::ReceiverSettingsBytes(s);
        const settings::ReceiverFile back = ParseReceiverSettings(bytes);
        EXPECT_EQ(back.settings, s) << bytes;
        EXPECT_TRUE(back.bad_lines.empty()) << bytes;
    }
}

TEST(ReceiverSettings, DefaultsAreTheFiveLinesOfTheFile) {
    EXPECT_EQ(settings::ReceiverSettingsBytes({}),
              "[Receiver]\r\n"
              "; Receiver settings of ORVEL_GPS; the others are in ORVEL_GPS.ini\r\n"
              "Any Talker=0\r\n"
              "Speed=4800\r\n"
              "Reconnect=0\r\n");
    // A missing file reads as an empty text: the defaults, nothing to report.
    EXPECT_EQ(ParseReceiverSettings("").settings, ReceiverSettings{});
}

TEST(ReceiverSettings, BadLinesKeepTheirDefaultsAndTheRestIsTaken) {
    const settings::ReceiverFile f = ParseReceiverSettings(
        "[Receiver]\n"
        "Any Talker=yes\r\n"
        "  Speed = 9600 \r"
        "Reconnect=1\r\n"
        "Speed=4801\r\n"
        "Baud=9600\r\n"
        "garbage without equals\r\n"
        "\r\n; comment\r\n");
    EXPECT_EQ(f.settings, (ReceiverSettings{false, 9600, true}));
    // Blank lines, ";" comments and the section header are not reported, while every other line
    // that is not understood is reported.
    const std::vector<BadLine> expected{
        {2, "Any Talker=yes", "not 0 or 1"},
        {5, "Speed=4801", "not 4800, 9600, 19200, 38400, 57600 or 115200"},
        {6, "Baud=9600", "not a setting of this file"},
        {7, "garbage without equals", "no \"=\""},
    };
    EXPECT_EQ(f.bad_lines, expected);
    const std::string message = settings::BadLinesMessage(f.bad_lines);
    EXPECT_NE(message.find("4 lines were not understood"), std::string::npos) << message;
    EXPECT_NE(message.find("Line 5: \"Speed=4801\""), std::string::npos) << message;
}

TEST(ReceiverSettings, AMessageShowsAFewShortenedLines) {
    std::string text;
    for (int i = 0; i < 8; ++i) text += std::string(100, 'x') + "\r\n";
    const settings::ReceiverFile f = ParseReceiverSettings(text);
    ASSERT_EQ(f.bad_lines.size(), 8u);
    EXPECT_EQ(f.bad_lines[0].text, std::string(40, 'x') + "...");
    const std::string message = settings::BadLinesMessage(f.bad_lines);
    EXPECT_EQ(message.find("Line 6:"), std::string::npos);
    EXPECT_NE(message.find("\r\n..."), std::string::npos);
}

}  // namespace

namespace {

using settings::SmartSettings;

// With SmartBeaconing off and at its defaults, the file is the same as the receiver-only file.
// Once anything differs, all eight lines are written after Reconnect, defaults included.
TEST(ReceiverSettings, SmartBeaconingLinesReadBackAndAreLeftOutAtTheirDefaults) {
    EXPECT_EQ(settings::ReceiverFileBytes({}, {}), settings::ReceiverSettingsBytes({}));
    SmartSettings smart;
    smart.on = true;
    smart.parameters.fast_speed_kmh = 110;
    // A slope of 0 lies in the allowed range 0 to 10000 and differs from the default, so it must
    // come back as 0.
    smart.parameters.turn_slope = 0;
    const std::string bytes = settings::ReceiverFileBytes({true, 9600, false}, smart);
    EXPECT_NE(
        bytes.find("\r\nReconnect=0\r\nSmartBeaconing=1\r\nFast Speed=110\r\nFast Rate=180\r\n"
                   "Slow Speed=8\r\nSlow Rate=1800\r\nMin Turn Time=15\r\n"
                   "Min Turn Angle=30\r\nTurn Slope=0\r\n"),
        std::string::npos)
        << bytes;
    const settings::ReceiverFile back = ParseReceiverSettings(bytes);
    EXPECT_EQ(back.settings, (ReceiverSettings{true, 9600, false}));
    EXPECT_EQ(back.smart, smart);
    EXPECT_TRUE(back.bad_lines.empty());
}

// Six values are rejected: 2 is not 0 or 1, 0 is under the lowest of 2, 86401 is over the highest
// of 86400, "30.5" and "+60" are not whole numbers, and the Turn Slope value is empty. " 12 " is
// taken once its blanks are dropped, and Min Turn Time=0 is taken because its lowest value is 0.
TEST(ReceiverSettings, SmartBeaconingValuesOutOfRangeKeepTheirDefaults) {
    const settings::ReceiverFile f = ParseReceiverSettings(
        "SmartBeaconing=2\r\nFast Speed=0\r\nSlow Rate=86401\r\nMin Turn Angle=30.5\r\n"
        "Turn Slope=\r\nFast Rate=+60\r\nSlow Speed= 12 \r\nMin Turn Time=0\r\n");
    SmartSettings expected;
    expected.parameters.slow_speed_kmh = 12;
    expected.parameters.min_turn_time_s = 0;
    EXPECT_EQ(f.smart, expected);
    ASSERT_EQ(f.bad_lines.size(), 6u);
    EXPECT_EQ(f.bad_lines[0].reason, "not 0 or 1");
    EXPECT_EQ(f.bad_lines[1].reason, "not a whole number from 2 to 300");
    EXPECT_EQ(f.bad_lines[5].number, 6u);
}

}  // namespace
