/*
 * Checks the text hive model from outside: ParseHive turns REGEDIT4 text into a Hive,
 * SetStringValue edits it, and SerializeHive writes it back as text. The other functions only
 * inspect a Hive: ReadStringValue, SubtreeOf, KeyExists, SubkeyNamesOf and StringValueNamesOf. The
 * tests pin down which value lines count as strings and that key and value names match without
 * regard to case. A write changes only the line it touches, and cut, noisy or oversized input
 * still yields whatever is whole.
 */
#include "host/registry_hive.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using reg::ParseHive;
using reg::ReadStringValue;
using reg::SerializeHive;

// One row of the reading table; std::nullopt in expected means the read must report the value as
// absent, which is not the same as an empty string.
struct ReadCase {
    const char* what;
    std::string body;  // lines under [Software\ORVEL\Path]
    std::optional<std::string> expected;
};

TEST(RegistryHive, ReadingRules) {
    using namespace std::string_literals;
    // Bodies are C++ literals, so "C:\\\\ORVEL" is the file text C:\\ORVEL, which reads as
    // C:\ORVEL. In the wrapped case, "41," ends in a backslash, so the indented "42,43" on the
    // next line joins it and the bytes 41 42 43 give "ABC".
    const ReadCase cases[] = {
        {"plain string", "\"String\"=\"C:\\\\ORVEL\"", "C:\\ORVEL"},
        {"escaped quote", "\"String\"=\"say \\\"hi\\\"\"", "say \"hi\""},
        {"empty string", "\"String\"=\"\"", ""},
        {"hex(1) without NUL", "\"String\"=hex(1):41,42", "AB"},
        {"hex(1) with NUL", "\"String\"=hex(1):41,42,00", "AB"},
        {"hex(1) cut at first NUL", "\"String\"=hex(1):41,00,42,00", "A"},
        {"hex(1) wrapped over lines", "\"String\"=hex(1):41,\\\r\n  42,43", "ABC"},
        {"hex(1) upper case", "\"String\"=HEX(1):4A", "J"},
        {"name in other case", "\"STRING\"=\"x\"", "x"},
        {"first of two lines is read", "\"String\"=\"a\"\r\n\"string\"=\"b\"", "a"},
        {"REG_EXPAND_SZ", "\"String\"=hex(2):41,00", std::nullopt},
        {"REG_DWORD", "\"String\"=dword:00000001", std::nullopt},
        {"REG_BINARY", "\"String\"=hex:41", std::nullopt},
        {"bad hex(1)", "\"String\"=hex(1):4g", std::nullopt},
        {"unclosed text", "\"String\"=\"abc", std::nullopt},
        {"other value only", "\"Other\"=\"x\"", std::nullopt},
        {"no values", "", std::nullopt},
    };
    for (const ReadCase& c : cases) {
        // Every body gets the same header and key line, and a final CRLF so that its last line is
        // terminated like the others.
        std::string text = "REGEDIT4\r\n\r\n[Software\\ORVEL\\Path]\r\n" + c.body + "\r\n";
        EXPECT_EQ(ReadStringValue(ParseHive(text), "Software\\ORVEL\\Path", "String"), c.expected)
            << c.what;
    }
}

// The key line carries an HKEY_CURRENT_USER root that lookups may leave out. A trailing backslash
// on the lookup path still matches.
TEST(RegistryHive, KeysMatchWithoutCaseAndWithOptionalRootName) {
    reg::Hive hive = ParseHive(
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\ORVEL\\MyCall]\n\"String\"=\"EA1ABC\"\n");
    EXPECT_EQ(ReadStringValue(hive, "software\\orvel\\mycall", "string"), "EA1ABC");
    EXPECT_EQ(ReadStringValue(hive, "Software\\ORVEL\\MyCall\\", "String"), "EA1ABC");
    // Software\ORVEL has no key line and no values of its own, so no value is found under it.
    EXPECT_EQ(ReadStringValue(hive, "Software\\ORVEL", "String"), std::nullopt);
    EXPECT_EQ(ReadStringValue(hive, "Software\\ORVEL\\Set", "String"), std::nullopt);
}

