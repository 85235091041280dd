#pragma once

// The sentence decoders of the NMEA module. The position fields of Form1
// (labels) are the position record; the decoders are functions of the
// sentence, the decoder state and the current field texts, and write the
// fields they change. The window copies its label texts into a
// PositionFields, calls a decoder, and writes back the fields whose bits are
// set in DecodeResult::written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gps/nmea_text.h"
#include "gps/position_fields.h"

namespace NMEA {

// Kept between sentences by Form1, shared by both decoders; zero or empty at
// start and never reset.
struct DecoderState {
    double pos_lat = 0.0;      // last converted latitude, unsigned decimal degrees
    double pos_lon = 0.0;      // last converted longitude
    std::string pos_lat_hemi;  // last latitude hemisphere field ("N", "S", " ")
    std::string pos_lon_hemi;  // last longitude hemisphere field ("E", "W", " ")
    std::int16_t num_sats = 0;
};

// The fix test of the reception: the last latitude hemisphere field is not
// one blank.
inline bool HasFix(const DecoderState& state) {
    return state.pos_lat_hemi != " ";
}

struct DecodeResult {
    bool accepted = false;      // the checksum verdict
    std::uint32_t written = 0;  // Field bits of the outputs written
};

// Decode one `$GPGGA` / `$GPRMC` sentence without its CR LF. A rejected
// sentence (wrong address, missing or wrong checksum) changes nothing. Inside
// an accepted one, an assignment whose field is missing or cannot be
// converted is skipped and decoding goes on.
DecodeResult DecodeGGA(std::string_view sentence, DecoderState& state, PositionFields& fields);
DecodeResult DecodeRMC(std::string_view sentence, DecoderState& state, PositionFields& fields);

// Every empty field between two commas turned into one blank, so that field
// numbers never shift: the text that ReplaceAll(text, ",,", ", ,") gives,
// in one pass. A leading or trailing empty field stays empty.
std::string BlankEmptyFields(std::string_view text);

// Cuts the text at each delimiter; element 0 is field 1. An empty piece does
// not advance the store position (the next piece overwrites it), the list
// has as many elements as pieces and those left over at the end are empty.
// Without the delimiter (or with an empty one) the list is the whole text.
// The views point into `text`.
std::vector<std::string_view> SplitFields(std::string_view text, std::string_view delimiter);

// A latitude (ddmm.mmmm) or longitude (dddmm.mmmm) field in decimal degrees,
// rounded to 8 decimals; nothing when the field has no "." or fewer than three
// characters before it.
std::optional<double> ConvertLatLon(std::string_view field);

// A decimal degrees text: one blank, the value without trailing zeros
// and without a zero before the point, then the hemisphere text
// (" 48.1173N", " .5S"). Written into `out`, reusing its storage.
void DecimalDegreesText(double value, std::string_view hemisphere, std::string& out);

// The 6-character Maidenhead locator from the decimal degrees texts of
// latitude and longitude, written into `locator`. False (locator unchanged)
// when a character code falls outside a byte, which only coordinates far
// outside the globe give.
bool UpdateGridLocator(std::string_view latitude_degrees, std::string_view longitude_degrees,
                       std::string& locator);

}  // namespace NMEA
