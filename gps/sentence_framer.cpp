#include "gps/sentence_framer.h"

namespace gps {
namespace {
constexpr std::string_view kCrLf = "\r\n";

// "$" + talker + kind, as "$GNGGA".
std::string Address(int talker, std::string_view kind) {
    std::string address = "$";
    address += kTalkers[static_cast<std::size_t>(talker)];
    address += kind;
    return address;
}

bool HasComplete(std::string_view buffer, std::string_view address) {
    const std::size_t start = buffer.find(address);
    return start != std::string_view::npos && buffer.find(kCrLf, start) != std::string_view::npos;
}

// Complete sentences of `kind` in the buffer under any talker but `except`.
int CompleteOfOthers(std::string_view buffer, std::string_view kind, int except) {
    int count = 0;
    for (int t = 0; t < static_cast<int>(kTalkers.size()); ++t) {
        if (t == except) continue;
        const std::string address = Address(t, kind);
        for (std::size_t at = buffer.find(address); at != std::string_view::npos;
             at = buffer.find(address, at + address.size())) {
            if (buffer.find(kCrLf, at) == std::string_view::npos) break;
            ++count;
        }
    }
    return count;
}

// The addresses one pass looks for.
struct PassAddresses {
    std::string gga;  // empty: no GGA is looked for
    std::string rmc;
};

PassAddresses Choose(std::string_view buffer, TalkerChoice& choice) {
    if (!choice.any_talker) return {std::string(kGgaAddress), std::string(kRmcAddress)};
    choice.gga = FollowedTalker(buffer, "GGA", choice.gga);
    choice.rmc = FollowedTalker(buffer, "RMC", choice.rmc);
    return {choice.gga < 0 ? std::string() : Address(choice.gga, "GGA"),
            choice.rmc < 0 ? std::string() : Address(choice.rmc, "RMC")};
}

void Pass(std::string& buffer, const ReceiveReactions& react, const PassAddresses& a) {
    if (a.gga.empty() || buffer.find(a.gga) == std::string::npos) return;
    if (auto gga = FindSentence(buffer, a.gga)) {
        const bool endEvent = react.gga(gga->sentence);
        buffer.erase(0, gga->consume);
        if (endEvent) return;
    }
    if (a.rmc.empty()) return;
    if (auto rmc = FindSentence(buffer, a.rmc)) {
        react.rmc(rmc->sentence);
        buffer.erase(0, rmc->consume);
    }
}

}  // namespace

std::optional<SentenceCut> FindSentence(std::string_view buffer, std::string_view address) {
    const std::size_t start = buffer.find(address);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t end = buffer.find(kCrLf, start);
    if (end == std::string_view::npos) return std::nullopt;
    return SentenceCut{std::string(buffer.substr(start, end - start)), end + 1};
}

bool HasCompleteGga(std::string_view buffer) {
    return HasComplete(buffer, kGgaAddress);
}

int FixSentenceTalker(std::string_view sentence, std::string_view kind) {
    if (sentence.size() < 3 + kind.size() || sentence[0] != '$' ||
        sentence.substr(3, kind.size()) != kind)
        return -1;
    for (int t = 0; t < static_cast<int>(kTalkers.size()); ++t)
        if (sentence.substr(1, 2) == kTalkers[static_cast<std::size_t>(t)]) return t;
    return -1;
}

int FollowedTalker(std::string_view buffer, std::string_view kind, int current) {
    // The most preferred talker whose address stands in the buffer, complete
    // or not: a receiver of GPS alone is followed as soon as "$GPGGA"
    // arrives, exactly as when only `$GPGGA` is taken.
    int best = -1;
    for (int t = 0; t < static_cast<int>(kTalkers.size()) && best < 0; ++t)
        if (buffer.find(Address(t, kind)) != std::string_view::npos) best = t;
    if (best < 0) return current;
    // A more preferred talker (or the first one) is followed at once.
    if (current < 0 || best <= current) return best;
    // The followed talker has stopped: its address is nowhere in the buffer
    // while others' sentences pile up.
    if (buffer.find(Address(current, kind)) == std::string_view::npos &&
        CompleteOfOthers(buffer, kind, current) >= kTalkerFallback)
        return best;
    return current;
}

void CutOnePass(std::string& buffer, const ReceiveReactions& react) {
    TalkerChoice gpOnly;
    CutOnePass(buffer, react, gpOnly);
}

void CutOnePass(std::string& buffer, const ReceiveReactions& react, TalkerChoice& choice) {
    Pass(buffer, react, Choose(buffer, choice));
}

int CutReceivedText(std::string& buffer, const ReceiveReactions& react) {
    TalkerChoice gpOnly;
    return CutReceivedText(buffer, react, gpOnly);
}

int CutReceivedText(std::string& buffer, const ReceiveReactions& react, TalkerChoice& choice,
                    std::size_t limit) {
    int passes = 0;
    PassAddresses next = Choose(buffer, choice);
    do {
        Pass(buffer, react, next);
        ++passes;
        next = Choose(buffer, choice);
    } while (!next.gga.empty() && HasComplete(buffer, next.gga));
    BoundReceiveBuffer(buffer, limit);
    return passes;
}

void BoundReceiveBuffer(std::string& buffer, std::size_t limit) {
    if (buffer.size() > limit) buffer.erase(0, buffer.size() - limit);
}

}  // namespace gps
