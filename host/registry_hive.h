#pragma once

// The current user's registry hive kept as REGEDIT4 text, as pure logic: the
// text is parsed into keys and values, one value is read or changed, and the
// hive is written back. No file access here (see hive_file.h).
//
// Text form:
//   REGEDIT4
//
//   [Software\ORVEL\Command]
//   "Command"="/TXDATA/"
//   "Raw"=hex(1):41,42,00
//
// Key and value names are Windows-1252 text; they compare without regard to
// letter case and keep the case they were first written with. String values
// escape '\' and '"' with a backslash. A REG_SZ whose text holds a CR, LF or
// NUL is written in the hex(1): form, byte for byte, so that every value stays
// on its own line. A value line ending in '\' goes on at the next line (regedit
// wraps long hex lists so, indenting the next line with two blanks); a key
// line, an empty line or the end of the text ends it.
//
// Rewriting the hive loses and merges nothing: keys, values and lines that a
// write does not change are written back byte for byte as they were read,
// values of other types (hex(2):, dword:, hex: ...) and lines that cannot be
// read included. Two sections of one key, or two values whose names compare
// alike, stay apart as they stand; reads and writes address the first.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reg {

struct HiveEntry {
    enum class Kind {
        String,  // REG_SZ; `data` holds its bytes
        Other,   // a value of another type; `data` holds the text after '='
        Line,    // a line that is no value (comment, damage); `data` holds it
    };
    Kind kind = Kind::Line;
    std::string name;  // value name; empty for the default value "@"
    std::string data;
    // The value's lines as read, joined by CR LF; empty for a value that a
    // write made or changed, which is written from `name` and `data`.
    std::string text;
};

struct HiveKey {
    std::string path;    // "Software\ORVEL\Command", components joined by '\'
    std::string header;  // the key line as read; empty for a key that a write made
    std::vector<HiveEntry> entries;
};

struct Hive {
    std::vector<std::string> preamble;  // lines before the first key, header excluded
    std::vector<HiveKey> keys;
};

// Reads any text without failing; what cannot be read is kept as Line entries.
// Every key line starts a key of its own, in the order of the text.
Hive ParseHive(std::string_view text);

// Whether a write may replace a file holding `text`: one that is empty (blank
// lines at most) or starts with the REGEDIT4 header. Any other text (such as
// the UTF-16 files that regedit writes today) is not understood and must be
// left as it is.
bool IsRewritableHiveText(std::string_view text);

// The REGEDIT4 text of the hive, lines ended by CR LF.
std::string SerializeHive(const Hive& hive);

// A key path reduced to its components joined by '\' (empty components and a
// leading "HKEY_CURRENT_USER\" dropped). Empty when no component is left.
std::string NormalizeKeyPath(std::string_view path);

// Whether two names are equal without regard to letter case.
bool NamesEqual(std::string_view a, std::string_view b);

// The text of a REG_SZ value up to its first NUL; absent for a missing key or
// value and for a value of another type. The first value of that name in the
// first sections of that key counts.
std::optional<std::string> ReadStringValue(const Hive& hive, std::string_view keyPath,
                                           std::string_view name);

// Stores `value` as REG_SZ in the value that ReadStringValue reads, or as a
// new value of the key's first section, creating the key when missing.
// Returns false (and changes nothing) for an empty key path.
bool SetStringValue(Hive& hive, std::string_view keyPath, std::string_view name,
                    std::string_view value);

// Whether the key or one of its subkeys is present.
bool KeyExists(const Hive& hive, std::string_view keyPath);

// The hive restricted to the key and its subkeys (all keys for an empty path).
Hive SubtreeOf(const Hive& hive, std::string_view keyPath);

// The names of the keys directly below the key (below the root for an empty
// path), each once, in the order of the text; absent when the key is missing.
std::optional<std::vector<std::string>> SubkeyNamesOf(const Hive& hive, std::string_view keyPath);

// The names of the key's REG_SZ values, each once, in the order of the text.
std::vector<std::string> StringValueNamesOf(const Hive& hive, std::string_view keyPath);

}  // namespace reg
