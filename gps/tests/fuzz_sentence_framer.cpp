// Arbitrary receiver bytes, cut into events at arbitrary points: the framer
// must never crash, must hand on only sentences that start with their
// address (one of the accepted talkers when every satellite system is
// accepted), and must keep the buffer bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gps/sentence_framer.h"

namespace {
// The sentence starts with "$", a talker and the kind; or, with only GPS
// accepted, with `gpAddress`.
bool Addressed(const std::string& s, std::string_view kind, std::string_view gpAddress,
               bool anyTalker) {
    if (!anyTalker) return s.rfind(gpAddress, 0) == 0;
    for (std::string_view talker : gps::kTalkers)
        if (s.size() >= 6 && s[0] == '$' && s.compare(1, 2, talker) == 0 &&
            s.compare(3, 3, kind) == 0)
            return true;
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string buffer;
    gps::TalkerChoice choice{(data[0] & 1) != 0};
    const bool any = choice.any_talker;
    const gps::ReceiveReactions react{
        [any](const std::string& s) {
            if (!Addressed(s, "GGA", gps::kGgaAddress, any) || s.find("\r\n") != std::string::npos)
                std::abort();
            return !s.empty() && (s.back() & 1);
        },
        [any](const std::string& s) {
            if (!Addressed(s, "RMC", gps::kRmcAddress, any) || s.find("\r\n") != std::string::npos)
                std::abort();
        }};
    std::size_t i = 1;
    while (i < size) {
        // The first byte of each chunk gives its length.
        const std::size_t len = std::min<std::size_t>(data[i] + 1u, size - i - 1);
        buffer.append(reinterpret_cast<const char*>(data) + i + 1, len);
        gps::CutReceivedText(buffer, react, choice);
        if (buffer.size() > gps::kReceiveBufferLimit) std::abort();
        i += len + 1;
    }
    return 0;
}
