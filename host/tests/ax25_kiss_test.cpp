// AX.25 UI frames and KISS framing against bytes worked out by hand, the
// addresses AX.25 cannot carry, and the KISS stream read back.

#include "host/ax25_kiss.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Packs each int into one char, so values 0x80 to 0xFF become the raw frame bytes they name and
// expected frames can be written byte by byte.
std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

// A failed parse is reported with its error text, but a default Header is still returned so the
// rest of the test keeps running.
ax25::Header Parsed(std::string_view src, std::string_view dst, std::string_view via) {
    auto r = ax25::ParseHeader(src, dst, via);
    EXPECT_TRUE(r.header) << r.error;
    return r.header.value_or(ax25::Header{});
}

// Each character shifted left by one bit, padded with blanks (0x40) to six;
// the SSID byte is 0x60 | SSID << 1, with 0x80 on the destination and 0x01 on
// the last address.
TEST(Ax25UiFrame, PositionReportThroughOneDigipeater) {
    const auto frame =
        ax25::EncodeUiFrame(Parsed("N0CALL-7", "APRS", "WIDE1-1"), "!4903.50N/07201.75W-");
    // Traced from the rule above: the destination's SSID byte is 0x60 | 0x80 = 0xE0, the source
    // with SSID 7 gives 0x60 | 7 << 1 = 0x6E, and the digipeater, SSID 1 and last, gives 0x60 |
    // 0x02 | 0x01 = 0x63; control 0x03 and protocol 0xF0 follow the addresses.
    const std::string expected = Bytes({0x82, 0xA0, 0xA4, 0xA6, 0x40, 0x40, 0xE0,  // APRS
                                        0x9C, 0x60, 0x86, 0x82, 0x98, 0x98, 0x6E,  // N0CALL-7
                                        0xAE, 0x92, 0x88, 0x8A, 0x62, 0x40, 0x63,  // WIDE1-1, last
                                        0x03, 0xF0}) +
                                 "!4903.50N/07201.75W-";
    EXPECT_EQ(frame, expected);
    // A KISS data frame is FEND, command byte 0x00, the frame and FEND; nothing in this frame
    // needs escaping, so the body is unchanged.
    EXPECT_EQ(kiss::EncodeDataFrame(frame), Bytes({0xC0, 0x00}) + expected + Bytes({0xC0}));
}

TEST(Ax25UiFrame, MicEInfoWithControlBytesPassesUnchanged) {
    const std::string info = Bytes({'`', 0x1C, 0x1D, 0x1E, 0x1F, 0x7F, 'l', '>', '/'});
    // With an empty via the frame has only two addresses, so the source carries the last-address
    // bit.
    const auto frame = ax25::EncodeUiFrame(Parsed("N0CALL", "TXUQQ2", ""), info);
    const std::string expected = Bytes({0xA8, 0xB0, 0xAA, 0xA2, 0xA2, 0x64, 0xE0,  // TXUQQ2
                                        0x9C, 0x60, 0x86, 0x82, 0x98, 0x98, 0x61,  // N0CALL, last
                                        0x03, 0xF0}) +
                                 info;
    EXPECT_EQ(frame, expected);
    // Bytes 28-31 and 127 need no escape in KISS.
    EXPECT_EQ(kiss::EncodeDataFrame(frame), Bytes({0xC0, 0x00}) + expected + Bytes({0xC0}));
}

TEST(KissFraming, FendAndFescInTheInformationAreEscaped) {
    // KISS escapes FEND 0xC0 as 0xDB 0xDC and FESC 0xDB as 0xDB 0xDD; the trailing 0xDB 0xDC in
    // the input is escaped byte by byte, so it is not mistaken for an escape that is already
    // there.
    EXPECT_EQ(kiss::EncodeDataFrame(Bytes({'A', 0xC0, 'B', 0xDB, 'C', 0xDB, 0xDC})),
              Bytes({0xC0, 0x00, 'A', 0xDB, 0xDC, 'B', 0xDB, 0xDD, 'C', 0xDB, 0xDD, 0xDC, 0xC0}));
}

TEST(Ax25Address, LowerCaseBlanksAndFullPaths) {
    // Lower case is raised, blanks before the source and around path entries are dropped, a
    // missing SSID reads as 0, and eight path entries are accepted.
    const auto h = Parsed(" n0call-15", "apqv03", "wide1-1, wide2-2 ,A,B,C,D,E,F");
    EXPECT_EQ(h.source, (ax25::Address{"N0CALL", 15}));
    EXPECT_EQ(h.destination, (ax25::Address{"APQV03", 0}));
    ASSERT_EQ(h.path.size(), 8u);
    EXPECT_EQ(h.path[1], (ax25::Address{"WIDE2", 2}));
    // SSID 0 is written without a suffix, as APQV03 shows.
    EXPECT_EQ(ax25::MonitorLine(h, "x"), "N0CALL-15>APQV03,WIDE1-1,WIDE2-2,A,B,C,D,E,F:x");
    // SSID 0 written out or not is the same address.
    EXPECT_EQ(Parsed("N0CALL-0", "AP", "").source, (ax25::Address{"N0CALL", 0}));
}

