/*
 * Checks the exact bytes of both line builders, the entries the viewer lists in each mode, and how
 * LineSplitter cuts chunks into lines. The line cases are a table, each with a label printed on
 * failure. The viewer cases feed lines straight into AddViewerEntries through Entries, while the
 * splitter cases feed chunks through Split, so a line end cut between two chunks is covered as
 * well.
 */
#include "poslog/log_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using poslog::Position;

// The course "054,7" uses a comma, showing that the texts are copied as they are, not parsed.
const Position kSample{"12:34:56", "2254.0000S", "04312.0000W", "012.5", "054,7", "545.4"};

TEST(LogLines, PeriodicAndWayPointLinesByteForByte) {
    struct Case {
        const char* what;
        std::string line;
        std::string expected;
    };
    // Covers empty positions, a name holding "GMT=", the 25-character cut, control characters in
    // the name and Windows-1252 bytes above 0x7F.
    const Case cases[] = {
        {"periodic line", poslog::PeriodicLine(kSample),
         "GMT=12:34:56 Lat:2254.0000S Lon:04312.0000W knots:012.5Course:054,7 "
         "Altitude:545.4"},
        {"periodic line before any data", poslog::PeriodicLine({}),
         "GMT= Lat: Lon: knots:Course: Altitude:"},
        {"way point", poslog::WayPointLine("Home", kSample),
         "Way Point:Home GMT=12:34:56 Lat:2254.0000S Lon:04312.0000W knts:012.5 Crs:054,7 "
         "Alt:545.4"},
        {"empty name", poslog::WayPointLine("", kSample),
         "Way Point: GMT=12:34:56 Lat:2254.0000S Lon:04312.0000W knts:012.5 Crs:054,7 "
         "Alt:545.4"},
        {"name containing GMT=", poslog::WayPointLine("GMT=noon", {}),
         "Way Point:GMT=noon GMT= Lat: Lon: knts: Crs: Alt:"},
        {"name of 25 characters", poslog::WayPointLine("abcdefghijklmnopqrstuvwxy", {}),
         "Way Point:abcdefghijklmnopqrstuvwxy GMT= Lat: Lon: knts: Crs: Alt:"},
        {"longer name is cut to 25", poslog::WayPointLine("abcdefghijklmnopqrstuvwxyz0123", {}),
         "Way Point:abcdefghijklmnopqrstuvwxy GMT= Lat: Lon: knts: Crs: Alt:"},
        {"pasted line break and tab become blanks", poslog::WayPointLine("Camp\r\nNorth\t1", {}),
         "Way Point:Camp  North 1 GMT= Lat: Lon: knts: Crs: Alt:"},
        {"Windows-1252 bytes kept", poslog::WayPointLine("\x80 5\xE9", {}),
         "Way Point:\x80 5\xE9 GMT= Lat: Lon: knts: Crs: Alt:"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.line, c.expected) << c.what;
}

// Feeds whole lines without a splitter, so only AddViewerEntries is under test.
std::vector<std::string> Entries(const std::vector<std::string>& lines, bool only_way_points) {
    std::vector<std::string> entries;
    for (const std::string& line : lines) poslog::AddViewerEntries(line, only_way_points, entries);
    return entries;
}

// Built here from its count rather than taken from kWayPointRule, so a rule of another length
// fails the tests.
const std::string kRule(28, '-');

TEST(ViewerEntries, AllLinesAreListedWholeInFileOrder) {
    // 154 characters after the mark, more than the way point cut of 100, yet listed whole when all
    // lines are shown.
    const std::string long_tail = "GMT=" + std::string(150, 'x');
    const std::vector<std::string> lines = {poslog::PeriodicLine(kSample),
                                            "Way Point:A " + long_tail, "", "hand-edited line"};
    EXPECT_EQ(Entries(lines, false), lines);
}

TEST(ViewerEntries, OnlyWayPointsSplitsAtFirstGmtAndCutsAfter100Characters) {
    // 4 + 96 is exactly 100 characters, so the "yz" appended after it in the line is cut off.
    const std::string tail100 = "GMT=" + std::string(96, 'x');
    const std::vector<std::string> lines = {
        poslog::PeriodicLine(kSample),     poslog::WayPointLine("Home", kSample),
        poslog::PeriodicLine({}),          "Way Point:GMT=noon GMT=12:00:00",
        "Way Point:Far " + tail100 + "yz", "way point:lower case is no way point GMT=1",
    };
    const std::vector<std::string> expected = {
        kRule,
        "Way Point:Home ",
        "GMT=12:34:56 Lat:2254.0000S Lon:04312.0000W knts:012.5 Crs:054,7 Alt:545.4",
        kRule,
        kRule,
        "Way Point:",
        "GMT=noon GMT=12:00:00",
        kRule,
        kRule,
        "Way Point:Far ",
        tail100,
        kRule,
    };
    EXPECT_EQ(Entries(lines, true), expected);
}

TEST(ViewerEntries, WayPointWithoutGmtIsShownWholeAndLaterOnesFollow) {
    // The two halves a name with a pasted line break left in an older file,
    // and a line cut short by a full disk.
    const std::vector<std::string> lines = {
        "Way Point:Camp", "North GMT=01:02:03 Lat: Lon: knts: Crs: Alt:", "Way Point:Cut sh",
        poslog::WayPointLine("Later", {})};
    // The "North GMT=..." half holds no mark, so it lists nothing; each line without "GMT=" sits
    // whole between two rules, and the later way point is split as usual.
    const std::vector<std::string> expected = {
        kRule, "Way Point:Camp",   kRule,
        kRule, "Way Point:Cut sh", kRule,
        kRule, "Way Point:Later ", "GMT= Lat: Lon: knts: Crs: Alt:",
        kRule};
    EXPECT_EQ(Entries(lines, true), expected);
}

// Feeds the chunks in order and then calls Finish, as the log reader does.
std::vector<std::string> Split(const std::vector<std::string>& chunks) {
    std::vector<std::string> lines;
    poslog::LineSplitter splitter;
    auto add = [&](std::string_view line) { lines.emplace_back(line); };
    for (const std::string& chunk : chunks) splitter.Feed(chunk, add);
    splitter.Finish(add);
    return lines;
}

TEST(LineSplitter, LineEndsAnywhereInTheChunks) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(Split({}), Lines{});
    EXPECT_EQ(Split({"a\r\nb\r\n"}), (Lines{"a", "b"}));
    // CR LF cut between two chunks is one line end.
    EXPECT_EQ(Split({"a\r", "\nb\r\n"}), (Lines{"a", "b"}));
    // Lone CR, lone LF, empty lines, a NUL byte, a last line without its end.
    EXPECT_EQ(Split({"a\rb\nc\r\n\r\n", std::string("d\0e", 3), "\r\nlast"}),
              (Lines{"a", "b", "c", "", std::string("d\0e", 3), "last"}));
    // The LF ends an empty line and the CR ends another; nothing follows, so Finish adds no third
    // line.
    EXPECT_EQ(Split({"\n\r"}), (Lines{"", ""}));
}

}  // namespace
