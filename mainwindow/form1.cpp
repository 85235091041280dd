/*
 * Drives the main window's GPS side. Command2_Click opens or closes the serial link; each serial
 * event appends bytes to buffer_rx, from which GGA and RMC sentences are cut, decoded into the
 * position labels and turned into a reaction that switches lamps, timers and controls. Timer1 is a
 * watchdog switched on again after every event, so silence for its interval tears the connection
 * down. EndProgram follows PlanEnding, silences timers, port and windows, then hands over the exit
 * status.
 */
#include "mainwindow/form1.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>

#include "common/product.h"
#include "common/ui_support.h"
#include "common/widget_text.h"
#include "config/form2.h"
#include "config/settings_form.h"
#include "config/text_setting_box.h"
#include "gps/qt_serial_link.h"
#include "gps/sentence_framer.h"
#include "gps/serial_speed.h"
#include "mainwindow/lamp.h"

namespace {
using namespace lamp_colour;

// The button's caption is the connection state: Command2_Click compares it with kConnect to choose
// between opening and closing.
const QString kConnect = QStringLiteral("&Connect");
// The caption of the connected state, spelled as the program always has.
const QString kDisconnect = QStringLiteral("&Disonnect");

// A switch of a sentence's reaction applied to a timer or to a control's
// enabled state.
void SwitchBy(QTimer& timer, gps::Turn turn) {
    if (turn == gps::Turn::On) ui::SwitchOn(timer);
    if (turn == gps::Turn::Off) ui::SwitchOff(timer);
}
template <typename Control>
void EnableBy(Control* control, gps::Turn turn) {
    if (turn != gps::Turn::Keep) control->setEnabled(turn == gps::Turn::On);
}
}  // namespace

Form1::Form1(gps::SerialLink* link, platform::Services services, QWidget* parent)
    : QMainWindow(parent), services_(services) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(product::kTitle));
    // A link passed in is used as given; nullptr builds the QSerialPort link on the installation
    // folder.
    MSComm1 = link ? link : new gps::QtSerialLink(services_.folder, this);
    // Only an unowned link is adopted, so that Qt deletes it with the window.
    if (!MSComm1->parent()) MSComm1->setParent(this);
    MSComm1->setObjectName(QStringLiteral("MSComm1"));
    connect(MSComm1, &gps::SerialLink::commEvent, this, &Form1::MSComm1_OnComm);
    BuildControls();
    // Labels are found by control name, so BuildControls must already have created them; the array
    // keeps the table's order.
    for (std::size_t i = 0; i < NMEA::kPositionFields.size(); ++i) {
        position_labels_[i] = findChild<QLabel*>(QLatin1String(NMEA::kPositionFields[i].control));
        Q_ASSERT(position_labels_[i]);
    }
    BuildMenus();
    SetUpTimers();
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    ConnectFrameControls();
    ConnectHostTimers();
    ConnectMenus();
    SetUpReceiver();
    ConnectLogControls();
    ConnectClockControls();
    connect(config, &QAction::triggered, this, &Form1::config_Click);
    settings::WatchTextSetting(Text7, settings::TextSetting::DigiPath);
}

Form1::~Form1() = default;

