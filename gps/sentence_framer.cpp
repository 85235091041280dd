#include "gps/sentence_framer.h"

namespace gps {
namespace {
constexpr std::string_view kCrLf = "\r\n";
}

std::optional<SentenceCut> FindSentence(std::string_view buffer, std::string_view address) {
    const std::size_t start = buffer.find(address);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t end = buffer.find(kCrLf, start);
    if (end == std::string_view::npos) return std::nullopt;
    return SentenceCut{std::string(buffer.substr(start, end - start)), end + 1};
}

bool HasCompleteGga(std::string_view buffer) {
    const std::size_t start = buffer.find(kGgaAddress);
    return start != std::string_view::npos && buffer.find(kCrLf, start) != std::string_view::npos;
}

void CutOnePass(std::string& buffer, const ReceiveReactions& react) {
    if (buffer.find(kGgaAddress) == std::string::npos) return;
    if (auto gga = FindSentence(buffer, kGgaAddress)) {
        const bool endEvent = react.gga(gga->sentence);
        buffer.erase(0, gga->consume);
        if (endEvent) return;
    }
    if (auto rmc = FindSentence(buffer, kRmcAddress)) {
        react.rmc(rmc->sentence);
        buffer.erase(0, rmc->consume);
    }
}

int CutReceivedText(std::string& buffer, const ReceiveReactions& react) {
    int passes = 0;
    do {
        CutOnePass(buffer, react);
        ++passes;
    } while (HasCompleteGga(buffer));
    BoundReceiveBuffer(buffer);
    return passes;
}

void BoundReceiveBuffer(std::string& buffer, std::size_t limit) {
    if (buffer.size() > limit) buffer.erase(0, buffer.size() - limit);
}

}  // namespace gps
