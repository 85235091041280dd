// The bridge to a KISS TNC against a recording KISS server on 127.0.0.1 and a
// TNC on a pseudo-terminal: frames in order and byte for byte, bad addresses
// refused, a TNC that is not there or goes away, a full queue.

#include "host/kiss_bridge.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "gps/pseudo_terminal.h"
#include "host/ax25_kiss.h"
#include "host/tests/recording_kiss_server.h"

namespace {

using namespace std::chrono_literals;
using kiss_test::FreePort;
using kiss_test::RecordingServer;

// Builds the target for the test server's port on the loopback address.
kiss::Target Tcp(int port) {
    std::string error;
    return *kiss::ParseTcpTarget("127.0.0.1:" + std::to_string(port), error);
}

// Expected wire bytes come from the same encoders, so each test compares what arrived with a
// KISS-wrapped UI frame.
std::string Kiss(std::string_view src, std::string_view dst, std::string_view via,
                 std::string_view info) {
    return kiss::EncodeDataFrame(
        ax25::EncodeUiFrame(*ax25::ParseHeader(src, dst, via).header, info));
}

const std::string kMicE = "`\x1c\x1d\x1e\x1f\x7fl>/";
// Ends with FEND and FESC, so this frame must be escaped on the way out.
const std::string kEscapes = "!4903.50N/07201.75W-\xc0\xdb";

TEST(KissTarget, TcpAndSerialTexts) {
    std::string error;
    // A TCP target prints back as host:port.
    auto t = kiss::ParseTcpTarget("127.0.0.1:8001", error);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text(), "127.0.0.1:8001");
    // The brackets around an IPv6 host are not kept in the stored host.
    EXPECT_EQ(kiss::ParseTcpTarget("[::1]:8001", error)->host, "::1");
    auto s = kiss::ParseSerialTarget("/dev/ttyUSB0", error);
    ASSERT_TRUE(s);
    // A serial target without a baud rate takes 9600 and prints it.
    EXPECT_EQ(s->Text(), "/dev/ttyUSB0:9600");
    EXPECT_EQ(kiss::ParseSerialTarget("/dev/ttyUSB0:4800", error)->baud, 4800);
    // A missing port or host, port 0 or above 65535, or text after the port is refused; error then
    // holds the text of the last refusal.
    for (const char* bad : {"localhost", ":8001", "h:0", "h:65536", "h:80x"}) {
        EXPECT_FALSE(kiss::ParseTcpTarget(bad, error)) << bad;
    }
    EXPECT_EQ(error, "\"h:80x\" has no port from 1 to 65535");
    // 1234 baud is refused, and so is a serial target without a device.
    EXPECT_FALSE(kiss::ParseSerialTarget("/dev/ttyS0:1234", error));
    EXPECT_FALSE(kiss::ParseSerialTarget(":9600", error));
}

TEST(KissBridge, FramesGoOutInOrderByteForByte) {
    RecordingServer tnc;
    kiss::Bridge bridge(Tcp(tnc.port()));
    // HandOff returns an empty optional on success; the lower-case addresses here arrive in upper
    // case, as the expected bytes show.
    EXPECT_FALSE(bridge.HandOff("n0call-9", "TXUQQ2", "wide1-1", kMicE));
    EXPECT_FALSE(bridge.HandOff("N0CALL-9", "APQV03", "WIDE1-1,WIDE2-1", kEscapes));
    EXPECT_FALSE(bridge.HandOff("N0CALL-9", "APQV03", "", "third"));
    const std::string expected = Kiss("N0CALL-9", "TXUQQ2", "WIDE1-1", kMicE) +
                                 Kiss("N0CALL-9", "APQV03", "WIDE1-1,WIDE2-1", kEscapes) +
                                 Kiss("N0CALL-9", "APQV03", "", "third");
    // The test waits for the full byte count before comparing, since delivery to the server is not
    // awaited by HandOff.
    ASSERT_TRUE(tnc.WaitFor(expected.size()));
    EXPECT_EQ(tnc.Received(), expected);
    // After sending, the status reads connected and no message is pending.
    EXPECT_EQ(bridge.Status(), "KISS TNC 127.0.0.1:" + std::to_string(tnc.port()) + ": connected");
    EXPECT_TRUE(bridge.TakeMessages().empty());
}

