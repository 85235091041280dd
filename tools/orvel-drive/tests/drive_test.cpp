// The made-up drive: what the decoders read from its log is the route that
// was driven.

#include "tools/orvel-drive/drive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "gps/log_decoder.h"
#include "gps/nmea_text.h"

namespace {

using drive::Leg;

TEST(Drive, LegsMoveTheCarAsDriven) {
    using K = Leg::Kind;
    // 10 s north at 36 km/h (100 m), a right-angle corner at 18 km/h, 10 s
    // east, a stop.
    const auto fixes = drive::Drive({{K::Straight, 10, 36, 0},
                                     {K::Corner, 3, 18, 90},
                                     {K::Straight, 10, 36, 0},
                                     {K::Stop, 5, 0, 0}},
                                    {.latitude = 0, .longitude = 0});
    ASSERT_EQ(fixes.size(), 1u + 10 + 3 + 10 + 5);
    EXPECT_NEAR(fixes[10].latitude * 111320, 100, 0.01);
    EXPECT_NEAR(fixes[10].longitude, 0, 1e-12);
    EXPECT_DOUBLE_EQ(fixes[13].course, 90);
    EXPECT_NEAR((fixes[23].longitude - fixes[13].longitude) * 111320, 100, 0.01);
    EXPECT_EQ(fixes.back().speed_kmh, 0);
    EXPECT_EQ(fixes.back().latitude, fixes[23].latitude);
    // A left turn through north keeps the course in 0..360.
    const auto left = drive::Drive({{K::Corner, 2, 20, -90}}, {.course = 10});
    EXPECT_DOUBLE_EQ(left.back().course, 280);
}

// Every line of the log is a checked sentence the program accepts with a fix,
// and it shows the stops, town and motorway speeds and the corners.
TEST(Drive, LogDecodesToTheRoute) {
    const drive::Start start;
    const auto fixes = drive::Drive(drive::TownAndMotorway(), start);
    std::istringstream log(drive::NmeaLog(fixes, start));
    NMEA::LogDecoder decoder;
    std::string line;
    int lines = 0;
    double fastest = 0, slowest_moving = 1e9, lowest = 360, highest = 0;
    bool stopped = false;
    while (std::getline(log, line)) {
        ASSERT_TRUE(line.ends_with('\r')) << line;
        const auto result = decoder.Feed(line);
        ASSERT_TRUE(result.has_value()) << line;
        ASSERT_TRUE(decoder.fix()) << line;
        ++lines;
        if (!line.starts_with("$GPRMC")) continue;
        const double kmh = NMEA::LeadingNumber(decoder.fields().speed_kmh_text);
        const double course = NMEA::LeadingNumber(decoder.fields().course_text);
        stopped |= kmh == 0;
        if (kmh > 0) slowest_moving = std::min(slowest_moving, kmh);
        fastest = std::max(fastest, kmh);
        lowest = std::min(lowest, course);
        highest = std::max(highest, course);
    }
    EXPECT_EQ(lines, 2 * static_cast<int>(fixes.size()));
    EXPECT_TRUE(stopped);
    EXPECT_LT(slowest_moving, 40);
    EXPECT_GE(fastest, 100);
    EXPECT_GE(highest - lowest, 90);
    // The first fix is the start, in the program's own spelling.
    NMEA::LogDecoder first;
    std::istringstream head(drive::NmeaLog({fixes.front()}, start));
    std::getline(head, line);
    first.Feed(line);
    EXPECT_EQ(first.fields().latitude_text, "4025.0080N");
    EXPECT_EQ(first.fields().longitude_text, "00342.2280W");
    EXPECT_EQ(first.fields().utc_time_text, "10:00:00");
}

}  // namespace
