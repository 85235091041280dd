// Arbitrary receiver bytes, cut into events at arbitrary points, at an
// arbitrary speed: the hints never crash and never read outside the buffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "gps/reception_hints.h"
#include "gps/serial_speed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int speed = gps::kSerialSpeeds[data[0] % gps::kSerialSpeeds.size()];
    const bool any = (data[1] & 1) != 0;
    gps::ReceptionHints hints;
    std::string buffer;
    std::size_t i = 2;
    while (i < size) {
        const std::size_t len = std::min<std::size_t>(data[i] + 1u, size - i - 1);
        buffer.append(reinterpret_cast<const char*>(data) + i + 1, len);
        gps::NoteReceivedText(hints, buffer, len, any, speed);
        (void)gps::HintText(hints, any, speed);
        if (buffer.size() > 4096) buffer.erase(0, buffer.size() - 4096);
        i += len + 1;
    }
    return 0;
}
