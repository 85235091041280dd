/*
 * Drives the beacon scheduler tick by tick through runs of speed captions and checks which ticks
 * transmit, what caption each tick shows and how the counters end. Drive passes the Counters
 * returned by each BeaconTick into the next call, so the scheduler's only state is what it
 * returns. The Choices builders set either the always mode or the moving and stopped options. Some
 * runs start from preloaded counters to check how a count carried in from earlier ticks is
 * honoured. LostGpsCheck is driven the same way, for 150 checks per case.
 */
#include "host/beacon_scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using scheduler::Choices;
using scheduler::Counters;

// A stretch of ticks at one speed caption.
struct Leg {
    // Number of consecutive ticks fed with this speed text.
    int ticks;
    const char* speed;
};

struct Ticks {
    std::vector<int> beacons;           // 1-based ticks that transmitted
    std::vector<std::string> captions;  // Frame5's caption after each tick
    Counters counters;
};

// Ticks are numbered from 1 across all legs, so each leg continues the count of the one before.
Ticks Drive(Choices choices, std::initializer_list<Leg> legs, Counters start = {}) {
    Ticks run;
    run.counters = start;
    int tick = 0;
    for (const Leg& leg : legs) {
        for (int i = 0; i < leg.ticks; ++i) {
            ++tick;
            const scheduler::TickResult r = scheduler::BeaconTick(run.counters, choices, leg.speed);
            run.counters = r.counters;
            run.captions.push_back(r.caption);
            if (r.transmit) run.beacons.push_back(tick);
        }
    }
    return run;
}

Choices Always() {
    Choices c;
    c.always = true;
    return c;
}
// Only the moving and stopped options are set; always stays false.
Choices Moving(bool short_periods, bool never, bool every_30_min) {
    Choices c;
    c.short_periods = short_periods;
    c.stopped_never = never;
    c.stopped_30_min = every_30_min;
    return c;
}

// Expected ticks follow from the periods: always fires at tick 1 and then every 30; stopped every
// 30 minutes fires every 1800 from tick 3; with short periods fast (40 km/h and up) is every 30
// and slow every 120, without them 50 km/h is every 60 and 12.4 km/h every 300; moving off fires
// two ticks after the first moving tick.
TEST(BeaconScheduler, TickSequences) {
    const struct {
        const char* name;
        Ticks run;
        std::vector<int> beacons;
    } cases[] = {
        {"always from start, whatever the speed",
         Drive(Always(), {{20, "000.0"}, {41, "080.0"}}),
         {1, 31, 61}},
        {"stopped, never", Drive(Moving(true, true, false), {{150, "000.0"}}), {}},
        {"stopped from start, every 30 minutes: the third tick, then every 1800",
         Drive(Moving(false, false, true), {{3603, "000.0"}}),
         {3, 1803, 3603}},
        {"stopped with no stopped option: nothing",
         Drive(Moving(true, false, false), {{400, ""}}),
         {}},
        {"40 km/h is fast: two ticks after moving off, then every 30",
         Drive(Moving(true, true, false), {{1, "000.0"}, {63, "040.0"}}),
         {4, 34, 64}},
        {"39.9 km/h is slow: every 120",
         Drive(Moving(true, true, false), {{1, "000.0"}, {123, "039.9"}}),
         {4, 124}},
        {"moving off with the 60 s / 5 min option at 50 km/h",
         Drive(Moving(false, true, false), {{1, "000.0"}, {123, "050.0"}}),
         {4, 64, 124}},
        {"moving off with the 60 s / 5 min option at 12.4 km/h",
         Drive(Moving(false, true, false), {{5, "0"}, {303, "012.4"}}),
         {8, 308}},
        {"a speed change keeps the running count (30 then 50 km/h)",
         Drive(Moving(true, true, false), {{35, "030.0"}, {31, "050.0"}}),
         {36, 66}},
        {"stopping 20 s after a moving beacon with every 30 minutes preloaded",
         Drive(Moving(true, false, true), {{1, "000.0"}, {53, "050.0"}, {1800, "000.0"}},
               {0, 1, 0, 0}),
         {4, 34, 1834}},
    };
    // In the last case 1834 is 1800 ticks after the last moving beacon at 34, not after the stop
    // at tick 55; in the speed-change case the 35 slow ticks send nothing and the first fast tick,
    // 36, fires.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run.beacons, c.beacons);
    }
}

TEST(BeaconScheduler, CaptionCountsBeforeTheReset) {
    // The caption shows the count as it stood before a beacon reset it: ticks 1 and 2 both show 01
    // and tick 31 shows 30, padded to two digits but not cut at three.
    const Ticks always = Drive(Always(), {{31, "050.0"}});
    EXPECT_EQ(always.captions[0], "ORVEL Output Frame (01)");
    EXPECT_EQ(always.captions[1], "ORVEL Output Frame (01)");
    EXPECT_EQ(always.captions[30], "ORVEL Output Frame (30)");
    const Ticks never = Drive(Moving(false, true, false), {{101, "000.0"}});
    EXPECT_EQ(never.captions[8], "ORVEL Output Frame (09)");
    EXPECT_EQ(never.captions[100], "ORVEL Output Frame (101)");
    // After 101 stopped ticks the stopped counter is 1.
    EXPECT_EQ(never.counters.stopped, 1);
    // Always, once preloaded by "every 30 minutes", waits for its count.
    const Ticks late = Drive(Always(), {{30, "050.0"}}, {0, 1, 0, 0});
    // Preloaded counters make always wait until tick 30 instead of firing on the first tick.
    EXPECT_EQ(late.beacons, std::vector<int>{30});
}

TEST(BeaconScheduler, CountStopsAtTheLargestNumber) {
    // The seconds count starts at the int maximum; two more ticks must leave it there rather than
    // overflow.
    const Counters start{2147483647, 1, 1, 0};
    const Ticks run = Drive(Moving(false, true, false), {{2, "000.0"}}, start);
    EXPECT_EQ(run.counters.seconds, 2147483647);
    EXPECT_EQ(run.captions[1], "ORVEL Output Frame (2147483647)");
}

TEST(BeaconScheduler, LostGpsCheck) {
    Choices on;
    on.lost_gps_beacon = true;
    const struct {
        const char* name;
        Choices choices;
        const char* latitude;
        const char* frame;
        int transmissions;  // in 150 checks
        int counted;        // lost_checks after them
    } cases[] = {
        {"no position, a frame: once an hour", on, "", "!x", 2, 30},
        {"no frame yet: counts, resets, sends nothing", on, "", "", 0, 30},
        {"receiver without fix (blanks): no count", on, "  ", "!x", 0, 0},
        {"a position shown", on, "4023.86N", "!x", 0, 0},
        {"option off", Choices{}, "", "!x", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Counters counters;
        int sent = 0;
        // With the option on, no position and a frame, one goes out every 60 checks, so 150 checks
        // send 2 and leave the count at 150 - 120 = 30.
        for (int i = 0; i < 150; ++i) {
            const scheduler::LostGpsResult r =
                scheduler::LostGpsCheck(counters, c.choices, c.latitude, c.frame);
            counters = r.counters;
            sent += r.transmit ? 1 : 0;
        }
        EXPECT_EQ(sent, c.transmissions);
        // With no frame the count still resets at 60 but sends nothing; blank latitude, a shown
        // position or the option off keep it at 0.
        EXPECT_EQ(counters.lost_checks, c.counted);
    }
}

}  // namespace