TEST(Ax25Address, WhatAx25CannotCarryIsRefusedByName) {
    struct Case {
        const char* source;
        const char* destination;
        const char* via;
        const char* error;
    };
    // Each message names the field at fault: callsign for the source, then destination or path
    // entry; 4294967296 is 2^32 and is refused like 16, so a number past 32 bits cannot pass as
    // SSID 0.
    const Case cases[] = {
        {"N0CALLX", "APRS", "", "the callsign \"N0CALLX\" is longer than 6 characters"},
        {"", "APRS", "", "the callsign is empty"},
        {"N0CALL-16", "APRS", "", "the callsign \"N0CALL-16\" has an SSID outside 0..15"},
        {"N0CALL-", "APRS", "", "the callsign \"N0CALL-\" has an SSID outside 0..15"},
        {"N0CALL-1-2", "APRS", "", "the callsign \"N0CALL-1-2\" has an SSID outside 0..15"},
        {"N0CALL-4294967296", "APRS", "",
         "the callsign \"N0CALL-4294967296\" has an SSID outside 0..15"},
        {"-3", "APRS", "", "the callsign \"-3\" has no callsign before the SSID"},
        {"N0CALL", "AP_RS", "",
         "the destination \"AP_RS\" holds a character other than A-Z and 0-9"},
        {"N0CALL", "\xC4PRS", "",
         "the destination \"\xC4PRS\" holds a character other than A-Z and 0-9"},
        {"N0CALL", "APRS", "WIDE1-1,WIDE2*",
         "the path entry \"WIDE2*\" holds a character other than A-Z and 0-9"},
        {"N0CALL", "APRS", "WIDE1-1,,WIDE2-1", "the path \"WIDE1-1,,WIDE2-1\" has an empty entry"},
        {"N0CALL", "APRS", "WIDE1-1,", "the path \"WIDE1-1,\" has an empty entry"},
        {"N0CALL", "APRS", "A,B,C,D,E,F,G,H,I",
         "the path \"A,B,C,D,E,F,G,H,I\" has more than 8 entries"},
    };
    // Each case must give no header and exactly the listed message.
    for (const Case& c : cases) {
        const auto r = ax25::ParseHeader(c.source, c.destination, c.via);
        EXPECT_FALSE(r.header) << c.source << " " << c.destination << " " << c.via;
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(Ax25UiFrame, DecodesWhatItEncodes) {
    const auto h = Parsed("N0CALL-9", "TXUQQ2", "WIDE1-1,WIDE2-2");
    const std::string info = Bytes({'`', 0x1C, 0x7F, 0xC0, 0x00, 'x'});
    // The info holds a 0xC0 and a NUL, so the round trip shows the decoder keeps such bytes and
    // does not stop at them.
    const auto f = ax25::DecodeUiFrame(ax25::EncodeUiFrame(h, info));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->header, h);
    EXPECT_EQ(f->info, info);
    // Not UI frames: cut short, another control or protocol, no end of the
    // addresses, a single address.
    const auto good = ax25::EncodeUiFrame(h, "x");
    // Ten bytes end inside the destination address.
    EXPECT_FALSE(ax25::DecodeUiFrame(good.substr(0, 10)));
    // Two path entries make four addresses of seven bytes, so index 28 is the control byte and 27
    // the last SSID byte; cutting at 28 leaves no control or protocol.
    EXPECT_FALSE(ax25::DecodeUiFrame(good.substr(0, 28)));
    std::string other = good;
    // Any control other than 0x03 is not a UI frame.
    other[28] = 0x3F;
    EXPECT_FALSE(ax25::DecodeUiFrame(other));
    std::string no_end = good;
    // 0x60 clears the last-address bit, so the address field never ends before the control byte.
    no_end[27] = 0x60;
    EXPECT_FALSE(ax25::DecodeUiFrame(no_end));
    std::string single = good;
    // Marking the destination as last leaves a frame with no source address.
    single[6] |= 0x01;
    EXPECT_FALSE(ax25::DecodeUiFrame(single));
}

TEST(KissDeframer, FramesAcrossReadsOthersSkipped) {
    // Frames longer than 16 bytes are dropped; the 17-byte frame below is one.
    kiss::Deframer d(16);
    std::vector<std::string> got;
    // The doubled FEND at the start makes an empty frame, which must yield nothing.
    const std::string stream =
        Bytes({0xC0, 0xC0}) + kiss::EncodeDataFrame(Bytes({'a', 0xC0, 'b', 0xDB})) +
        Bytes({0xC0, 0x10, 'p', 'o', 'r', 't', '1', 0xC0}) +  // port 1: skipped
        Bytes({0xC0, 0x00, 'x', 0xDB, 'y', 'z', 0xC0}) +      // broken escape: dropped
        kiss::EncodeDataFrame(std::string(17, 'L')) +         // too long: dropped
        kiss::EncodeDataFrame("last");
    // One byte per call shows that a frame is assembled across reads, with the partial frame held
    // inside the Deframer.
    for (char c : stream) {
        for (auto& f : d.Feed(std::string(1, c))) got.push_back(f);
    }
    // Only the first frame, unescaped back to its raw bytes, and "last" come through.
    EXPECT_EQ(got, (std::vector<std::string>{Bytes({'a', 0xC0, 'b', 0xDB}), "last"}));
    // Bytes before the first FEND are noise.
    kiss::Deframer d2;
    // The default Deframer discards everything before the first FEND.
    EXPECT_EQ(d2.Feed("noise" + kiss::EncodeDataFrame("ok")), std::vector<std::string>{"ok"});
}

}  // namespace
