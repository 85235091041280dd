#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;
namespace platform {
class InstallationFolder;
}
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The setup dialog "SetUp". Its controls hold sixteen of the settings; it is
// created hidden at start and kept until the program ends.
class Form2 : public QDialog {
    Q_OBJECT

  public:
    explicit Form2(QWidget* parent = nullptr);

    // Fills Combo3 with the eight MIC-E messages, "Off Duty" selected (which
    // gives Label4 the code "111"). Done by the main window's start-up.
    void FillMessageList();

    // "Use Other:" changed: state 1 enables Text1 and disables the pictures,
    // any other state the reverse.
    void Check2_Click();
    // A new message selected: Label4 receives its code.
    void Combo3_Click();

    // The raised (3-D) or flat look of Picture1 .. Picture7 (index 0 .. 6).
    void SetPictureRaised(int index, bool raised);
    bool IsPictureRaised(int index) const;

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
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option5;
    QRadioButton* Option6;
    QCheckBox* Check5;               // lost-GPS beacon
    std::array<QLabel*, 7> Picture;  // Picture1 .. Picture7
    QCheckBox* Check2;               // "Use Other:"
    QLineEdit* Text1;                // symbol
    QComboBox* Combo3;               // MIC-E message
    QCheckBox* Check6;               // "Add GridLoc to BText"
    QLineEdit* Text6;                // beacon text
    QLabel* Label4;                  // code of the selected message
    QCheckBox* Check3;               // "Log Positions Beacons"
    QCheckBox* Check4;               // "Log GPS frames every 1 minute"
    QCheckBox* Check7;               // "Run GPS driver when ORVEL Starts"
    QCheckBox* Check8;               // "Close GPS driver when ORVEL closes"
    QLineEdit* Text2;                // hours from GMT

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

  private:
    void BuildReceiverGroup();
    const platform::InstallationFolder* folder_ = nullptr;
};
