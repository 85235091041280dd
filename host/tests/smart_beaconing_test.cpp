#include "host/smart_beaconing.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using scheduler::SmartBeaconReason;
using Reason = SmartBeaconReason;

const scheduler::SmartBeaconingParameters kDefaults{};

TEST(SmartBeaconing, RateFollowsTheSpeedBetweenTheTwoSpeeds) {
    const std::pair<double, int> cases[] = {
        {0.5, 1800},  {7.99, 1800},  // below the slow speed: the slow rate
        {8.0, 2182},                 // just above it the published formula gives more
        {10.0, 1746}, {48.5, 360},   // 180 s × 97 km/h / speed
        {96.9, 180},  {97.0, 180},   // at and above the fast speed: the fast rate
        {250.0, 180},
    };
    for (const auto& [speed, rate] : cases)
        EXPECT_EQ(scheduler::SmartRate(kDefaults, speed), rate) << speed << " km/h";
}

TEST(SmartBeaconing, TurnThresholdAndCourseChange) {
    EXPECT_DOUBLE_EQ(scheduler::SmartTurnThreshold(kDefaults, 41.0), 40.0);  // 30 + 410 / 41
    EXPECT_DOUBLE_EQ(scheduler::SmartTurnThreshold(kDefaults, 410.0), 31.0);
    EXPECT_DOUBLE_EQ(scheduler::CourseChange(350.0, 20.0), 30.0);  // across north
    EXPECT_DOUBLE_EQ(scheduler::CourseChange(20.0, 350.0), 30.0);
    EXPECT_DOUBLE_EQ(scheduler::CourseChange(0.0, 180.0), 180.0);
    EXPECT_DOUBLE_EQ(scheduler::CourseChange(90.0, 450.0), 0.0);
}

struct Tick {
    double speed;
    double course;
};

// Runs the rule over a trace of ticks (1-based) and returns the ticks that beaconed.
std::vector<std::pair<int, Reason>> BeaconsOf(const std::vector<Tick>& ticks,
                                              bool stop_beacon = true) {
    std::vector<std::pair<int, Reason>> beacons;
    scheduler::SmartBeaconingState state;
    for (int i = 0; i < static_cast<int>(ticks.size()); ++i) {
        const auto step = ticks[i].speed <= 0.0
                              ? scheduler::SmartBeaconingStopped(state, stop_beacon)
                              : scheduler::SmartBeaconingTick(kDefaults, state, ticks[i].speed,
                                                              ticks[i].course, stop_beacon);
        state = step.state;
        if (step.reason != Reason::None) beacons.emplace_back(i + 1, step.reason);
    }
    return beacons;
}

std::vector<Tick> Repeat(std::vector<Tick> ticks, int count, Tick tick) {
    ticks.insert(ticks.end(), count, tick);
    return ticks;
}

TEST(SmartBeaconing, TracesByHand) {
    using Beacons = std::vector<std::pair<int, Reason>>;

    // Straight at 100 km/h: the first tick, then every 180 ticks.
    EXPECT_EQ(BeaconsOf(Repeat({}, 400, {100, 90})),
              (Beacons{{1, Reason::Rate}, {181, Reason::Rate}, {361, Reason::Rate}}));

    // At 48.5 km/h the rate is 360 s.
    EXPECT_EQ(BeaconsOf(Repeat({}, 400, {48.5, 90})),
              (Beacons{{1, Reason::Rate}, {361, Reason::Rate}}));

    // A right-angle corner at 41 km/h (threshold 40°) 9 s after a beacon
    // waits for the minimum turn time: 15 s after the beacon.
    auto corner = Repeat(Repeat({}, 9, {41, 0}), 30, {41, 90});
    EXPECT_EQ(BeaconsOf(corner), (Beacons{{1, Reason::Rate}, {16, Reason::Turn}}));

    // A change of exactly the threshold is not a turn; one degree more is.
    EXPECT_EQ(BeaconsOf(Repeat(Repeat({}, 1, {41, 350}), 30, {41, 30})),
              (Beacons{{1, Reason::Rate}}));
    EXPECT_EQ(BeaconsOf(Repeat(Repeat({}, 1, {41, 350}), 30, {41, 31})),
              (Beacons{{1, Reason::Rate}, {16, Reason::Turn}}));

    // Below the slow speed no turn counts.
    EXPECT_EQ(BeaconsOf(Repeat(Repeat({}, 1, {5, 0}), 100, {5, 180})),
              (Beacons{{1, Reason::Rate}}));

    // Stopping after moving: one stop beacon, whether the speed falls below
    // the slow speed or to 0; none when "Never" forbids it.
    auto stop = Repeat(Repeat(Repeat({}, 20, {50, 0}), 5, {3, 0}), 5, {0, 0});
    EXPECT_EQ(BeaconsOf(stop), (Beacons{{1, Reason::Rate}, {21, Reason::Stop}}));
    EXPECT_EQ(BeaconsOf(stop, false), (Beacons{{1, Reason::Rate}}));
    EXPECT_EQ(BeaconsOf(Repeat(Repeat({}, 20, {50, 0}), 5, {0, 0})),
              (Beacons{{1, Reason::Rate}, {21, Reason::Stop}}));

    // Slow after the stop beacon: the slow rate from the stop beacon.
    EXPECT_EQ(BeaconsOf(Repeat(Repeat({}, 20, {50, 0}), 1900, {3, 0})),
              (Beacons{{1, Reason::Rate}, {21, Reason::Stop}, {1821, Reason::Rate}}));
}

TEST(SmartBeaconing, ARestartTimesFromTheForcedBeacon) {
    scheduler::SmartBeaconingState state;
    state = scheduler::SmartBeaconingTick(kDefaults, state, 100, 0, true).state;  // first beacon
    for (int i = 0; i < 100; ++i)
        state = scheduler::SmartBeaconingTick(kDefaults, state, 100, 0, true).state;
    state = scheduler::SmartBeaconingRestart(state, 45);  // "Force Tx"
    EXPECT_EQ(state.seconds, 0);
    int ticks = 0;
    Reason reason = Reason::None;
    while (reason == Reason::None && ticks < 1000) {
        ++ticks;
        const auto step = scheduler::SmartBeaconingTick(kDefaults, state, 100, 45, true);
        state = step.state;
        reason = step.reason;
    }
    EXPECT_EQ(ticks, 180);
    EXPECT_EQ(reason, Reason::Rate);
}

}  // namespace
