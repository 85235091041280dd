/*
 * Checks the helpers behind the link to the host program: the key writes that ask it to transmit
 * or hand off a frame, the part-by-part version check and its digit text, the start-up handshake,
 * the recognition of the host's end status, and the texts for dates, the beacon log and the
 * monitor line. Each helper is called with fixed inputs and its whole result compared, so no host
 * program or registry is involved.
 */
#include "host/host_link.h"

#include <gtest/gtest.h>

namespace {

using hostlink::HostWrite;

// A transmission writes destination, command, path and the command again, in that order, all to
// kCommandKey.
TEST(HostLink, TransmissionWritesDestinationCommandPathCommand) {
    const std::vector<HostWrite> expected = {
        {hostlink::kCommandKey, "To", "APQV03"},
        {hostlink::kCommandKey, "Command", "/SETTVF/"},
        {hostlink::kCommandKey, "Via", ""},
        {hostlink::kCommandKey, "Command", "/SETTVF/"},
    };
    EXPECT_EQ(hostlink::TransmissionWrites("APQV03", ""), expected);
    // The handoff string holds a NUL; its length of 3 must survive into the written value.
    const std::vector<HostWrite> handoff = {
        {hostlink::kTxDataKey, "String", std::string("a\0b", 3)},
        {hostlink::kCommandKey, "Command", "/TXDATA/"},
    };
    EXPECT_EQ(hostlink::HandoffWrites(std::string("a\0b", 3)), handoff);
}

TEST(HostLink, VersionIsComparedPartByPart) {
    const struct {
        const char* version;
        bool accepted;
        const char* digits;  // ver_ok keeps the digits of the text
    } cases[] = {
        {"5.2.3", true, "523"},
        {"5.2.10", true, "5210"},
        {"5.3", true, "53"},
        {"6.0", true, "60"},
        {"5.2.3.0", true, "5230"},
        {"10", true, "10"},
        {"5.2.2", false, "522"},
        {"5.2.2.9", false, "5229"},
        {"4.9.9.9", false, "4999"},
        {"5.2", false, "52"},
        {"", false, "0"},
        {"beta", false, "0"},
        {" 5.2.3", true, "523"},
        {"5.2.3b", true, "523"},
        {"05.02.03", true, "50203"},
        {"5.2.99999999999999999999", true, "5299999999999999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(hostlink::VersionAccepted(c.version), c.accepted);
        EXPECT_EQ(hostlink::VersionDigits(c.version), c.digits);
    }
}

TEST(HostLink, HandshakeDecidesCallsignRefusalAndWatch) {
    using O = std::optional<std::string>;
    const struct {
        O mycall, version, path;
        const char* call;
        const char* ver_ok;
        bool refuse, watch;
    } cases[] = {
        {"N0CALL", "5.2.3", "C:\\ORVEL", "N0CALL", "523", false, true},
        {"N0CALL", "5.2.2", "C:\\ORVEL", "N0CALL", "522", true, false},
        {"N0CALL", "5.2.10", "/opt/orvel", "N0CALL", "5210", false, true},
        {"N0CALL", "6.0", "/opt/orvel", "N0CALL", "60", false, true},
        {"N0CALL", "5.2.2.9", "/opt/orvel", "N0CALL", "5229", true, false},
        {"N0CALL", std::nullopt, "/opt/orvel", "N0CALL", "0", true, false},
        {std::nullopt, "5.3", "/opt/orvel", "", "53", false, true},
        {"N0CALL", "5.3", std::nullopt, "N0CALL", "53", false, false},
        {"N0CALL", "5.3", "", "N0CALL", "53", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.value_or("(absent)") + " " + c.path.value_or("(absent)"));
        // A missing callsign gives an empty one and a bare " >" suffix; a missing version reads as
        // "0" and is refused; status is watched only for an accepted version with a non-empty
        // path.
        const hostlink::Handshake h = hostlink::StartUpHandshake(c.mycall, c.version, c.path);
        EXPECT_EQ(h.callsign, c.call);
        EXPECT_EQ(h.caption_suffix, std::string(" >") + c.call);
        EXPECT_EQ(h.version_digits, c.ver_ok);
        EXPECT_EQ(h.refuse_version, c.refuse);
        EXPECT_EQ(h.watch_status, c.watch);
    }
}

TEST(HostLink, HostEndIsFollowedOnlyWhenChosenAndSpelledExactly) {
    const struct {
        const char* status;
        bool ends;  // with "Close GPS driver when ORVEL closes" checked
    } cases[] = {
        {"orvel terminated!", true},
        {"ORVEL Terminated!", true},
        {"orvel terminated", false},
        {" orvel terminated!", false},
        {"orvel terminated! ", false},
        {"ORVEL running", false},
        {"", false},
    };
    // The status must equal "orvel terminated!" in any case, with no blanks around it, and is
    // never followed when the option is off.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(hostlink::FollowHostEnd(c.status, true), c.ends);
        EXPECT_FALSE(hostlink::FollowHostEnd(c.status, false));
    }
}

TEST(HostLink, UtcDate) {
    // Seconds since the Unix epoch, read in UTC; the last pair, one second apart, checks the step
    // past a leap day.
    EXPECT_EQ(hostlink::UtcDate(0), "1970-01-01");
    EXPECT_EQ(hostlink::UtcDate(1208368861), "2008-04-16");  // 18:01:01 UTC
    EXPECT_EQ(hostlink::UtcDate(1709251199), "2024-02-29");  // last second of a leap day
    EXPECT_EQ(hostlink::UtcDate(1709251200), "2024-03-01");
}

TEST(HostLink, BeaconLogEntry) {
    // The entry is date, time, source>destination with the path after a comma, then " <UI>:", a
    // CRLF, the info and a closing CRLF.
    EXPECT_EQ(hostlink::BeaconLogEntry("2008-04-16", "18:04:21", "N0CALL", "APQV03", "WIDE1-1",
                                       "!4023.86N/00342.06W>"),
              "2008-04-16 18:04:21 N0CALL>APQV03,WIDE1-1 <UI>:\r\n!4023.86N/00342.06W>\r\n");
    // No GMT time yet and no path: two blanks, no comma.
    EXPECT_EQ(hostlink::BeaconLogEntry("2008-04-16", "", "N0CALL", "APQV03", "", "x"),
              "2008-04-16  N0CALL>APQV03 <UI>:\r\nx\r\n");
}

TEST(HostLink, MonitorLine) {
    // The info is copied as it is, control bytes included, and an empty path adds no comma.
    EXPECT_EQ(hostlink::MonitorLine("N0CALL", "APQV03", "WIDE1-1,WIDE2-1", "!x"),
              "N0CALL>APQV03,WIDE1-1,WIDE2-1:!x");
    EXPECT_EQ(hostlink::MonitorLine("N0CALL", "S7PVQR", "", "`\x1c\x7f"),
              "N0CALL>S7PVQR:`\x1c\x7f");
}

}  // namespace