// The write must keep the comment line, the hex(2) and dword lines and the stored spelling
// "Command", even though it addresses the key and value in other case. A new key goes after a
// blank line, one value line per write.
TEST(RegistryHive, WriteKeepsCaseEverythingElseAndReadsBack) {
    reg::Hive hive = ParseHive(
        "REGEDIT4\r\n\r\n"
        "[Software\\ORVEL\\Command]\r\n"
        "; a comment\r\n"
        "\"Command\"=\"/SETTVF/\"\r\n"
        "\"Expand\"=hex(2):25,00\r\n"
        "\"Count\"=dword:0000002a\r\n");
    // Key and value names given in another case update the existing line in place instead of
    // adding a second one.
    ASSERT_TRUE(reg::SetStringValue(hive, "SOFTWARE\\orvel\\COMMAND", "COMMAND", "/TXDATA/"));
    ASSERT_TRUE(reg::SetStringValue(hive, "Software\\ORVEL\\TXData", "String",
                                    "EA1ABC>APRS:\"q\\\" \x1c\x7f\xb0"));
    ASSERT_TRUE(reg::SetStringValue(hive, "Software\\ORVEL\\TXData", "Empty", ""));
    // Inside quotes, a double quote is written as \" and a backslash as \\, while control and high
    // bytes such as 0x1c, 0x7f and 0xb0 pass through raw.
    EXPECT_EQ(SerializeHive(hive),
              "REGEDIT4\r\n\r\n"
              "[Software\\ORVEL\\Command]\r\n"
              "; a comment\r\n"
              "\"Command\"=\"/TXDATA/\"\r\n"
              "\"Expand\"=hex(2):25,00\r\n"
              "\"Count\"=dword:0000002a\r\n"
              "\r\n[Software\\ORVEL\\TXData]\r\n"
              "\"String\"=\"EA1ABC>APRS:\\\"q\\\\\\\" \x1c\x7f\xb0\"\r\n"
              "\"Empty\"=\"\"\r\n");
    reg::Hive back = ParseHive(SerializeHive(hive));
    EXPECT_EQ(ReadStringValue(back, "Software\\ORVEL\\TXData", "String"),
              "EA1ABC>APRS:\"q\\\" \x1c\x7f\xb0");
    EXPECT_EQ(ReadStringValue(back, "Software\\ORVEL\\TXData", "Empty"), "");
}

// A text holding CR, LF or NUL cannot sit inside quotes on one line, so the test expects it
// written as hex(1) bytes instead.
TEST(RegistryHive, TextsWithLineBreaksOrNulStayOnOneLine) {
    using namespace std::string_literals;
    reg::Hive hive;
    // The s suffix makes a std::string that keeps the embedded NUL and the "c" after it; a plain
    // char literal would end at the NUL.
    const std::string text = "a\r\nb\0c"s;
    ASSERT_TRUE(reg::SetStringValue(hive, "Software\\ORVEL\\TXData", "String", text));
    std::string file = SerializeHive(hive);
    EXPECT_NE(file.find("\"String\"=hex(1):61,0d,0a,62,00,63\r\n"), std::string::npos) << file;
    // Read like any REG_SZ: up to the first NUL.
    EXPECT_EQ(ReadStringValue(ParseHive(file), "Software\\ORVEL\\TXData", "String"), "a\r\nb");
    // A value name with a line break, and a key path that is only a backslash, are refused rather
    // than written.
    EXPECT_FALSE(reg::SetStringValue(hive, "Software\\ORVEL\\TXData", "bad\nname", "x"));
    EXPECT_FALSE(reg::SetStringValue(hive, "\\", "String", "x"));
}

