#pragma once

// Text helpers of the NMEA module, shared by the decoders, the settings
// reader, the frame builder and the host link. Texts are bytes of the ANSI
// code page; nothing here depends on the user's locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace NMEA {

// Replaces every occurrence of `find`, rescanning from the start after each
// replacement (so ",,,," with ",," -> ", ," gives ", , , ,"). `find` must be
// non-empty and must not occur in `replacement`; other calls return the text
// unchanged. Cost grows linearly with the text, not with its square. A pair
// whose replacements keep making new occurrences could rewrite forever: once
// the output passes (text size + 1) x (replacement size + 1) bytes (at least
// 64 KiB), or the work four times that, the text is returned unchanged.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement);

// The number at the start of a text: leading blanks skipped, reading stops at
// the first character that cannot continue a decimal number written with '.';
// a text without one reads as 0. An optional sign comes before the digits; a
// number beyond a 64-bit float reads as the largest one.
double LeadingNumber(std::string_view text);

// Exact decimal rounding half away from zero (2.675 to 2 decimals is 2.68,
// 0.05 to 1 decimal is 0.1); the value unchanged when the computation would
// overflow.
double RoundTo(double value, int decimals);

// Pattern "000.0": at least three integer digits, zero-padded, one decimal,
// rounded half away from zero (12.5 -> "012.5", 1234.56 -> "1234.6"). The
// rounding is decimal, on the value taken to 15 significant digits (0.05 ->
// "000.1", 10 x 1.855 -> "018.6"); infinity shows as the largest finite
// value, not-a-number as 0.
std::string Format000_0(double value);

// Pattern "00": a whole number with at least two digits ("8" -> "08").
std::string Format00(long long value);

// Exclusive OR of all byte codes of the text (0 for an empty text).
std::int16_t NmeaChecksum(std::string_view text);

// The text read as a hexadecimal number, or nothing when it is not one.
std::optional<long long> HexValue(std::string_view text);

// A time of day "hh:mm:ss" (hours to 23, minutes to 59, seconds to 60 for a
// leap second) as seconds since midnight, or -1 when it is not one.
int SecondOfDay(std::string_view hh_mm_ss);

}  // namespace NMEA
