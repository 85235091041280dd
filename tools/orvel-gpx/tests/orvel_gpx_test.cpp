// orvel-gpx as a user runs it: a position log with track lines, way points
// and damaged lines into a GPX file that the GPX 1.1 schema accepts.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "poslog/gpx_export.h"

namespace {

const std::string kProgram = std::string(ORVEL_APP_DIR) + "/orvel-gpx";

int Shell(const std::string& command, std::string* out = nullptr) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        if (out) out->append(buf, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Two periodic lines, a way point whose name needs escaping and holds a
// Windows-1252 letter, a line without a fix, a foreign line, an empty one,
// and a time of day that goes back (a new day): a second track segment.
const std::string kLog =
    "GMT=23:59:00 Lat:4025.0080N Lon:00342.2280W knots:012.5Course:054,7 Altitude:667.0\r\n"
    "GMT=23:59:30 Lat:4025.1000N Lon:00342.2000W knots:012.5Course:054,7 Altitude:\r\n"
    "Way Point:Caf\xe9 <Tom & \"Jerry\"> GMT=23:59:40 Lat:4025.2000N Lon:00342.1000W knts:000.0 "
    "Crs:000,0 Alt:670.5\r\n"
    "GMT=23:59:50 Lat:          Lon:           knots:Course: Altitude:\r\n"
    "hello\r\n"
    "\r\n"
    "GMT=00:00:10 Lat:2254.0000S Lon:04312.0000E knots:000.0Course:000,0 Altitude:12.0\r\n"
    "Way Point:Gate GMT=00:00:20 Lat:9100.0000N Lon:00000.0000E knts: Crs: Alt:\r\n";

TEST(GpxExport, TrackWayPointsAndSkippedLines) {
    std::vector<poslog::GpxBadLine> bad;
    const std::string doc = poslog::PositionsToGpx(kLog, &bad);
    const std::vector<poslog::GpxBadLine> expected_bad = {
        {4, "no position \"Lat:ddmm.mmmmN Lon:dddmm.mmmmE\""},
        {5, "neither a position line nor a way point line"},
        {8, "no position \"Lat:ddmm.mmmmN Lon:dddmm.mmmmE\""},
    };
    EXPECT_EQ(bad, expected_bad);
    EXPECT_NE(doc.find("<wpt lat=\"40.42000000\" lon=\"-3.70166667\"><ele>670.5</ele>"
                       "<name>Caf\xc3\xa9 &lt;Tom &amp; &quot;Jerry&quot;&gt;</name>"
                       "<desc>GMT 23:59:40</desc></wpt>"),
              std::string::npos)
        << doc;
    EXPECT_NE(doc.find("<trkseg>\n<trkpt lat=\"40.41680000\" lon=\"-3.70380000\"><ele>667.0</ele>"
                       "<desc>GMT 23:59:00</desc></trkpt>\n"
                       "<trkpt lat=\"40.41833333\" lon=\"-3.70333333\"><desc>GMT 23:59:30</desc>"
                       "</trkpt>\n</trkseg>\n<trkseg>\n<trkpt lat=\"-22.90000000\""),
              std::string::npos)
        << doc;
    EXPECT_EQ(doc.find("<time>"), std::string::npos);
}

TEST(OrvelGpx, WritesAFileTheSchemaAccepts) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("orvel-gpx-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Positions.txt", std::ios::binary) << kLog;
    std::string err;
    ASSERT_EQ(Shell(kProgram + " " + (dir / "Positions.txt").string() + " " +
                        (dir / "out.gpx").string() + " 2>&1",
                    &err),
              0)
        << err;
    EXPECT_NE(err.find("line 5 skipped: neither a position line nor a way point line"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("3 track points, 1 way points, 3 lines skipped"), std::string::npos) << err;
    std::string lint;
    EXPECT_EQ(Shell(std::string("xmllint --noout --schema ") + GPX_SCHEMA + " " +
                        (dir / "out.gpx").string() + " 2>&1",
                    &lint),
              0)
        << lint;
    // An empty log is a valid, empty GPX file; a missing one is an error.
    std::ofstream(dir / "empty.txt");
    EXPECT_EQ(Shell(kProgram + " " + (dir / "empty.txt").string() + " > " +
                    (dir / "empty.gpx").string() + " 2>/dev/null"),
              0);
    EXPECT_EQ(Shell(std::string("xmllint --noout --schema ") + GPX_SCHEMA + " " +
                    (dir / "empty.gpx").string() + " 2>/dev/null"),
              0)
        << ReadAll(dir / "empty.gpx");
    EXPECT_EQ(Shell(kProgram + " " + (dir / "missing.txt").string() + " 2>/dev/null"), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