TEST(KissBridge, BadAddressesAreRefusedAndNothingIsSent) {
    RecordingServer tnc;
    kiss::Bridge bridge(Tcp(tnc.port()));
    // A path entry that is too long is refused before anything is sent; the same text becomes the
    // status and the only message.
    const auto refused = bridge.HandOff("N0CALL", "APRS", "WIDE1-1,TOOLONGCALL", "x");
    EXPECT_EQ(refused,
              "frame not sent: the path entry \"TOOLONGCALL\" is longer than 6 characters");
    EXPECT_EQ(bridge.Status(), *refused);
    EXPECT_EQ(bridge.TakeMessages(), std::vector<std::string>{*refused});
    // SSID 16 is refused too, so the server must end up holding only the good frame.
    EXPECT_TRUE(bridge.HandOff("N0CALL-16", "APRS", "", "x"));
    EXPECT_FALSE(bridge.HandOff("N0CALL", "APRS", "", "good"));
    const std::string expected = Kiss("N0CALL", "APRS", "", "good");
    ASSERT_TRUE(tnc.WaitFor(expected.size()));
    EXPECT_EQ(tnc.Received(), expected);
}

TEST(KissBridge, AbsentTncIsToldOnceFramesWaitAndGoOutWhenItIsBack) {
    const int port = FreePort();
    // FreePort gives a port no server listens on, so the connection is refused.
    kiss::Bridge bridge(Tcp(port));
    // Frames are accepted while the TNC is absent and kept waiting.
    EXPECT_FALSE(bridge.HandOff("N0CALL", "APRS", "", "one"));
    EXPECT_FALSE(bridge.HandOff("N0CALL", "APRS", "", "two"));
    // Pump tries to connect; the failure is told once, with its reason, and the status counts the
    // waiting frames.
    bridge.Pump();
    EXPECT_FALSE(bridge.Connected());
    const auto told = bridge.TakeMessages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "KISS TNC 127.0.0.1:" + std::to_string(port) +
                           ": unreachable (Connection refused); frames wait and go out when it "
                           "is back");
    EXPECT_EQ(bridge.Status(), "KISS TNC 127.0.0.1:" + std::to_string(port) +
                                   ": unreachable (Connection refused), 2 frames waiting");
    // Retries after the pause: still refused, nothing more said.
    const auto later = kiss::Bridge::Clock::now() + kiss::Bridge::kRetry + 1s;
    bridge.Pump(later);
    EXPECT_TRUE(bridge.TakeMessages().empty());

    // A server now listens on the same port; the next retry sends both waiting frames in order and
    // reports how many it sent.
    RecordingServer tnc(port);
    bridge.Pump(later + kiss::Bridge::kRetry + 1s);
    const std::string expected =
        Kiss("N0CALL", "APRS", "", "one") + Kiss("N0CALL", "APRS", "", "two");
    ASSERT_TRUE(tnc.WaitFor(expected.size()));
    EXPECT_EQ(tnc.Received(), expected);
    EXPECT_EQ(bridge.Waiting(), 0u);
    EXPECT_EQ(bridge.TakeMessages(),
              std::vector<std::string>{"KISS TNC 127.0.0.1:" + std::to_string(port) +
                                       ": connected, 2 waiting frames to send"});
}

