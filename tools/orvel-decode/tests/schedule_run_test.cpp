// The scheduler over a receiver log: options, one tick per second of the
// log's time, and the beacons' lines.

#include "tools/orvel-decode/schedule_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/orvel-drive/drive.h"

namespace {

using orvel_decode::ExtractScheduleOptions;
using orvel_decode::ScheduleOptions;

TEST(ScheduleOptions, ModesParametersAndErrors) {
    std::optional<ScheduleOptions> o;
    std::string error;
    auto rest = ExtractScheduleOptions({"--schedule", "smart", "--any-talker", "--fast-rate", "60",
                                        "--stopped", "never", "log.txt"},
                                       o, error);
    ASSERT_TRUE(rest && o) << error;
    EXPECT_EQ(*rest, (std::vector<std::string>{"--any-talker", "log.txt"}));
    EXPECT_TRUE(o->smart.on && o->choices.stopped_never && !o->choices.always);
    EXPECT_EQ(o->smart.parameters.fast_rate_s, 60);
    EXPECT_EQ(o->smart.parameters.slow_rate_s, 1800);

    const struct {
        std::vector<std::string> args;
        bool always, short_periods, smart;
    } modes[] = {{{"--schedule", "30/2"}, false, true, false},
                 {{"--schedule", "60/5"}, false, false, false},
                 {{"--schedule", "always"}, true, false, false}};
    for (const auto& m : modes) {
        o.reset();
        ASSERT_TRUE(ExtractScheduleOptions(m.args, o, error) && o) << m.args[1];
        EXPECT_EQ(o->choices.always, m.always) << m.args[1];
        EXPECT_EQ(o->choices.short_periods, m.short_periods) << m.args[1];
        EXPECT_EQ(o->smart.on, m.smart) << m.args[1];
    }

    o.reset();
    EXPECT_TRUE(ExtractScheduleOptions({"a.log"}, o, error) && !o);  // no schedule
    const std::vector<std::string> bad[] = {
        {"--schedule", "45/3"},
        {"--schedule"},
        {"--schedule", "smart", "--turn-slope", "-1"},
        {"--fast-rate", "60", "x.log"},
        {"--schedule", "smart", "--stopped", "often"},
    };
    for (const auto& args : bad) {
        o.reset();
        error.clear();
        EXPECT_FALSE(ExtractScheduleOptions(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

std::vector<std::string> BeaconLines(const std::string& log, std::vector<std::string> args) {
    std::optional<ScheduleOptions> o;
    std::string error;
    EXPECT_TRUE(ExtractScheduleOptions(args, o, error) && o) << error;
    orvel_decode::ScheduleRun run(*o, false);
    std::vector<std::string> lines;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line))
        for (const auto& b : run.Feed(line)) lines.push_back(orvel_decode::BeaconLine(b));
    for (const auto& b : run.Finish()) lines.push_back(orvel_decode::BeaconLine(b));
    return lines;
}

using K = drive::Leg::Kind;
const std::vector<drive::Leg> kRoute = {
    {K::Stop, 4, 0, 0},         // seconds 1-4 stopped
    {K::Straight, 60, 120, 0},  // north at 120 km/h
    {K::Corner, 6, 60, 90},     // right turn
    {K::Straight, 30, 60, 0},   // east
    {K::Stop, 10, 0, 0},
};

TEST(ScheduleRun, OneTickASecondOfTheLogsTime) {
    drive::Start start;
    start.utc_seconds = 86400 - 30;  // across midnight
    const std::string log = drive::NmeaLog(drive::Drive(kRoute, start), start);
    // SmartBeaconing: a beacon at the first moving fix (23:59:35, ticked when
    // the next second's fix comes), a turn beacon halfway round the corner
    // (45 degrees, above 30 + 410 / 60) and one 15 s later for the rest of
    // it, and the stop.
    const std::vector<std::string> smart = BeaconLines(log, {"--schedule", "smart"});
    const std::vector<std::string> expected_smart = {
        "23:59:35 4025.0260N 00342.2280W 120.2 0,00 rate\n",
        "00:00:37 4026.1088N 00342.2107W 060.1 45,00 turn\n",
        "00:00:52 4026.1156N 00342.0356W 060.1 90,00 turn\n",
        "00:01:11 4026.1156N 00341.8232W 000.0 90,00 stop\n",
    };
    EXPECT_EQ(smart, expected_smart);
    // The bands: moving off, the first beacon two ticks later, then every
    // 30 s at 40 km/h and more; nothing while stopped without a stopped option.
    const std::vector<std::string> bands = BeaconLines(log, {"--schedule", "30/2"});
    const std::vector<std::string> expected_bands = {
        "23:59:37 4025.0619N 00342.2280W 120.2 0,00 moving\n",
        "00:00:07 4025.6009N 00342.2280W 120.2 0,00 moving\n",
        "00:00:37 4026.1088N 00342.2107W 060.1 45,00 moving\n",
        "00:01:07 4026.1156N 00341.8586W 060.1 90,00 moving\n",
    };
    EXPECT_EQ(bands, expected_bands);
}

TEST(ScheduleRun, ALongGapIsOneTick) {
    const std::vector<drive::Fix> fixes = drive::Drive({{K::Stop, 2, 0, 0}});
    drive::Start later;
    later.utc_seconds += 3600;
    drive::Start start;
    const std::string log = drive::NmeaLog(fixes, start) + drive::NmeaLog(fixes, later);
    // "Always": a beacon at the first tick (preloaded), the next after 30
    // ticks; a gap of an hour is one tick, so there is no second beacon.
    EXPECT_EQ(BeaconLines(log, {"--schedule", "always"}).size(), 1u);
}

}  // namespace
