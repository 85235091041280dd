// The host's values (version, status) and the position fields the scheduler
// reads come from outside: any text is read without crashing, the version's
// digit text stays digits, and a version accepted part by part stays
// accepted when a part is raised.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/beacon_scheduler.h"
#include "host/host_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string digits = hostlink::VersionDigits(text);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) std::abort();
    if (digits.size() > 1 && digits[0] == '0') std::abort();
    if (hostlink::VersionAccepted(text) && !hostlink::VersionAccepted("9" + std::string(text)))
        std::abort();
    (void)hostlink::FollowHostEnd(text, true);
    (void)hostlink::StartUpHandshake(std::string(text), std::string(text), std::string(text));

    scheduler::Choices choices;
    choices.short_periods = size % 2 == 1;
    choices.stopped_30_min = size % 3 == 1;
    const scheduler::TickResult r = scheduler::BeaconTick({}, choices, text);
    if (r.counters.seconds < 0 || r.counters.seconds > 1800) std::abort();
    return 0;
}
