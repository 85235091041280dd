/*
 * Reads and writes REGEDIT4 registry text as a Hive of key sections with their entries. ParseHive
 * keeps each line's raw text, so SerializeHive writes unchanged lines back as they were read. Only
 * values changed by SetStringValue, which clears that text, are written again by ValueLine. Key
 * paths are compared ignoring case after NormalizeKeyPath, and lookups scan sections in file
 * order, so when a path or value name occurs twice, the first one wins.
 */
#include "host/registry_hive.h"

#include "common/text_lines.h"
#include "common/text_pieces.h"
#include "common/windows1252.h"

namespace reg {
namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kRootName = "HKEY_CURRENT_USER";
constexpr std::string_view kCrLf = "\r\n";

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    // The prefix is compared ignoring case, so "HEX(1):" matches "hex(1):".
    return s.size() >= prefix.size() && NamesEqual(s.substr(0, prefix.size()), prefix);
}

// Reads a quoted text at the start of `s` (which begins with '"'); `\\` and
// `\"` stand for '\' and '"'. Returns the characters used, 0 when unclosed.
std::size_t ReadQuoted(std::string_view s, std::string& out) {
    out.clear();
    // Starts after the opening quote; a backslash before any other character stays literal, so
    // "a\b" reads as a\b.
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') return i + 1;
        if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"')) {
            out.push_back(s[++i]);
            continue;
        }
        out.push_back(c);
    }
    return 0;
}

std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        // The same two escapes ReadQuoted undoes, so Quoted text reads back unchanged.
        if (c == '\\' || c == '"') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "41,42,00" -> bytes; absent when any item is not one or two hex digits.
std::optional<std::string> ParseHexBytes(std::string_view list) {
    std::string out;
    list = text::TrimSpacesAndTabs(list);
    // An empty list is zero bytes: "hex(1):" alone is the empty string.
    if (list.empty()) return out;
    while (true) {
        std::size_t comma = list.find(',');
        std::string_view item = text::TrimSpacesAndTabs(list.substr(0, comma));
        // Each item must be one or two digits: "041" and the empty item in ",," are refused.
        if (item.empty() || item.size() > 2) return std::nullopt;
        int value = 0;
        for (char c : item) {
            int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            value = value * 16 + d;
        }
        out.push_back(static_cast<char>(value));
        if (comma == std::string_view::npos) return out;
        list.remove_prefix(comma + 1);
    }
}

