/*
 * Tests HoldsNmeaSentence, which finds a whole checked sentence inside text, and the
 * ReceptionHints state. NoteReceivedText feeds that state each serial event, and HintText turns it
 * into a message for the user. The message depends on the talker option and the baud rate passed
 * to HintText.
 */
#include "gps/reception_hints.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kGga =
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
constexpr const char* kGnRmc =
    "$GNRMC,020935.000,A,4404.1351,N,12118.8556,W,0.04,359.11,050219,,,A*6C\r\n";

// A sentence counts only with a matching checksum and a line end. A lone CR is enough, and text
// around it does not matter. A wrong checksum (*46) or a missing CR rejects it.
TEST(ReceptionHints, NmeaSentenceNeedsItsChecksumAndLineEnd) {
    struct Case {
        std::string text;
        bool nmea;
    } cases[] = {
        {kGga, true},
        {std::string("garbage") + kGnRmc + "more", true},
        {"$GPGSV,3,1,11,03,03,111,00*4A\r", true},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*46\r\n", false},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", false},
        {"$*00\r\n", false},
        {"\xf0\x8c$G\x80*00\r\n", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(gps::HoldsNmeaSentence(c.text), c.nmea) << c.text;
}

// Bytes a 9600-baud receiver gives a port set to 4800: no sentence survives.
std::string Garbled(std::size_t n) {
    std::string text;
    // The top bit is set in every byte, so no '$' ever appears, and the `* 37` spreads the low
    // seven bits.
    for (std::size_t i = 0; i < n; ++i) text += static_cast<char>(0x80 | ((i * 37) & 0x7f));
    return text;
}

TEST(ReceptionHints, NoNmeaForASecondOfTextUntilASentenceComes) {
    gps::ReceptionHints h;
    std::string buffer = Garbled(300);
    // The second argument is the whole buffer, the third the count of bytes just arrived.
    gps::NoteReceivedText(h, buffer, buffer.size(), false, 4800);
    EXPECT_EQ(gps::HintText(h, false, 4800), "");
    buffer += Garbled(200);
    gps::NoteReceivedText(h, buffer, 200, false, 4800);
    // 300 bytes gave no hint and 500 do, which fits one second at 4800 baud with ten bits a
    // character: 480 bytes.
    EXPECT_EQ(gps::HintText(h, false, 4800).rfind("No NMEA text at 4800 baud: ", 0), 0u);
    // A sentence split over two events is seen once it is whole.
    const std::string gga = kGga;
    buffer += gga.substr(0, 30);
    gps::NoteReceivedText(h, buffer, 30, false, 4800);
    // Half a sentence is not a sentence, so the hint stays.
    EXPECT_NE(gps::HintText(h, false, 4800), "");
    buffer += gga.substr(30);
    gps::NoteReceivedText(h, buffer, gga.size() - 30, false, 4800);
    EXPECT_EQ(gps::HintText(h, false, 4800), "");
    // At 9600 baud a second is twice the text.
    gps::ReceptionHints fast;
    const std::string noise = Garbled(900);
    gps::NoteReceivedText(fast, noise, noise.size(), false, 9600);
    // 900 bytes are under the 960 that one second holds at 9600 baud.
    EXPECT_EQ(gps::HintText(fast, false, 9600), "");
}

TEST(ReceptionHints, OtherTalkerWhileTheOptionIsOffGoesAwayWithTheCause) {
    gps::ReceptionHints h;
    std::string buffer = std::string(kGga) + kGnRmc;
    gps::NoteReceivedText(h, buffer, buffer.size(), false, 4800);
    const std::string hint = gps::HintText(h, false, 4800);
    EXPECT_EQ(hint.rfind("The receiver sends $GN sentences: ", 0), 0u) << hint;
    // The option turned on: no hint.
    EXPECT_EQ(gps::HintText(h, true, 4800), "");
    // Two seconds of text without them: the hint goes.
    for (int second = 0; second < 3; ++second) {
        buffer = std::string(kGga) + std::string(400, ' ') + "\r\n";
        gps::NoteReceivedText(h, buffer, buffer.size(), false, 4800);
    }
    EXPECT_EQ(gps::HintText(h, false, 4800), "");
}

}  // namespace