// Parsing every prefix of a two-key text, from empty up to whole, must never yield a truncated
// value such as "EA1", only the whole value or nothing. Writing and reparsing each partial hive
// must keep its key count.
TEST(RegistryHive, DamagedHivesReadWhatIsWhole) {
    const std::string whole =
        "REGEDIT4\r\n\r\n[Software\\ORVEL\\MyCall]\r\n\"String\"=\"EA1ABC\"\r\n"
        "\r\n[Software\\ORVEL\\Set]\r\n\"Version\"=\"5.2.3\"\r\n";
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        reg::Hive hive = ParseHive(std::string_view(whole).substr(0, cut));
        auto call = ReadStringValue(hive, "Software\\ORVEL\\MyCall", "String");
        EXPECT_TRUE(!call || *call == "EA1ABC") << cut;
        EXPECT_EQ(ParseHive(SerializeHive(hive)).keys.size(), hive.keys.size());
    }
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919) % 256));
    // 4096 bytes of varied noise before and after the text must not hide the key between them.
    reg::Hive noisy = ParseHive(garbage + whole + garbage);
    EXPECT_EQ(ReadStringValue(noisy, "Software\\ORVEL\\MyCall", "String"), "EA1ABC");

    // The Big line under [Software\ORVEL\Set] never closes its quote and runs for 8 << 20 =
    // 8388608 bytes. It is followed by a key line of 1 << 20 backslashes and a hex(1) line of 1 <<
    // 20 commas. Version must still read, and Big must read as absent.
    std::string huge = whole + "\"Big\"=\"" + std::string(8 << 20, 'x') + "\r\n[" +
                       std::string(1 << 20, '\\') +
                       "]\r\n\"Big\"=hex(1):" + std::string(1 << 20, ',') + "\r\n";
    reg::Hive big = ParseHive(huge);
    EXPECT_EQ(ReadStringValue(big, "Software\\ORVEL\\Set", "Version"), "5.2.3");
    EXPECT_EQ(ReadStringValue(big, "Software\\ORVEL\\Set", "Big"), std::nullopt);
}

// Parse, write and parse again give the same text, and a write of one value
// leaves every other line of the text as it was.
void ExpectStable(const std::string& text) {
    const std::string once = SerializeHive(ParseHive(text));
    // The second pass is compared with the first output, not the input, so the first parse may
    // normalise the text but must not change it again.
    EXPECT_EQ(SerializeHive(ParseHive(once)), once) << text;
}

// The UTF-8 names here differ as bytes but match under the case-insensitive comparison, so the
// parser must keep both keys and both values apart. An unrelated write must leave the text byte
// for byte with one key appended.
TEST(RegistryHive, NamesThatCompareAlikeAreNeverMerged) {
    // UTF-8 names typed on a terminal: "\xc3\x9a" (U+00DA) and "\xc3\x8a"
    // (U+00CA) compare alike as Windows-1252 text, yet they were written as two.
    const std::string text =
        "REGEDIT4\r\n\r\n"
        "[K\\\xc3\x9a]\r\n\"\xc3\x9a\"=\"one\"\r\n\"\xc3\x8a\"=\"two\"\r\n\"x\"=\"1\"\r\n"
        "\r\n[K\\\xc3\x8a]\r\n\"x\"=\"2\"\r\n"
        "\r\n[HKEY_CURRENT_USER\\K\\\xc3\x9a]\r\n\"x\"=\"3\"\r\n";
    reg::Hive hive = ParseHive(text);
    ASSERT_TRUE(reg::SetStringValue(hive, "Other", "z", "1"));
    EXPECT_EQ(SerializeHive(hive), text + "\r\n[Other]\r\n\"z\"=\"1\"\r\n");
    // Reads and writes address the first of them.
    EXPECT_EQ(ReadStringValue(hive, "K\\\xc3\x8a", "x"), "1");
    EXPECT_EQ(ReadStringValue(hive, "K\\\xc3\x9a", "\xc3\x8a"), "one");
    // Both writes land in the first key and on the first matching value line; the later K\Ê and
    // HKEY_CURRENT_USER sections keep "2" and "3".
    ASSERT_TRUE(reg::SetStringValue(hive, "K\\\xc3\x8a", "\xc3\x8a", "new"));
    ASSERT_TRUE(reg::SetStringValue(hive, "K\\\xc3\x8a", "x", "9"));
    EXPECT_EQ(SerializeHive(hive),
              "REGEDIT4\r\n\r\n"
              "[K\\\xc3\x9a]\r\n\"\xc3\x9a\"=\"new\"\r\n\"\xc3\x8a\"=\"two\"\r\n\"x\"=\"9\"\r\n"
              "\r\n[K\\\xc3\x8a]\r\n\"x\"=\"2\"\r\n"
              "\r\n[HKEY_CURRENT_USER\\K\\\xc3\x9a]\r\n\"x\"=\"3\"\r\n"
              "\r\n[Other]\r\n\"z\"=\"1\"\r\n");
    ExpectStable(text);
}

