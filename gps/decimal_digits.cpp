#include "gps/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

#include "common/text_pieces.h"

namespace NMEA::detail {

// Every call starts from zero, so a zero or non-finite value leaves count_ at 0, which the other
// members read as zero.
bool DecimalDigits::Parse(double value) {
    negative_ = false;
    count_ = 0;
    point_ = 0;
    if (!std::isfinite(value)) return false;
    if (value == 0.0) return true;
    negative_ = value < 0;
    // Shortest scientific notation: "d.ddde-XX" or "de+XX".
    char buf[40];
    // Shortest round-trip notation has at most 17 significant digits, so digits_ has room.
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
    // The mantissa d.ddd sits one place left of the 0.ddd form, hence +1: 48.1173 gives
    // "4.81173e+01", digits 481173, point_ 2.
    point_ = exponent + 1;
    while (count_ > 0 && digits_[count_ - 1] == '0') --count_;
    return true;
}

void DecimalDigits::RoundToDecimals(long long decimals) {
    if (count_ == 0) return;
    // 2.675 is digits 2675, point_ 1; to 2 decimals keep is 3, digits_[3] is '5', so up: 268, that
    // is 2.68.
    const long long keep = point_ + decimals;
    if (keep >= count_) return;
    // The rounding place lies more than one place left of the first digit, so the value is below
    // half a unit: 0.004 to 1 decimal has point_ -2, keep -1, giving zero.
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
            // 1.295 to 2 decimals keeps 129, rounds up, steps past the 9 to '2' and keeps "13":
            // 1.3.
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
    // The exponent point_ - count_ makes the digits a whole number: 481173 with point_ 2 becomes
    // "481173e-4". A result past the largest float fails in from_chars.
    p = std::to_chars(p, buf + sizeof buf, point_ - count_).ptr;
    double value = 0.0;
    const auto res = std::from_chars(buf, p, value);
    if (res.ec != std::errc() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

void DecimalDigits::AppendFixed(std::string& out, int min_whole, int decimals) const {
    if (IsNegative()) out.push_back('-');
    // 18.6 is digits 186, point_ 2: with min_whole 3 and decimals 1 this writes "0", "18", ".6";
    // zero writes "000.0".
    const long long whole = point_ > 0 && count_ > 0 ? point_ : 0;
    for (long long i = whole; i < min_whole; ++i) out.push_back('0');
    for (long long i = 0; i < whole; ++i) out.push_back(i < count_ ? digits_[i] : '0');
    if (decimals <= 0) return;
    out.push_back('.');
    for (int j = 0; j < decimals; ++j) {
        const long long at = point_ + j;
        // A place before the first digit or past the last one is a zero: digits 5, point_ -1 with
        // 3 decimals gives ".050".
        out.push_back(count_ > 0 && at >= 0 && at < count_ ? digits_[at] : '0');
    }
}

void DecimalDigits::AppendShortest(std::string& out) const {
    if (count_ == 0) {
        out.push_back('0');
        return;
    }
    if (negative_) out.push_back('-');
    // digits 5, point_ -1 writes ".05".
    if (point_ <= 0) {
        out.push_back('.');
        out.append(static_cast<std::size_t>(-point_), '0');
        out.append(digits_, static_cast<std::size_t>(count_));
        return;
    }
    // Places past the last digit are zeros: digits 12, point_ 4 writes "1200".
    for (long long i = 0; i < point_; ++i) out.push_back(i < count_ ? digits_[i] : '0');
    if (count_ > point_) {
        out.push_back('.');
        out.append(digits_ + point_, static_cast<std::size_t>(count_ - point_));
    }
}

void AppendFormat000_0(std::string& out, double value) {
    if (std::isnan(value)) value = 0.0;
    if (std::isinf(value)) {
        value =
            value > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    }
    DecimalDigits d;
    // Parse cannot fail here because non-finite values were replaced above.
    d.Parse(value);
    d.RoundToSignificant(15);
    d.RoundToDecimals(1);
    d.AppendFixed(out, 3, 1);
}

double RoundToDecimals(double value, int decimals) {
    DecimalDigits d;
    if (!d.Parse(value)) return value;
    d.RoundToDecimals(decimals);
    double result = 0.0;
    if (!d.ToDouble(result)) return value;
    return result;
}

bool DecimalValue(std::string_view digits, double& value) {
    value = 0.0;
    // The fixed format takes no exponent.
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                     std::chars_format::fixed);
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond the largest float when a digit other than 0 comes before
        // the point, otherwise a fraction too small to hold.
        value = 0.0;
        // Thus digits ending in "1" after hundreds of zeros past the point give 0, while a leading
        // 1 followed by hundreds of digits gives the largest float.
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
    DecimalDigits d;
    d.Parse(value);
    // The blank stands where a negative value has its '-'.
    if (!d.IsNegative()) out.push_back(' ');
    d.AppendShortest(out);
}

void AppendFormat00(std::string& out, long long value) {
    text::AppendZeroPadded(out, value, 2);
}

}  // namespace NMEA::detail
