// Frames as monitor lines.

#include "beacon/frame_printer.h"

#include <gtest/gtest.h>

namespace {

using beacon::FramePrinter;
using beacon::FrameSettings;
using beacon::OutputFormat;

// Position fields as the decoder hands them over, all as text; the course uses a comma as its
// decimal mark.
NMEA::PositionFields Paris() {
    NMEA::PositionFields f;
    f.latitude_text = "4851.1234N";
    f.longitude_text = "00221.0456E";
    f.speed_knots_text = "012.3";
    f.course_text = "045,2";
    f.altitude_text = "35.2";
    f.grid_locator = "JN18EU";
    return f;
}

TEST(FramePrinter, MonitorLinesWithAndWithoutPath) {
    FrameSettings s;
    s.callsign = "EA4XYZ-9";
    s.status_text = "Mobile";
    FramePrinter aprs(s);
    // The APRS line cuts latitude and longitude to hundredths of minutes (4851.1234 gives 4851.12)
    // and speed and course to whole three-digit numbers (012.3 gives 012, 045,2 gives 045).
    EXPECT_EQ(aprs.Build(Paris()),
              "EA4XYZ-9>APQV03:!4851.12N/00221.04E>045/012/A=000115  Mobile\n");

    s.format = OutputFormat::MicE;
    s.path = "WIDE1-1,WIDE2-1";
    FramePrinter mic_e(s);
    // In the MIC-E line the path follows the encoded destination after a comma.
    EXPECT_EQ(mic_e.Build(Paris()), "EA4XYZ-9>TXUQQ2,WIDE1-1,WIDE2-1:`x1 m4I>/Mobile\n");
}

TEST(FramePrinter, RawOutputUsesTheLastSentenceOfItsKind) {
    FrameSettings s;
    s.format = OutputFormat::GpGga;
    FramePrinter p(s);
    // The GGA sentence comes back without its "\r\n"; the RMC noted after it does not replace it,
    // since only a sentence of the chosen kind is kept.
    p.NoteSentence("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n");
    p.NoteSentence("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A");
    EXPECT_EQ(p.Build(Paris()),
              "NOCALL>APQV03:$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\n");
}

TEST(FramePrinter, FailedBuildRepeatsThePreviousFrame) {
    FrameSettings s;
    s.format = OutputFormat::MicE;
    FramePrinter p(s);
    auto far_west = Paris();
    far_west.longitude_text = "18500.0000W";  // no MIC-E degree byte
    // An encoding failure with no earlier frame gives an empty optional.
    EXPECT_FALSE(p.Build(far_west)) << "nothing built yet, nothing to print";
    const auto first = p.Build(Paris());
    ASSERT_TRUE(first);
    EXPECT_EQ(p.Build(far_west), first);
}

TEST(FramePrinter, GgaWithoutFixEmptiesTheGridLocatorAsTheWindowDoes) {
    FrameSettings s;
    s.add_grid = true;
    FramePrinter p(s);
    NMEA::LogDecoder decoder;
    const auto feed = [&](std::string_view line) {
        EXPECT_TRUE(decoder.Feed(line) && decoder.accepted()) << line;
        // value_or("") turns a failed build into an empty line, so the ends_with checks below fail
        // too.
        return p.BuildAfter(decoder).value_or("");
    };
    EXPECT_TRUE(feed("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47")
                    .ends_with(" (JN58SC)\n"));
    // A GGA with fix quality 0 leaves the brackets empty; the RMC that follows fills them again.
    EXPECT_TRUE(feed("$GPGGA,,,,,,0,00,99.99,,,,,,*48").ends_with(" ()\n"));
    EXPECT_TRUE(feed("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A")
                    .ends_with(" (JN58SC)\n"));
}

}  // namespace