void Form1::SetUpTimers() {
    struct TimerSetting {
        QTimer* timer;
        const char* name;
        int interval;
    };
    // Intervals are in milliseconds: 60000 is one minute for the position log and lost-GPS check,
    // 500 for both lamp blinkers, and 3000 for the watchdog.
    const TimerSetting timers[] = {
        {&Timer1, "Timer1", 3000},    {&Timer2, "Timer2", 500},    {&Timer3, "Timer3", 60000},
        {&Timer4, "Timer4", 1000},    {&Timer5, "Timer5", 500},    {&Timer6, "Timer6", 1000},
        {&Timer7, "Timer7", 1000},    {&Timer8, "Timer8", 2000},   {&Timer9, "Timer9", 3000},
        {&Timer10, "Timer10", 60000}, {&Timer11, "Timer11", 1000},
    };
    for (const TimerSetting& s : timers) {
        // Parenting the member timers is what lets EndProgram find and stop them through
        // findChildren.
        s.timer->setParent(this);
        s.timer->setObjectName(QLatin1String(s.name));
        s.timer->setInterval(s.interval);
    }
    connect(&Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
    connect(&Timer3, &QTimer::timeout, this, &Form1::Timer3_Timer);
    connect(&Timer5, &QTimer::timeout, this, &Form1::Timer5_Timer);
    connect(&Timer6, &QTimer::timeout, this, &Form1::Timer6_Timer);
    connect(&Timer10, &QTimer::timeout, this, &Form1::Timer10_Timer);
    connect(&Timer11, &QTimer::timeout, this, &Form1::Timer11_Timer);
}

void Form1::Form_Load() {
    SetHeading(0);
    inicial = 0;
    Combo1->clear();
    // Ports 1 to 10 are offered with 1 selected; Command2_Click opens the port whose number is the
    // chosen text.
    for (int n = 1; n <= 10; ++n) Combo1->addItem(QString::number(n));
    Combo1->setCurrentIndex(0);
    if (!form2) form2 = std::make_unique<Form2>();
    form2->saveSettings = [this] { SaveSettings(); };
    form2->FillMessageList();
    form2->SetInstallationFolder(&services_.folder);
    flip = 0;
    // The load is given the dialog, so it comes after the dialog is made; if it fails, the program
    // ends with status 1 and no handshake or timer starts.
    if (!LoadSettings()) {
        EndProgram(lifecycle::Ending::SettingsUnreadable);
        return;
    }
    if (!ctlTapedial1) services_.messages.Show(this, ui::MsgIcon::Exclamation, heading_band_error_);
    HostHandshake();
    // The timers that run from the start.
    ui::SwitchOn(Timer3);
    ui::SwitchOn(Timer6);
    ui::SwitchOn(Timer10);
    ui::SwitchOn(Timer11);
}

bool Form1::LoadSettings() {
    return settings::LoadSettings(this, form2.get(), services_);
}

void Form1::SaveSettings() {
    settings::SaveSettings(this, form2.get(), services_);
}

void Form1::config_Click() {
    if (!form2) return;
    form2->show();
    form2->raise();
    form2->activateWindow();
}

void Form1::EndProgram(lifecycle::Ending ending) {
    // Only the first ending acts, so settings are saved and the service is asked at most once.
    if (ended_) return;
    ended_ = true;
    const lifecycle::EndingPlan plan = lifecycle::PlanEnding(ending);
    // Saving and unloading happen first, while the window and the dialog are still enabled.
    if (plan.save_settings) SaveSettings();
    if (plan.unload_all_forms) UnloadAllForms(QString());
    // Quiet before the service is asked: no tick, no serial event and no
    // click reaches a handler after the ending, whether or not the service
    // returns.
    for (QTimer* timer : findChildren<QTimer*>()) timer->stop();
    MSComm1->close();
    setEnabled(false);
    if (form2) form2->setEnabled(false);
    // The exit status comes from the plan: for example 1 for SettingsUnreadable and
    // VersionRefused, and 0 for the close box.
    services_.ending.End(plan.exit_code);
}

void Form1::IdleColours() {
    // The disconnected look of all four lamps; it also restores them after the lamp test.
    Shape1->setFillColor(kOlive);
    Shape2->setFillColor(kDarkGreen);
    Shape3->setFillColor(kDarkRed);
    Shape4->setFillColor(kDarkRed);
}

void Form1::Command2_Click() {
    // Connecting: the blinkers and reception start before the port opens, so ConnectFailed has to
    // stop the blinkers again.
    if (Command2->text() == kConnect) {
        Command2->setText(kDisconnect);
        Combo1->setEnabled(false);
        ui::SwitchOn(Timer2);
        ui::SwitchOn(Timer5);
        StartReception();
        const gps::OpenResult result = MSComm1->open(Combo1->currentText().toInt());
        if (!result.ok()) {
            ConnectFailed(result);
            return;
        }
        ui::SwitchOn(Timer1);
        return;
    }
    // Disconnecting: the synchro and way point actions go off and the shown fix is cleared.
    Command9->setEnabled(false);
    PutWay->setEnabled(false);
    Command2->setText(kConnect);
    Combo1->setEnabled(true);
    ui::SwitchOff(Timer2);
    ui::SwitchOff(Timer5);
    IdleColours();
    for (QLabel* field :
         {Label22, Label23, Label12, Label13, Label15, Label9, Label11, Label21, Label24, Label25})
        field->clear();
    ui::SwitchOff(Timer4);
    Command10->setEnabled(false);
    MSComm1->close();
    ui::SwitchOff(Timer1);
    EndReception();
}

void Form1::ConnectFailed(const gps::OpenResult& result) {
    Command2->setText(kConnect);
    ui::SwitchOff(Timer5);
    ui::SwitchOff(Timer2);
    Shape1->setFillColor(kOlive);
    Combo1->setEnabled(true);
    const QString port = Combo1->currentText();
    QString text;
    // InUse and NotValidPort name the port, as in "Port:3 is in use, please select another one!";
    // any other failure shows its number and description on two lines.
    switch (result.kind) {
        case gps::OpenResult::Kind::InUse:
            text = QStringLiteral("Port:") + port +
                   QStringLiteral(" is in use, please select another one!");
            break;
        case gps::OpenResult::Kind::NotValidPort:
            text = QStringLiteral("Port:") + port +
                   QStringLiteral(" is NOT a valid Port, please select another one!");
            break;
        default:
            text = QStringLiteral("Error: ") + QString::number(result.number) +
                   QStringLiteral("\r\n") + result.description;
            break;
    }
    services_.messages.Show(this, ui::MsgIcon::Stop, text);
}

void Form1::MSComm1_OnComm(gps::CommEvent kind) {
    // Every serial event, data or not, stops the watchdog and the On blinker and shows the lamp
    // steady yellow, so the watchdog times silence since the last event.
    ui::SwitchOff(Timer1);
    ui::SwitchOff(Timer2);
    Shape1->setFillColor(kYellow);
    if (kind == gps::CommEvent::DataReceived) {
        const QByteArray received = MSComm1->readAll();
        // Raw bytes accumulate in buffer_rx; the framer cuts sentences for the followed talkers,
        // with a cap that depends on port speed.
        buffer_rx.append(received.constData(), static_cast<std::size_t>(received.size()));
        NoteReceived(static_cast<std::size_t>(received.size()));
        gps::CutReceivedText(buffer_rx,
                             {[this](const std::string& s) { return GgaReceived(s); },
                              [this](const std::string& s) { RmcReceived(s); }},
                             talkers_, gps::ReceiveBufferLimitFor(MSComm1->speed()));
    }
    // Switched on after the cut, whatever watchdog switch a sentence's reaction made during it.
    ui::SwitchOn(Timer1);
}

bool Form1::GgaReceived(const std::string& sentence) {
    // The raw sentence is shown and its lamp lit before decoding, so a rejected sentence still
    // appears.
    Shape3->setFillColor(kRed);
    Label25->setText(text::ToWidget(sentence));
    const bool accepted = DecodeGGA(sentence);
    const gps::SentenceReaction reaction =
        gps::ReactToSentence(gps::SentenceKind::Gga, accepted, NMEA::HasFix(decoder_));
    ApplyReaction(reaction);
    return reaction.ends_event;
}

void Form1::RmcReceived(const std::string& sentence) {
    Shape4->setFillColor(kRed);
    Label24->setText(text::ToWidget(sentence));
    const bool accepted = DecodeRMC(sentence);
    ApplyReaction(gps::ReactToSentence(gps::SentenceKind::Rmc, accepted, NMEA::HasFix(decoder_)));
}

void Form1::ApplyReaction(const gps::SentenceReaction& r) {
    if (r.data_lamp != gps::DataLamp::Keep)
        Shape2->setFillColor(r.data_lamp == gps::DataLamp::Fix ? kGreen : kDarkGreen);
    SwitchBy(Timer4, r.beacon_tick);
    SwitchBy(Timer3, r.position_log);
    SwitchBy(Timer5, r.data_blinker);
    SwitchBy(Timer1, r.watchdog);
    if (r.reset_beacon_count) Timer_MAIN = 0;
    if (r.clear_grid_locator) Label15->clear();
    EnableBy(Command10, r.force_tx);
    EnableBy(PutWay, r.add_way_point);
}

void Form1::Timer1_Timer() {
    // The watchdog fired after 3 s without a serial event; the connection is taken down as a
    // disconnect would, then reconnecting or a modal box follows.
    MSComm1->close();
    EndReception();
    Command2->setText(kConnect);
    PutWay->setEnabled(false);
    ui::SwitchOff(Timer1);
    ui::SwitchOff(Timer2);
    ui::SwitchOff(Timer5);
    Shape1->setFillColor(kOlive);
    Combo1->setEnabled(true);
    IdleColours();
    for (QLabel* field : {Label24, Label11, Label21, Label22, Label23}) field->clear();
    Command9->setEnabled(false);
    Command10->setEnabled(false);
    ui::SwitchOff(Timer4);
    for (QLabel* field : {Label12, Label13, Label15, Label25}) field->clear();
    if (ReconnectInstead()) return;
    services_.messages.Show(this, ui::MsgIcon::Stop, QStringLiteral("No GPS frames!"));
}

void Form1::Timer2_Timer() {
    // Form_Load set flip to 0, so the ticks give 1 for yellow and 0 for olive, alternating every
    // 500 ms.
    flip = flip == 0 ? 1 : 0;
    Shape1->setFillColor(flip == 1 ? kYellow : kOlive);
}

void Form1::Timer5_Timer() {
    // flip3 starts empty (-1), so the first tick gives 0 and dark green; then green and dark green
    // alternate.
    flip3 = flip3 == 0 ? 1 : 0;
    Shape2->setFillColor(flip3 == 1 ? kGreen : kDarkGreen);
}

void Form1::Timer6_Timer() {
    // From empty (-1), the first tick takes the else branch: threshold 1, then 0, 1, 0 each second
    // while Timer6 runs.
    if (flip2 == 1) {
        flip2 = 0;
        MSComm1->setReceiveThreshold(0);
    } else {
        flip2 = 1;
        MSComm1->setReceiveThreshold(1);
    }
}

void Form1::Timer11_Timer() {
    Label38->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void Form1::SetHeading(int heading) {
    if (ctlTapedial1)
        ctlTapedial1->setProperty("cHeading",
                                  QVariant::fromValue<qint16>(static_cast<qint16>(heading)));
}

NMEA::PositionFields Form1::ReadPositionFields() const {
    NMEA::PositionFields f;
    // Each table row names a PositionFields member by pointer-to-member, and its label's text is
    // copied into that member.
    for (std::size_t i = 0; i < NMEA::kPositionFields.size(); ++i)
        f.*NMEA::kPositionFields[i].text = text::FromWidget(position_labels_[i]->text());
    f.synchro_enabled = Command9->isEnabled();
    return f;
}

void Form1::WritePositionFields(const NMEA::PositionFields& f, std::uint32_t written) {
    // Only rows whose bit is set in `written` are touched; a result with only kHeading updates
    // just the band.
    for (std::size_t i = 0; i < NMEA::kPositionFields.size(); ++i)
        if (written & NMEA::kPositionFields[i].bit)
            position_labels_[i]->setText(text::ToWidget(f.*NMEA::kPositionFields[i].text));
    if (written & NMEA::kHeading) SetHeading(f.heading);
    if (written & NMEA::kSynchroEnabled) Command9->setEnabled(f.synchro_enabled);
}

bool Form1::DecodeGGA(const std::string& sentence) {
    // The decoder starts from the fields as shown, so anything it does not write keeps its current
    // text.
    NMEA::PositionFields fields = ReadPositionFields();
    const NMEA::DecodeResult r = NMEA::DecodeGGA(sentence, decoder_, fields);
    WritePositionFields(fields, r.written);
    return r.accepted;
}

bool Form1::DecodeRMC(const std::string& sentence) {
    NMEA::PositionFields fields = ReadPositionFields();
    const NMEA::DecodeResult r = NMEA::DecodeRMC(sentence, decoder_, fields);
    WritePositionFields(fields, r.written);
    return r.accepted;
}
