#pragma once

// The main window: serial port choice and connection, the indicator lamps,
// the position fields, the heading band, the raw sentences, the output format
// and the output frame. Every control carries its name as objectName and is a
// public member, so that the other windows, the host link and the tests reach
// it as the program's code does. Handlers carry the program's event names and
// are public so that tests call them directly.

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "common/platform_services.h"
#include "gps/nmea.h"
#include "gps/reception_hints.h"
#include "gps/reception_rule.h"
#include "gps/sentence_framer.h"
#include "gps/serial_link.h"
#include "gps/system_clock.h"
#include "host/smart_beaconing.h"
#include "mainwindow/ending_rule.h"
#include "mainwindow/owned_window.h"
#include "poslog/form3.h"
#include "poslog/form4.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QWidget;
class Lamp;
class Figure;
class Form2;

class Form1 : public QMainWindow {
    Q_OBJECT
  public:
    // `link` is the serial port (`MSComm1`); nullptr gives the QSerialPort one
    // on the installation folder of `services`. The services (installation
    // folder, message boxes, ending) outlive the window.
    explicit Form1(gps::SerialLink* link = nullptr,
                   platform::Services services = platform::ProgramServices(),
                   QWidget* parent = nullptr);
    ~Form1() override;

    // --- Public variables -------------------------------------------------
    std::string CallSign;   // station callsign read from the host
    std::string ver_ok;     // host version text, then its digits
    int Timer_MAIN = 0;     // seconds counted by the beacon tick
    int timer_GPS_OFF = 0;  // lost-GPS checks counted without a position
    int quieto = 0;         // 1 while the station has been seen stopped
    int inicial = 0;        // 0 until the first preload of the beacon count
    std::string trama_tx;   // last frame text without the grid suffix
    std::string address;    // last MIC-E destination
    // The phase flags hold 0 or 1; until first set they are empty, which is
    // neither (a blinker's first tick then gives 0, the gate's gives 1).
    static constexpr int kFlipEmpty = -1;
    int flip = kFlipEmpty;   // phase of the "On" lamp blinker (Timer2)
    int flip2 = kFlipEmpty;  // phase of the receive gate (Timer6)
    int flip3 = kFlipEmpty;  // phase of the "Data" lamp blinker (Timer5)

    // SmartBeaconing's count and course at its last beacon.
    scheduler::SmartBeaconingState smart_state;

    // --- Handlers ---------------------------------------------------------
    void Form_Load();
    void Command2_Click();
    void MSComm1_OnComm(gps::CommEvent kind);
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer5_Timer();
    void Timer6_Timer();
    void Timer10_Timer();
    void Timer11_Timer();
    void Timer12_Timer();
    void config_Click();  // "&SetUp": shows the setup dialog, not modal

    // --- Frame builder (form1_frame.cpp) ----------------------------------
    void BuildOutputFrame();
    void DecodeMicESample();
    void Text7_LostFocus();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command8_Click();
    void Command10_Click();

    // --- Position log (form1_log.cpp) -------------------------------------
    void view_Click();         // "&View": the viewer
    void PutWay_Click();       // "&Add ...": the way point dialog
    void ExportGpx_Click();    // "Export GPX ...": the position log as a GPX file
    OwnedWindow<Form3> form3;  // the viewer while it is open
    OwnedWindow<Form4> form4;  // the way point dialog, kept hidden between uses

    // --- Clock and test buttons (form1_clock.cpp) -------------------------
    void Command9_Click();      // "Synchro PC"
    void Command7_MouseDown();  // "GPS &Simulation"
    void Command7_MouseUp();
    void Command6_MouseDown();  // lamp test
    void Command6_MouseUp();
    // The clock that "Synchro PC" sets: the system's, or a test's own.
    gps::SystemClock* systemClock = &gps::ProgramClock();

    // --- Host link (form1_host.cpp) ---------------------------------------
    // The start-up handshake: "Application", the callsign into `CallSign`
    // and the caption, the version test (Timer8) and the status watch
    // (Timer9).
    void HostHandshake();
    // Rebuilds the output boxes and hands them to the host.
    void TransmitFrame();
    void Timer7_Timer();  // frame hand-off, one second after TransmitFrame
    void Timer8_Timer();  // version refusal
    void Timer9_Timer();  // host status watch

    // --- Beacon scheduler (form1_scheduler.cpp) ---------------------------
    void Timer4_Timer();  // beacon tick
    // After a beacon the scheduler did not ask for ("Force Tx"): SmartBeaconing
    // counts from it and compares turns with its course.
    void RestartSmartBeaconing();