std::string HexBytes(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (i > 0) out.push_back(',');
        // Two lowercase digits per byte: "A\n" gives "41,0a".
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

// A value line: `"Name"=...` or `@=...`. Fills name and the text after '='.
bool SplitValueLine(std::string_view line, std::string& name, std::string_view& rhs) {
    std::size_t used = 0;
    // '@' is the default value, whose name is empty.
    if (!line.empty() && line.front() == '@') {
        name.clear();
        used = 1;
    } else if (!line.empty() && line.front() == '"') {
        used = ReadQuoted(line, name);
        if (used == 0) return false;
    } else {
        return false;
    }
    std::string_view rest = text::TrimSpacesAndTabs(line.substr(used));
    // Only blanks may come between the name and '='.
    if (rest.empty() || rest.front() != '=') return false;
    rhs = text::TrimSpacesAndTabs(rest.substr(1));
    return true;
}

// The entry for the right-hand side of a value line.
std::optional<HiveEntry> ParseValue(std::string name, std::string_view rhs) {
    HiveEntry e;
    e.name = std::move(name);
    if (!rhs.empty() && rhs.front() == '"') {
        std::size_t used = ReadQuoted(rhs, e.data);
        // Text after the closing quote refuses the line, which is then kept as an unparsed line.
        if (used == 0 || used != rhs.size()) return std::nullopt;
        e.kind = HiveEntry::Kind::String;
        return e;
    }
    // hex(1) holds a string's bytes; a bad list falls through and is kept as Other.
    if (StartsWithNoCase(rhs, "hex(1):")) {
        if (auto bytes = ParseHexBytes(rhs.substr(7))) {
            e.kind = HiveEntry::Kind::String;
            e.data = std::move(*bytes);
            return e;
        }
    }
    // Other types such as dword: keep their right-hand side as read and write it back as is;
    // ReadStringValue finds them absent.
    e.kind = HiveEntry::Kind::Other;
    e.data = std::string(rhs);
    return e;
}

std::string ValueLine(const HiveEntry& e) {
    std::string line = e.name.empty() ? std::string("@") : Quoted(e.name);
    line.push_back('=');
    if (e.kind == HiveEntry::Kind::Other) return line + e.data;
    // CR, LF and NUL cannot sit in a quoted line, so such text is written as hex(1), which
    // ParseValue reads back to the same bytes.
    if (e.data.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        return line + "hex(1):" + HexBytes(e.data);
    return line + Quoted(e.data);
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

bool IsValueEntry(const HiveEntry& e) {
    return e.kind != HiveEntry::Kind::Line;
}

// The first value named `name` in the sections of the key, in the order of the
// hive; null when there is none.
template <typename H>
auto FindValue(H& hive, std::string_view normalizedPath, std::string_view name)
    -> decltype(&hive.keys.front().entries.front()) {
    // H is deduced const for ReadStringValue and non-const for SetStringValue, so the returned
    // pointer has the matching constness.
    for (auto& k : hive.keys) {
        if (!NamesEqual(k.path, normalizedPath)) continue;
        for (auto& e : k.entries)
            if (IsValueEntry(e) && NamesEqual(e.name, name)) return &e;
    }
    return nullptr;
}

HiveKey* FindKey(Hive& hive, std::string_view normalizedPath) {
    for (HiveKey& k : hive.keys)
        if (NamesEqual(k.path, normalizedPath)) return &k;
    return nullptr;
}

// Whether a line, blanks around it removed, ends a wrapped value before it:
// a key line or an empty line.
bool EndsWrappedValue(std::string_view trimmedLine) {
    return trimmedLine.empty() || trimmedLine.front() == '[';
}

}  // namespace

bool NamesEqual(std::string_view a, std::string_view b) {
    // Compares character by character after text::ToUpper; different lengths never match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (text::ToUpper(a[i]) != text::ToUpper(b[i])) return false;
    return true;
}

std::string NormalizeKeyPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (true) {
        std::size_t sep = path.find('\\');
        std::string_view part = path.substr(0, sep);
        if (!part.empty()) parts.push_back(part);
        if (sep == std::string_view::npos) break;
        path.remove_prefix(sep + 1);
    }
    std::size_t first = 0;
    while (first < parts.size() && NamesEqual(parts[first], kRootName)) ++first;
    std::string out;
    for (std::size_t i = first; i < parts.size(); ++i) {
        if (!out.empty()) out.push_back('\\');
        out.append(parts[i]);
    }
    return out;
}

Hive ParseHive(std::string_view text) {
    Hive hive;
    std::vector<std::string_view> lines = text::SplitAtCrLfCrOrLf(text);
    HiveKey* current = nullptr;
    bool headerSeen = false;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = text::TrimSpacesAndTabs(lines[i]);
        if (line.empty()) continue;
        // The header is taken only as the first non-blank line; a later "REGEDIT4" is kept as an
        // ordinary line.
        if (!headerSeen && current == nullptr && hive.preamble.empty() && line == kHeader) {
            headerSeen = true;
            continue;
        }
        // The path is normalized for lookups, while the bracketed line is kept as written for
        // rewriting.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = &hive.keys.emplace_back();
            current->path = NormalizeKeyPath(line.substr(1, line.size() - 2));
            current->header = std::string(line);
            continue;
        }
        std::string name;
        std::string_view rhs;
        std::optional<HiveEntry> entry;
        // raw is the trimmed line; wrapped lines are added untrimmed after CR LF, so the value is
        // written back as read.
        std::string raw(line);
        std::string joined;
        if (current != nullptr && SplitValueLine(line, name, rhs)) {
            if (StartsWithNoCase(rhs, "hex")) {
                // regedit wraps long hex lists: a trailing '\' continues the
                // list on the next line, unless that line ends the value.
                joined = std::string(rhs);
                // Joining stops at a line with no trailing backslash, a key line, an empty line or
                // the end of the text.
                while (!joined.empty() && joined.back() == '\\' && i + 1 < lines.size() &&
                       !EndsWrappedValue(text::TrimSpacesAndTabs(lines[i + 1]))) {
                    joined.pop_back();
                    ++i;
                    joined.append(text::TrimSpacesAndTabs(lines[i]));
                    raw += kCrLf;
                    raw += lines[i];
                }
                rhs = joined;
            }
            entry = ParseValue(std::move(name), rhs);
        }
        // Lines that are not values stay in their place: before the first key in the preamble,
        // after it as Line entries.
        if (!entry) {
            if (current == nullptr)
                hive.preamble.push_back(std::move(raw));
            else
                current->entries.push_back(
                    HiveEntry{HiveEntry::Kind::Line, {}, std::move(raw), {}});
            continue;
        }
        entry->text = std::move(raw);
        current->entries.push_back(std::move(*entry));
    }
    return hive;
}

bool IsRewritableHiveText(std::string_view text) {
    // Only the first non-blank line decides; text with no such line can be rewritten.
    for (std::string_view line : text::SplitAtCrLfCrOrLf(text)) {
        line = text::TrimSpacesAndTabs(line);
        if (!line.empty()) return line == kHeader;
    }
    return true;
}

