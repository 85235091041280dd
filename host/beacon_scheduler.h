#pragma once

// When a beacon goes out without the user pressing "Force Tx": one step of
// the beacon tick (every second while fixes arrive) and one of the lost-GPS
// check (every minute), as pure functions of the scheduler's counters, the
// setup dialog's choices and the position fields.

#include <string>
#include <string_view>

namespace scheduler {

// The scheduler's counters (the main window's public variables).
struct Counters {
    int seconds = 0;      // Timer_MAIN: ticks since the last scheduled beacon or preload
    int preloaded = 0;    // inicial: 1 once the "Always" or "every 30 minutes" rule preloaded
    int stopped = 0;      // quieto: 1 once the station has been seen stopped
    int lost_checks = 0;  // timer_GPS_OFF: lost-GPS checks without a position
    bool operator==(const Counters&) const = default;
};

// The setup dialog's choices read at every tick.
struct Choices {
    bool always = false;           // Form2.Check1 at 1: every 30 s whatever the speed
    bool short_periods = false;    // Form2.Option1: moving 30 s / 120 s (else 60 s / 300 s)
    bool stopped_never = false;    // Form2.Option5: no beacon while stopped
    bool stopped_30_min = false;   // Form2.Option6: a beacon every 30 minutes while stopped
    bool lost_gps_beacon = false;  // Form2.Check5 not 0: the lost-GPS beacon
};

// The speed at which the short moving period applies (km/h).
inline constexpr double kFastSpeed = 40.0;
// Lost-GPS checks (one a minute) between two lost-GPS beacons: an hour.
inline constexpr int kLostGpsChecks = 60;

// Frame5's caption for a count: "ORVEL Output Frame (" + count in "00" + ")".
std::string FrameCaption(int seconds);

struct TickResult {
    Counters counters;
    std::string caption;    // Frame5's caption: "ORVEL Output Frame (" + count in "00" + ")"
    bool transmit = false;  // rebuild the frame and hand it to the host
};

// One beacon tick. `speed_kmh` is the caption of the km/h field, read as its
// leading number (anything that does not start with one is 0, stopped).
TickResult BeaconTick(Counters counters, const Choices& choices, std::string_view speed_kmh);

struct LostGpsResult {
    Counters counters;
    bool transmit = false;  // hand the last frame to the host as it stands
};

// One lost-GPS check. Counts only while the latitude field is empty (a
// receiver without fix leaves blanks in it) and sends only when a frame text
// exists.
LostGpsResult LostGpsCheck(Counters counters, const Choices& choices, std::string_view latitude,
                           std::string_view frame_text);

}  // namespace scheduler
