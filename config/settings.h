#pragma once

// The settings file "ORVEL_GPS.ini" and the host add-on manifest as pure
// logic. The settings live in the controls of Form1 and Form2; a form gathers
// them into `Holders`, the reader applies a file to them line by line with the
// reactions the dialog shows while loading, and the writer turns them back
// into the file's 29 lines.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace settings {

// Check box states as the file writes them.
inline constexpr int kOff = 0;
inline constexpr int kOn = 1;
inline constexpr int kGrey = 2;

// The state of every holder that the file sets, and the looks of the setup
// dialog that follow from them.
struct Holders {
    // Form1
    std::string port_entry = "1";  // Combo1, the selected port entry
    int output_format = 0;         // GPSMode: 0 none, 1 Option3, 2 Option2, 3 Option1, 4 Option8
    std::string digi_path;         // Text7

    // Form2 check boxes (states 0, 1, 2)
    int always_beacon = kOff;     // Check1 "Always="
    int other_symbol = kOff;      // Check2 "Other="
    int log_beacons = kOff;       // Check3 "Log Beacons="
    int log_gps = kOff;           // Check4 "Log GPS="
    int lost_gps_beacon = kOff;   // Check5 "Not GPS="
    int add_grid_locator = kOff;  // Check6 "Add GridLoc="
    int autostart_gps = kOff;     // Check7 "AutoStart GPS="
    int autoclose_gps = kOff;     // Check8 "AutoClose GPS="
    // Form2 option groups: "Moving" 0 none, 1 Option1, 2 Option2;
    // "Stopped" 0 none, 5 Option5, 6 Option6.
    int moving_rate = 0;
    int stopped_rate = 0;
    std::string mic_e_message = "Off Duty";  // Combo3
    std::string beacon_text;                 // Text6
    std::string symbol;                      // Text1
    std::string gmt_difference;              // Text2

    // Looks of the setup dialog
    std::string message_code = "111";  // Label4, code of the selected message
    bool symbol_editable = false;      // Text1 enabled
    std::array<bool, 7> pictures_enabled{true, true, true, true, true, true, true};
    std::array<bool, 7> pictures_raised{};  // Picture1 to Picture7

    bool operator==(const Holders&) const = default;
};

// The entries of Form1.Combo1: "1" to "10".
inline constexpr std::array<std::string_view, 10> kPortEntries{"1", "2", "3", "4", "5",
                                                               "6", "7", "8", "9", "10"};

// The symbol codes of Picture1 to Picture7.
inline constexpr std::array<std::string_view, 7> kPictureCodes{"/>", "/Y", "/j", "/<",
                                                               "/v", "/k", "/'"};

// What Label4 shows for a message entry: its three-digit code, or the entry
// itself when it has none.
std::string MessageCodeFor(std::string_view entry);

// The "Use Other:" reaction to a new state of Check2: state 1 enables Text1 and
// disables the pictures, any other state the reverse.
void UseOtherReaction(Holders& h);

// A click on a symbol picture (index 0 to 6 for Picture1 to Picture7): while
// it is enabled, its code goes into Text1, it takes the raised look and the
// six others the flat look. A disabled picture changes nothing.
void PictureClick(Holders& h, std::size_t picture);

// The text boxes whose text is written into the settings file as it stands.
enum class TextSetting { DigiPath, BeaconText, Symbol, GmtDiff };

// Why `text` in that box would not come back unchanged from the settings
// file at the next start: it holds a key of the file, which the reader cuts
// out and may take as a setting of its own. Absent when it reads back as it
// is.
std::optional<std::string> ReadBackProblem(TextSetting box, std::string_view text);

// A line whose value the reader cannot take.
struct ReadFailure {
    int code = 0;
    std::string description;
};
inline constexpr int kNotAListEntry = 1001;
inline constexpr int kNotAStrictState = 1002;

// Applies the file's lines to the holders. Keys are found anywhere in a line,
// in a fixed order, and removed from it; each matching line is applied in
// file order. Stops at the first value that cannot be taken.
std::optional<ReadFailure> ApplySettingsText(std::string_view bytes, Holders& h);

// The message shown for a read failure: "Error:", a blank, the code, CR LF,
// the description.
std::string ReadFailureMessage(int code, std::string_view description);

// The 29 lines of the settings file, each ended by CR LF.
std::string SettingsFileBytes(const Holders& h);

// The manifest's three lines for the state of Check7.
inline constexpr std::string_view kAddOnToken = "ORVELAddOn";
inline constexpr std::string_view kManifestName = "ORVELAddOn5.bin";
std::string ManifestBytes(int check7);

// The manifest's path in the host's folder; absent when the folder is empty.
std::optional<std::string> ManifestPath(std::string_view hostFolder);

}  // namespace settings
