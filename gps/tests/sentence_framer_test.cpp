#include "gps/sentence_framer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the cutting of one serial event over `buffer` and records what was
// handed on, "G:" for a `$GPGGA` and "R:" for a `$GPRMC`. A `$GPGGA` whose
// text contains "NOFIX" plays an accepted sentence without a fix.
struct Recorder {
    std::vector<std::string> seen;
    gps::ReceiveReactions reactions() {
        return {[this](const std::string& s) {
                    seen.push_back("G:" + s);
                    return s.find("NOFIX") != std::string::npos;
                },
                [this](const std::string& s) { seen.push_back("R:" + s); }};
    }
};

struct EventCase {
    const char* name;
    std::string buffer;
    std::vector<std::string> seen;
    std::string left;
    int passes;
};
// The case's name in test listings instead of a dump of its bytes.
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

class OneEvent : public testing::TestWithParam<EventCase> {};

TEST_P(OneEvent, CutsAsTheSerialEventDoes) {
    const EventCase& c = GetParam();
    std::string buffer = c.buffer;
    Recorder rec;
    EXPECT_EQ(gps::CutReceivedText(buffer, rec.reactions()), c.passes);
    EXPECT_EQ(rec.seen, c.seen);
    EXPECT_EQ(buffer, c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Framer, OneEvent,
    testing::Values(
        EventCase{"NoGgaNothingLookedFor",
                  "$GPRMC,1*00\r\n$GPGSV,2\r\n",
                  {},
                  "$GPRMC,1*00\r\n$GPGSV,2\r\n",
                  1},
        EventCase{"GgaThenRmcTextInFrontDiscardedLfStays",
                  "xx$GPGGA,1\r\n$GPGSA,1\r\n$GPRMC,1\r\n$GPGS",
                  {"G:$GPGGA,1", "R:$GPRMC,1"},
                  "\n$GPGS",
                  1},
        EventCase{"RmcBeforeGgaIsLost", "$GPRMC,0\r\n$GPGGA,1\r\n", {"G:$GPGGA,1"}, "\n", 1},
        EventCase{"IncompleteGgaLetsRmcSearchRun",
                  "$GPRMC,0\r\n$GPGGA,1",
                  {"R:$GPRMC,0"},
                  "\n$GPGGA,1",
                  1},
        EventCase{"NoFixGgaEndsTheEvent",
                  "$GPGGA,NOFIX\r\n$GPRMC,1\r\n",
                  {"G:$GPGGA,NOFIX"},
                  "\n$GPRMC,1\r\n",
                  1},
        EventCase{"CrLfBeforeTheGgaIsNotItsEnd", "\r\n$GPGGA,1\r\n", {"G:$GPGGA,1"}, "\n", 1},
        EventCase{
            "LfOnlyLinesAreNeverComplete", "$GPGGA,1\n$GPRMC,1\n", {}, "$GPGGA,1\n$GPRMC,1\n", 1},
        EventCase{
            "CatchUpTakesEverySecondThatWaited",
            "$GPGGA,1\r\n$GPRMC,1\r\n$GPGGA,2\r\n$GPRMC,2\r\n$GPGGA,3\r\n$GPRMC,3\r\n$GPGGA,4",
            {"G:$GPGGA,1", "R:$GPRMC,1", "G:$GPGGA,2", "R:$GPRMC,2", "G:$GPGGA,3", "R:$GPRMC,3"},
            "\n$GPGGA,4",
            3},
        EventCase{"CatchUpPassKeepsOneEventsRules",
                  // Pass 1 ends at the no-fix sentence; pass 2 discards the
                  // RMC standing in front of the next GGA.
                  "$GPGGA,NOFIX\r\n$GPRMC,x\r\n$GPGGA,2\r\n$GPRMC,2\r\n",
                  {"G:$GPGGA,NOFIX", "G:$GPGGA,2", "R:$GPRMC,2"},
                  "\n",
                  2},
        EventCase{"RmcBeforeGgaEverySecond",
                  // A receiver that sends RMC first: each pass takes the GGA
                  // and the RMC of the next second.
                  "$GPRMC,1\r\n$GPGGA,1\r\n$GPRMC,2\r\n$GPGGA,2\r\n$GPRMC,3\r\n",
                  {"G:$GPGGA,1", "R:$GPRMC,2", "G:$GPGGA,2", "R:$GPRMC,3"},
                  "\n",
                  2}),
    [](const testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

TEST(Framer, GgaSplitOverTwoEvents) {
    // `cut` characters of the GGA arrive with the first event.
    for (const std::size_t cut : {0u, 3u, 5u, 6u, 9u}) {
        const std::string stream = "$GPRMC,0\r\n$GPGGA,1\r\n$GPRMC,1\r\n";
        const std::size_t at = std::string("$GPRMC,0\r\n").size() + cut;
        std::string buffer = stream.substr(0, at);
        Recorder rec;
        gps::CutReceivedText(buffer, rec.reactions());
        buffer += stream.substr(at);
        gps::CutReceivedText(buffer, rec.reactions());
        // Once "$GPGGA" is whole the first event may already take the RMC
        // standing before the incomplete GGA.
        const bool addressWhole = cut >= 6;
        std::vector<std::string> want = {"G:$GPGGA,1", "R:$GPRMC,1"};
        if (addressWhole) want.insert(want.begin(), "R:$GPRMC,0");
        EXPECT_EQ(rec.seen, want) << "cut at " << cut;
    }
}

TEST(Framer, ReceiverWithoutGgaKeepsTheBufferBounded) {
    const std::string rmc =
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";
    std::string buffer;
    Recorder rec;
    for (int second = 0; second < 24 * 3600; ++second) {
        buffer += rmc;
        gps::CutReceivedText(buffer, rec.reactions());
        ASSERT_LE(buffer.size(), gps::kReceiveBufferLimit);
    }
    EXPECT_TRUE(rec.seen.empty());
}

TEST(Framer, BoundKeepsAGgaSplitAtTheLimit) {
    // The address arrives split: its head is the newest text of a full buffer.
    std::string buffer(3000, 'x');
    buffer += "$GPG";
    Recorder rec;
    gps::CutReceivedText(buffer, rec.reactions());
    ASSERT_EQ(buffer.size(), gps::kReceiveBufferLimit);
    buffer += "GA,1\r\n";
    gps::CutReceivedText(buffer, rec.reactions());
    EXPECT_EQ(rec.seen, std::vector<std::string>{"G:$GPGGA,1"});
}

TEST(Framer, GgaWithoutCrLfCannotGrowTheBuffer) {
    // LF-only line ends: "$GPGGA" is found but never complete.
    std::string buffer;
    Recorder rec;
    for (int i = 0; i < 1000; ++i) {
        buffer += "$GPGGA,1\n$GPRMC,1\n";
        gps::CutReceivedText(buffer, rec.reactions());
        ASSERT_LE(buffer.size(), gps::kReceiveBufferLimit);
    }
}

// Every satellite system accepted: each case is a list of events (the text
// each brings) and what the reception takes over all of them.
struct TalkerCase {
    const char* name;
    std::vector<std::string> events;
    std::vector<std::string> seen;
};
void PrintTo(const TalkerCase& c, std::ostream* os) {
    *os << c.name;
}

class SeveralTalkers : public testing::TestWithParam<TalkerCase> {};

TEST_P(SeveralTalkers, OnePositionASecond) {
    const TalkerCase& c = GetParam();
    std::string buffer;
    gps::TalkerChoice choice{true};
    Recorder rec;
    for (const std::string& event : c.events) {
        buffer += event;
        gps::CutReceivedText(buffer, rec.reactions(), choice);
    }
    EXPECT_EQ(rec.seen, c.seen);
}

INSTANTIATE_TEST_SUITE_P(
    Framer, SeveralTalkers,
    testing::Values(
        TalkerCase{"GpBeforeGlEverySecondGpIsTaken",
                   {"$GPGGA,1\r\n$GLGGA,1\r\n$GNRMC,1\r\n$GPGGA,2\r\n$GLGGA,2\r\n$GNRMC,2\r\n"},
                   {"G:$GPGGA,1", "R:$GNRMC,1", "G:$GPGGA,2", "R:$GNRMC,2"}},
        TalkerCase{"OneSentenceAnEventTheLaterGlIsNotTaken",
                   // As ever, an event without a GGA looks for no RMC.
                   {"$GPGGA,1\r\n", "$GLGGA,1\r\n", "$GNRMC,1\r\n", "$GPGGA,2\r\n", "$GLGGA,2\r\n",
                    "$GNRMC,2\r\n"},
                   {"G:$GPGGA,1", "G:$GPGGA,2"}},
        TalkerCase{"CombinedSolutionBeforeGps",
                   {"$GPGGA,1\r\n$GNGGA,1\r\n$GPRMC,1\r\n$GNRMC,1\r\n",
                    "$GNGGA,2\r\n$GPGGA,2\r\n$GNRMC,2\r\n$GPRMC,2\r\n"},
                   {"G:$GNGGA,1", "R:$GNRMC,1", "G:$GNGGA,2", "R:$GNRMC,2"}},
        TalkerCase{"ABetterTalkerIsFollowedAtOnce",
                   // Connected in the middle of a second: only the GLONASS
                   // sentence is whole.
                   {"GA,1,x\r\n$GLGGA,1\r\n", "$GPGGA,2\r\n$GLGGA,2\r\n", "$GPGGA,3\r\n"},
                   {"G:$GLGGA,1", "G:$GPGGA,2", "G:$GPGGA,3"}},
        TalkerCase{
            "ATalkerThatStopsIsLeftAfterTwoSentencesOfAnother",
            {"$GNGGA,1\r\n$GNRMC,1\r\n", "$GPGGA,2\r\n$GPRMC,2\r\n", "$GPGGA,3\r\n$GPRMC,3\r\n",
             "$GPGGA,4\r\n$GPRMC,4\r\n", "$GNGGA,5\r\n$GNRMC,5\r\n$GPGGA,5\r\n$GPRMC,5\r\n"},
            {"G:$GNGGA,1", "R:$GNRMC,1", "G:$GPGGA,2", "R:$GPRMC,2", "G:$GPGGA,3", "R:$GPRMC,3",
             "G:$GPGGA,4", "R:$GPRMC,4", "G:$GNGGA,5", "R:$GNRMC,5"}},
        TalkerCase{
            "BeidouAlone", {"$BDGGA,1\r\n$BDRMC,1\r\n$GBGSV,1\r\n"}, {"G:$BDGGA,1", "R:$BDRMC,1"}}),
    [](const testing::TestParamInfo<TalkerCase>& info) { return std::string(info.param.name); });

TEST(Framer, WithTheOptionOffOtherTalkersAreText) {
    const std::string text = "$GNGGA,1\r\n$GNRMC,1\r\n$GPGGA,2\r\n$GNRMC,2\r\n";
    std::string plain = text;
    std::string withChoice = text;
    Recorder a, b;
    gps::TalkerChoice off;
    gps::CutReceivedText(plain, a.reactions());
    gps::CutReceivedText(withChoice, b.reactions(), off);
    EXPECT_EQ(a.seen, std::vector<std::string>{"G:$GPGGA,2"});
    EXPECT_EQ(b.seen, a.seen);
    EXPECT_EQ(withChoice, plain);
}

}  // namespace
