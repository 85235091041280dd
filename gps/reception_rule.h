#pragma once

// What the main window switches after it decoded one received sentence: the
// "Data" lamp, the beacon tick and its count, the position log, the blinker
// and the watchdog, the grid locator, "Force Tx" and the way point item. A
// pure function of the sentence's kind, its verdict and the fix test, so
// that the window and the command-line decoder react alike.

#include <cstdint>

namespace gps {

enum class SentenceKind : std::uint8_t { Gga, Rmc };

// A switch the reaction turns on, turns off or leaves as it is. A timer
// turned on that already runs keeps its phase.
enum class Turn : std::uint8_t { Keep, On, Off };

// The "Data" lamp: green with a fix, dark green without one.
enum class DataLamp : std::uint8_t { Keep, Fix, NoFix };

struct SentenceReaction {
    DataLamp data_lamp = DataLamp::Keep;
    Turn beacon_tick = Turn::Keep;    // Timer4
    Turn position_log = Turn::Keep;   // Timer3
    Turn data_blinker = Turn::Keep;   // Timer5, the blinking "Data" lamp
    Turn watchdog = Turn::Keep;       // Timer1, the no-data watchdog
    bool reset_beacon_count = false;  // Timer_MAIN back to 0
    bool clear_grid_locator = false;  // Label15 emptied
    Turn force_tx = Turn::Keep;       // Command10 enabled or disabled
    Turn add_way_point = Turn::Keep;  // PutWay enabled
    bool ends_event = false;          // no `$GPRMC` is looked for after it
    bool operator==(const SentenceReaction&) const = default;
};

// The reaction to a decoded sentence. A rejected sentence switches nothing.
// An accepted one sets the lamp, the beacon tick, the position log and
// "Force Tx" from the fix test; only a `$GPGGA` without a fix also restarts
// the beacon count, empties the locator and ends the event (restarting the
// watchdog there, as the event's end does), and only a `$GPGGA` with a fix
// stops the blinker and offers the way point item. A `$GPRMC` without a fix
// keeps the locator its decoder has just recomputed.
SentenceReaction ReactToSentence(SentenceKind kind, bool accepted, bool fix);

}  // namespace gps
