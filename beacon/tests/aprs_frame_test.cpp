// APRS position report and raw sentence output of the frame builder.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "beacon/frame_builder.h"
#include "beacon/tests/paris_station.h"

namespace {

using beacon::BuildOutputFrame;
using beacon::FrameInputs;
using beacon::OutputFormat;

// The layout example: Paris, a car, moving at 12.3 knots on course 44.6.
FrameInputs Example() {
    FrameInputs in = ParisStation(OutputFormat::Aprs);
    // A decimal comma as the course box holds it; 44.6 rounds to 045 in the report.
    in.course = "044,6";
    in.last_rmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
    in.last_gga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
    in.path = "WIDE1-1,WIDE2-1";
    // With the grid option on, frame_text gets " (locator)" appended; the parameterised cases turn
    // it off.
    in.add_grid = true;
    return in;
}

TEST(AprsFrame, LayoutExampleFillsAllBoxes) {
    const auto out = BuildOutputFrame(Example());
    // The altitude piece ends in a space and the status text gets its own space, hence the two
    // spaces before "Mobile".
    EXPECT_EQ(out.frame_text_without_grid, "!4851.12N/00221.04E>045/012/A=000115  Mobile");
    EXPECT_EQ(out.frame_text, "!4851.12N/00221.04E>045/012/A=000115  Mobile (JN18EU)");
    EXPECT_EQ(out.source, "EA4XYZ-9");
    EXPECT_EQ(out.destination, "APQV03");
    EXPECT_EQ(out.path, "WIDE1-1,WIDE2-1");
    EXPECT_FALSE(out.mic_e_destination.has_value()) << "only MIC-E sets the destination variable";
}

struct ReportCase {
    const char* name;
    std::function<void(FrameInputs&)> change;
    const char* report;  // the frame text without the grid suffix
};

// Lets gtest show each case by its name, since ReportCase holds a std::function it cannot print.
void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.name;
}

class AprsReport : public testing::TestWithParam<ReportCase> {};

TEST_P(AprsReport, Pieces) {
    FrameInputs in = Example();
    in.add_grid = false;
    GetParam().change(in);
    const auto out = BuildOutputFrame(in);
    ASSERT_TRUE(out.frame_text_without_grid.has_value());
    EXPECT_EQ(*out.frame_text_without_grid, GetParam().report);
    // Both sides are optionals, so this also checks that frame_text was written.
    EXPECT_EQ(out.frame_text, out.frame_text_without_grid) << "no grid suffix with the option off";
}

