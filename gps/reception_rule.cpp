/*
 * Maps one decoded sentence to window switches: four follow the fix test, and only GGA adds either
 * the blinker and way-point steps or the reset-and-end steps.
 */
#include "gps/reception_rule.h"

namespace gps {

SentenceReaction ReactToSentence(SentenceKind kind, bool accepted, bool fix) {
    SentenceReaction r;
    if (!accepted) return r;
    const bool gga = kind == SentenceKind::Gga;
    r.data_lamp = fix ? DataLamp::Fix : DataLamp::NoFix;
    r.beacon_tick = fix ? Turn::On : Turn::Off;
    r.position_log = fix ? Turn::On : Turn::Off;
    r.force_tx = fix ? Turn::On : Turn::Off;
    if (gga && fix) {
        r.data_blinker = Turn::Off;
        r.add_way_point = Turn::On;
    }
    // Only GGA without a fix restarts the watchdog.
    if (gga && !fix) {
        r.reset_beacon_count = true;
        r.clear_grid_locator = true;
        r.watchdog = Turn::On;
        r.ends_event = true;
    }
    return r;
}

}  // namespace gps
