// The add-on's side of the radio loop: hands beacons built by the frame
// builder (two MIC-E frames whose information holds bytes 28-31 and 127, and a
// plain position report) to the host through the registry, with the writes
// and the one-second pause of a transmission, and reads what the receiving
// modem decoded from its KISS port. The host bridge (orvel-host --kiss) sends
// them to the transmitting modem. Prints, for each frame, the monitor line,
// the KISS bytes the bridge sends and the monitor line decoded; exits 0 when
// every frame came back byte for byte.
//
//   radio_loop_probe CALLSIGN RX_PORT

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "beacon/tests/paris_station.h"
#include "host/ax25_kiss.h"
#include "host/hive_file.h"
#include "host/host_link.h"
#include "host/tests/loopback.h"

namespace {

using namespace std::chrono_literals;

int ConnectLoopback(int port) {
    for (int i = 0; i < 100; ++i) {
        if (const int fd = loopback::Connect(port); fd >= 0) return fd;
        std::this_thread::sleep_for(100ms);
    }
    return -1;
}

std::string Hex(std::string_view bytes) {
    std::string out;
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02X ", c);
        out += b;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

// Bytes below 32 and from 127 up as <XX>, so the line shows what was sent.
std::string Visible(std::string_view text) {
    std::string out;
    char b[8];
    for (unsigned char c : text) {
        if (c < 32 || c >= 127) {
            std::snprintf(b, sizeof b, "<%02X>", c);
            out += b;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

struct Beacon {
    std::string source, destination, via, info;
};

Beacon Built(beacon::FrameInputs in, const std::string& callsign) {
    in.callsign = callsign;
    const beacon::FrameOutputs out = beacon::BuildOutputFrame(in);
    return {out.source.value_or(""), out.destination.value_or(""), out.path.value_or(""),
            out.frame_text.value_or("")};
}

bool Apply(reg::HiveFile& hive, const std::vector<hostlink::HostWrite>& writes) {
    for (const auto& w : writes) {
        if (hive.WriteString(w.key, w.name, w.value)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: radio_loop_probe CALLSIGN RX_PORT\n", stderr);
        return 2;
    }
    const std::string callsign = argv[1];
    const int rx = ConnectLoopback(std::atoi(argv[2]));
    if (rx < 0) {
        std::fputs("radio_loop_probe: the receiving modem's KISS port does not answer\n", stderr);
        return 1;
    }
    // The bridge says in "Status" when it has reached the transmitting modem.
    reg::HiveFile hive;
    std::string status;
    for (int i = 0; i < 150 && status.find(": connected") == std::string::npos; ++i) {
        status = hive.ReadString(hostlink::kStatusKey, hostlink::kStringValue).value_or("");
        std::this_thread::sleep_for(100ms);
    }
    std::printf("host:    %s\n", status.c_str());
    if (status.find(": connected") == std::string::npos) return 1;

    std::vector<Beacon> beacons;
    for (const char* hundredths_and_course : {"00001,0", "02003,0"}) {
        const std::string v = hundredths_and_course;
        beacon::FrameInputs in = ParisStation(beacon::OutputFormat::MicE);
        in.longitude = "09900." + v.substr(0, 2) + "56W";
        in.speed = "000.0";
        in.course = v.substr(2);
        beacons.push_back(Built(in, callsign));
    }
    beacons.push_back(Built(ParisStation(beacon::OutputFormat::Aprs), callsign));

    int failures = 0;
    kiss::Deframer deframer;
    for (const Beacon& b : beacons) {
        const auto header = ax25::ParseHeader(b.source, b.destination, b.via);
        if (!header.header) {
            std::printf("refused: %s\n", header.error.c_str());
            ++failures;
            continue;
        }
        const std::string frame = ax25::EncodeUiFrame(*header.header, b.info);
        std::printf("add-on:  %s\n", Visible(ax25::MonitorLine(*header.header, b.info)).c_str());
        std::printf("KISS:    %s\n", Hex(kiss::EncodeDataFrame(frame)).c_str());
        std::fflush(stdout);
        const auto start = std::chrono::steady_clock::now();
        // The transmission's writes, one second, the hand-off.
        if (!Apply(hive, hostlink::TransmissionWrites(b.destination, b.via))) ++failures;
        std::this_thread::sleep_for(1s);
        if (!Apply(hive, hostlink::HandoffWrites(b.info))) ++failures;
        std::string got;
        bool found = false;
        while (!found && std::chrono::steady_clock::now() - start < 15s) {
            pollfd p{rx, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buf[1024];
            const ssize_t n = ::read(rx, buf, sizeof buf);
            if (n <= 0) break;
            for (const auto& f :
                 deframer.Feed(std::string_view(buf, static_cast<std::size_t>(n)))) {
                got = f;
                found = true;
            }
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        const auto decoded = ax25::DecodeUiFrame(got);
        std::printf("decoded: %s (%lld ms)\n",
                    found && decoded
                        ? Visible(ax25::MonitorLine(decoded->header, decoded->info)).c_str()
                        : "nothing",
                    static_cast<long long>(ms));
        if (got != frame) {
            std::printf("MISMATCH: got %s\n", Hex(got).c_str());
            ++failures;
        }
    }
    ::close(rx);
    std::printf("%d of %zu frames came back byte for byte\n",
                static_cast<int>(beacons.size()) - failures, beacons.size());
    return failures == 0 ? 0 : 1;
}
