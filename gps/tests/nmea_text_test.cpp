/*
 * Tests the text helpers in NMEA: ReplaceAll, LeadingNumber, RoundTo, Format000_0, Format00,
 * NmeaChecksum, HexValue and SecondOfDay, mostly through tables of inputs and expected outputs.
 * ReplaceAll is checked against RescanFromStart, a direct reference version, on a fixed table and
 * on random texts. Calls that would never finish are checked separately, and ReplaceAll must
 * return them unchanged. The other helpers are probed at their edges: empty text, signs, overflow,
 * NaN, infinity and malformed input.
 */
#include "gps/nmea_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>

namespace {

// ReplaceAll by its definition: find the first occurrence from the start,
// replace it, start again. Gives up (nullopt) after `max_rounds` rounds.
std::optional<std::string> RescanFromStart(std::string text, const std::string& find,
                                           const std::string& replacement, int max_rounds = 10000) {
    // Each round rewrites one occurrence, so the limit counts replacements. Text that still holds
    // `find` after `max_rounds` rewrites is reported as endless.
    for (int round = 0; round < max_rounds; ++round) {
        // The search starts again at 0 each round, so it finds occurrences formed from earlier
        // text and the replacement together. For "aab", "ab" -> "b": "ab" at 1 gives "ab", then
        // "ab" at 0 gives "b".
        const auto at = text.find(find);
        if (at == std::string::npos) return text;
        text.replace(at, find.size(), replacement);
    }
    return std::nullopt;
}

TEST(ReplaceAll, MatchesRescanFromStartOnTable) {
    struct Case {
        std::string text, find, replacement, expected;
    };
    // Traced example: "aaaaa", "aa" -> "b" gives "baaa" from position 0, then "aa" at 1 gives
    // "bba". The last "a" has no partner.
    const Case cases[] = {
        {",,,,", ",,", ", ,", ", , , ,"},
        {"$GPGGA,123519,,,,,0,00,,,M,,M,,*6B", ",,", ", ,",
         "$GPGGA,123519, , , , ,0,00, , ,M, ,M, ,*6B"},
        {"084.4", ".", ",", "084,4"},
        {"1.2.3.", ".", ",", "1,2,3,"},
        {"no match here", "xyz", "q", "no match here"},
        {"", ",,", ", ,", ""},
        // Occurrences that appear only once an earlier one is rewritten.
        {"aaabb", "ab", "", "a"},
        {"aab", "ab", "b", "b"},
        {"xaxbb", "ab", "", "xaxbb"},
        {"abcabcab", "abc", "", "ab"},
        {"aaaa", "aa", "b", "bb"},
        {"aaaaa", "aa", "b", "bba"},
        // Occurrence straddling text before and after the replacement.
        {"aXbb", "ab", "", "aXbb"},
        {"a..b", "..", ".", "a.b"},
        {"a....b", "..", ".", "a.b"},
        // Bytes above 127 and NUL survive.
        {std::string("\xB0,,\0,", 5), ",,", ", ,", std::string("\xB0, ,\0,", 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.find + " / " + c.replacement);
        EXPECT_EQ(NMEA::ReplaceAll(c.text, c.find, c.replacement), c.expected);
        // The reference must agree with the table too, so the table also checks the reference that
        // the random test relies on.
        EXPECT_EQ(RescanFromStart(c.text, c.find, c.replacement), c.expected);
    }
}

// With the three-letter alphabet "ab,", matches and overlaps are frequent even in texts of at most
// 14 characters.
TEST(ReplaceAll, MatchesRescanFromStartOnRandomTexts) {
    std::mt19937 rng(20240611);
    const std::string alphabet = "ab,";
    auto random_text = [&](std::size_t max_len) {
        // The length is uniform from 0 to `max_len`, so the empty string is included.
        std::string s(rng() % (max_len + 1), ' ');
        for (char& c : s) c = alphabet[rng() % alphabet.size()];
        return s;
    };
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = random_text(14);
        std::string find = random_text(3);
        // An empty search text is refused outright, and that case is tested below, so it is
        // replaced here to get a real comparison.
        if (find.empty()) find = ",";
        const std::string replacement = random_text(4);
        // A replacement that contains the search text is refused, not rewritten, so the reference
        // has nothing to compare.
        if (replacement.find(find) != std::string::npos) continue;
        const auto expected = RescanFromStart(text, find, replacement, 2000);
        if (!expected) continue;  // endless: covered below
        ASSERT_EQ(NMEA::ReplaceAll(text, find, replacement), *expected)
            << "text '" << text << "' find '" << find << "' replacement '" << replacement << "'";
        ++compared;
    }
    // Skipped cases must not leave the test hollow: more than half of the 20000 draws must
    // actually be compared.
    EXPECT_GT(compared, 10000);
}

TEST(ReplaceAll, RefusedCallsReturnTheTextUnchanged) {
    // Empty search text, and a replacement that holds the search text (which
    // would replace forever).
    EXPECT_EQ(NMEA::ReplaceAll("a,,b", "", "x"), "a,,b");
    // ",,," holds ",," and would rewrite without end.
    EXPECT_EQ(NMEA::ReplaceAll("a,,b", ",,", ",,,"), "a,,b");
    EXPECT_EQ(NMEA::ReplaceAll("a.b", ".", "."), "a.b");
}

TEST(ReplaceAll, EndlessRewriteStopsWithTheTextUnchanged) {
    // "ab" -> "bbaa" on "aab" makes new occurrences faster than it removes
    // them: the text grows without end.
    EXPECT_FALSE(RescanFromStart("aab", "ab", "bbaa", 2000));
    EXPECT_EQ(NMEA::ReplaceAll("aab", "ab", "bbaa"), "aab");
    const std::string long_text = std::string(100000, 'a') + "b";
    // A long run of 'a' keeps producing new occurrences, and the call must still come back with
    // the input as it was.
    EXPECT_EQ(NMEA::ReplaceAll(long_text, "ab", "bbaa"), long_text);
}

// 2^18 = 262144 commas have 262143 gaps, so the result has 2n-1 characters: ", " repeated n-1
// times, then ",".
TEST(ReplaceAll, LongGarbageLineOfCommas) {
    // A receiver babbling commas: every gap gets its blank, in one pass.
    const std::size_t n = 1 << 18;
    std::string expected;
    for (std::size_t i = 0; i + 1 < n; ++i) expected += ", ";
    expected += ',';
    // EXPECT_TRUE on the comparison means a failure does not print both half-megabyte strings.
    EXPECT_TRUE(NMEA::ReplaceAll(std::string(n, ','), ",,", ", ,") == expected);
}

TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
    struct Case {
        std::string text;
        double expected;
    };
    // LeadingNumber skips leading spaces, takes an optional sign, digits and one point, and stops
    // at anything else. A comma, a second point and an exponent all end the number. No digits
    // gives 0. 400 nines clamp to the largest double, and a 1 after 400 zeros underflows to 0.
    const Case cases[] = {
        {"", 0},
        {" ", 0},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {"022.4", 22.4},
        {" 48.1173N", 48.1173},
        {"084,4", 84},
        {"359,9", 359},
        {"-12.5x", -12.5},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"1e5", 1},
        {"1.2.3", 1.2},
        {"  7 8", 7},
        {std::string(400, '9'), std::numeric_limits<double>::max()},
        {"-" + std::string(400, '9') + ".5", -std::numeric_limits<double>::max()},
        {"0." + std::string(400, '0') + "1", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NMEA::LeadingNumber(c.text), c.expected) << "'" << c.text << "'";
    }
}

