/*
 * GoogleTest checks of the settings logic without widgets. settings::SettingsFileBytes turns a
 * Holders into the settings file's bytes, and ApplySettingsText reads such text back into a
 * Holders, returning a ReadFailure (code plus description) on the first bad line. Most tests write
 * and then read, or compare against exact bytes, so key names, blanks and line ends are pinned
 * down. Further tests cover the failure message text, the add-on manifest bytes and path, the
 * dialog's symbol reactions on a Holders, and ReadBackProblem, which predicts whether a text box's
 * content would come back unchanged.
 */
#include "config/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

using settings::ApplySettingsText;
using settings::Holders;

// Every setting away from its start value.
Holders Changed() {
    // Symbol "/v" is the symbol of picture 4, so that picture is raised to match what the reader
    // sets when it reads this symbol.
    Holders h;
    h.port_entry = "10";
    h.output_format = 4;
    h.digi_path = "WIDE1-1,WIDE2-1";
    h.always_beacon = 1;
    h.log_beacons = 1;
    h.log_gps = 1;
    h.lost_gps_beacon = 1;
    h.add_grid_locator = 2;
    h.autostart_gps = 1;
    h.autoclose_gps = 1;
    h.moving_rate = 2;
    h.stopped_rate = 6;
    h.mic_e_message = "Emergency";
    h.message_code = "000";
    h.beacon_text = " Mobile \xb0 station ";
    h.symbol = "/v";
    h.pictures_raised[4] = true;
    h.gmt_difference = "-2";
    return h;
}

