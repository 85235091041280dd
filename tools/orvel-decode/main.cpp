// orvel-decode: shows what the NMEA decoders make of a receiver log. Reads
// lines from a file or standard input, decodes every $GPGGA and $GPRMC line
// with one decoder state carried across the run, and prints one JSON object
// per decoded line. With --frame it prints, after each accepted sentence, the
// beacon frame built from the position fields as one monitor line instead.
// With --schedule it runs the beacon scheduler over the log, one tick per
// second of the log's time, and prints one line per beacon.

#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "beacon/frame_printer.h"
#include "common/binary_stdio.h"
#include "gps/log_decoder.h"
#include "tools/orvel-decode/frame_options.h"
#include "tools/orvel-decode/schedule_run.h"

namespace {

constexpr std::string_view kUsage =
    "usage: orvel-decode [--any-talker] [FILE]\n"
    "Decodes the $GPGGA and $GPRMC lines of an NMEA log (standard input without FILE\n"
    "or with \"-\") and prints one JSON object per decoded line. With --any-talker\n"
    "the GGA and RMC of every satellite system ($GN, $GP, $GL, $GA, $GB, $BD, $GQ)\n"
    "are taken as the program takes them with \"Accept every satellite system\": each\n"
    "kind follows the receiver's most preferred talker, $GN first, then $GP.\n"
    "\n"
    "usage: orvel-decode [--any-talker] --frame FORMAT [--call CALL] [--path PATH]\n"
    "                    [--symbol SYMBOL] [--text TEXT] [--grid] [--message NAME] [FILE]\n"
    "After each accepted sentence prints the beacon frame built from the position\n"
    "fields as one monitor line, SOURCE>DEST,PATH:frame text. FORMAT is aprs, mic-e,\n"
    "gprmc or gpgga; CALL defaults to NOCALL, SYMBOL to \"/>\", NAME (the MIC-E\n"
    "message) to \"Off Duty\"; --grid appends the grid locator.\n"
    "\n"
    "usage: orvel-decode [--any-talker] --schedule MODE [--stopped never|30min]\n"
    "                    [--fast-speed KMH] [--fast-rate S] [--slow-speed KMH]\n"
    "                    [--slow-rate S] [--min-turn-time S] [--min-turn-angle DEG]\n"
    "                    [--turn-slope DEG_KMH] [FILE]\n"
    "Runs the beacon scheduler over the log, one tick per second of the log's own\n"
    "time (a gap of more than 600 s counts as one tick), and prints one line per\n"
    "beacon: time, latitude, longitude, speed (km/h), course, and the rule that\n"
    "sent it (moving, stopped, always; rate, turn, stop for SmartBeaconing). MODE\n"
    "is 30/2 or 60/5 (the speed bands), always, or smart (SmartBeaconing, whose\n"
    "defaults are 97 km/h 180 s, 8 km/h 1800 s, 15 s, 30 degrees, 410 deg*km/h).\n"
    "Without --stopped neither stopped option is chosen.\n";

struct Options {
    std::string input = "-";                                // "-" is standard input
    std::optional<beacon::FrameSettings> frame;             // set by --frame
    bool any_talker = false;                                // set by --any-talker
    std::optional<orvel_decode::ScheduleOptions> schedule;  // set by --schedule
};

// Fills `options` from the command line; false with a message in `error`
// (empty for --help) when the program should stop.
bool ParseArguments(int argc, char** argv, Options& options, std::string& error) {
    const auto frame_args = orvel_decode::ExtractFrameOptions(
        std::vector<std::string>(argv + 1, argv + argc), options.frame, error);
    if (!frame_args) return false;
    const auto args = orvel_decode::ExtractScheduleOptions(*frame_args, options.schedule, error);
    if (!args) return false;
    if (options.frame && options.schedule) {
        error = "orvel-decode: --frame and --schedule cannot go together";
        return false;
    }
    bool have_input = false;
    bool only_files = false;
    for (const std::string& arg_text : *args) {
        const std::string_view arg = arg_text;
        if (!only_files && arg == "--") {
            only_files = true;
        } else if (!only_files && arg == "--any-talker") {
            options.any_talker = true;
        } else if (!only_files && (arg == "-h" || arg == "--help")) {
            error.clear();
            return false;
        } else if (!only_files && arg.size() > 1 && arg[0] == '-') {
            error = "orvel-decode: unknown option " + std::string(arg);
            return false;
        } else if (have_input) {
            error = "orvel-decode: more than one input file";
            return false;
        } else {
            options.input = std::string(arg);
            have_input = true;
        }
    }
    return true;
}

// Longest line kept. Receiver sentences are at most 82 characters; a longer
// "line" (a receiver at the wrong speed, a binary file, an endless stream
// without line ends) is read to its end without being kept and decodes as
// nothing, so no input grows the memory.
constexpr std::size_t kLongestLine = 64 * 1024;

// The next line of `in` without its LF, or empty for a line beyond
// kLongestLine; false at the end of the input.
bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    bool any = false;
    bool overlong = false;
    for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
        any = true;
        if (c == '\n') break;
        if (line.size() < kLongestLine) {
            line.push_back(static_cast<char>(c));
        } else {
            overlong = true;
        }
    }
    if (overlong) line.clear();
    return any;
}

