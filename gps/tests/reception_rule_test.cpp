/*
 * Tests ReactToSentence, which maps a sentence kind, whether it was accepted, and whether it has a
 * fix to a SentenceReaction. Each helper builds the reaction expected for one row, starting from a
 * default-built reaction. Fields a helper leaves out must keep their default values.
 */
#include "gps/reception_rule.h"

#include <gtest/gtest.h>

namespace {

using gps::DataLamp;
using gps::SentenceKind;
using gps::SentenceReaction;
using gps::Turn;

// A default-built reaction: a rejected sentence changes nothing, whatever the fix flag says.
SentenceReaction Rejected() {
    return {};
}
// Only an accepted GGA without a fix resets the beacon count, clears the locator, turns the
// watchdog on and ends the event.
SentenceReaction GgaNoFix() {
    SentenceReaction r;
    r.data_lamp = DataLamp::NoFix;
    r.beacon_tick = Turn::Off;
    r.position_log = Turn::Off;
    r.reset_beacon_count = true;
    r.clear_grid_locator = true;
    r.force_tx = Turn::Off;
    r.watchdog = Turn::On;
    r.ends_event = true;
    return r;
}
// A GGA with a fix is the only row that adds a way point and turns the data blinker off.
SentenceReaction GgaFix() {
    SentenceReaction r;
    r.data_lamp = DataLamp::Fix;
    r.add_way_point = Turn::On;
    r.beacon_tick = Turn::On;
    r.position_log = Turn::On;
    r.data_blinker = Turn::Off;
    r.force_tx = Turn::On;
    return r;
}
// An RMC switches only the lamp, beacon, log and forced sending. It never ends the event or
// touches the watchdog.
SentenceReaction RmcNoFix() {
    SentenceReaction r;
    r.data_lamp = DataLamp::NoFix;
    r.beacon_tick = Turn::Off;
    r.position_log = Turn::Off;
    r.force_tx = Turn::Off;
    return r;
}
SentenceReaction RmcFix() {
    SentenceReaction r;
    r.data_lamp = DataLamp::Fix;
    r.beacon_tick = Turn::On;
    r.position_log = Turn::On;
    r.force_tx = Turn::On;
    return r;
}

// Every row of the reception rules: each kind, accepted or rejected, with
// and without a fix. A rejected sentence's fix test is whatever the last
// accepted one left, so both values must switch nothing.
TEST(ReceptionRule, EveryKindVerdictAndFix) {
    const struct {
        SentenceKind kind;
        bool accepted, fix;
        SentenceReaction expected;
    } rows[] = {
        {SentenceKind::Gga, false, false, Rejected()}, {SentenceKind::Gga, false, true, Rejected()},
        {SentenceKind::Gga, true, false, GgaNoFix()},  {SentenceKind::Gga, true, true, GgaFix()},
        {SentenceKind::Rmc, false, false, Rejected()}, {SentenceKind::Rmc, false, true, Rejected()},
        {SentenceKind::Rmc, true, false, RmcNoFix()},  {SentenceKind::Rmc, true, true, RmcFix()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.kind == SentenceKind::Gga ? "GGA" : "RMC")
                                        << " accepted=" << row.accepted << " fix=" << row.fix);
        // Each row compares the whole reaction, so a stray field set by any kind fails the row.
        EXPECT_EQ(gps::ReactToSentence(row.kind, row.accepted, row.fix), row.expected);
    }
}

}  // namespace