TEST(Settings, TheStartStateWritesTheInstalledDefaultFile) {
    // ORVEL_APP_DIR comes from the build. Binary mode keeps the CRLF line ends for the byte
    // comparison.
    std::ifstream in(ORVEL_APP_DIR "/ORVEL_GPS.ini", std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_EQ(settings::SettingsFileBytes(Holders{}), file.str());
}

TEST(Settings, WrittenFileReadsBackToEverySetting) {
    // 0 writes an empty GPSMode value. 1 and 4 are the ends of the accepted range 1 to 4.
    for (int gpsMode : {0, 1, 4}) {
        Holders saved = Changed();
        saved.output_format = gpsMode;
        std::string bytes = settings::SettingsFileBytes(saved);
        if (gpsMode == 0) {
            EXPECT_NE(bytes.find("\r\nGPSMode=\r\n"), std::string::npos);
        }
        Holders loaded;
        ASSERT_EQ(ApplySettingsText(bytes, loaded), std::nullopt);
        EXPECT_EQ(loaded, saved) << bytes;
    }
    // "Use Other:" on: Text1 takes the code and the pictures are disabled.
    Holders other = Changed();
    other.other_symbol = 1;
    other.symbol = "\\#";
    // The "\\#" symbol raises no picture, so the reader leaves every picture lowered.
    other.pictures_raised[4] = false;
    Holders loaded;
    ASSERT_EQ(ApplySettingsText(settings::SettingsFileBytes(other), loaded), std::nullopt);
    // These are set by the reader's "Use Other:" reaction, not by the file, so they are added only
    // to the expectation.
    other.symbol_editable = true;
    other.pictures_enabled.fill(false);
    EXPECT_EQ(loaded, other);
}

// Pins the exact bytes, including the blank after "=" for on/off and three-state keys. Each rate
// is written as two flags: moving_rate 2 gives "Beacon Mode1=0" and "Beacon Mode2=1", and
// stopped_rate 6 gives "Stoped Mode1=0" and "Stoped Mode2=1".
TEST(Settings, FileLayout) {
    Holders h = Changed();
    h.other_symbol = 2;
    EXPECT_EQ(settings::SettingsFileBytes(h),
              "[ORVEL_GPS]\r\n"
              "; ORVEL GPS AddOn 1.0 by the ORVEL_GPS developers\r\n"
              "\r\n[GPS]\r\nPort=10\r\nGPSMode=4\r\nDigiPath=WIDE1-1,WIDE2-1\r\n"
              "\r\n[Beacon Mode]\r\nAlways= 1\r\nBeacon Mode1=0\r\nBeacon Mode2=1\r\n"
              "Stoped Mode1=0\r\nStoped Mode2=1\r\nNot GPS= 1\r\n"
              "\r\n[MIC-E]\r\nMessage=Emergency\r\nBText= Mobile \xb0 station \r\nSymbol=/v\r\n"
              "Other= 2\r\nAdd GridLoc= 2\r\n"
              "\r\n[Miscellanouus]\r\nLog Beacons= 1\r\nLog GPS= 1\r\nGMT diff=-2\r\n"
              "AutoStart GPS= 1\r\nAutoClose GPS= 1\r\n");
}

// Zero in failure means the read must succeed. Otherwise only the failure code is checked, and
// expect is not used.
struct ReadCase {
    const char* what;
    std::string file;
    std::function<void(Holders&)> expect;  // changes from the start state
    int failure = 0;
};

TEST(Settings, ReaderEdgeCases) {
    auto none = [](Holders&) {};
    // Each row reads one text into a start-state Holders. Keys match only in their exact letter
    // case and anywhere in a line. Every occurrence of the key is cut out, and the rest of the
    // line is the value. On/off values only ever turn a setting on. List and strict 0-to-2 values
    // that do not fit stop the read. Lines end at CRLF or a lone CR.
    const ReadCase cases[] = {
        {"on/off with a blank", "Always= 1", [](Holders& h) { h.always_beacon = 1; }},
        {"on/off without a blank", "Always=1", [](Holders& h) { h.always_beacon = 1; }},
        {"on/off as 1.0", "Log GPS=1.0", [](Holders& h) { h.log_gps = 1; }},
        {"on/off 0, empty, word or 2", "Always=0\r\nNot GPS=\r\nLog GPS=yes\r\nLog Beacons= 2",
         none},
        {"on/off never turns off", "Always=1\r\nAlways=0", [](Holders& h) { h.always_beacon = 1; }},
        {"key in other letter case", "port=5\r\nalways=1", none},
        {"text before the key stays in the value", "; Always=1\r\n  BText=Hi",
         [](Holders& h) { h.beacon_text = "  Hi"; }},
        {"every occurrence of the key is removed", "BText=a BText=b",
         [](Holders& h) { h.beacon_text = "a b"; }},
        {"keys tested in their order on the shortened line", "DigiPath=WIDE1-1 GPSMode=3",
         [](Holders& h) { h.digi_path = "WIDE1-1 3"; }},
        {"port entry", "Port=10", [](Holders& h) { h.port_entry = "10"; }},
        {"port with a blank", "Port= 3", none, settings::kNotAListEntry},
        {"port above the list", "Port=11", none, settings::kNotAListEntry},
        {"message in other case", "Message=emergency", none, settings::kNotAListEntry},
        {"message", "Message=Emergency",
         [](Holders& h) {
             // The message code is derived from the chosen message, not read from the file.
             h.mic_e_message = "Emergency";
             h.message_code = "000";
         }},
        {"output format 1 to 4", "GPSMode= 2", [](Holders& h) { h.output_format = 2; }},
        {"output format 5, 2.5 or nothing", "GPSMode=5\r\nGPSMode=2.5\r\nGPSMode=", none},
        {"moving: later 0 keeps the option", "Beacon Mode1=1\r\nBeacon Mode1=0",
         [](Holders& h) { h.moving_rate = 1; }},
        {"moving: the later line wins", "Beacon Mode1=1\r\nBeacon Mode2=1",
         [](Holders& h) { h.moving_rate = 2; }},
        {"stopped: the later line wins", "Stoped Mode2=1\r\nStoped Mode1=1",
         [](Holders& h) { h.stopped_rate = 5; }},
        {"strict integer with blanks", "Add GridLoc=  2 ",
         [](Holders& h) { h.add_grid_locator = 2; }},
        {"strict integer grey keeps the pictures disabled", "Other=2",
         [](Holders& h) {
             // Grey disables the pictures but does not make Text1 editable.
             h.other_symbol = 2;
             h.pictures_enabled.fill(false);
         }},
        {"strict integer on", "Other= 1",
         [](Holders& h) {
             h.other_symbol = 1;
             h.symbol_editable = true;
             h.pictures_enabled.fill(false);
         }},
        {"strict integer empty", "Other=", none, settings::kNotAStrictState},
        {"strict integer 3", "Other=3", none, settings::kNotAStrictState},
        {"strict integer with a word", "Add GridLoc=1 x", none, settings::kNotAStrictState},
        {"strict integer 1.0", "Add GridLoc=1.0", none, settings::kNotAStrictState},
        {"symbol of a picture raises it", "Symbol=/k",
         [](Holders& h) {
             h.symbol = "/k";
             // "/k" is picture 5's symbol.
             h.pictures_raised[5] = true;
         }},
        {"symbol of no picture", "Symbol=/x", [](Holders& h) { h.symbol = "/x"; }},
        {"a lone CR ends a line", "Port=2\rAlways=1",
         [](Holders& h) {
             h.port_entry = "2";
             h.always_beacon = 1;
         }},
        {"a lone LF does not", "Port=2\nAlways=1", none, settings::kNotAListEntry},
        {"last line without an end", "[GPS]\r\nPort=7", [](Holders& h) { h.port_entry = "7"; }},
        {"only section lines", "[ORVEL_GPS]\r\n[GPS]\r\n[MIC-E]\r\n", none},
        {"no lines at all", "", none},
    };
    // A fresh Holders for each case, so no case sees another's values.
    for (const ReadCase& c : cases) {
        Holders loaded;
        std::optional<settings::ReadFailure> failure = ApplySettingsText(c.file, loaded);
        if (c.failure != 0) {
            ASSERT_TRUE(failure) << c.what;
            EXPECT_EQ(failure->code, c.failure) << c.what;
            continue;
        }
        // GoogleTest builds the streamed message only when the check fails, that is, only when
        // failure holds a value.
        EXPECT_EQ(failure, std::nullopt) << c.what << ": " << failure->description;
        Holders expected;
        c.expect(expected);
        EXPECT_EQ(loaded, expected) << c.what;
    }
}

TEST(Settings, FailureMessagesNameTheLineAndValue) {
    Holders h;
    auto failure = ApplySettingsText("[GPS]\r\nPort=1\r\nPort=11\r\n", h);
    ASSERT_TRUE(failure);
    EXPECT_EQ(settings::ReadFailureMessage(failure->code, failure->description),
              "Error: 1001\r\nLine 3: \"Port=\" has the value \"11\", which is not an entry of "
              "its list.");
    // A value of 100 digits is cut to its first 40 followed by "..." in the description.
    failure = ApplySettingsText("Other=" + std::string(100, '9'), h);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->description, "Line 1: \"Other=\" has the value \"" + std::string(40, '9') +
                                        "...\", which is not a whole number from 0 to 2.");
}

