// registry_writer HIVE PREFIX COUNT [BYTES]: writes the values PREFIX0 ..
// PREFIX<COUNT-1> under Software\ORVEL\Stress, each holding its own name,
// padded with 'x' to BYTES bytes when BYTES is given.

#include <charconv>
#include <string>

#include "host/hive_file.h"

namespace {
int Number(std::string_view text) {
    int n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) return 2;
    std::string prefix = argv[2];
    const int count = Number(argv[3]);
    const int bytes = argc == 5 ? Number(argv[4]) : 0;
    reg::HiveFile hive(argv[1]);
    for (int i = 0; i < count; ++i) {
        std::string name = prefix + std::to_string(i);
        std::string value = name;
        if (static_cast<int>(value.size()) < bytes)
            value.resize(static_cast<std::size_t>(bytes), 'x');
        if (hive.WriteString("Software\\ORVEL\\Stress", name, value)) return 1;
    }
    return 0;
}
