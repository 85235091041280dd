// The decoders on the recorded receiver logs: every line decodes without
// harm, the verdicts and fix counts are those of the logs' notes, and a few
// field texts are checked against known output.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gps/log_decoder.h"

namespace {

// Fixtures are read from the nmea-logs folder under ORVEL_FIXTURES_DIR, which the build has to
// define as the fixtures path.
const std::filesystem::path kLogs = std::filesystem::path(ORVEL_FIXTURES_DIR) / "nmea-logs";

// Reads the log in binary mode, so each line keeps any carriage return it had. A missing file adds
// a non-fatal failure and yields an empty list.
std::vector<std::string> Lines(const std::string& name) {
    std::ifstream in(kLogs / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Per log: how many GGA and RMC sentences the decoder returned, how many of those it rejected, and
// how many accepted ones had no fix. The defaulted == lets EXPECT_EQ compare a whole row at once.
struct Counts {
    int gga = 0, gga_rejected = 0, gga_no_fix = 0;
    int rmc = 0, rmc_rejected = 0, rmc_no_fix = 0;
    bool operator==(const Counts&) const = default;
};

// Lets gtest print a readable row when two Counts differ.
std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << "GGA " << c.gga << " (" << c.gga_rejected << " rejected, " << c.gga_no_fix
              << " no fix), RMC " << c.rmc << " (" << c.rmc_rejected << " rejected, "
              << c.rmc_no_fix << " no fix)";
}

TEST(ReceiverLogs, VerdictsAndFixesPerLog) {
    // Values follow Counts order: GGA total, rejected, no fix, then the same three for RMC. For
    // example, gp-320fw has 15 GGA with 6 rejected, and 17 RMC with 5 rejected.
    const std::map<std::string, Counts> expected = {
        {"telit-he910.log", {224, 0, 37, 224, 0, 37}},
        {"haicom-305N.log", {73, 0, 0, 74, 0, 0}},
        {"skytraq-dgps.log", {96, 0, 0, 96, 0, 0}},
        {"bt451.log", {17, 0, 4, 17, 0, 4}},
        {"motorola-t805.log", {25, 0, 9, 25, 0, 9}},
        {"mt3339.log", {30, 0, 0, 30, 0, 0}},
        {"firefly-II.log", {23, 23, 0, 23, 0, 0}},
        {"gp-320fw-2019-04-07-coldboot.log", {15, 6, 0, 17, 5, 0}},
        {"magellan-ec10.log", {0, 0, 0, 38, 0, 17}},
        {"tn200.log", {19, 0, 0, 19, 0, 0}},
    };
    int logs = 0;
    // Only .log files count. Together with the check after the loop, a log without a row, or a row
    // whose file is gone, fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(kLogs)) {
        if (entry.path().extension() != ".log") continue;
        const std::string name = entry.path().filename().string();
        ++logs;
        NMEA::LogDecoder decoder;
        Counts counts;
        for (const std::string& line : Lines(name)) {
            const auto result = decoder.Feed(line);
            // Notes, blank lines and other sentence kinds give no result and are skipped.
            if (!result) continue;
            // Only GGA and RMC reach this point, and character 3 of the address tells them apart:
            // 'G' in $GPGGA, 'R' in $GPRMC.
            const bool gga = decoder.sentence()[3] == 'G';
            (gga ? counts.gga : counts.rmc)++;
            if (!result->accepted) (gga ? counts.gga_rejected : counts.rmc_rejected)++;
            // A rejected sentence is counted only as rejected, never as no fix, so the two columns
            // never overlap.
            if (result->accepted && !decoder.fix()) (gga ? counts.gga_no_fix : counts.rmc_no_fix)++;
            // The JSON line carries the verdict and the fix test counted here.
            const std::string json = decoder.Json();
            EXPECT_NE(json.find(result->accepted ? "\"accepted\":true" : "\"accepted\":false"),
                      std::string::npos)
                << line;
            EXPECT_NE(json.find(decoder.fix() ? "\"fix\":true" : "\"fix\":false"),
                      std::string::npos)
                << line;
        }
        // ASSERT stops the test at the first log that has no row, instead of throwing from
        // expected.at.
        ASSERT_TRUE(expected.count(name)) << "no expectation for " << name;
        EXPECT_EQ(counts, expected.at(name)) << name;
    }
    EXPECT_EQ(logs, static_cast<int>(expected.size()));
}

TEST(ReceiverLogs, EveryLineThroughBothDecoders) {
    // Whatever a receiver sends, including NUL bytes, spliced and cut-off
    // sentences and other sentence types, goes through both decoders with
    // the state carried on.
    NMEA::DecoderState state;
    NMEA::PositionFields fields;
    int accepted = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kLogs)) {
        for (std::string line : Lines(entry.path().filename().string())) {
            // Lines keeps the CR that Feed would strip, so it is removed here before the raw
            // decoders see the line.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Every line, including other kinds, goes to both decoders with one shared state and
            // field set. A decoder given the other kind's address rejects the sentence.
            accepted += NMEA::DecodeGGA(line, state, fields).accepted;
            accepted += NMEA::DecodeRMC(line, state, fields).accepted;
        }
    }
    // Each pair of terms is the accepted GGA and RMC count of one row above, total minus rejected.
    // For example, gp-320fw gives 15-6=9 and 17-5=12, firefly-II gives 0 GGA and 23 RMC, and
    // magellan-ec10 gives only its 38 RMC.
    EXPECT_EQ(accepted, 224 + 224 + 73 + 74 + 96 + 96 + 17 + 17 + 25 + 25 + 30 + 30 + 23 + 9 + 12 +
                            38 + 19 + 19);
}

