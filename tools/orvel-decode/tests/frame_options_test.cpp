// The frame options of orvel-decode's command line.

#include "tools/orvel-decode/frame_options.h"

#include <gtest/gtest.h>

namespace {

using beacon::FrameSettings;
using beacon::OutputFormat;
using orvel_decode::ExtractFrameOptions;

// The arguments mix every frame option with one plain argument, and only "log.txt" comes back. The
// test expects the message name "emergency" to be stored as the code "000", and "--grid" to take
// no value.
TEST(FrameOptions, ExtractedFromTheCommandLine) {
    std::optional<FrameSettings> s;
    std::string error;
    const auto rest = ExtractFrameOptions(
        {"--frame", "mic-e", "--call", "EA4XYZ-9", "log.txt", "--grid", "--message", "emergency",
         "--symbol", "\\k", "--path", "WIDE1-1", "--text", "Hi"},
        s, error);
    ASSERT_TRUE(rest) << error;
    EXPECT_EQ(*rest, std::vector<std::string>{"log.txt"});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->format, OutputFormat::MicE);
    EXPECT_EQ(s->callsign, "EA4XYZ-9");
    EXPECT_EQ(s->message_code, "000");
    EXPECT_EQ(s->symbol, "\\k");
    EXPECT_EQ(s->path, "WIDE1-1");
    EXPECT_EQ(s->status_text, "Hi");
    EXPECT_TRUE(s->add_grid);

    // s is cleared first so the next call shows whether it sets s. A list holding "-", "--" and a
    // trailing "--frame" comes back unchanged and leaves s empty.
    s.reset();
    EXPECT_EQ(ExtractFrameOptions({"-", "--", "--frame"}, s, error),
              (std::vector<std::string>{"-", "--", "--frame"}));
    EXPECT_FALSE(s) << "without --frame the output stays JSON";
}

TEST(FrameOptions, Errors) {
    // Each case must fail with a message: an unknown frame format, "--frame" with no value, a
    // message name "aprs" refuses, and "--call" or "--grid" given without "--frame".
    const std::vector<std::vector<std::string>> bad = {
        {"--frame", "kiss"},  {"--frame"}, {"--frame", "aprs", "--message", "Lunch"},
        {"--call", "EA4XYZ"}, {"--grid"},
    };
    for (const auto& args : bad) {
        std::optional<FrameSettings> s;
        std::string error;
        // args[0] names the failing case in the test output.
        EXPECT_FALSE(ExtractFrameOptions(args, s, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
