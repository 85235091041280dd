#pragma once

// The position record: the twelve position fields the main window shows,
// and the two outputs of a decoded sentence that are not texts. One table
// names each field three ways: by meaning (the member), by the control of
// the main window that shows it (also its key in orvel-decode's JSON), and
// by its bit in DecodeResult::written. The decoders, the main window,
// orvel-decode and the tests all walk this table.

#include <array>
#include <cstdint>
#include <string>

namespace NMEA {

// The program's own speed factors. Both are deliberate and stay as they
// are: the km/h and mph shown, the beacon schedule's speed bands and the
// MIC-E sample's km/h are all made with them, and users' settings were
// chosen against them. (The international knot is 1.852 km/h and 1.15078
// mph; do not "correct" these.)
inline constexpr double kKmhPerKnot = 1.855;
inline constexpr double kMphPerKnot = 172.8 / 150;  // 1.152

// Bits of DecodeResult::written, one per output.
enum Field : std::uint32_t {
    kUtcTime = 1u << 0,            // "hh:mm:ss"
    kLatitude = 1u << 1,           // latitude field + hemisphere
    kLongitude = 1u << 2,          // longitude field + hemisphere
    kGridLocator = 1u << 3,        // Maidenhead locator, 6 characters
    kSpeedKnots = 1u << 4,         // "000.0"
    kSpeedKmh = 1u << 5,           // "000.0"
    kSpeedMph = 1u << 6,           // "000.0"
    kCourse = 1u << 7,             // degrees, ',' as decimal point
    kAltitude = 1u << 8,           // metres, as received
    kSatellites = 1u << 9,         // "00"
    kLatitudeDegrees = 1u << 10,   // decimal degrees + hemisphere
    kLongitudeDegrees = 1u << 11,  // decimal degrees + hemisphere
    kHeading = 1u << 12,           // heading of the heading band
    kSynchroEnabled = 1u << 13,    // the "Synchro PC" button enabled
};

// The position field texts (bytes of the ANSI code page) and the two
// outputs that are not texts. On input the decoders receive the texts shown
// now; they read the speed, the course and the decimal degrees back where a
// step says so.
struct PositionFields {
    std::string utc_time_text;
    std::string latitude_text;
    std::string longitude_text;
    std::string grid_locator;
    std::string speed_knots_text;
    std::string speed_kmh_text;
    std::string speed_mph_text;
    std::string course_text;
    std::string altitude_text;
    std::string satellites_text;
    std::string latitude_degrees_text;
    std::string longitude_degrees_text;
    std::int16_t heading = 0;      // cHeading of ctlTapedial1
    bool synchro_enabled = false;  // Command9 enabled

    bool operator==(const PositionFields&) const = default;
};

struct PositionField {
    Field bit;
    const char* control;  // objectName of the label in the main window
    std::string PositionFields::*text;
};

// In the order orvel-decode writes them.
inline constexpr std::array<PositionField, 12> kPositionFields{{
    {kUtcTime, "Label22", &PositionFields::utc_time_text},
    {kLatitude, "Label12", &PositionFields::latitude_text},
    {kLongitude, "Label13", &PositionFields::longitude_text},
    {kGridLocator, "Label15", &PositionFields::grid_locator},
    {kSpeedKnots, "Label9", &PositionFields::speed_knots_text},
    {kSpeedKmh, "Label26", &PositionFields::speed_kmh_text},
    {kSpeedMph, "Label29", &PositionFields::speed_mph_text},
    {kCourse, "Label11", &PositionFields::course_text},
    {kAltitude, "Label21", &PositionFields::altitude_text},
    {kSatellites, "Label23", &PositionFields::satellites_text},
    {kLatitudeDegrees, "Label31", &PositionFields::latitude_degrees_text},
    {kLongitudeDegrees, "Label32", &PositionFields::longitude_degrees_text},
}};

// The property of the heading band that shows the heading (also its key in
// orvel-decode's JSON).
inline constexpr const char* kHeadingProperty = "cHeading";

}  // namespace NMEA
