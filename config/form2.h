#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "config/settings.h"

class QCheckBox;
class QPushButton;
namespace platform {
class InstallationFolder;
}
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class LineShape;

// The setup dialog "SetUp". Its controls hold sixteen of the settings; it is
// created hidden at start and kept until the program ends. Every way of
// leaving it only hides it, and it opens again on the page shown last.
class Form2 : public QDialog {
    Q_OBJECT

  public:
    explicit Form2(QWidget* parent = nullptr);

    // Fills Combo3 with the eight MIC-E messages, "Off Duty" selected (which
    // gives Label4 the code "111"). Done by the main window's start-up.
    void FillMessageList();

    // What "&OK" runs before it hides the dialog: the main window's
    // SaveSettings, which the main window hands over.
    std::function<void()> saveSettings;

    // --- Handlers ---------------------------------------------------------
    // The page tabs: "Beacon Mode", "Symbols and Texts", "Miscelaneous".
    void Label23_Click();
    void Label24_Click();
    void Label26_Click();
    void Label30_Click();  // "SmartBeaconing"
    // Picture1 .. Picture7 (index 0 .. 6).
    void Picture_Click(int index);
    // "Use Other:" changed: state 1 enables Text1 and disables the pictures,
    // any other state the reverse.
    void Check2_Click();
    // A new message selected: Label4 receives its code.
    void Combo3_Click();
    void Command1_Click();  // "&OK": save, hide
    void Command2_Click();  // "&Cancel": hide

    // The page shown: 0 "Beacon Mode", 1 "Symbols and Texts", 2 "Miscelaneous",
    // 3 "SmartBeaconing" (the order of the tabs).
    int ShownPage() const { return page_; }

    // The raised (3-D) or flat look of Picture1 .. Picture7 (index 0 .. 6).
    void SetPictureRaised(int index, bool raised);
    bool IsPictureRaised(int index) const;
    // Text1's text and enabled state and the pictures' looks as `h` holds them.
    void ApplySymbolLooks(const settings::Holders& h);

    // --- Controls ---------------------------------------------------------
    // Page tabs
    QLabel* Label23;  // "Beacon Mode"
    QLabel* Label24;  // "Symbols and Texts"
    QLabel* Label26;  // "Miscelaneous"
    // Base lines under the tabs; the one under the shown page's tab is hidden.
    LineShape* Line24;
    LineShape* Line25;
    LineShape* Line26;

    // Pages: "Beacon Mode", "Symbols and Texts", "Miscellaneous".
    QGroupBox* Frame2;
    QGroupBox* Frame5;
    QGroupBox* Frame1;
    QGroupBox* Frame3;  // "Moving"
    QGroupBox* Frame4;  // "Stopped"
    QGroupBox* Frame6;  // "Symbol"
    QGroupBox* Frame7;  // "MIC-E"
    QGroupBox* Frame8;  // "Synchro PC Time"

    QCheckBox* Check1;  // "Always every 30 secs."
    QLabel* Label2;     // speed limit
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option5;
    QRadioButton* Option6;
    QCheckBox* Check5;               // lost-GPS beacon
    std::array<QLabel*, 7> Picture;  // Picture1 .. Picture7
    QCheckBox* Check2;               // "Use Other:"
    QLineEdit* Text1;                // symbol
    QLabel* Label1;                  // "Message:"
    QComboBox* Combo3;               // MIC-E message
    QCheckBox* Check6;               // "Add GridLoc to BText"
    QLabel* Label3;                  // "BText:"
    QLineEdit* Text6;                // beacon text
    QLabel* Label4;                  // code of the selected message
    QCheckBox* Check3;               // "Log Positions Beacons"
    QCheckBox* Check4;               // "Log GPS frames every 1 minute"
    QCheckBox* Check7;               // "Run GPS driver when ORVEL Starts"
    QCheckBox* Check8;               // "Close GPS driver when ORVEL closes"
    QLabel* Label5;                  // "GMT:"
    QLineEdit* Text2;                // hours from GMT

    QPushButton* Command1;  // "&OK"
    QPushButton* Command2;  // "&Cancel"

    // Group "Receiver" (form2_receiver.cpp): the settings of the receiver
    // settings file.
    QGroupBox* Frame9;
    QCheckBox* Check9;   // fix sentences of every satellite system
    QLabel* Label6;      // "Serial speed (baud):"
    QComboBox* Combo4;   // serial speed
    QCheckBox* Check10;  // reconnect by itself
    // The port chooser: which device a port number stands for, and linking
    // a number to a serial device found on the machine.
    QLabel* Label7;         // "Port:"
    QComboBox* Combo5;      // port number "1" to "10"
    QLabel* Label8;         // the device of the chosen port
    QComboBox* Combo6;      // serial devices found
    QPushButton* Command3;  // "&Link"

    // The installation folder whose "ports" links the chooser shows and
    // writes; set by the main window's start-up.
    void SetInstallationFolder(const platform::InstallationFolder* folder);
    // A port chosen: Label8 shows its device.
    void Combo5_Click();
    // Links the chosen port to the chosen device and shows the result.
    void Command3_Click();
    // Lists the serial devices of the machine in Combo6 (also done whenever
    // the dialog is shown).
    void RefreshSerialDevices();

    // Page "SmartBeaconing" (form2_smart.cpp): the moving mode that follows
    // speed and course, and its seven parameters.
    QLabel* Label30;                      // tab "SmartBeaconing"
    LineShape* Line30;                    // base line under its tab
    QGroupBox* Frame10;                   // the page
    QCheckBox* Check11;                   // SmartBeaconing instead of the speed bands
    std::array<QLabel*, 7> SmartLabel;    // Label31 .. Label37: the parameters' names
    std::array<QLineEdit*, 7> SmartText;  // Text11 .. Text17: the parameters

  protected:
    // The window frame's close box hides the dialog like "&Cancel".
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildBeaconModePage();
    void BuildSymbolsPage();
    void BuildMiscellaneousPage();
    void BuildTabStrip();
    void BuildReceiverGroup();
    void BuildSmartBeaconingPage();
    void ShowPage(int page);
    settings::Holders SymbolLooks() const;

    // The page tabs in their order: the tab label, the base line under it
    // and the page it shows. A new page adds its tab here.
    struct Tab {
        QLabel* label;
        LineShape* baseLine;
        QGroupBox* page;
    };
    std::vector<Tab> tabs_;
    int page_ = 0;
    const platform::InstallationFolder* folder_ = nullptr;
};
