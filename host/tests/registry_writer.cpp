// registry_writer HIVE PREFIX COUNT: writes the values PREFIX0 .. PREFIX<COUNT-1>
// under Software\ORVEL\Stress, each holding its own name.

#include <charconv>
#include <string>

#include "host/hive_file.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    std::string prefix = argv[2];
    std::string_view countText = argv[3];
    int count = 0;
    std::from_chars(countText.data(), countText.data() + countText.size(), count);
    reg::HiveFile hive(argv[1]);
    for (int i = 0; i < count; ++i) {
        std::string name = prefix + std::to_string(i);
        if (hive.WriteString("Software\\ORVEL\\Stress", name, name) != 0) return 1;
    }
    return 0;
}
