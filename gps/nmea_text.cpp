// Text helpers of the NMEA module: replacement, number reading, rounding and
// the number patterns. Numbers go through std::from_chars / std::to_chars so
// the user's locale never changes a decimal point.

#include "gps/nmea_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>
#include <vector>

#include "gps/decimal_digits.h"

namespace NMEA {

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
    if (find.empty() || replacement.find(find) != std::string_view::npos) {
        return std::string(text);
    }
    if (text.find(find) == std::string_view::npos) {
        return std::string(text);
    }

    // Rescanning from the start after each replacement finds the occurrence
    // that ends first in the rewritten text (all occurrences have the same
    // length). The text before it never holds an occurrence, so the same
    // result comes from a stream: push bytes one at a time into the output,
    // and whenever the output ends with the search text, take it off and push
    // the replacement's bytes back through before the rest of the input. The
    // match state after each output byte is kept (Knuth-Morris-Pratt), so
    // taking bytes off needs no rescan.
    const std::size_t m = find.size();
    std::vector<std::size_t> fail(m, 0);
    for (std::size_t i = 1, k = 0; i < m; ++i) {
        while (k > 0 && find[i] != find[k]) k = fail[k - 1];
        if (find[i] == find[k]) ++k;
        fail[i] = k;
    }

    // Some pairs make every replacement create a new occurrence and would
    // never end (find "ab", replacement "bbaa" on "aab"); others grow the text
    // a long way before they end. Without such a cascade the output stays
    // within (text + 1) x (replacement + 1) bytes; the bound allows at least
    // 64 KiB and the work four times the bound. Past either the text comes
    // back unchanged rather than half rewritten.
    const std::size_t max_size = std::numeric_limits<std::size_t>::max() / 8;
    const std::size_t out_limit = std::max<std::size_t>(
        std::size_t{1} << 16, text.size() + 1 > max_size / (replacement.size() + 1)
                                  ? max_size
                                  : (text.size() + 1) * (replacement.size() + 1));
    const std::size_t budget = out_limit > max_size / 4 ? max_size : 4 * out_limit;
    std::size_t work = 0;

    std::string out;
    out.reserve(text.size());
    std::vector<std::size_t> state;  // match length after each output byte
    state.reserve(text.size());
    std::vector<std::size_t> pending;  // offsets into `replacement` still to push, innermost last
    std::size_t next = 0;              // next byte of `text` to push

    while (true) {
        char c;
        if (!pending.empty()) {
            std::size_t& at = pending.back();
            c = replacement[at++];
            if (at == replacement.size()) pending.pop_back();
        } else if (next < text.size()) {
            c = text[next++];
        } else {
            break;
        }
        if (++work > budget || out.size() >= out_limit) return std::string(text);

        // The state on top is below m: a full match is taken off at once.
        std::size_t k = state.empty() ? 0 : state.back();
        while (k > 0 && c != find[k]) k = fail[k - 1];
        if (c == find[k]) ++k;
        out.push_back(c);
        state.push_back(k);
        if (k == m) {
            out.resize(out.size() - m);
            state.resize(state.size() - m);
            if (!replacement.empty()) pending.push_back(0);
        }
    }
    return out;
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The number is the longest run of digits with at most one '.'; it
    // needs one digit at least.
    const std::size_t number = i;
    const auto skip_digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        return i > from;
    };
    bool digits = skip_digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits = skip_digits() || digits;
    }
    if (!digits) return 0.0;
    double value = 0.0;
    detail::DecimalValue(text.substr(number, i - number), value);
    return negative ? -value : value;
}

double RoundTo(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    return detail::RoundToDecimals(value, decimals);
}

std::string Format000_0(double value) {
    std::string out;
    detail::AppendFormat000_0(out, value);
    return out;
}

std::string Format00(long long value) {
    std::string out;
    detail::AppendFormat00(out, value);
    return out;
}

std::int16_t NmeaChecksum(std::string_view text) {
    unsigned char sum = 0;
    for (char c : text) sum ^= static_cast<unsigned char>(c);
    return static_cast<std::int16_t>(sum);
}

std::optional<long long> HexValue(std::string_view text) {
    if (text.empty()) return std::nullopt;
    unsigned long long value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec != std::errc() || ptr != text.data() + text.size() ||
        value > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
        return std::nullopt;
    }
    return static_cast<long long>(value);
}

int SecondOfDay(std::string_view t) {
    if (t.size() != 8 || t[2] != ':' || t[5] != ':') return -1;
    int part[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const char hi = t[i * 3], lo = t[i * 3 + 1];
        if (hi < '0' || hi > '9' || lo < '0' || lo > '9') return -1;
        part[i] = (hi - '0') * 10 + (lo - '0');
    }
    if (part[0] > 23 || part[1] > 59 || part[2] > 60) return -1;
    return part[0] * 3600 + part[1] * 60 + part[2];
}

}  // namespace NMEA