const ReportCase kReportCases[] = {
    // Course: whole degrees, halves away from zero, at least three digits.
    {"Course3596", [](auto& i) { i.course = "359,6"; },
     "!4851.12N/00221.04E>360/012/A=000115  Mobile"},
    {"Course04", [](auto& i) { i.course = "0,4"; }, "!4851.12N/00221.04E>000/012/A=000115  Mobile"},
    {"Course05", [](auto& i) { i.course = "0,5"; }, "!4851.12N/00221.04E>001/012/A=000115  Mobile"},
    {"CourseWithPoint", [](auto& i) { i.course = "122.7"; },
     "!4851.12N/00221.04E>123/012/A=000115  Mobile"},
    {"CourseBlank", [](auto& i) { i.course = " "; },
     "!4851.12N/00221.04E>000/012/A=000115  Mobile"},
    // Speed.
    {"Speed05", [](auto& i) { i.speed = "000.5"; }, "!4851.12N/00221.04E>045/001/A=000115  Mobile"},
    {"Speed9995", [](auto& i) { i.speed = "999.5"; },
     "!4851.12N/00221.04E>045/1000/A=000115  Mobile"},
    {"SpeedNotANumber", [](auto& i) { i.speed = "abc"; },
     "!4851.12N/00221.04E>045/000/A=000115  Mobile"},
    {"SpeedEmpty", [](auto& i) { i.speed = ""; }, "!4851.12N/00221.04E>045/000/A=000115  Mobile"},
    // Altitude: metres to feet, six digits; a blank counts as 0 m, an empty
    // caption leaves the piece out; a negative altitude keeps six characters.
    {"AltitudeEmpty", [](auto& i) { i.altitude = ""; }, "!4851.12N/00221.04E>045/012 Mobile"},
    {"AltitudeBlank", [](auto& i) { i.altitude = " "; },
     "!4851.12N/00221.04E>045/012/A=000000  Mobile"},
    {"AltitudeHigh", [](auto& i) { i.altitude = "1102.0"; },
     "!4851.12N/00221.04E>045/012/A=003615  Mobile"},
    {"AltitudeMillionFeet", [](auto& i) { i.altitude = "304800"; },
     "!4851.12N/00221.04E>045/012/A=1000000  Mobile"},
    {"AltitudeNegative", [](auto& i) { i.altitude = "-3.6"; },
     "!4851.12N/00221.04E>045/012/A=-00012  Mobile"},
    {"AltitudeNegativeLarge", [](auto& i) { i.altitude = "-400"; },
     "!4851.12N/00221.04E>045/012/A=-01312  Mobile"},
    {"AltitudeNegativeRoundsToZero", [](auto& i) { i.altitude = "-0.1"; },
     "!4851.12N/00221.04E>045/012/A=000000  Mobile"},
    // Status text.
    {"NoStatusText", [](auto& i) { i.status_text = ""; }, "!4851.12N/00221.04E>045/012/A=000115  "},
    {"NoStatusNoAltitude",
     [](auto& i) {
         // With no altitude piece, only the single space before the empty status text remains.
         i.status_text = "";
         i.altitude = "";
     },
     "!4851.12N/00221.04E>045/012 "},
    // Symbol read by position.
    {"SymbolOneChar", [](auto& i) { i.symbol = "k"; },
     "!4851.12Nk00221.04Ek045/012/A=000115  Mobile"},
    {"SymbolEmpty", [](auto& i) { i.symbol = ""; }, "!4851.12N00221.04E045/012/A=000115  Mobile"},
    {"SymbolAlternate", [](auto& i) { i.symbol = "\\j"; },
     "!4851.12N\\00221.04Ej045/012/A=000115  Mobile"},
    // Positions cut, not rounded; southern and western hemispheres.
    {"DecimalsCut",
     [](auto& i) {
         // Left takes seven and eight characters, so .1299 and .0499 are cut to .12 and .04, not
         // rounded.
         i.latitude = "4851.1299N";
         i.longitude = "00221.0499E";
     },
     "!4851.12N/00221.04E>045/012/A=000115  Mobile"},
    {"SouthWest",
     [](auto& i) {
         i.latitude = "2254.0000S";
         i.longitude = "04312.0000W";
     },
     "!2254.00S/04312.00W>045/012/A=000115  Mobile"},
    {"NoPosition",
     [](auto& i) {
         // Left and Right both read from the two blanks, so each coordinate gives three blanks.
         i.latitude = "  ";
         i.longitude = "  ";
     },
     "!   /   >045/012/A=000115  Mobile"},
    {"EmptyPosition",
     [](auto& i) {
         // Empty coordinates add nothing, leaving the symbol characters next to each other.
         i.latitude = "";
         i.longitude = "";
     },
     "!/>045/012/A=000115  Mobile"},
};

INSTANTIATE_TEST_SUITE_P(Table, AprsReport, testing::ValuesIn(kReportCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AprsFrame, EmptyPathIsCopiedAsItIs) {
    FrameInputs in = Example();
    in.path = "";
    EXPECT_EQ(BuildOutputFrame(in).path, "");
    // The path is copied unchanged, including lower case.
    in.path = "wide1-1";  // typed in lower case, not yet turned to capitals
    EXPECT_EQ(BuildOutputFrame(in).path, "wide1-1");
}

TEST(RawSentence, CopiesTheLastSentenceWithoutGridSuffix) {
    for (auto format : {OutputFormat::GpRmc, OutputFormat::GpGga}) {
        FrameInputs in = Example();
        in.format = format;
        // A reference into in, so it names the exact sentence the build must copy.
        const std::string& sentence = format == OutputFormat::GpRmc ? in.last_rmc : in.last_gga;
        const auto out = BuildOutputFrame(in);
        EXPECT_EQ(out.frame_text_without_grid, sentence);
        EXPECT_EQ(out.frame_text, sentence);
        EXPECT_EQ(out.source, "EA4XYZ-9");
        EXPECT_EQ(out.destination, "APQV03");
        EXPECT_EQ(out.path, "WIDE1-1,WIDE2-1");
        EXPECT_FALSE(out.mic_e_destination.has_value());
    }
}

// With no format, every optional stays empty, so Apply would leave every box untouched.
TEST(FrameBuilder, NoFormatWritesNothing) {
    FrameInputs in = Example();
    in.format = OutputFormat::None;
    const auto out = BuildOutputFrame(in);
    EXPECT_FALSE(out.source || out.destination || out.path || out.frame_text ||
                 out.frame_text_without_grid || out.mic_e_destination);
}

}  // namespace
