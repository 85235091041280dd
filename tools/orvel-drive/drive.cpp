/*
 * Drives a route of legs one second at a time into fixes, moving each fix by its course and speed
 * on a flat-earth approximation. It then writes each fix as a checksummed $GPGGA and $GPRMC pair.
 * The formatting helpers use std::to_chars, so the text does not depend on the locale. Sentence
 * adds the '$', the checksum and CR LF around each body.
 */
#include "tools/orvel-drive/drive.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "gps/nmea_text.h"

namespace drive {

namespace {

// Approximate metres in one degree of latitude. A degree of longitude is scaled by the cosine of
// the latitude.
constexpr double kMetresPerDegree = 111320.0;
// One knot is 1.852 km/h.
constexpr double kKnotsPerKmh = 1 / 1.852;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

double NormalCourse(double course) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 on the next line.
    course = std::fmod(course, 360.0);
    return course < 0 ? course + 360 : course;
}

// A number with a fixed count of decimals, in the receiver's own spelling
// whatever the locale.
std::string Fixed(double value, int decimals, int min_int_digits = 1) {
    char buf[48];
    // Example: Fixed(5.5, 4, 2) gives "5.5000" here and "05.5000" after padding the integer part.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string text(buf, r.ptr);
    const std::size_t point = text.find('.');
    const std::size_t int_digits = point == std::string::npos ? text.size() : point;
    if (int_digits < static_cast<std::size_t>(min_int_digits))
        text.insert(0, static_cast<std::size_t>(min_int_digits) - int_digits, '0');
    return text;
}

std::string TwoDigits(int value) {
    // Only the last two digits are kept, so 2026 gives "26".
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// Degrees as the NMEA ddmm.mmmm (or dddmm.mmmm) field and its hemisphere.
std::string Angle(double degrees, int degree_digits, char positive, char negative) {
    const char hemisphere = degrees < 0 ? negative : positive;
    double a = std::fabs(degrees);
    int whole = static_cast<int>(a);
    // Minutes are rounded to four decimals before the check, so a value that rounds up to 60.0000
    // carries into the degrees. Example: 40.4168 gives 40 degrees and 0.4168 × 60 = 25.0080
    // minutes, written "4025.0080,N".
    double minutes = std::round((a - whole) * 60 * 10000) / 10000;
    if (minutes >= 60) {
        ++whole;
        minutes -= 60;
    }
    std::string text = Fixed(whole, 0, degree_digits) + Fixed(minutes, 4, 2);
    return text + ',' + hemisphere;
}

std::string Sentence(const std::string& body) {
    static const char* const kHex = "0123456789ABCDEF";
    // The body's checksum is masked to one byte and written as two uppercase hex digits.
    const auto sum = static_cast<unsigned>(NMEA::NmeaChecksum(body)) & 0xFF;
    return '$' + body + '*' + kHex[sum >> 4] + kHex[sum & 15] + "\r\n";
}

}  // namespace

std::vector<Leg> TownAndMotorway() {
    using K = Leg::Kind;
    return {
        {K::Stop, 8, 0, 0},         // parked
        {K::Straight, 20, 30, 0},   // town street
        {K::Corner, 6, 20, 90},     // right at a junction
        {K::Straight, 15, 50, 0},   // main road
        {K::Corner, 5, 45, -45},    // onto the slip road
        {K::Straight, 60, 110, 0},  // motorway
        {K::Corner, 12, 100, 30},   // long bend
        {K::Straight, 40, 120, 0},  // motorway
        {K::Straight, 10, 60, 0},   // leaving it
        {K::Corner, 6, 25, -90},    // left into town
        {K::Straight, 20, 30, 0},   // town street
        {K::Stop, 20, 0, 0},        // parked again
    };
}

std::vector<Fix> Drive(const std::vector<Leg>& route, const Start& start) {
    std::vector<Fix> fixes;
    // The first fix is the start itself, at second 0 and speed 0.
    Fix now{0, start.latitude, start.longitude, 0, NormalCourse(start.course)};
    fixes.push_back(now);
    for (const Leg& leg : route) {
        for (int s = 0; s < leg.seconds; ++s) {
            const double speed = leg.kind == Leg::Kind::Stop ? 0 : leg.speed_kmh;
            if (leg.kind == Leg::Kind::Corner && leg.seconds > 0)
                now.course = NormalCourse(now.course + leg.turn_degrees / leg.seconds);
            const double metres = speed / 3.6;
            // The speed in km/h divided by 3.6 gives metres for this second. At 120 km/h that is
            // about 33.3 m.
            now.latitude += metres * std::cos(Radians(now.course)) / kMetresPerDegree;
            // The longitude scale uses the latitude just updated above.
            now.longitude += metres * std::sin(Radians(now.course)) /
                             (kMetresPerDegree * std::cos(Radians(now.latitude)));
            now.speed_kmh = speed;
            ++now.second;
            fixes.push_back(now);
        }
    }
    return fixes;
}

std::string NmeaLog(const std::vector<Fix>& fixes, const Start& start) {
    std::string log;
    for (const Fix& fix : fixes) {
        // Times wrap at midnight. A start of 86370 s plus 40 s gives 10 s, written "000010.000".
        const int t = (start.utc_seconds + fix.second) % 86400;
        const std::string time =
            TwoDigits(t / 3600) + TwoDigits(t / 60 % 60) + TwoDigits(t % 60) + ".000";
        const std::string lat = Angle(fix.latitude, 2, 'N', 'S');
        const std::string lon = Angle(fix.longitude, 3, 'E', 'W');
        // Fix quality 1, 8 satellites, HDOP 0.9 and geoid height 51.0 are the same in every
        // sentence.
        log += Sentence("GPGGA," + time + ',' + lat + ',' + lon + ",1,08,0.9," +
                        Fixed(start.altitude_m, 1) + ",M,51.0,M,,");
        const std::string date =
            TwoDigits(start.day) + TwoDigits(start.month) + TwoDigits(start.year % 100);
        // The speed is given in knots and the course with two decimals. The variation fields are
        // empty and the mode is 'A'.
        log += Sentence("GPRMC," + time + ",A," + lat + ',' + lon + ',' +
                        Fixed(fix.speed_kmh * kKnotsPerKmh, 2) + ',' + Fixed(fix.course, 2) + ',' +
                        date + ",,,A");
    }
    return log;
}

}  // namespace drive
