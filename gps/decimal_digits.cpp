#include "gps/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

#include "common/text_pieces.h"

namespace NMEA::detail {

bool DecimalDigits::Parse(double value) {
    negative_ = false;
    count_ = 0;
    point_ = 0;
    if (!std::isfinite(value)) return false;
    if (value == 0.0) return true;
    negative_ = value < 0;
    // Shortest scientific notation: "d.ddde-XX" or "de+XX".
    char buf[40];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const char* p = buf;
    while (p < res.ptr && *p != 'e') {
        if (*p != '.') digits_[count_++] = *p;
        ++p;
    }
    int exponent = 0;
    if (p < res.ptr) {
        ++p;
        if (*p == '+') ++p;
        std::from_chars(p, res.ptr, exponent);
    }
    point_ = exponent + 1;
    while (count_ > 0 && digits_[count_ - 1] == '0') --count_;
    return true;
}

void DecimalDigits::RoundToDecimals(long long decimals) {
    if (count_ == 0) return;
    const long long keep = point_ + decimals;
    if (keep >= count_) return;
    if (keep < 0) {
        count_ = 0;
        return;
    }
    const bool up = digits_[keep] >= '5';
    count_ = static_cast<int>(keep);
    if (up) {
        int i = count_ - 1;
        while (i >= 0 && digits_[i] == '9') --i;
        if (i < 0) {
            // 0.999 -> 1.000 (or nothing kept and rounding up): one digit 1
            // a place further left.
            digits_[0] = '1';
            count_ = 1;
            ++point_;
        } else {
            ++digits_[i];
            count_ = i + 1;
        }
    }
    while (count_ > 0 && digits_[count_ - 1] == '0') --count_;
}

bool DecimalDigits::ToDouble(double& out) const {
    if (count_ == 0) {
        out = 0.0;
        return true;
    }
    char buf[64];
    char* p = buf;
    if (negative_) *p++ = '-';
    for (int i = 0; i < count_; ++i) *p++ = digits_[i];
    *p++ = 'e';
    p = std::to_chars(p, buf + sizeof buf, point_ - count_).ptr;
    double value = 0.0;
    const auto res = std::from_chars(buf, p, value);
    if (res.ec != std::errc() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

void DecimalDigits::AppendFixed(std::string& out, int min_whole, int decimals) const {
    if (IsNegative()) out.push_back('-');
    const long long whole = point_ > 0 && count_ > 0 ? point_ : 0;
    for (long long i = whole; i < min_whole; ++i) out.push_back('0');
    for (long long i = 0; i < whole; ++i) out.push_back(i < count_ ? digits_[i] : '0');
    if (decimals <= 0) return;
    out.push_back('.');
    for (int j = 0; j < decimals; ++j) {
        const long long at = point_ + j;
        out.push_back(count_ > 0 && at >= 0 && at < count_ ? digits_[at] : '0');
    }
}

void DecimalDigits::AppendShortest(std::string& out) const {
    if (count_ == 0) {
        out.push_back('0');
        return;
    }
    if (negative_) out.push_back('-');
    if (point_ <= 0) {
        out.push_back('.');
        out.append(static_cast<std::size_t>(-point_), '0');
        out.append(digits_, static_cast<std::size_t>(count_));
        return;
    }
    for (long long i = 0; i < point_; ++i) out.push_back(i < count_ ? digits_[i] : '0');
    if (count_ > point_) {
        out.push_back('.');
        out.append(digits_ + point_, static_cast<std::size_t>(count_ - point_));
    }
}

namespace {

// Rounds |value| x 10^decimals half away from zero to a whole number when
// that can be done in binary with the same result as on the decimal digits:
// the scaled value is small enough that the float's error, and the gap
// between the float and its shortest notation, stay far below 0.001, and it
// is not within 0.001 of a half. False otherwise.
bool QuickScaledRound(double magnitude, int decimals, double limit, double& whole) {
    if (decimals < 0 || decimals > 22) return false;
    const double t = magnitude * kPow10[decimals];
    if (!(t < limit)) return false;
    const double below = std::floor(t);
    const double fraction = t - below;
    if (std::fabs(fraction - 0.5) < 1e-3) return false;
    whole = fraction > 0.5 ? below + 1 : below;
    return true;
}

void AppendWhole(std::string& out, unsigned long long n, int min_digits) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    text::AppendZeroPadded(out, std::string_view(buf, res.ptr),
                           static_cast<std::size_t>(min_digits));
}

}  // namespace

void AppendFormat000_0ByDigits(std::string& out, double value) {
    if (std::isnan(value)) value = 0.0;
    if (std::isinf(value)) {
        value =
            value > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    }
    DecimalDigits d;
    d.Parse(value);
    d.RoundToSignificant(15);
    d.RoundToDecimals(1);
    d.AppendFixed(out, 3, 1);
}

void AppendFormat000_0(std::string& out, double value) {
    double tenths = 0;
    // Below 1e10 the 15-significant-digit step moves the scaled value by
    // less than 0.0005, inside the margin of the quick rounding.
    if (!QuickScaledRound(std::fabs(value), 1, 1e11, tenths)) {
        AppendFormat000_0ByDigits(out, value);
        return;
    }
    if (value < 0 && tenths != 0) out.push_back('-');
    const auto n = static_cast<unsigned long long>(tenths);
    AppendWhole(out, n / 10, 3);
    out.push_back('.');
    out.push_back(static_cast<char>('0' + n % 10));
}

double RoundToDecimalsByDigits(double value, long long decimals) {
    DecimalDigits d;
    if (!d.Parse(value)) return value;
    d.RoundToDecimals(decimals);
    double result = 0.0;
    if (!d.ToDouble(result)) return value;
    return result;
}

double RoundToDecimals(double value, int decimals) {
    double whole = 0;
    if (!QuickScaledRound(std::fabs(value), decimals, 1e12, whole)) {
        return RoundToDecimalsByDigits(value, decimals);
    }
    if (whole == 0) return 0.0;
    // Both exact: the division is correctly rounded, as reading the digits is.
    const double result = whole / kPow10[decimals];
    return value < 0 ? -result : result;
}

bool DecimalValue(std::string_view digits, double& value) {
    // Up to 2^53 with at most 22 decimals: the digits as a whole number and a
    // power of ten are both exact, so one division rounds correctly.
    unsigned long long mantissa = 0;
    int decimals = 0;
    bool point = false;
    bool quick = true;
    for (char c : digits) {
        if (c == '.') {
            point = true;
            continue;
        }
        if (mantissa >= kQuickMantissaLimit) {
            quick = false;
            break;
        }
        mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        if (point) ++decimals;
    }
    if (quick && decimals <= 22) {
        value = static_cast<double>(mantissa) / kPow10[decimals];
        return true;
    }
    value = 0.0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                     std::chars_format::fixed);
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond the largest float when a digit other than 0 comes before
        // the point, otherwise a fraction too small to hold.
        value = 0.0;
        for (char c : digits) {
            if (c == '.') break;
            if (c != '0') {
                value = std::numeric_limits<double>::max();
                break;
            }
        }
        return false;
    }
    return res.ec == std::errc();
}

