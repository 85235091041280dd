// Arbitrary bytes through the NMEA module: both decoders over the lines of
// one input, with the decoder state and the position fields carried from line
// to line as the window carries them and fresh for every input (so a crash
// file reproduces alone), ReplaceAll with arbitrary search and replacement
// texts, and the number readers and patterns. Nothing may crash, hang or grow
// without bound, and the quick number paths must agree with the digit ones.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "gps/decimal_digits.h"
#include "gps/nmea.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void Sentences(std::string_view data) {
    NMEA::DecoderState state;
    NMEA::PositionFields fields;
    while (!data.empty()) {
        const auto end = data.find('\n');
        const std::string_view line = data.substr(0, end);
        const NMEA::PositionFields before = fields;
        const auto gga = NMEA::DecodeGGA(line, state, fields);
        if (!gga.accepted) Check(gga.written == 0 && fields == before);
        NMEA::DecodeRMC(line, state, fields);
        Check(fields.grid_locator.empty() || fields.grid_locator.size() == 6);
        if (end == std::string_view::npos) break;
        data.remove_prefix(end + 1);
    }
}

std::string RescanFromStart(std::string text, std::string_view find, std::string_view replacement,
                            std::size_t rounds, bool& finished) {
    finished = false;
    for (std::size_t i = 0; i < rounds; ++i) {
        const auto at = text.find(find);
        if (at == std::string::npos) {
            finished = true;
            return text;
        }
        text.replace(at, find.size(), replacement);
    }
    return text;
}

void Replace(std::string_view data) {
    if (data.size() < 2) return;
    const std::size_t find_len = static_cast<unsigned char>(data[0]) % 8;
    const std::size_t repl_len = static_cast<unsigned char>(data[1]) % 16;
    data.remove_prefix(2);
    const std::string_view find = data.substr(0, find_len);
    data.remove_prefix(find.size());
    const std::string_view replacement = data.substr(0, repl_len);
    data.remove_prefix(replacement.size());
    const std::string out = NMEA::ReplaceAll(data, find, replacement);
    const bool valid = !find.empty() && replacement.find(find) == std::string_view::npos;
    if (!valid) {
        Check(out == data);
        return;
    }
    Check(out == data || out.find(find) == std::string::npos);
    // Within as many rounds as the text has bytes the work stays inside the
    // budget, so the definition and the stream must agree.
    if (data.size() <= 256) {
        bool finished = false;
        const std::string expected =
            RescanFromStart(std::string(data), find, replacement, data.size() + 1, finished);
        if (finished) Check(out == expected);
    }
}

void Numbers(std::string_view data) {
    const double leading = NMEA::LeadingNumber(data);
    Check(!std::isnan(leading));
    (void)NMEA::Format000_0(leading);
    (void)NMEA::HexValue(data);
    (void)NMEA::SplitFields(data, data.substr(0, data.size() % 3));
    Check(NMEA::BlankEmptyFields(data) == NMEA::ReplaceAll(data, ",,", ", ,"));
    (void)NMEA::ConvertLatLon(data);
    std::string grid;
    NMEA::UpdateGridLocator(data, data.substr(data.size() / 2), grid);
    if (data.size() >= 9) {
        double x;
        std::memcpy(&x, data.data(), sizeof x);
        const int decimals = static_cast<signed char>(data[8]);
        const double quick = NMEA::detail::RoundToDecimals(x, decimals);
        const double digits = NMEA::detail::RoundToDecimalsByDigits(x, decimals);
        Check(quick == digits || (std::isnan(quick) && std::isnan(digits)));
        std::string a, b;
        NMEA::detail::AppendFormat000_0(a, x);
        NMEA::detail::AppendFormat000_0ByDigits(b, x);
        Check(a == b);
        NMEA::DecimalDegreesText(x, "N", a);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            Sentences(rest);
            break;
        case 1:
            Replace(rest);
            break;
        default:
            Numbers(rest);
            break;
    }
    return 0;
}