TEST(RegistryHive, ContinuationLinesEndAtAKeyAnEmptyLineOrTheEnd) {
    // A value line ending in '\' goes on at the next line; a key line, an
    // empty line or the end of the text ends it.
    std::string text = "REGEDIT4\r\n\r\n[A]\r\n\"V\"=hex:41,42\\\\\\\r\n";
    for (const char* value : {"1", "2", "3"}) {
        reg::Hive hive = ParseHive(text);
        ASSERT_TRUE(reg::SetStringValue(hive, "B", "n", value));
        text = SerializeHive(hive);
        EXPECT_EQ(ReadStringValue(ParseHive(text), "B", "n"), value);
        EXPECT_EQ(ReadStringValue(ParseHive(text), "A", "n"), std::nullopt);
    }
    // After three rewrites the open-ended V line must still be there, byte for byte.
    EXPECT_NE(text.find("\"V\"=hex:41,42\\\\\\\r\n"), std::string::npos) << text;

    // The Bin continuation is ended by a key line. The Raw one, wrapped twice, is ended by an
    // empty line, so S and After still belong to Software\B before and after a write.
    const std::string wrapped =
        "REGEDIT4\r\n\r\n[Software\\A]\r\n\"Bin\"=hex:41,42,\\\r\n[Software\\B]\r\n"
        "\"S\"=\"b\"\r\n\"Raw\"=hex(1):41,\\\r\n  42,\\\r\n\r\n\"After\"=\"x\"\r\n";
    reg::Hive hive = ParseHive(wrapped);
    EXPECT_EQ(ReadStringValue(hive, "Software\\B", "S"), "b");
    EXPECT_EQ(ReadStringValue(hive, "Software\\B", "After"), "x");
    ASSERT_TRUE(reg::SetStringValue(hive, "Software\\C", "n", "1"));
    reg::Hive back = ParseHive(SerializeHive(hive));
    EXPECT_EQ(ReadStringValue(back, "Software\\B", "S"), "b");
    EXPECT_EQ(ReadStringValue(back, "Software\\B", "After"), "x");

    // The last two inputs are malformed on purpose: a bad header and bracket, and continuations
    // that run into values and key lines. They too must serialise to a fixed point.
    for (const std::string& t :
         {wrapped, text, std::string("R\n[S2fREGEDIT4Set]\n\"Version\"=hex:[35,re2\\\\"),
          std::string("REGEDIT4\n[A]\n\"V\"=hex:1,\\\n \\\n\"W\"=\"w\"\\\n[B]\\\n")})
        ExpectStable(t);
}

