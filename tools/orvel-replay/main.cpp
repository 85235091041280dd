// orvel-replay [--port N] [--dir FOLDER] [--baud SPEED] [--once] [FILE]
//
// Plays a GPS receiver on a pseudo-terminal: links its slave side as
// FOLDER/ports/comN (default: the folder of this program, port 1), then
// writes the receiver log FILE (default: a built-in recording) into the line
// at the pace of a receiver at SPEED baud (default 4800), one burst a
// second, looping until interrupted. On exit the link is removed.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "gps/pseudo_terminal.h"
#include "gps/serial_speed.h"
#include "tools/orvel-replay/replay.h"

namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_stop{false};
void OnSignal(int) {
    g_stop = true;
}

int Usage() {
    std::cerr << "usage: orvel-replay [--port N] [--dir FOLDER] [--baud SPEED] [--once] [FILE]\n"
                 "  N      port number 1 to 10 (default 1)\n"
                 "  SPEED  the receiver's serial speed: 4800 (default), 9600, 19200, 38400,\n"
                 "         57600 or 115200\n"
                 "  FOLDER installation folder holding ports/ (default: this program's folder)\n"
                 "  FILE   NMEA receiver log (default: a built-in recording)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 1;
    int baud = gps::kDefaultSpeed;
    fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    std::string file;
    bool once = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            const std::string_view v = argv[++i];
            const auto r = std::from_chars(v.data(), v.data() + v.size(), port);
            if (r.ec != std::errc{} || r.ptr != v.data() + v.size() || port < 1 || port > 10)
                return Usage();
        } else if (arg == "--baud" && i + 1 < argc) {
            const std::optional<int> speed = gps::ParseSerialSpeed(argv[++i]);
            if (!speed) return Usage();
            baud = *speed;
        } else if (arg == "--dir" && i + 1 < argc) {
            folder = argv[++i];
        } else if (arg == "--once") {
            once = true;
        } else if (arg.starts_with("-")) {
            return Usage();
        } else {
            file = arg;
        }
    }

    std::string log = replay::kBuiltinRecording;
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << "orvel-replay: cannot read " << file << ": " << std::strerror(errno)
                      << "\n";
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        log = text.str();
    }
    const std::vector<std::string> bursts = replay::Bursts(log);
    if (bursts.empty()) {
        std::cerr << "orvel-replay: no sentences in the log\n";
        return 1;
    }

    pty::PseudoTerminal line;
    if (!line.ok()) {
        std::cerr << "orvel-replay: cannot create a pseudo-terminal: " << std::strerror(errno)
                  << "\n";
        return 1;
    }
    // A receiver never waits for its reader: what does not fit is lost.
    ::fcntl(line.master(), F_SETFL, ::fcntl(line.master(), F_GETFL) | O_NONBLOCK);

    const fs::path link = folder / "ports" / ("com" + std::to_string(port));
    std::error_code ec;
    fs::create_directories(link.parent_path(), ec);
    if (fs::is_symlink(fs::symlink_status(link, ec))) {
        fs::remove(link, ec);
    } else if (fs::exists(fs::symlink_status(link, ec))) {
        std::cerr << "orvel-replay: " << link << " exists and is not a link; not replacing it\n";
        return 1;
    }
    fs::create_symlink(line.slaveName(), link, ec);
    if (ec) {
        std::cerr << "orvel-replay: cannot link " << link << ": " << ec.message() << "\n";
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnSignal);
    std::cout << "orvel-replay: port " << port << " is " << link.string() << " -> "
              << line.slaveName() << "; " << bursts.size() << " seconds of "
              << (file.empty() ? std::string("the built-in recording") : file) << " at " << baud
              << " baud" << (once ? "" : ", looping") << ". Ctrl+C ends.\n"
              << std::flush;

    replay::PlayReceiver(bursts, baud, !once, g_stop, [&line, baud](std::string_view piece) {
        // Nobody reading for more than two seconds: drop the old text, as a
        // serial line that nobody listens to does.
        if (static_cast<std::size_t>(line.waiting()) > 2 * gps::CharactersPerSecond(baud))
            line.flush();
        const ssize_t written = ::write(line.master(), piece.data(), piece.size());
        (void)written;
    });

    // Remove the link unless someone has replaced it meanwhile.
    if (fs::is_symlink(fs::symlink_status(link, ec)) &&
        fs::read_symlink(link, ec) == line.slaveName())
        fs::remove(link, ec);
    return 0;
}