// Decodes every line of `in` and writes the JSON lines to `out`.
void DecodeStream(std::istream& in, std::ostream& out, bool any_talker) {
    NMEA::LogDecoder decoder(any_talker);
    std::string line;
    while (ReadLine(in, line)) {
        if (decoder.Feed(line)) out << decoder.Json() << '\n';
    }
}

// Decodes every line of `in` and writes the frame built after each accepted
// sentence to `out` as a monitor line, bytes as they are.
void PrintFrames(std::istream& in, std::ostream& out, const beacon::FrameSettings& settings,
                 bool any_talker) {
    NMEA::LogDecoder decoder(any_talker);
    beacon::FramePrinter printer(settings);
    std::string line;
    while (ReadLine(in, line)) {
        if (!decoder.Feed(line)) continue;
        printer.NoteSentence(decoder.sentence(), decoder.kind());
        if (!decoder.accepted()) continue;
        if (auto monitor_line = printer.BuildAfter(decoder)) out << *monitor_line;
    }
}

// Runs the scheduler over every line of `in` and writes one line per beacon.
void PrintSchedule(std::istream& in, std::ostream& out,
                   const orvel_decode::ScheduleOptions& schedule, bool any_talker) {
    orvel_decode::ScheduleRun run(schedule, any_talker);
    std::string line;
    while (ReadLine(in, line))
        for (const auto& beacon : run.Feed(line)) out << orvel_decode::BeaconLine(beacon);
    for (const auto& beacon : run.Finish()) out << orvel_decode::BeaconLine(beacon);
}

void Run(std::istream& in, std::ostream& out, const Options& options) {
    if (options.schedule) {
        PrintSchedule(in, out, *options.schedule, options.any_talker);
    } else if (options.frame) {
        PrintFrames(in, out, *options.frame, options.any_talker);
    } else {
        DecodeStream(in, out, options.any_talker);
    }
}

// Opens the input file; empty on success, else the reason it cannot be read.
std::string OpenInput(const std::string& path, std::ifstream& file) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::generic_category().message(errno);
    if (S_ISDIR(st.st_mode)) return std::generic_category().message(EISDIR);
    errno = 0;
    file.open(path, std::ios::binary);
    if (!file) return std::generic_category().message(errno != 0 ? errno : EIO);
    return {};
}

int CannotRead(const std::string& input, const std::string& reason) {
    std::cout.flush();
    std::cerr << "orvel-decode: cannot read " << (input == "-" ? "standard input" : input) << ": "
              << reason << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Take the user's locale as every program does; the texts it prints never
    // depend on it (numbers are read and written without the C library's
    // locale-aware functions).
    std::setlocale(LC_ALL, "");
    text::UseBinaryStandardStreams();
    std::ios::sync_with_stdio(false);
    Options options;
    std::string error;
    if (!ParseArguments(argc, argv, options, error)) {
        if (error.empty()) {
            std::cout << kUsage;
            return 0;
        }
        std::cerr << error << '\n' << kUsage;
        return 2;
    }
    // A read error while decoding (a disk fault, a device) is thrown by the
    // stream buffer: it ends the run with a message.
    try {
        if (options.input == "-") {
            Run(std::cin, std::cout, options);
        } else {
            std::ifstream file;
            if (std::string reason = OpenInput(options.input, file); !reason.empty())
                return CannotRead(options.input, reason);
            Run(file, std::cout, options);
        }
    } catch (const std::exception& e) {
        return CannotRead(options.input, e.what());
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}
