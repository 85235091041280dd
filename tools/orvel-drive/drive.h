#pragma once

// A drive made up for replaying: a route of legs (stops, straight runs,
// corners) driven one second at a time into fixes, and the fixes written as
// a receiver would send them ($GPGGA and $GPRMC, one pair a second, CR LF).
// Plain logic: the same route always gives the same bytes.

#include <string>
#include <vector>

namespace drive {

struct Leg {
    enum class Kind { Stop, Straight, Corner };
    Kind kind = Kind::Stop;
    int seconds = 0;          // how long the leg lasts
    double speed_kmh = 0;     // constant speed of a straight run or corner
    double turn_degrees = 0;  // a corner turns by this much over its seconds
                              // (positive to the right)
};

// The fix of one second.
struct Fix {
    int second = 0;        // seconds since the start of the drive
    double latitude = 0;   // degrees, north positive
    double longitude = 0;  // degrees, east positive
    double speed_kmh = 0;
    double course = 0;  // degrees clockwise from north, 0 to below 360
};

struct Start {
    double latitude = 40.4168;  // a town centre
    double longitude = -3.7038;
    double course = 0;
    int utc_seconds = 10 * 3600;  // time of day of the first fix
    int day = 13, month = 12, year = 2026;
    double altitude_m = 667.0;
};

// A drive through a town and onto a motorway and back to a stop: stops, town
// speeds (20 to 50 km/h), corners of 90 and 45 degrees, motorway speeds (100
// to 120 km/h) and a slow bend.
std::vector<Leg> TownAndMotorway();

// The fixes of the route, one a second; the first one is the start itself.
std::vector<Fix> Drive(const std::vector<Leg>& route, const Start& start = {});

// The fixes as a receiver log: for each second a $GPGGA and a $GPRMC line with
// their checksums.
std::string NmeaLog(const std::vector<Fix>& fixes, const Start& start = {});

}  // namespace drive
