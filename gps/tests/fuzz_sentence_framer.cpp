// Arbitrary receiver bytes, cut into events at arbitrary points: the framer
// must never crash, must hand on only sentences that start with their
// address, and must keep the buffer bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gps/sentence_framer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string buffer;
    const gps::ReceiveReactions react{
        [](const std::string& s) {
            if (s.rfind(gps::kGgaAddress, 0) != 0 || s.find("\r\n") != std::string::npos)
                std::abort();
            return !s.empty() && (s.back() & 1);
        },
        [](const std::string& s) {
            if (s.rfind(gps::kRmcAddress, 0) != 0 || s.find("\r\n") != std::string::npos)
                std::abort();
        }};
    std::size_t i = 0;
    while (i < size) {
        // The first byte of each chunk gives its length.
        const std::size_t len = std::min<std::size_t>(data[i] + 1u, size - i - 1);
        buffer.append(reinterpret_cast<const char*>(data) + i + 1, len);
        gps::CutReceivedText(buffer, react);
        if (buffer.size() > gps::kReceiveBufferLimit) std::abort();
        i += len + 1;
    }
    return 0;
}