    // --- Menus, help and ending (form1_lifecycle.cpp) --------------------
    void salir_Click();  // "&Exit"
    void ayuda_Click();  // "&Help"
    // Unloads every loaded window whose name differs from `FormToIgnore`.
    void UnloadAllForms(const QString& FormToIgnore = QString());

    // --- Controls ---------------------------------------------------------
    // Frame1 "GPS"
    QGroupBox* Frame1;
    QLabel* Label1;
    QComboBox* Combo1;
    QPushButton* Command2;
    QPushButton* Command9;
    QGroupBox* Frame4;
    Lamp* Shape1;
    Lamp* Shape2;
    Lamp* Shape3;
    Lamp* Shape4;
    QLabel* Label16;
    QLabel* Label17;
    QLabel* Label18;
    QLabel* Label19;
    QLabel* Label7;   // "GMT:"
    QLabel* Label22;  // UTC time
    QLabel* Label2;   // "Satellites:"
    QLabel* Label23;  // satellites in use
    QLabel* Label37;  // "LT:"
    QLabel* Label38;  // local time

    // Frame7, Frame3, Frame8 "Speed"
    QGroupBox* Frame7;
    QLabel* Label3;   // "Lat:"
    QLabel* Label12;  // latitude
    QLabel* Label4;   // "Lon:"
    QLabel* Label13;  // longitude
    QLabel* Label14;  // "Grid Locator:"
    QLabel* Label15;  // grid locator
    QGroupBox* Frame3;
    QWidget* ctlTapedial1 = nullptr;  // heading band; nullptr when its library is missing
    QLabel* Label10;                  // "Course"
    QLabel* Label11;                  // course
    QLabel* Label20;                  // "Altitude (m)"
    QLabel* Label21;                  // altitude
    QLabel* Label33;                  // compass rose "N"
    QLabel* Label34;                  // "E"
    QLabel* Label35;                  // "S"
    QLabel* Label36;                  // "W"
    Figure* Shape5;                   // frame around the heading band
    Figure* Shape6;                   // compass rose circle
    Figure* Line1;                    // compass rose pointer to "N"
    QGroupBox* Frame8;
    QLabel* Label8;   // "knots:"
    QLabel* Label9;   // knots
    QLabel* Label27;  // "km/h:"
    QLabel* Label26;  // km/h
    QLabel* Label28;  // "m/h:"
    QLabel* Label29;  // mph

    // The receiver hint below the frames (form1_receiver.cpp): another
    // talker's fix sentences, or no NMEA at the chosen speed. Empty and
    // hidden while there is nothing to tell.
    QLabel* Label39;

    // Frame2 "GPS Frames"
    QGroupBox* Frame2;
    QLabel* Label24;  // last $GPRMC
    QLabel* Label25;  // last $GPGGA

    // Frame6 "Output Format"
    QGroupBox* Frame6;
    QRadioButton* Option1;  // "APRS"
    QRadioButton* Option8;  // "MIC-E"
    QRadioButton* Option2;  // "$GPRMC"
    QRadioButton* Option3;  // "$GPGGA"
    QButtonGroup* outputFormatGroup;
    QLabel* Label5;  // "DIGI Path:"
    QLineEdit* Text7;
    QPushButton* Command10;  // "Force Tx"

    // Frame5 "ORVEL Output Frame:"
    QGroupBox* Frame5;
    QLineEdit* Text6;   // source callsign
    QLabel* Label6;     // "To:"
    QLineEdit* Text9;   // destination
    QLabel* Label30;    // "Via:"
    QLineEdit* Text10;  // via path
    QLineEdit* Text8;   // frame text
    QPushButton* Command5;

    // The picture at the top right.
    QLabel* Image1;

    // Below the client area (never seen)
    QLabel* Label31;  // latitude, decimal degrees
    QLabel* Label32;  // longitude, decimal degrees
    QPushButton* Command3;
    QPushButton* Command8;
    QPushButton* Command4;
    QPushButton* Command6;
    QPushButton* Command7;  // "GPS &Simulation"
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;

    // Menu bar
    QAction* config;  // "&SetUp"
    QAction* div1;
    QAction* salir;  // "&Exit"
    QAction* view;   // "&View"
    QAction* div2;
    QAction* PutWay;  // "&Add ..."
    QAction* ayuda;   // "&Help"

    // "&Way Points" / "Export GPX ...", after "&Add ...".
    QAction* ExportGpx;
    // Asks where "Export GPX ..." writes (a save file dialog); an empty
    // answer cancels. A test answers in its place.
    std::function<QString(const QString& suggested)> chooseGpxFile;

