// Receivers of several satellite systems, recorded: which fix sentences the
// reception takes with every satellite system accepted, line by line and
// through the receive buffer, and that a receiver of GPS alone gives the
// same sentences with the option on as with it off.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gps/log_decoder.h"
#include "gps/sentence_framer.h"

namespace {

const std::filesystem::path kFixtures(ORVEL_FIXTURES_DIR);

// The log as the receiver sent it: notes left out, every line ended by CR LF.
std::string Stream(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::string stream, line;
    while (std::getline(in, line)) {
        while (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        stream += line + "\r\n";
    }
    return stream;
}

// Addresses of the sentences the decoder took, counted.
std::map<std::string, int> TakenLineByLine(const std::string& stream, bool anyTalker) {
    NMEA::LogDecoder decoder(anyTalker);
    std::map<std::string, int> taken;
    std::istringstream in(stream);
    std::string line;
    while (std::getline(in, line))
        if (decoder.Feed(line)) ++taken[std::string(decoder.sentence().substr(0, 6))];
    return taken;
}

// The sentences the framer hands on when the stream arrives `perEvent`
// characters at a time.
std::vector<std::string> TakenByEvents(const std::string& stream, std::size_t perEvent,
                                       bool anyTalker) {
    std::vector<std::string> seen;
    const gps::ReceiveReactions react{[&](const std::string& s) {
                                          seen.push_back(s);
                                          return false;
                                      },
                                      [&](const std::string& s) { seen.push_back(s); }};
    gps::TalkerChoice choice{anyTalker};
    std::string buffer;
    for (std::size_t at = 0; at < stream.size(); at += perEvent) {
        buffer += stream.substr(at, perEvent);
        gps::CutReceivedText(buffer, react, choice, 1 << 16);
    }
    return seen;
}

struct LogCase {
    const char* file;
    std::map<std::string, int> any_talker;  // taken with the option on
    std::map<std::string, int> gps_only;    // taken with it off
};

TEST(MultiGnssLogs, EachKindFollowsOneTalker) {
    const LogCase cases[] = {
        {"neo-m8n.log", {{"$GNGGA", 23}, {"$GNRMC", 23}}, {}},
        {"ublox-8.log", {{"$GNGGA", 72}, {"$GNRMC", 72}}, {}},
        {"bu353-glonass.log", {{"$GPGGA", 18}, {"$GNRMC", 19}}, {{"$GPGGA", 18}}},
        {"beidou-bd.log", {{"$GNGGA", 10}, {"$GNRMC", 9}}, {}},
        // $GPGGA and $GLGGA every second: GPS is followed, GLONASS never taken.
        {"sirfstarv-nmea.log", {{"$GPGGA", 59}, {"$GNRMC", 59}}, {{"$GPGGA", 59}}},
    };
    for (const LogCase& c : cases) {
        const std::string stream = Stream(kFixtures / "nmea-logs-multignss" / c.file);
        EXPECT_EQ(TakenLineByLine(stream, true), c.any_talker) << c.file;
        EXPECT_EQ(TakenLineByLine(stream, false), c.gps_only) << c.file;
        // Through the receive buffer, one second of a 9600-baud line at a
        // time, the GGA sentences taken are the same ones.
        std::map<std::string, int> ggaByEvents;
        for (const std::string& s : TakenByEvents(stream, 960, true))
            if (s.compare(3, 3, "GGA") == 0) ++ggaByEvents[s.substr(0, 6)];
        std::map<std::string, int> ggaLineByLine;
        for (const auto& [address, n] : c.any_talker)
            if (address.compare(3, 3, "GGA") == 0) ggaLineByLine[address] = n;
        EXPECT_EQ(ggaByEvents, ggaLineByLine) << c.file;
    }
}

TEST(MultiGnssLogs, GpsReceiversGiveTheSameSentencesWithTheOptionOn) {
    int logs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kFixtures / "nmea-logs")) {
        if (entry.path().extension() != ".log") continue;
        ++logs;
        const std::string stream = Stream(entry.path());
        for (std::size_t perEvent : {480u, 960u, 97u}) {
            EXPECT_EQ(TakenByEvents(stream, perEvent, true), TakenByEvents(stream, perEvent, false))
                << entry.path() << " " << perEvent;
        }
        EXPECT_EQ(TakenLineByLine(stream, true), TakenLineByLine(stream, false)) << entry.path();
    }
    EXPECT_EQ(logs, 10);
}

}  // namespace