void AppendShortestDegrees(std::string& out, double value) {
    out.push_back(value < 0 ? '-' : ' ');
    // Values that are a whole number of 1e-8 below 1e7 (every rounded
    // coordinate) have at most 15 digits, so those digits are the shortest
    // notation that reads back as the value.
    const double magnitude = std::fabs(value);
    if (magnitude < 1e7) {
        const double scaled = std::nearbyint(magnitude * 1e8);
        if (scaled / 1e8 == magnitude) {
            const auto n = static_cast<unsigned long long>(scaled);
            if (n == 0) {
                out.back() = ' ';
                out.push_back('0');
                return;
            }
            const unsigned long long whole = n / 100000000ULL;
            unsigned long long fraction = n % 100000000ULL;
            if (whole > 0) AppendWhole(out, whole, 1);
            if (fraction > 0) {
                int digits = 8;
                while (fraction % 10 == 0) {
                    fraction /= 10;
                    --digits;
                }
                out.push_back('.');
                AppendWhole(out, fraction, digits);
            }
            return;
        }
    }
    out.pop_back();
    DecimalDigits d;
    d.Parse(value);
    if (!d.IsNegative()) out.push_back(' ');
    d.AppendShortest(out);
}

void AppendFormat00(std::string& out, long long value) {
    text::AppendZeroPadded(out, value, 2);
}

}  // namespace NMEA::detail
