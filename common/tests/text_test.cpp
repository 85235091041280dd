// The text helpers every area shares: Windows-1252 capitals, text pieces,
// trimming, zero padding, lines, and the bytes of the windows' texts.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "common/text_lines.h"
#include "common/text_pieces.h"
#include "common/widget_text.h"
#include "common/windows1252.h"

namespace {

TEST(ToUpper, LettersOfWindows1252) {
    EXPECT_EQ(text::ToUpper("wide1-1,Relay"), "WIDE1-1,RELAY");
    // e acute, n tilde, division sign, y diaeresis, s caron, sharp s, micro
    EXPECT_EQ(text::ToUpper("\xE9\xF1\xF7\xFF\x9A\xDF\xB5"), "\xC9\xD1\xF7\x9F\x8A\xDF\xB5");
    // Capitals and everything that is no small letter stay.
    for (int c = 0; c < 256; ++c) {
        // This is the same set of bytes that MakeCapitals raises; any byte outside it must come
        // back as itself, and << c names the failing byte.
        const bool small = (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
                           c == 0x9A || c == 0x9C || c == 0x9E || c == 0xFF;
        if (!small) {
            EXPECT_EQ(text::ToUpper(static_cast<char>(c)), static_cast<char>(c)) << c;
        }
    }
}

TEST(ToLower, TheReverseOfToUpper) {
    EXPECT_EQ(text::ToLower("ORVEL Terminated!\xC9\xD1\xD7\x9F\x8A\xDF"),
              "orvel terminated!\xE9\xF1\xD7\xFF\x9A\xDF");
    // For each of the 256 bytes, lowering its capital and raising the result again must give the
    // same capital, so ToLower never moves a byte to a letter that has another capital.
    for (int c = 0; c < 256; ++c) {
        const std::string small =
            text::ToLower(text::ToUpper(std::string(1, static_cast<char>(c))));
        EXPECT_EQ(text::ToUpper(small), text::ToUpper(std::string(1, static_cast<char>(c)))) << c;
    }
}

// Positions count from 1. Mid at 0 or past the length is empty, and a count that runs past the end
// stops there, so Mid("12", 2, 5) is "2". Left and Right give the whole text when the count is
// larger than the text.
TEST(TextPieces, CountFromOneAndStopAtTheEnd) {
    EXPECT_EQ(text::Mid("123519", 3, 2), "35");
    EXPECT_EQ(text::Mid("12", 2, 5), "2");
    EXPECT_EQ(text::Mid("12", 3, 1), "");
    EXPECT_EQ(text::Mid("12", 0, 1), "");
    EXPECT_EQ(text::Left("12", 5), "12");
    EXPECT_EQ(text::Right("4807.038N", 1), "N");
    EXPECT_EQ(text::Right("N", 3), "N");
}

TEST(Trim, SpacesOnlyOrSpacesAndTabsAroundTheText) {
    // The case " \t " shows that TrimSpaces stops at the tab from both sides and leaves just the
    // tab.
    const struct {
        std::string_view text;
        std::string_view spaces_trimmed;
        std::string_view spaces_and_tabs_trimmed;
    } cases[] = {
        {"", "", ""},
        {"   ", "", ""},
        {" \t ", "\t", ""},
        {"  N0CALL-9 ", "N0CALL-9", "N0CALL-9"},
        {"\tKey = value \t", "\tKey = value \t", "Key = value"},
        {" a \r\n", "a \r\n", "a \r\n"},  // line breaks are no blanks
    };
    for (const auto& c : cases) {
        // The EXPECT lines are shared by every case, so the case's text is printed with any
        // failure.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(text::TrimSpaces(c.text), c.spaces_trimmed);
        EXPECT_EQ(text::TrimSpacesAndTabs(c.text), c.spaces_and_tabs_trimmed);
    }
}

TEST(ZeroPadded, SignBeforeThePaddedDigits) {
    const struct {
        long long value;
        std::size_t width;
        const char* expected;
    } cases[] = {{7, 2, "07"},  {-7, 2, "-07"},      {123, 2, "123"},
                 {0, 3, "000"}, {-1234, 3, "-1234"}, {LLONG_MIN, 2, "-9223372036854775808"}};
    for (const auto& c : cases) {
        // Starting from "x" checks that the number is appended after text already there and does
        // not overwrite it.
        std::string out = "x";
        text::AppendZeroPadded(out, c.value, c.width);
        EXPECT_EQ(out, std::string("x") + c.expected);
    }
}

// The lines each rule makes of the same texts; "|" separates the lines.
TEST(TextLines, EachRuleEndsLinesAtItsOwnEndings) {
    // Joins the lines with "|" and adds the count, so that empty lines, such as the two of
    // "\r\n\r\n", stay visible in the expected text.
    const auto joined = [](const std::vector<std::string_view>& lines) {
        std::string out;
        for (std::size_t i = 0; i < lines.size(); ++i) (out += i ? "|" : "") += lines[i];
        return out + " (" + std::to_string(lines.size()) + ")";
    };
    const struct {
        std::string_view text;
        const char* at_cr_or_cr_lf;
        const char* at_cr_lf_cr_or_lf;
    } cases[] = {
        {"", " (0)", " (0)"},
        {"a", "a (1)", "a (1)"},
        {"a\r\n", "a (1)", "a (1)"},
        {"a\r\nb", "a|b (2)", "a|b (2)"},
        {"a\rb\r", "a|b (2)", "a|b (2)"},
        {"a\nb\n", "a\nb\n (1)", "a|b (2)"},
        {"a\n\rb", "a\n|b (2)", "a||b (3)"},
        {"\r\n\r\n", "| (2)", "| (2)"},
        {"\r\r\n", "| (2)", "| (2)"},
        {"\n", "\n (1)", " (1)"},
        {"a\r\n\nb", "a|\nb (2)", "a||b (3)"},
    };
    // Traced for "\r\r\n": the first CR ends an empty line; the second CR ends another and takes
    // the LF with it; nothing follows, so both rules give "| (2)".
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(joined(text::SplitAtCrOrCrLf(c.text)), c.at_cr_or_cr_lf);
        EXPECT_EQ(joined(text::SplitAtCrLfCrOrLf(c.text)), c.at_cr_lf_cr_or_lf);
    }
    // A line read with its ending loses every CR and LF at its end, none inside.
    for (const auto& [line, bare] : {std::pair<std::string_view, std::string_view>{"", ""},
                                     {"$GPGGA,1\r\n", "$GPGGA,1"},
                                     {"a\n\r\r\n", "a"},
                                     {"a\rb\n", "a\rb"},
                                     {"\r\n", ""}})
        EXPECT_EQ(text::WithoutLineEnd(line), bare);
}

TEST(WindowText, EveryByteRoundTripsAndTypedWindows1252CharactersKeepTheirByte) {
    std::string all;
    for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
    const QString shown = text::ToWidget(all);
    // There is one QChar for each byte, so a position in the shown text is the byte's offset.
    ASSERT_EQ(shown.size(), 256);
    EXPECT_EQ(text::FromWidget(shown), all);
    EXPECT_EQ(shown[0x80], QChar(0x20AC));  // euro sign
    EXPECT_EQ(shown[0xE9], QChar(0xE9));

    // Characters from outside Latin-1 that Windows-1252 carries must come back as their single
    // bytes.
    EXPECT_EQ(
        text::FromWidget(QString::fromUtf8("\xE2\x82\xAC \xC5\x92 \xE2\x80\x9Chi\xE2\x80\x9D")),
        "\x80 \x8C \x93hi\x94");
    // Characters Windows-1252 has no byte for: one "?" each.
    EXPECT_EQ(text::FromWidget(QString::fromUtf8("\xE2\x88\x9E\xF0\x9F\x98\x80")), "??");
}

}  // namespace
