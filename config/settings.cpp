/*
 * Reads and writes the 29-line settings file against a Holders value, and checks beforehand
 * whether a text box's content would survive that round trip. ApplySettingsText splits the bytes
 * into lines and tests each line against kKeys in table order. Every key found is cut out of the
 * line, and Apply takes what is left into the holders through CheckOf, TextOf, SetCheck and
 * SelectOption. SettingsFileBytes writes the same holders back. ReadBackProblem feeds a single box
 * line through ApplySettingsText to see what a key inside a text would do, and the manifest
 * helpers build the add-on file and its path from Check7's state and a folder.
 */
#include "config/settings.h"

#include <algorithm>
#include <vector>

#include "beacon/mic_e.h"
#include "common/product.h"
#include "common/text_lines.h"
#include "common/text_pieces.h"
#include "gps/nmea_text.h"

namespace settings {
namespace {

// How a key's value is taken.
enum class Kind { ListEntry, Text, OutputFormat, OnOff, StrictState };

// One value for each holder a key writes to. CheckOf and TextOf map the Check and Text values to
// their fields in Holders, SelectOption handles the Option values, and Apply writes Combo1, Combo3
// and GPSMode itself.
enum class Holder {
    Combo1,
    GPSMode,
    Text7,
    Combo3,
    Text6,
    Text1,
    Check2,
    Check6,
    Check1,
    Option1,
    Option2,
    Option5,
    Option6,
    Check5,
    Check3,
    Check4,
    Text2,
    Check7,
    Check8
};

// A key's text includes its "=", so "Port=" matches only where the sign follows the name. Kind
// picks the branch of Apply, and Holder picks the field it writes.
struct Key {
    std::string_view text;
    Kind kind;
    Holder holder;
};

// The keys in the order every line is tested against them.
constexpr std::array<Key, 19> kKeys{{
    {"Port=", Kind::ListEntry, Holder::Combo1},
    {"GPSMode=", Kind::OutputFormat, Holder::GPSMode},
    {"DigiPath=", Kind::Text, Holder::Text7},
    {"Message=", Kind::ListEntry, Holder::Combo3},
    {"BText=", Kind::Text, Holder::Text6},
    {"Symbol=", Kind::Text, Holder::Text1},
    {"Other=", Kind::StrictState, Holder::Check2},
    {"Add GridLoc=", Kind::StrictState, Holder::Check6},
    {"Always=", Kind::OnOff, Holder::Check1},
    {"Beacon Mode1=", Kind::OnOff, Holder::Option1},
    {"Beacon Mode2=", Kind::OnOff, Holder::Option2},
    {"Stoped Mode1=", Kind::OnOff, Holder::Option5},
    {"Stoped Mode2=", Kind::OnOff, Holder::Option6},
    {"Not GPS=", Kind::OnOff, Holder::Check5},
    {"Log Beacons=", Kind::OnOff, Holder::Check3},
    {"Log GPS=", Kind::OnOff, Holder::Check4},
    {"GMT diff=", Kind::Text, Holder::Text2},
    {"AutoStart GPS=", Kind::OnOff, Holder::Check7},
    {"AutoClose GPS=", Kind::OnOff, Holder::Check8},
}};

// A whole number 0, 1 or 2 with blanks around it allowed.
std::optional<int> StrictState(std::string_view value) {
    value = text::TrimSpacesAndTabs(value);
    if (value.empty()) return std::nullopt;
    for (char c : value)
        if (c < '0' || c > '9') return std::nullopt;
    while (value.size() > 1 && value.front() == '0') value.remove_prefix(1);
    // More than one digit left means 10 or more: "12" fails here, as does "3".
    if (value.size() != 1 || value[0] > '2') return std::nullopt;
    return value[0] - '0';
}

// The value as the message shows it: at most 40 characters.
std::string Shown(std::string_view value) {
    // A longer value keeps its first 40 characters and gets "..." appended after them.
    if (value.size() <= 40) return std::string(value);
    return std::string(value.substr(0, 40)) + "...";
}

std::string LineText(std::size_t number) {
    return "Line " + std::to_string(number) + ": \"";
}

// Returns null for any holder that is not a check box. SetCheck dereferences the result, so it may
// only be called with Check1 to Check8.
int* CheckOf(Holders& h, Holder holder) {
    switch (holder) {
        case Holder::Check1:
            return &h.always_beacon;
        case Holder::Check2:
            return &h.other_symbol;
        case Holder::Check3:
            return &h.log_beacons;
        case Holder::Check4:
            return &h.log_gps;
        case Holder::Check5:
            return &h.lost_gps_beacon;
        case Holder::Check6:
            return &h.add_grid_locator;
        case Holder::Check7:
            return &h.autostart_gps;
        case Holder::Check8:
            return &h.autoclose_gps;
        default:
            return nullptr;
    }
}

// Returns null for any other holder. Apply's Text branch dereferences the result, which holds
// because kKeys gives Kind::Text only to Text1, Text2, Text6 and Text7.
std::string* TextOf(Holders& h, Holder holder) {
    switch (holder) {
        case Holder::Text7:
            return &h.digi_path;
        case Holder::Text6:
            return &h.beacon_text;
        case Holder::Text1:
            return &h.symbol;
        case Holder::Text2:
            return &h.gmt_difference;
        default:
            return nullptr;
    }
}

// A new check state, with the dialog's reaction when Check2 changes.
void SetCheck(Holders& h, Holder holder, int state) {
    int* check = CheckOf(h, holder);
    // Returning on an unchanged state means the Check2 reaction runs only on a real change, so a
    // file that repeats the current state leaves Text1 and the pictures as they are.
    if (*check == state) return;
    *check = state;
    if (holder == Holder::Check2) UseOtherReaction(h);
}

// Selecting an option deselects the other of its group.
void SelectOption(Holders& h, Holder holder) {
    // Each group is a single field, so writing 1 or 2 into moving_rate (or 5 or 6 into
    // stopped_rate) replaces the other option of that group.
    switch (holder) {
        case Holder::Option1:
            h.moving_rate = 1;
            break;
        case Holder::Option2:
            h.moving_rate = 2;
            break;
        case Holder::Option5:
            h.stopped_rate = 5;
            break;
        case Holder::Option6:
            h.stopped_rate = 6;
            break;
        default:
            break;
    }
}

// Takes one key's value into the holders. Only the list and 0-to-2 kinds can fail; every other
// kind either takes the value or leaves the holder as it was.
std::optional<ReadFailure> Apply(const Key& key, std::string_view value, std::size_t lineNumber,
                                 Holders& h) {
    switch (key.kind) {
        case Kind::ListEntry: {
            bool isPort = key.holder == Holder::Combo1;
            bool found = false;
            if (isPort) {
                // The value is compared exactly as it was cut from the line, untrimmed, so "Port=
                // 3" is not an entry. A message must match a name in beacon::kMicEMessages
                // exactly.
                found = std::find(kPortEntries.begin(), kPortEntries.end(), value) !=
                        kPortEntries.end();
            } else {
                for (const auto& m : beacon::kMicEMessages) found = found || m.name == value;
            }
            if (!found)
                return ReadFailure{kNotAListEntry, LineText(lineNumber) + std::string(key.text) +
                                                       "\" has the value \"" + Shown(value) +
                                                       "\", which is not an entry of its list."};
            if (isPort) {
                h.port_entry = std::string(value);
            } else if (h.mic_e_message != value) {
                h.mic_e_message = std::string(value);
                h.message_code = MessageCodeFor(value);
            }
            return std::nullopt;
        }
        case Kind::Text:
            *TextOf(h, key.holder) = std::string(value);
            return std::nullopt;
        case Kind::OutputFormat: {
            double n = NMEA::LeadingNumber(value);
            // Any other leading number, such as 0 or 2.5, leaves output_format unchanged and is
            // not a failure.
            if (n == 1.0 || n == 2.0 || n == 3.0 || n == 4.0) h.output_format = static_cast<int>(n);
            return std::nullopt;
        }
        case Kind::OnOff:
            // Only a leading number of exactly 1 acts here. A "0" never clears a check or an
            // option, so the file can switch these on but never off.
            if (NMEA::LeadingNumber(value) != 1.0) return std::nullopt;
            // Check1, Check3, Check4, Check5, Check7 and Check8 go to SetCheck. Option1, 2, 5 and
            // 6 have no check field, so they select their option instead.
            if (CheckOf(h, key.holder) != nullptr)
                SetCheck(h, key.holder, kOn);
            else
                SelectOption(h, key.holder);
            return std::nullopt;
        case Kind::StrictState: {
            std::optional<int> state = StrictState(value);
            if (!state)
                return ReadFailure{kNotAStrictState,
                                   LineText(lineNumber) + std::string(key.text) +
                                       "\" has the value \"" + Shown(value) +
                                       "\", which is not a whole number from 0 to 2."};
            // Unlike OnOff, a valid 0 or 2 is applied too, so the file can turn "Other=" and "Add
            // GridLoc=" off or grey them.
            SetCheck(h, key.holder, *state);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Writes a blank after the key, giving lines such as "Other= 2"; StrictState trims that blank away
// when the line is read back.
std::string CheckLine(std::string_view key, int state) {
    return std::string(key) + " " + std::to_string(state);
}

// Option lines carry no blank: "Beacon Mode1=1" for the selected option and "=0" for the other
// one.
std::string OptionLine(std::string_view key, bool selected) {
    return std::string(key) + (selected ? "1" : "0");
}

}  // namespace

// Falls back to the entry itself when beacon::MicEMessageCode has no code for it.
std::string MessageCodeFor(std::string_view entry) {
    std::optional<std::string_view> code = beacon::MicEMessageCode(entry);
    return std::string(code ? *code : entry);
}

void UseOtherReaction(Holders& h) {
    // Only kOn counts as on, so a greyed Check2 locks Text1 and enables the pictures, just as kOff
    // does.
    bool other = h.other_symbol == kOn;
    h.symbol_editable = other;
    h.pictures_enabled.fill(!other);
}

void PictureClick(Holders& h, std::size_t picture) {
    // An index past Picture7, or a disabled picture, returns before anything changes.
    if (picture >= kPictureCodes.size() || !h.pictures_enabled[picture]) return;
    h.symbol = std::string(kPictureCodes[picture]);
    // The loop writes every flag, so exactly one picture ends up raised.
    for (std::size_t i = 0; i < h.pictures_raised.size(); ++i) h.pictures_raised[i] = i == picture;
}

std::optional<std::string> ReadBackProblem(TextSetting box, std::string_view text) {
    std::string_view key;
    std::string Holders::*holder = nullptr;
    switch (box) {
        case TextSetting::DigiPath:
            key = "DigiPath=", holder = &Holders::digi_path;
            break;
        case TextSetting::BeaconText:
            key = "BText=", holder = &Holders::beacon_text;
            break;
        case TextSetting::Symbol:
            key = "Symbol=", holder = &Holders::symbol;
            break;
        case TextSetting::GmtDiff:
            key = "GMT diff=", holder = &Holders::gmt_difference;
            break;
    }
    std::string keys;
    // Every key contained anywhere in the text is listed, in kKeys order. If none is found,
    // nothing is returned.
    for (const Key& k : kKeys) {
        if (text.find(k.text) == std::string_view::npos) continue;
        keys += (keys.empty() ? "\"" : ", \"") + std::string(k.text) + "\"";
    }
    if (keys.empty()) return std::nullopt;

    // A single key leaves no comma in the list, which picks "is a key" over "are keys".
    std::string message = keys + (keys.find(',') == std::string::npos ? " is a key" : " are keys") +
                          " of the settings file. At the next start ";
    // The box's line read alone into holders at their start values.
    Holders read;
    // The line is built as the file would hold it. For example, the beacon text "Port=3" gives
    // "BText=Port=3"; the reader cuts "Port=" first and finds that "BText=3" is not a port entry,
    // so the whole file would fail.
    if (ApplySettingsText(std::string(key) + std::string(text) + "\r\n", read))
        return message +
               "the file could not be read and the program would not start, so the settings "
               "are not saved while the text holds it.";
    std::vector<std::string> effects;
    if (read.*holder != text)
        effects.push_back("the text would come back as \"" + read.*holder + "\"");
    // The box's own field and the looks derived while loading are reset to their start values, so
    // any difference left is another setting. For example, the beacon text "Other=1" comes back
    // whole, yet it also sets Check2 to 1.
    const Holders start;
    read.*holder = start.*holder;
    read.message_code = start.message_code;
    read.symbol_editable = start.symbol_editable;
    read.pictures_enabled = start.pictures_enabled;
    read.pictures_raised = start.pictures_raised;
    if (read != start) effects.push_back("it would switch another setting");
    // This is reached when keys were found but changed nothing visible. For example, the symbol
    // "Other=0" reads back whole and sets Check2 to 0, which is already its start state.
    if (effects.empty()) effects.push_back("it would be read as a setting of its own");
    for (std::size_t i = 0; i < effects.size(); ++i) message += (i ? " and " : "") + effects[i];
    return message + ".";
}

std::optional<ReadFailure> ApplySettingsText(std::string_view bytes, Holders& h) {
    std::vector<std::string_view> lines = text::SplitAtCrOrCrLf(bytes);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string line(lines[n]);
        for (const Key& key : kKeys) {
            // Lines without any key, such as section and blank lines, pass through untouched. A
            // key is cut out at every place it occurs, and the whole rest becomes its value; later
            // keys are then searched in that rest.
            if (line.find(key.text) == std::string::npos) continue;
            line = NMEA::ReplaceAll(line, key.text, "");
            // The first failing value ends reading, but holders set by earlier lines keep their
            // new values. n + 1 makes the first line number 1.
            if (auto failure = Apply(key, line, n + 1, h)) return failure;
        }
    }
    // The pictures follow the loaded symbol: enabled only while "Use Other:"
    // is off, and the picture of the loaded code raised.
    h.pictures_enabled.fill(h.other_symbol == kOff);
    // The picture whose code equals the loaded symbol exactly is raised; a symbol that matches
    // none raises nothing.
    for (std::size_t i = 0; i < kPictureCodes.size(); ++i)
        if (h.symbol == kPictureCodes[i]) h.pictures_raised[i] = true;
    return std::nullopt;
}

std::string ReadFailureMessage(int code, std::string_view description) {
    return "Error: " + std::to_string(code) + "\r\n" + std::string(description);
}

std::string SettingsFileBytes(const Holders& h) {
    // Twenty-nine lines: five section headers, one comment, four blank separators and nineteen key
    // lines, one for each entry of kKeys.
    const std::string lines[] = {
        "[ORVEL_GPS]",
        std::string("; ") + product::kTitle + " by the ORVEL_GPS developers",
        "",
        "[GPS]",
        "Port=" + h.port_entry,
        "GPSMode=" +
            (h.output_format >= 1 && h.output_format <= 4 ? std::to_string(h.output_format) : ""),
        "DigiPath=" + h.digi_path,
        "",
        "[Beacon Mode]",
        CheckLine("Always=", h.always_beacon),
        OptionLine("Beacon Mode1=", h.moving_rate == 1),
        OptionLine("Beacon Mode2=", h.moving_rate == 2),
        OptionLine("Stoped Mode1=", h.stopped_rate == 5),
        OptionLine("Stoped Mode2=", h.stopped_rate == 6),
        CheckLine("Not GPS=", h.lost_gps_beacon),
        "",
        "[MIC-E]",
        "Message=" + h.mic_e_message,
        "BText=" + h.beacon_text,
        "Symbol=" + h.symbol,
        CheckLine("Other=", h.other_symbol),
        CheckLine("Add GridLoc=", h.add_grid_locator),
        "",
        "[Miscellanouus]",
        CheckLine("Log Beacons=", h.log_beacons),
        CheckLine("Log GPS=", h.log_gps),
        "GMT diff=" + h.gmt_difference,
        CheckLine("AutoStart GPS=", h.autostart_gps),
        CheckLine("AutoClose GPS=", h.autoclose_gps),
    };
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

std::string ManifestBytes(int check7) {
    // Only kOn writes "1" after the token; both kOff and kGrey write "0".
    return std::string(kAddOnToken) + (check7 == kOn ? "1" : "0") +
           "\r\nORVEL-GPS driver\r\nORVEL_GPS.exe\r\n";
}

std::optional<std::string> ManifestPath(std::string_view hostFolder) {
    if (hostFolder.empty()) return std::nullopt;
#ifdef _WIN32
    // On Windows either kind of slash ends the folder; elsewhere only "/" does.
    const bool endsInSeparator = hostFolder.back() == '\\' || hostFolder.back() == '/';
    const char separator = '\\';
#else
    const bool endsInSeparator = hostFolder.back() == '/';
    const char separator = '/';
#endif
    std::string path(hostFolder);
    // For example, "C:\Host" becomes "C:\Host\ORVELAddOn5.bin" on Windows, while "/opt/host/" gets
    // no second separator.
    if (!endsInSeparator) path.push_back(separator);
    return path + std::string(kManifestName);
}

}  // namespace settings