TEST(KissBridge, ReconnectsWhenTheTncGoesAway) {
    RecordingServer tnc;
    kiss::Bridge bridge(Tcp(tnc.port()));
    EXPECT_FALSE(bridge.HandOff("N0CALL", "APRS", "", "before"));
    const std::string before = Kiss("N0CALL", "APRS", "", "before");
    ASSERT_TRUE(tnc.WaitFor(before.size()));
    // After the hangup, Pump runs every 10 ms for up to five seconds until the bridge notices the
    // lost connection, which it reports in one message.
    tnc.Hangup();
    for (int i = 0; i < 500 && bridge.Connected(); ++i) {
        std::this_thread::sleep_for(10ms);
        bridge.Pump();
    }
    EXPECT_FALSE(bridge.Connected());
    EXPECT_EQ(bridge.TakeMessages().size(), 1u);
    // A frame handed off while disconnected goes out after the retry, on a second connection.
    EXPECT_FALSE(bridge.HandOff("N0CALL", "APRS", "", "after"));
    bridge.Pump(kiss::Bridge::Clock::now() + kiss::Bridge::kRetry + 1s);
    const std::string both = before + Kiss("N0CALL", "APRS", "", "after");
    ASSERT_TRUE(tnc.WaitFor(both.size()));
    EXPECT_EQ(tnc.Received(), both);
    EXPECT_EQ(tnc.Connections(), 2);
}

TEST(KissBridge, AFullQueueDropsTheOldest) {
    const int port = FreePort();
    // The second argument limits the queue to three frames.
    kiss::Bridge bridge(Tcp(port), 3);
    for (const char* info : {"1", "2", "3", "4", "5"}) {
        EXPECT_FALSE(bridge.HandOff("N0CALL", "APRS", "", info));
    }
    // Of five frames the first two were dropped; the second message reports the full queue.
    EXPECT_EQ(bridge.Waiting(), 3u);
    const auto told = bridge.TakeMessages();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], "KISS TNC 127.0.0.1:" + std::to_string(port) +
                           ": 3 frames waiting, the oldest are dropped");
    RecordingServer tnc(port);
    // On connecting only 3, 4 and 5 go out, and the message counts both the frames sent and the
    // two dropped.
    bridge.Pump(kiss::Bridge::Clock::now() + kiss::Bridge::kRetry + 1s);
    const std::string expected = Kiss("N0CALL", "APRS", "", "3") + Kiss("N0CALL", "APRS", "", "4") +
                                 Kiss("N0CALL", "APRS", "", "5");
    ASSERT_TRUE(tnc.WaitFor(expected.size()));
    EXPECT_EQ(tnc.Received(), expected);
    EXPECT_EQ(bridge.TakeMessages(),
              std::vector<std::string>{"KISS TNC 127.0.0.1:" + std::to_string(port) +
                                       ": connected, 3 waiting frames to send, 2 frames dropped"});
}

TEST(KissBridge, SerialTncGetsTheSameBytes) {
    pty::PseudoTerminal line;
    ASSERT_TRUE(line.ok());
    std::string error;
    // The bridge opens the slave side of a pseudo-terminal as its serial TNC, and the test reads
    // the master side.
    auto target = kiss::ParseSerialTarget(line.slaveName() + ":9600", error);
    ASSERT_TRUE(target) << error;
    kiss::Bridge bridge(*target);
    EXPECT_FALSE(bridge.HandOff("N0CALL-9", "TXUQQ2", "WIDE1-1", kMicE));
    // A serial target is connected right after the first HandOff.
    EXPECT_TRUE(bridge.Connected());
    const std::string expected = Kiss("N0CALL-9", "TXUQQ2", "WIDE1-1", kMicE);
    std::string got;
    // Polls the master side in 100 ms steps, at most 100 times, until the whole frame has arrived.
    for (int i = 0; i < 100 && got.size() < expected.size(); ++i) {
        pollfd p{line.master(), POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        const ssize_t n = ::read(line.master(), buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<std::size_t>(n));
    }
    // The serial line carries exactly the bytes a TCP TNC would get.
    EXPECT_EQ(got, expected);
}

}  // namespace
