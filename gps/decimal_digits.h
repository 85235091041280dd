#pragma once

// Exact decimal work on 64-bit floats for the NMEA module: a value is taken as
// its shortest decimal notation (the digits that read back as the same float),
// rounded on those digits, and written or read back from them. Rounding never
// goes through binary arithmetic, so 2.675 rounds to 2.68 and 0.05 to 0.1.

#include <string>
#include <string_view>

namespace NMEA::detail {

class DecimalDigits {
  public:
    // Takes the shortest decimal notation of a finite value; false for
    // infinity and not-a-number.
    bool Parse(double value);

    // Rounds half away from zero to the given number of decimals (negative:
    // to tens, hundreds, ...).
    void RoundToDecimals(long long decimals);

    // Rounds half away from zero to at most `digits` significant digits.
    void RoundToSignificant(int digits) { RoundToDecimals(digits - point_); }

    // The value the digits stand for; false when it is beyond a 64-bit float.
    bool ToDouble(double& out) const;

    // Appends the value with at least `min_whole` whole digits (zero-padded)
    // and exactly `decimals` decimals; round first to `decimals` decimals.
    void AppendFixed(std::string& out, int min_whole, int decimals) const;

    // Appends the value without trailing zeros and without a zero before the
    // point (".5", "48.1173", "12", "0").
    void AppendShortest(std::string& out) const;

    bool IsZero() const { return count_ == 0; }
    bool IsNegative() const { return negative_ && count_ > 0; }

  private:
    // value = 0.d1 d2 ... dn x 10^point_, d1 != 0, dn != 0; n == 0 is zero.
    bool negative_ = false;
    char digits_[24] = {};
    int count_ = 0;
    long long point_ = 0;
};

// Pattern "000.0" appended to `out`: the value is first taken to 15
// significant digits, so a product such as 10 x 1.855 shows as 18.55 rounds
// (018.6), then rounded half away from zero to one decimal. Non-finite values
// show as the nearest finite one, not-a-number as 0.
void AppendFormat000_0(std::string& out, double value);

// Decimal rounding of a value (RoundTo); the value unchanged when the result
// would be beyond a 64-bit float.
double RoundToDecimals(double value, int decimals);

// The value of a decimal number text made only of digits with at most one
// '.' and at least one digit (no sign, no blanks), correctly rounded; false
// when it is beyond a 64-bit float (`value` then 0 or the largest float).
bool DecimalValue(std::string_view digits, double& value);

// A decimal degrees number: one blank (or '-' for a negative value),
// then the value without trailing zeros and without a zero before the point.
void AppendShortestDegrees(std::string& out, double value);

// Pattern "00" appended to `out`.
void AppendFormat00(std::string& out, long long value);

}  // namespace NMEA::detail