// Text is rewritable only when it is blank or its first non-blank line is REGEDIT4, with
// surrounding spaces allowed. UTF-16 text, the version 5.00 header and text without a header are
// refused.
TEST(RegistryHive, OnlyEmptyTextsAndRegedit4TextsAreRewritten) {
    EXPECT_TRUE(reg::IsRewritableHiveText(""));
    EXPECT_TRUE(reg::IsRewritableHiveText("\r\n  \r\n"));
    EXPECT_TRUE(reg::IsRewritableHiveText("REGEDIT4"));
    EXPECT_TRUE(reg::IsRewritableHiveText("\r\n REGEDIT4 \r\n[A]\r\n"));
    EXPECT_FALSE(reg::IsRewritableHiveText(
        std::string("\xff\xfeW\0i\0n\0", 8)));  // UTF-16 with its byte order mark
    EXPECT_FALSE(reg::IsRewritableHiveText("Windows Registry Editor Version 5.00\r\n"));
    EXPECT_FALSE(reg::IsRewritableHiveText("[A]\r\n\"x\"=\"1\"\r\n"));
}

// SubtreeOf matches whole path components without regard to case, so Software\ORVELX is left out,
// and it keeps the hive's own order: Command was set first.
TEST(RegistryHive, SubtreeListsTheKeyAndItsSubkeys) {
    reg::Hive hive;
    reg::SetStringValue(hive, "Software\\ORVEL\\Command", "Command", "x");
    reg::SetStringValue(hive, "Software\\ORVELX", "String", "y");
    reg::SetStringValue(hive, "Software\\ORVEL", "Top", "z");
    reg::Hive sub = reg::SubtreeOf(hive, "software\\orvel");
    ASSERT_EQ(sub.keys.size(), 2u);
    EXPECT_EQ(sub.keys[0].path, "Software\\ORVEL\\Command");
    EXPECT_EQ(sub.keys[1].path, "Software\\ORVEL");
    // Software has no key line of its own but exists as the parent of the keys that were set.
    EXPECT_TRUE(reg::KeyExists(hive, "Software"));
    EXPECT_FALSE(reg::KeyExists(hive, "Software\\ORVEL\\Set"));
}

}  // namespace

namespace {

// Two key lines spell ORVEL differently and are still listed once. Missing keys differ between the
// listings: SubkeyNamesOf gives nullopt, StringValueNamesOf an empty list.
TEST(RegistryHive, ListingKeysAndStringValues) {
    const reg::Hive hive = reg::ParseHive(
        "REGEDIT4\r\n\r\n"
        "[Software\\ORVEL\\Command]\r\n\"Command\"=\"x\"\r\n\"Raw\"=hex(1):41\r\n"
        "\"Count\"=dword:00000001\r\n\"command\"=\"second\"\r\n@=\"default\"\r\n\r\n"
        "[software\\orvel\\Set]\r\n\r\n"
        "[Software\\Other\\Deep\\Key]\r\n\r\n");
    using Names = std::vector<std::string>;
    // Names compare without regard to case: "software" is "Software".
    EXPECT_EQ(reg::SubkeyNamesOf(hive, ""), Names{"Software"});
    EXPECT_EQ(reg::SubkeyNamesOf(hive, "Software"), (Names{"ORVEL", "Other"}));
    // Set comes from the lower-case line software\orvel\Set yet is listed under this path; Deep
    // shows that intermediate keys without lines of their own are listed too.
    EXPECT_EQ(reg::SubkeyNamesOf(hive, "SOFTWARE\\ORVEL"), (Names{"Command", "Set"}));
    EXPECT_EQ(reg::SubkeyNamesOf(hive, "Software\\Other"), (Names{"Deep"}));
    EXPECT_EQ(reg::SubkeyNamesOf(hive, "Software\\ORVEL\\Set"), Names{});
    EXPECT_EQ(reg::SubkeyNamesOf(hive, "Software\\Missing"), std::nullopt);
    // Strings only, each name once, the default value as "".
    EXPECT_EQ(reg::StringValueNamesOf(hive, "Software\\ORVEL\\Command"),
              (Names{"Command", "Raw", ""}));
    EXPECT_EQ(reg::StringValueNamesOf(hive, "Software\\ORVEL\\Set"), Names{});
    EXPECT_EQ(reg::StringValueNamesOf(hive, "Software\\Missing"), Names{});
}

}  // namespace
