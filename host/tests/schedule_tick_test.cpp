#include "host/schedule_tick.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using scheduler::Choices;
using scheduler::SmartChoice;

struct Leg {
    int ticks;
    const char* speed;  // the km/h field
    const char* course;
};

using Beacons = std::vector<std::pair<int, std::string>>;

// Runs the scheduler over legs of ticks (numbered from 1) and returns the
// ticks that sent a beacon with the rule that sent it.
Beacons BeaconsOf(const std::vector<Leg>& legs, const Choices& choices, const SmartChoice& smart) {
    Beacons beacons;
    scheduler::Counters counters;
    scheduler::SmartBeaconingState state;
    int tick = 0;
    for (const Leg& leg : legs) {
        for (int i = 0; i < leg.ticks; ++i) {
            ++tick;
            const scheduler::ScheduleResult r =
                scheduler::ScheduleTick(counters, state, choices, smart, leg.speed, leg.course);
            EXPECT_EQ(r.tick.transmit, !r.rule.empty()) << tick;
            counters = r.tick.counters;
            state = r.smart;
            if (r.tick.transmit) beacons.emplace_back(tick, std::string(r.rule));
        }
    }
    return beacons;
}

const SmartChoice kSmart{true, {}};

// With SmartBeaconing off the scheduler is the band scheduler, tick by tick.
TEST(ScheduleTick, OffIsTheBandScheduler) {
    const char* speeds[] = {"50", "50", "0", "0", "20", "", "120.5", "0"};
    for (const Choices& choices : {Choices{}, Choices{false, true, false, true, false},
                                   Choices{true, false, false, false, false}}) {
        scheduler::Counters bands, counters;
        scheduler::SmartBeaconingState state;
        for (int i = 0; i < 4000; ++i) {
            const char* speed = speeds[(i / 97) % std::size(speeds)];
            const scheduler::TickResult expected = scheduler::BeaconTick(bands, choices, speed);
            const scheduler::ScheduleResult r =
                scheduler::ScheduleTick(counters, state, choices, SmartChoice{}, speed, "90");
            ASSERT_EQ(r.tick.counters, expected.counters) << i;
            ASSERT_EQ(r.tick.caption, expected.caption) << i;
            ASSERT_EQ(r.tick.transmit, expected.transmit) << i;
            bands = expected.counters;
            counters = r.tick.counters;
            state = r.smart;
        }
    }
}

TEST(ScheduleTick, SmartBeaconingTracesByHand) {
    const struct {
        const char* name;
        Choices choices;
        std::vector<Leg> legs;
        Beacons beacons;
    } cases[] = {
        // At 97 km/h and above the fast rate of 180 s; at 48.5 km/h 360 s.
        {"rate follows speed",
         {},
         {{400, "110", "90"}, {400, "48.5", "90"}},
         {{1, "rate"}, {181, "rate"}, {361, "rate"}, {721, "rate"}}},
        // A turn of 60 degrees at 41 km/h (threshold 40) beacons once 15 s
        // have passed since the beacon at tick 1; one of 35 degrees more does not.
        {"turns",
         {},
         {{10, "41", "0"}, {10, "41", "60"}, {20, "41", "95"}},
         {{1, "rate"}, {16, "turn"}}},
        // "Always" comes first: every 30 s whatever the speed or the course.
        {"always first",
         {true, false, false, false, false},
         {{40, "41", "0"}, {40, "41", "180"}},
         {{1, "always"}, {31, "always"}, {61, "always"}}},
        // Stopping beacons at once; the 30-minute count runs from that beacon.
        {"stop and every 30 minutes",
         {false, false, false, true, false},
         {{5, "60", "0"}, {1805, "0", ""}},
         {{1, "rate"}, {6, "stop"}, {1806, "stopped"}}},
        // Falling below the slow speed is a stop too.
        {"slowing below the slow speed",
         {},
         {{5, "60", "0"}, {5, "5", "0"}},
         {{1, "rate"}, {6, "stop"}}},
        // "Never": no stop beacon, and nothing while stopped.
        {"never",
         {false, false, true, false, false},
         {{5, "60", "0"}, {3000, "0", ""}},
         {{1, "rate"}}},
        // Moving off after a long stop: the rate is long past, a beacon at once.
        {"moving off",
         {},
         {{1, "60", "0"}, {300, "0", ""}, {2, "120", "0"}},
         {{1, "rate"}, {2, "stop"}, {302, "rate"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BeaconsOf(c.legs, c.choices, kSmart), c.beacons) << c.name;
}

TEST(ScheduleTick, CaptionCountsFromTheLastBeacon) {
    scheduler::Counters counters;
    scheduler::SmartBeaconingState state;
    std::string caption;
    for (int i = 0; i < 12; ++i) {
        const auto r = scheduler::ScheduleTick(counters, state, {}, kSmart, "120", "0");
        counters = r.tick.counters;
        state = r.smart;
        caption = r.tick.caption;
    }
    EXPECT_EQ(caption, "ORVEL Output Frame (11)");
    EXPECT_EQ(counters.seconds, 11);
}

}  // namespace