TEST(Settings, Manifest) {
    EXPECT_EQ(settings::ManifestBytes(1), "ORVELAddOn1\r\nORVEL-GPS driver\r\nORVEL_GPS.exe\r\n");
    EXPECT_EQ(settings::ManifestBytes(0), "ORVELAddOn0\r\nORVEL-GPS driver\r\nORVEL_GPS.exe\r\n");
    // The grey state 2 writes the same first line as off.
    EXPECT_EQ(settings::ManifestBytes(2), "ORVELAddOn0\r\nORVEL-GPS driver\r\nORVEL_GPS.exe\r\n");
    // An empty folder value gives no manifest path.
    EXPECT_EQ(settings::ManifestPath(""), std::nullopt);
    // The system's own separator joins a folder that does not end in one.
#ifdef _WIN32
    const std::string separator = "\\";
    EXPECT_EQ(settings::ManifestPath("C:\\ORVEL\\"), "C:\\ORVEL\\ORVELAddOn5.bin");
#else
    const std::string separator = "/";
#endif
    EXPECT_EQ(settings::ManifestPath("/opt/orvel"), "/opt/orvel" + separator + "ORVELAddOn5.bin");
    EXPECT_EQ(settings::ManifestPath("/opt/orvel/"), "/opt/orvel/ORVELAddOn5.bin");
}

}  // namespace

