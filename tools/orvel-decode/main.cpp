// orvel-decode: shows what the NMEA decoders make of a receiver log. Reads
// lines from a file or standard input, decodes every $GPGGA and $GPRMC line
// with one decoder state carried across the run, and prints one JSON object
// per decoded line.

#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "gps/log_decoder.h"

namespace {

constexpr std::string_view kUsage =
    "usage: orvel-decode [FILE]\n"
    "Decodes the $GPGGA and $GPRMC lines of an NMEA log (standard input without FILE\n"
    "or with \"-\") and prints one JSON object per decoded line.\n";

struct Options {
    std::string input = "-";  // "-" is standard input
};

// Fills `options` from the command line; false with a message in `error`
// (empty for --help) when the program should stop.
bool ParseArguments(int argc, char** argv, Options& options, std::string& error) {
    bool have_input = false;
    bool only_files = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!only_files && arg == "--") {
            only_files = true;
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

// Decodes every line of `in` and writes the JSON lines to `out`.
void DecodeStream(std::istream& in, std::ostream& out) {
    NMEA::LogDecoder decoder;
    std::string line;
    while (std::getline(in, line)) {
        if (decoder.Feed(line)) out << decoder.Json() << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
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
    if (options.input == "-") {
        DecodeStream(std::cin, std::cout);
    } else {
        std::ifstream file(options.input, std::ios::binary);
        if (!file) {
            std::cerr << "orvel-decode: cannot open " << options.input << '\n';
            return 1;
        }
        DecodeStream(file, std::cout);
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}