TEST(RoundTo, RoundsOnTheDecimalDigits) {
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    const double max = std::numeric_limits<double>::max();
    // The rounding is half away from zero on decimal digits. 2.675 becomes 2.68 although its
    // double lies just below 2.675. Negative `decimals` round to tens: 125 to -1 gives 130. A huge
    // count leaves the value as it is, a huge negative one gives 0, and the smallest denormal
    // becomes 0.
    const Case cases[] = {
        {2.675, 2, 2.68},
        {-2.675, 2, -2.68},
        {1.005, 2, 1.01},
        {0.05, 1, 0.1},
        {0.045, 2, 0.05},
        {0.5, 0, 1},
        {-0.5, 0, -1},
        {1.4999999, 0, 1},
        {9.995, 2, 10},
        {0.0049, 2, 0},
        {-0.0049, 2, 0},
        {125, -1, 130},
        {123.456, -1, 120},
        {0, 8, 0},
        {48.1173, 8, 48.1173},
        {11.0 + 31.0 / 60, 8, 11.51666667},
        {4.9e-324, 2, 0},
        {1e300, 2, 1e300},
        {0.1, 1000000, 0.1},
        {0.1, -1000000, 0},
        // Rounding up past the largest float would overflow: unchanged.
        {max, -308, max},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NMEA::RoundTo(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals;
    }
    EXPECT_TRUE(std::isnan(NMEA::RoundTo(std::nan(""), 2)));
    // NaN and infinity come back as they are, not as numbers.
    EXPECT_EQ(NMEA::RoundTo(INFINITY, 2), INFINITY);
}

TEST(NumberPatterns, Format000_0AndFormat00) {
    // The result has at least three whole digits and one decimal, rounded half away from zero.
    // 22.4*1.855 = 41.552 gives "041.6", and 22.4*172.8/150 = 25.8048 gives "025.8". 999.95 widens
    // to "1000.0". -0.04 rounds to zero and has no sign. NaN prints as zero.
    const std::pair<double, std::string> cases[] = {
        {12.5, "012.5"},
        {23.1875, "023.2"},
        {1234.56, "1234.6"},
        {0, "000.0"},
        {0.05, "000.1"},
        {0.04, "000.0"},
        {-0.04, "000.0"},
        {22.4 * 1.855, "041.6"},
        {22.4 * 172.8 / 150, "025.8"},
        {999.95, "1000.0"},
        {-5.25, "-005.3"},
        {1e20, "100000000000000000000.0"},
        {std::nan(""), "000.0"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(NMEA::Format000_0(value), expected) << value;
    const std::string inf = NMEA::Format000_0(INFINITY);
    // Infinity prints as the largest double written out: 309 + 1 + 1 = 311 characters.
    EXPECT_EQ(inf.size(), 311u);  // 309 whole digits, the point, one decimal
    EXPECT_EQ(inf.substr(0, 6), "179769");

    EXPECT_EQ(NMEA::Format00(8), "08");
    EXPECT_EQ(NMEA::Format00(0), "00");
    EXPECT_EQ(NMEA::Format00(12), "12");
    EXPECT_EQ(NMEA::Format00(123), "123");
    // The sign goes before the padding, so -5 gives "-05".
    EXPECT_EQ(NMEA::Format00(-5), "-05");
}

TEST(Checksum, XorOfTheBytesAndHexValue) {
    // The checksum is the XOR of every byte, so empty text gives 0 and 0xFF ^ 0x01 = 0xFE.
    EXPECT_EQ(NMEA::NmeaChecksum(""), 0);
    EXPECT_EQ(NMEA::NmeaChecksum("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
              0x47);
    EXPECT_EQ(NMEA::NmeaChecksum(std::string("\xFF\x01", 2)), 0xFE);

    EXPECT_EQ(NMEA::HexValue("47"), 0x47);
    EXPECT_EQ(NMEA::HexValue("6a"), 0x6A);
    EXPECT_EQ(NMEA::HexValue("6A"), 0x6A);
    EXPECT_EQ(NMEA::HexValue("0047"), 0x47);
    EXPECT_EQ(NMEA::HexValue("7FFFFFFFFFFFFFFF"), std::numeric_limits<long long>::max());
    // HexValue takes only hex digits of either case, with leading zeros allowed, up to the largest
    // long long. It rejects spaces, signs, a "0x" prefix and 16^16, which overflows.
    for (const char* bad :
         {"", "G1", " 47", "47 ", "-1", "+1", "0x47", "4 7", "10000000000000000"}) {
        EXPECT_EQ(NMEA::HexValue(bad), std::nullopt) << "'" << bad << "'";
    }
}

}  // namespace

namespace {

TEST(ReplaceAll, ManyOccurrencesOfALongReplacement) {
    // Every byte replaced by a long text: a large but ordinary result.
    const std::string replacement(1000, 'y');
    // Each 'x' becomes 1000 'y', giving 2,000,000 characters. The replacement holds no 'x', so the
    // call is not refused.
    const std::string out = NMEA::ReplaceAll(std::string(2000, 'x'), "x", replacement);
    EXPECT_EQ(out.size(), 2000u * 1000u);
    EXPECT_EQ(out.find_first_not_of('y'), std::string::npos);
}

TEST(SecondOfDay, TimesOfDayAndWhatIsNotOne) {
    // Only exactly "HH:MM:SS" is read, as h*3600 + m*60 + s, for example 43200 + 2040 + 56 =
    // 45296. Second 60 is accepted for a leap second, giving 86400. Anything else gives -1.
    const std::pair<const char*, int> cases[] = {
        {"00:00:00", 0},
        {"23:59:59", 86399},
        {"12:34:56", 45296},
        {"23:59:60", 86400},
        {"24:00:00", -1},
        {"12:60:00", -1},
        {"12:00:61", -1},
        {"1:00:00", -1},
        {"12-00-00", -1},
        {"12:0a:00", -1},
        {"", -1},
        {"12:00:00 ", -1},
    };
    for (const auto& [text, second] : cases) EXPECT_EQ(NMEA::SecondOfDay(text), second) << text;
}

}  // namespace