// The field texts right after a given sentence of a log, decoded from the
// start of the log as the window would.
NMEA::LogDecoder DecodeUntil(const std::string& log, const std::string& sentence) {
    // The decoder is returned by value right after the wanted sentence, so fields() holds what the
    // log had built up to that point. If the sentence never appears, a failure is recorded and the
    // decoder holds the whole log.
    NMEA::LogDecoder decoder;
    for (const std::string& line : Lines(log)) {
        if (decoder.Feed(line) && decoder.sentence() == sentence) return decoder;
    }
    ADD_FAILURE() << sentence << " not in " << log;
    return decoder;
}

TEST(ReceiverLogs, GoldenFieldTexts) {
    {
        // Southern hemisphere, moving slowly, course with two decimals.
        const auto d =
            DecodeUntil("haicom-305N.log",
                        "$GPGGA,095318.799,2712.6409,S,15303.1239,E,1,05,07.5,18.1,M,42.2,M,,*4B");
        const auto& f = d.fields();
        EXPECT_EQ(f.utc_time_text, "09:53:18");
        EXPECT_EQ(f.latitude_text, "2712.6409S");
        EXPECT_EQ(f.longitude_text, "15303.1239E");
        // 2712.6409 is degrees and minutes: 27 + 12.6409/60 = 27.21068167, with the hemisphere
        // letter after it.
        EXPECT_EQ(f.latitude_degrees_text, " 27.21068167S");
        EXPECT_EQ(f.longitude_degrees_text, " 153.052065E");
        EXPECT_EQ(f.grid_locator, "QG62MS");
        EXPECT_EQ(f.speed_knots_text, "001.8");
        EXPECT_EQ(f.speed_kmh_text, "003.3");
        EXPECT_EQ(f.speed_mph_text, "002.1");
        // The course keeps its digits, with a comma in place of the decimal point. The heading is
        // the whole-degree part.
        EXPECT_EQ(f.course_text, "92,94");
        EXPECT_EQ(f.heading, 92);
        EXPECT_EQ(f.altitude_text, "18.1");
        EXPECT_EQ(f.satellites_text, "05");
    }
    {
        // Western hemisphere, seven decimals of minutes.
        const auto d = DecodeUntil("skytraq-dgps.log",
                                   "$GPRMC,213121.000,A,4404.1295864,N,12118.8685453,W,000.0,122."
                                   "7,070416,,,D*72");
        const auto& f = d.fields();
        EXPECT_EQ(f.latitude_text, "4404.1295864N");
        EXPECT_EQ(f.longitude_text, "12118.8685453W");
        EXPECT_EQ(f.latitude_degrees_text, " 44.06882644N");
        // 121 + 18.8685453/60 = 121.31447576, shown to eight decimals.
        EXPECT_EQ(f.longitude_degrees_text, " 121.31447576W");
        EXPECT_EQ(f.grid_locator, "CN94IB");
        EXPECT_EQ(f.course_text, "122,7");
        EXPECT_EQ(f.heading, 122);
        // RMC carries no altitude, so this text was left by an earlier GGA in the same log.
        EXPECT_EQ(f.altitude_text, "1102.537");
    }
    {
        // 0.05 knots shows as 000.1.
        const auto d =
            DecodeUntil("telit-he910.log",
                        "$GPRMC,105255.408,A,5050.4116,N,00420.8252,E,0.05,349.26,120319,,,A*6A");
        EXPECT_EQ(d.fields().speed_knots_text, "000.1");
        EXPECT_EQ(d.fields().speed_kmh_text, "000.2");
        EXPECT_EQ(d.fields().grid_locator, "JO20EU");
    }
    {
        // Garbage 36000.0000 / 72000.0000 become 360 and 720 degrees.
        const auto d = DecodeUntil(
            "tn200.log", "$GPRMC,000416.984,V,36000.0000,N,72000.0000,E,0.000000,,260120,,*3B");
        // 360 + 0/60 = 360; the decoder does not range-check the value.
        EXPECT_EQ(d.fields().latitude_degrees_text, " 360N");
        EXPECT_EQ(d.fields().longitude_degrees_text, " 720E");
        EXPECT_EQ(d.fields().speed_knots_text, "000.0");
        // An empty course field is shown as a single blank.
        EXPECT_EQ(d.fields().course_text, " ");
    }
    {
        // Lower-case checksum digits.
        const auto d = DecodeUntil("magellan-ec10.log", "$GPRMC,205150.00,V,,,,,,,,,,,V*4a");
        // The checksum digits "4a" are accepted even though they are lower case.
        EXPECT_TRUE(d.accepted());
        EXPECT_FALSE(d.fix());
    }
}

TEST(LogDecoder, IgnoresOtherLinesAndStripsLineEnds) {
    NMEA::LogDecoder d;
    // A note, another sentence kind, a sentence behind a leading blank and an empty line all give
    // no result.
    EXPECT_FALSE(d.Feed("# a note"));
    EXPECT_FALSE(d.Feed("$GPGSA,A,1,,,,,,,,,,,,,,,*1E"));
    EXPECT_FALSE(d.Feed(" $GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"));
    EXPECT_FALSE(d.Feed(""));
    const auto r = d.Feed("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->accepted);
    // sentence() keeps the text without its CR LF.
    EXPECT_EQ(d.sentence(), "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
    EXPECT_TRUE(d.fix());
}

TEST(LogDecoder, JsonStringEscapes) {
    std::string out;
    // The length is passed so the embedded NUL stays in the 12-character input.
    NMEA::AppendJsonString(out, std::string("a\"b\\c\x01\x1f\x7f\xb0\xff\0z", 12));
    EXPECT_EQ(out, R"("a\"b\\c\u0001\u001f\u007f\u00b0\u00ff\u0000z")");
}

}  // namespace