// The dialog's symbol reactions: a picture click, "Use Other:" on and off.
TEST(SetupDialog, SymbolReactions) {
    // PictureClick sets the symbol to the picture's code and raises only that picture.
    // UseOtherReaction makes Text1 editable and disables the pictures only in the on state. Clicks
    // on pictures are ignored while on, and an index past the seven pictures changes nothing.
    Holders h;
    settings::PictureClick(h, 4);
    EXPECT_EQ(h.symbol, "/v");
    EXPECT_EQ(h.pictures_raised,
              (std::array<bool, 7>{false, false, false, false, true, false, false}));
    settings::PictureClick(h, 6);
    EXPECT_EQ(h.symbol, "/'");
    EXPECT_EQ(h.pictures_raised,
              (std::array<bool, 7>{false, false, false, false, false, false, true}));

    // On and off again: the code and the raised picture stay; while on, the
    // pictures take no click.
    const Holders before = h;
    // Goes through grey and back to off, so the final state equals the starting one.
    for (int state : {settings::kOn, settings::kGrey, settings::kOn, settings::kOff}) {
        h.other_symbol = state;
        settings::UseOtherReaction(h);
        EXPECT_EQ(h.symbol_editable, state == settings::kOn);
        EXPECT_EQ(h.pictures_enabled[0], state != settings::kOn);
        if (state == settings::kOn) {
            settings::PictureClick(h, 0);
            EXPECT_EQ(h.symbol, "/'");
        }
        EXPECT_EQ(h.symbol, before.symbol);
        EXPECT_EQ(h.pictures_raised, before.pictures_raised);
    }
    EXPECT_EQ(h, before);
    settings::PictureClick(h, 7);  // no such picture
    EXPECT_EQ(h, before);
}

// Which texts of the text boxes come back unchanged from the settings file,
// and what the reader would do with the others.
TEST(SetupDialog, TextsThatWouldNotReadBack) {
    using settings::TextSetting;
    // The kind of harm ReadBackProblem must report: stopping the read, a shortened value, changing
    // another setting, both, or a key that would set its own setting.
    enum Effect { kReadsBack, kStops, kCut, kSwitches, kCutAndSwitches, kOwnSetting };
    struct Case {
        TextSetting box;
        std::string text;
        Effect effect;
        std::string keys;
    };
    const Case cases[] = {
        {TextSetting::BeaconText, "Mobile \xb0 station, QRV 145.500", kReadsBack, ""},
        {TextSetting::BeaconText, "port=7 always=1", kReadsBack, ""},  // other letter case
        {TextSetting::Symbol, "/>", kReadsBack, ""},
        {TextSetting::GmtDiff, "-2", kReadsBack, ""},
        {TextSetting::DigiPath, "WIDE1-1,WIDE2-1", kReadsBack, ""},
        // A list or a strict key takes the rest of the line, its own key
        // included: never an entry, never 0 to 2.
        {TextSetting::BeaconText, "Port=7 is mine", kStops, "\"Port=\""},
        {TextSetting::DigiPath, "Port=3", kStops, "\"Port=\""},
        {TextSetting::BeaconText, "Message=Emergency", kStops, "\"Message=\""},
        {TextSetting::GmtDiff, "Other=0", kStops, "\"Other=\""},
        // A key read after the box's own takes what follows it.
        {TextSetting::BeaconText, "Always=1", kSwitches, "\"Always=\""},
        {TextSetting::BeaconText, "BText=", kCut, "\"BText=\""},
        {TextSetting::Symbol, "Not GPS=1", kSwitches, "\"Not GPS=\""},
        {TextSetting::DigiPath, "Log GPS=1 Not GPS=1", kSwitches, "\"Not GPS=\", \"Log GPS=\""},
        {TextSetting::BeaconText, "Always=0", kOwnSetting, "\"Always=\""},
        // A key read before the box's own is cut out of it.
        {TextSetting::GmtDiff, "Always=1", kCut, "\"Always=\""},
        {TextSetting::Symbol, "BText=x", kCutAndSwitches, "\"BText=\""},
        {TextSetting::GmtDiff, "+1 Log GPS=", kCut, "\"Log GPS=\""},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem = settings::ReadBackProblem(c.box, c.text);
        ASSERT_EQ(problem.has_value(), c.effect != kReadsBack) << c.text;
        if (!problem) continue;
        auto says = [&](const char* part) { return problem->find(part) != std::string::npos; };
        // Checks that the problem text starts with the listed keys.
        EXPECT_EQ(problem->rfind(c.keys, 0), 0u) << *problem;
        EXPECT_EQ(says("would not start"), c.effect == kStops) << *problem;
        EXPECT_EQ(says("would come back as"), c.effect == kCut || c.effect == kCutAndSwitches)
            << *problem;
        EXPECT_EQ(says("switch another setting"),
                  c.effect == kSwitches || c.effect == kCutAndSwitches)
            << *problem;
        EXPECT_EQ(says("setting of its own"), c.effect == kOwnSetting) << *problem;
    }
}