std::string SerializeHive(const Hive& hive) {
    // The header is always written, even when the text read had none.
    std::string out(kHeader);
    out += kCrLf;
    for (const std::string& line : hive.preamble) {
        out += line;
        out += kCrLf;
    }
    for (const HiveKey& key : hive.keys) {
        // An empty line comes before each key line.
        out += kCrLf;
        if (key.header.empty()) {
            out += '[';
            // Keys created by SetStringValue have no header of their own; the root path is written
            // as the root name.
            out += key.path.empty() ? std::string(kRootName) : key.path;
            out += ']';
        } else {
            out += key.header;
        }
        out += kCrLf;
        for (std::size_t i = 0; i < key.entries.size(); ++i) {
            const HiveEntry& e = key.entries[i];
            // An unparsed line is written from its data, a value read from the file from its raw
            // text, and a changed or new value is generated.
            const std::string& lines = !IsValueEntry(e)  ? e.data
                                       : !e.text.empty() ? e.text
                                                         : ValueLine(e);
            out += lines;
            out += kCrLf;
            // A value read with a '\\' at its end was ended by an empty line,
            // a key line or the end of the text: an empty line keeps it ended
            // before a line that follows it in its key.
            if (IsValueEntry(e) && text::TrimSpacesAndTabs(lines).ends_with('\\') &&
                i + 1 < key.entries.size())
                out += kCrLf;
        }
    }
    return out;
}

std::optional<std::string> ReadStringValue(const Hive& hive, std::string_view keyPath,
                                           std::string_view name) {
    const HiveEntry* e = FindValue(hive, NormalizeKeyPath(keyPath), name);
    if (e == nullptr || e->kind != HiveEntry::Kind::String) return std::nullopt;
    // Text after the first NUL is left out.
    return e->data.substr(0, e->data.find('\0'));
}

bool SetStringValue(Hive& hive, std::string_view keyPath, std::string_view name,
                    std::string_view value) {
    std::string path = NormalizeKeyPath(keyPath);
    // The root key and names with line breaks are refused, because either would break the line
    // format.
    if (path.empty() || HasLineBreak(path) || HasLineBreak(name)) return false;
    if (HiveEntry* e = FindValue(hive, path, name)) {
        e->kind = HiveEntry::Kind::String;
        e->data = std::string(value);
        // Clearing text makes SerializeHive generate the line again; a value of another type
        // becomes a string.
        e->text.clear();
        return true;
    }
    HiveKey* key = FindKey(hive, path);
    // A new key section goes at the end of the hive.
    if (key == nullptr) key = &hive.keys.emplace_back(HiveKey{std::move(path), {}, {}});
    key->entries.push_back(
        HiveEntry{HiveEntry::Kind::String, std::string(name), std::string(value), {}});
    return true;
}

bool KeyExists(const Hive& hive, std::string_view keyPath) {
    // A key exists when any section lies at or below it: with only [A\B], "A" exists.
    return !SubtreeOf(hive, keyPath).keys.empty();
}

std::optional<std::vector<std::string>> SubkeyNamesOf(const Hive& hive, std::string_view keyPath) {
    const std::string path = NormalizeKeyPath(keyPath);
    const Hive subtree = SubtreeOf(hive, path);
    // The root with no keys gives an empty list, not an absent one.
    if (!path.empty() && subtree.keys.empty()) return std::nullopt;
    std::vector<std::string> names;
    // Skips the path and its backslash; the root has no prefix.
    const std::size_t start = path.empty() ? 0 : path.size() + 1;
    for (const HiveKey& k : subtree.keys) {
        if (k.path.size() <= start) continue;
        // The first part after the prefix: under "A", "A\B\C" gives "B". The first spelling of a
        // name is kept and later ones differing only in case are dropped.
        std::string name = k.path.substr(start, k.path.find('\\', start) - start);
        bool known = false;
        for (const std::string& n : names) known = known || NamesEqual(n, name);
        if (!known && !name.empty()) names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> StringValueNamesOf(const Hive& hive, std::string_view keyPath) {
    const std::string path = NormalizeKeyPath(keyPath);
    std::vector<std::string> names;
    for (const HiveKey& k : hive.keys) {
        if (!NamesEqual(k.path, path)) continue;
        for (const HiveEntry& e : k.entries) {
            // Only string values count, and names from duplicate sections are merged ignoring
            // case.
            if (e.kind != HiveEntry::Kind::String) continue;
            bool known = false;
            for (const std::string& n : names) known = known || NamesEqual(n, e.name);
            if (!known) names.push_back(e.name);
        }
    }
    return names;
}

Hive SubtreeOf(const Hive& hive, std::string_view keyPath) {
    std::string path = NormalizeKeyPath(keyPath);
    Hive out;
    for (const HiveKey& k : hive.keys) {
        // Only prefixes ending at a part boundary count: a key "Software" is not inside "Soft",
        // because its next character is not a backslash.
        bool inside = path.empty() || NamesEqual(k.path, path) ||
                      (k.path.size() > path.size() && k.path[path.size()] == '\\' &&
                       NamesEqual(std::string_view(k.path).substr(0, path.size()), path));
        if (inside) out.keys.push_back(k);
    }
    return out;
}

}  // namespace reg