    // Timers
    QTimer Timer1;   // no-data watchdog
    QTimer Timer2;   // "On" lamp blinker
    QTimer Timer3;   // position log
    QTimer Timer4;   // beacon tick
    QTimer Timer5;   // "Data" lamp blinker
    QTimer Timer6;   // receive gate
    QTimer Timer7;   // frame hand-off
    QTimer Timer8;   // host version refusal
    QTimer Timer9;   // host status watch
    QTimer Timer10;  // lost-GPS check
    QTimer Timer11;  // local clock
    QTimer Timer12;  // reconnecting by itself (form1_receiver.cpp)

    // The serial port.
    gps::SerialLink* MSComm1;

    // The setup dialog: created hidden by Form_Load, kept until the end. Its
    // own window, not a child, so that its control names stay apart.
    std::unique_ptr<Form2> form2;

    // The settings file into and out of the holders of both windows.
    // LoadSettings gives false when the file could not be read and the
    // program is ending.
    bool LoadSettings();
    void SaveSettings();

    // Ends the program the way `ending` does: saves the settings and unloads
    // the windows when its rule says so, stops every timer and the port, and
    // hands the exit status to the ending service. Nothing of the window
    // acts afterwards, even when the service returns.
    void EndProgram(lifecycle::Ending ending);

    // The platform services the window was given.
    const platform::Services& services() const { return services_; }

    // Received characters not yet consumed; never cleared.
    const std::string& receiveBuffer() const { return buffer_rx; }
    // Why the heading band is missing (empty when it was created).
    QString headingBandError() const { return heading_band_error_; }

  protected:
    // The close box: ends the program the close box's way.
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();  // form1_layout.cpp, frame by frame:
    void BuildGpsFrame(QWidget* central);
    void BuildPositionFrame(QWidget* central);
    void BuildSentenceFrame(QWidget* central);
    void BuildOutputFormatFrame(QWidget* central);
    void BuildOutputFrameBoxes(QWidget* central);
    void BuildHiddenControls(QWidget* central);
    void BuildMenus();    // form1_layout.cpp
    void ConnectMenus();  // form1_lifecycle.cpp
    void SetUpTimers();
    void ConnectFailed(const gps::OpenResult& result);
    void IdleColours();
    bool GgaReceived(const std::string& sentence);
    void RmcReceived(const std::string& sentence);
    void ApplyReaction(const gps::SentenceReaction& reaction);
    bool DecodeGGA(const std::string& sentence);
    bool DecodeRMC(const std::string& sentence);
    NMEA::PositionFields ReadPositionFields() const;
    void WritePositionFields(const NMEA::PositionFields& fields, std::uint32_t written);
    void SetHeading(int heading);
    void ConnectFrameControls();  // form1_frame.cpp
    void ConnectHostTimers();     // form1_host.cpp
    // The host writes of a transmission for the output boxes as they stand.
    void SendOutputFrame();
    void AppendBeaconLog();
    // Whether the user has been told that the beacon log cannot be written.
    bool beacon_log_failure_told_ = false;
    // form1_receiver.cpp: the receiver settings of the setup dialog as the
    // reception uses them, and the receiver hint.
    void SetUpReceiver();
    bool AnyTalker() const;
    int SerialSpeed() const;
    void StartReception();
    void NoteReceived(std::size_t added);
    void ShowReceiverHint(const QString& text);
    // The end of a connection: the hint goes, reconnecting stops.
    void EndReception();
    // After the watchdog: with "Reconnect by itself" on, stays connected in
    // look and retries every few seconds instead of the modal box; false
    // when the option is off.
    bool ReconnectInstead();
    void ConnectLogControls();    // form1_log.cpp
    void ConnectClockControls();  // form1_clock.cpp

    platform::Services services_;
    std::string buffer_rx;
    // The talkers followed and what the receiver hint knows; a new
    // connection starts both afresh.
    gps::TalkerChoice talkers_;
    gps::ReceptionHints hints_;
    // Decoder state shared by both decoders; never reset.
    NMEA::DecoderState decoder_;
    // The label of each row of the position field table, in its order.
    std::array<QLabel*, NMEA::kPositionFields.size()> position_labels_{};
    QString heading_band_error_;
    // The minute log's failure has been told and the log not written since.
    bool position_log_failure_told_ = false;
    // Set by the first ending; nothing of the window acts afterwards.
    bool ended_ = false;
};
