#include "mainwindow/form1.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

#include "common/product.h"
#include "common/ui_support.h"
#include "config/form2.h"
#include "config/settings_form.h"
#include "config/text_setting_box.h"
#include "gps/qt_serial_link.h"
#include "gps/sentence_framer.h"
#include "gps/serial_speed.h"
#include "mainwindow/lamp.h"
#include "tapedial/loader.h"

namespace {
const QColor kOlive(128, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kDarkGreen(0, 128, 0);
const QColor kGreen(0, 255, 0);
const QColor kDarkRed(128, 0, 0);
const QColor kRed(255, 0, 0);

const QString kConnect = QStringLiteral("&Connect");
// The caption of the connected state, spelled as the program always has.
const QString kDisconnect = QStringLiteral("&Disonnect");

template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* NewLabel(const char* name, const char* caption, QWidget* parent) {
    return Named(new QLabel(QString::fromLatin1(caption), parent), name);
}

// Label captions in and out as ANSI bytes.
std::string Text(const QLabel* label) {
    const QByteArray bytes = label->text().toLatin1();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}
void SetText(QLabel* label, const std::string& text) {
    label->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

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

// A position field: a sunken label whose caption is written by the decoders.
QLabel* NewField(const char* name, QWidget* parent) {
    QLabel* label = Named(new QLabel(parent), name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(48);
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}
}  // namespace

Form1::Form1(gps::SerialLink* link, platform::Services services, QWidget* parent)
    : QMainWindow(parent), services_(services) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(product::kTitle));
    MSComm1 = link ? link : new gps::QtSerialLink(services_.folder, this);
    if (!MSComm1->parent()) MSComm1->setParent(this);
    MSComm1->setObjectName(QStringLiteral("MSComm1"));
    connect(MSComm1, &gps::SerialLink::commEvent, this, &Form1::MSComm1_OnComm);
    BuildControls();
    BuildMenus();
    SetUpTimers();
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    ConnectFrameControls();
    ConnectHostTimers();
    SetUpReceiver();
    connect(config, &QAction::triggered, this, &Form1::config_Click);
    settings::WatchTextSetting(Text7, settings::TextSetting::DigiPath);
    // 8745 x 6045 twips of client area.
    resize(583, 403 + menuBar()->sizeHint().height());
}

Form1::~Form1() = default;

void Form1::BuildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);

    // Frame1 "GPS": port, connection, lamps, time and satellites.
    Frame1 = Named(new QGroupBox(QStringLiteral("GPS"), central), "Frame1");
    auto* f1 = new QGridLayout(Frame1);
    Label1 = NewLabel("Label1", "Serial Port:", Frame1);
    Combo1 = Named(new QComboBox(Frame1), "Combo1");
    Command2 = Named(new QPushButton(kConnect, Frame1), "Command2");
    Command9 = Named(new QPushButton(QStringLiteral("Synchro PC"), Frame1), "Command9");
    Command9->setEnabled(false);
    Frame4 = Named(new QGroupBox(Frame1), "Frame4");
    auto* f4 = new QGridLayout(Frame4);
    f4->setContentsMargins(4, 4, 4, 4);
    Shape1 = Named(new Lamp(kOlive, Frame4), "Shape1");
    Shape2 = Named(new Lamp(kDarkGreen, Frame4), "Shape2");
    Shape3 = Named(new Lamp(kDarkRed, Frame4), "Shape3");
    Shape4 = Named(new Lamp(kDarkRed, Frame4), "Shape4");
    Label16 = NewLabel("Label16", "On", Frame4);
    Label17 = NewLabel("Label17", "Data", Frame4);
    Label18 = NewLabel("Label18", "$GPGGA", Frame4);
    Label19 = NewLabel("Label19", "$GPRMC", Frame4);
    f4->addWidget(Shape1, 0, 0);
    f4->addWidget(Label16, 0, 1);
    f4->addWidget(Shape2, 0, 2);
    f4->addWidget(Label17, 0, 3);
    f4->addWidget(Shape3, 1, 0);
    f4->addWidget(Label18, 1, 1);
    f4->addWidget(Shape4, 1, 2);
    f4->addWidget(Label19, 1, 3);
    Label7 = NewLabel("Label7", "GMT:", Frame1);
    Label22 = NewField("Label22", Frame1);
    Label2 = NewLabel("Label2", "Satellites:", Frame1);
    Label23 = NewField("Label23", Frame1);
    Label37 = NewLabel("Label37", "LT:", Frame1);
    Label38 = NewField("Label38", Frame1);
    f1->addWidget(Label1, 0, 0);
    f1->addWidget(Combo1, 0, 1);
    f1->addWidget(Command2, 1, 0, 1, 2);
    f1->addWidget(Command9, 2, 0, 1, 2);
    f1->addWidget(Frame4, 3, 0, 1, 2);
    f1->addWidget(Label7, 4, 0);
    f1->addWidget(Label22, 4, 1);
    f1->addWidget(Label2, 5, 0);
    f1->addWidget(Label23, 5, 1);
    f1->addWidget(Label37, 6, 0);
    f1->addWidget(Label38, 6, 1);
    f1->setRowStretch(7, 1);

    // Frame7: position, Frame3 (heading band, course, altitude), Frame8 speed.
    Frame7 = Named(new QGroupBox(central), "Frame7");
    auto* f7 = new QGridLayout(Frame7);
    Label3 = NewLabel("Label3", "Lat:", Frame7);
    Label12 = NewField("Label12", Frame7);
    Label4 = NewLabel("Label4", "Lon:", Frame7);
    Label13 = NewField("Label13", Frame7);
    Label14 = NewLabel("Label14", "Grid Locator:", Frame7);
    Label15 = NewField("Label15", Frame7);
    Label15->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (QLabel* field : {Label12, Label13, Label15}) field->setMinimumWidth(94);
    f7->addWidget(Label3, 0, 0);
    f7->addWidget(Label12, 0, 1);
    f7->addWidget(Label4, 1, 0);
    f7->addWidget(Label13, 1, 1);
    f7->addWidget(Label14, 2, 0);
    f7->addWidget(Label15, 2, 1);

    Frame3 = Named(new QGroupBox(Frame7), "Frame3");
    auto* f3 = new QGridLayout(Frame3);
    ctlTapedial1 = controls::CreateControl(services_.folder, QStringLiteral("Tapedial.ctlTapedial"),
                                           Frame3, &headingBandError_);
    if (ctlTapedial1) {
        ctlTapedial1->setObjectName(QStringLiteral("ctlTapedial1"));
        // 3015 x 495 twips on the main window (15 twips to a pixel).
        ctlTapedial1->setFixedSize(201, 33);
        f3->addWidget(ctlTapedial1, 0, 0, 1, 2, Qt::AlignHCenter);
    } else if (headingBandError_.isEmpty()) {
        headingBandError_ = QStringLiteral(
            "The heading band control Tapedial.ctlTapedial "
            "could not be created.");
    }
    Label10 = NewLabel("Label10", "Course", Frame3);
    Label11 = NewField("Label11", Frame3);
    Label20 = NewLabel("Label20", "Altitude (m)", Frame3);
    Label21 = NewField("Label21", Frame3);
    f3->addWidget(Label10, 1, 0);
    f3->addWidget(Label11, 1, 1);
    f3->addWidget(Label20, 2, 0);
    f3->addWidget(Label21, 2, 1);
    f7->addWidget(Frame3, 3, 0, 1, 3);

    Frame8 = Named(new QGroupBox(QStringLiteral("Speed"), Frame7), "Frame8");
    auto* f8 = new QGridLayout(Frame8);
    Label8 = NewLabel("Label8", "knots:", Frame8);
    Label9 = NewField("Label9", Frame8);
    Label27 = NewLabel("Label27", "km/h:", Frame8);
    Label26 = NewField("Label26", Frame8);
    Label28 = NewLabel("Label28", "m/h:", Frame8);
    Label29 = NewField("Label29", Frame8);
    f8->addWidget(Label8, 0, 0);
    f8->addWidget(Label9, 0, 1);
    f8->addWidget(Label27, 1, 0);
    f8->addWidget(Label26, 1, 1);
    f8->addWidget(Label28, 2, 0);
    f8->addWidget(Label29, 2, 1);
    f7->addWidget(Frame8, 0, 2, 3, 1);

    // Frame6 "Output Format" (right).
    Frame6 = Named(new QGroupBox(QStringLiteral("Output Format"), central), "Frame6");
    auto* f6 = new QVBoxLayout(Frame6);
    Option1 = Named(new QRadioButton(QStringLiteral("APRS"), Frame6), "Option1");
    Option8 = Named(new QRadioButton(QStringLiteral("MIC-E"), Frame6), "Option8");
    Option2 = Named(new QRadioButton(QStringLiteral("$GPRMC"), Frame6), "Option2");
    Option3 = Named(new QRadioButton(QStringLiteral("$GPGGA"), Frame6), "Option3");
    outputFormatGroup = new QButtonGroup(Frame6);
    outputFormatGroup->setExclusive(true);
    for (QRadioButton* option : {Option1, Option8, Option2, Option3}) {
        outputFormatGroup->addButton(option);
        f6->addWidget(option);
    }
    Label5 = NewLabel("Label5", "DIGI Path:", Frame6);
    Text7 = Named(new QLineEdit(Frame6), "Text7");
    Command10 = Named(new QPushButton(QStringLiteral("Force Tx"), Frame6), "Command10");
    Command10->setEnabled(false);
    f6->addWidget(Label5);
    f6->addWidget(Text7);
    f6->addStretch(1);
    f6->addWidget(Command10);

    // Frame2 "GPS Frames": the last raw sentences.
    Frame2 = Named(new QGroupBox(QStringLiteral("GPS Frames"), central), "Frame2");
    auto* f2 = new QVBoxLayout(Frame2);
    Label24 = NewField("Label24", Frame2);
    Label25 = NewField("Label25", Frame2);
    for (QLabel* raw : {Label24, Label25}) {
        raw->setMinimumWidth(0);
        raw->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        f2->addWidget(raw);
    }

    // Frame5 "ORVEL Output Frame:" (bottom).
    Frame5 = Named(new QGroupBox(QStringLiteral("ORVEL Output Frame:"), central), "Frame5");
    auto* f5 = new QGridLayout(Frame5);
    Text6 = Named(new QLineEdit(Frame5), "Text6");
    Label6 = NewLabel("Label6", "To:", Frame5);
    Text9 = Named(new QLineEdit(Frame5), "Text9");
    Label30 = NewLabel("Label30", "Via:", Frame5);
    Text10 = Named(new QLineEdit(Frame5), "Text10");
    Text8 = Named(new QLineEdit(Frame5), "Text8");
    Command5 = Named(new QPushButton(QStringLiteral("Command5"), Frame5), "Command5");
    Command5->setFixedSize(17, 13);  // 255 x 195 twips
    f5->addWidget(Text6, 0, 0);
    f5->addWidget(Label6, 0, 1);
    f5->addWidget(Text9, 0, 2);
    f5->addWidget(Label30, 0, 3);
    f5->addWidget(Text10, 0, 4);
    f5->addWidget(Text8, 1, 0, 1, 5);
    f5->addWidget(Command5, 2, 0, Qt::AlignLeft | Qt::AlignBottom);

    // Controls below the client area: kept, never shown.
    belowClientArea = Named(new QWidget(central), "belowClientArea");
    auto* below = new QHBoxLayout(belowClientArea);
    Label31 = NewField("Label31", belowClientArea);
    Label32 = NewField("Label32", belowClientArea);
    Command3 = Named(new QPushButton(QStringLiteral("Command3"), belowClientArea), "Command3");
    Command8 = Named(new QPushButton(QStringLiteral("Command8"), belowClientArea), "Command8");
    Command4 = Named(new QPushButton(QStringLiteral("Command4"), belowClientArea), "Command4");
    Text1 = Named(new QLineEdit(belowClientArea), "Text1");
    Text2 = Named(new QLineEdit(belowClientArea), "Text2");
    Text3 = Named(new QLineEdit(belowClientArea), "Text3");
    Text4 = Named(new QLineEdit(belowClientArea), "Text4");
    Text5 = Named(new QLineEdit(belowClientArea), "Text5");
    for (QWidget* w : std::initializer_list<QWidget*>{Label31, Label32, Command3, Command8,
                                                      Command4, Text1, Text2, Text3, Text4, Text5})
        below->addWidget(w);
    belowClientArea->hide();

    // Compact frames, close to the window's design size.
    for (QGroupBox* frame : central->findChildren<QGroupBox*>()) {
        frame->layout()->setContentsMargins(6, 2, 6, 4);
        frame->layout()->setSpacing(3);
    }
    grid->addWidget(Frame1, 0, 0, 2, 1);
    grid->addWidget(Frame7, 0, 1);
    grid->addWidget(Frame2, 1, 1);
    grid->addWidget(Frame6, 0, 2, 2, 1);
    grid->addWidget(Frame5, 2, 0, 1, 3);
    grid->addWidget(belowClientArea, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
}

void Form1::BuildMenus() {
    QMenu* program = menuBar()->addMenu(QStringLiteral("&Program"));
    program->setObjectName(QStringLiteral("mnuProgram"));
    config = Named(program->addAction(QStringLiteral("&SetUp")), "config");
    div1 = Named(program->addSeparator(), "div1");
    salir = Named(program->addAction(QStringLiteral("&Exit")), "salir");
    QMenu* wayPoints = menuBar()->addMenu(QStringLiteral("&Way Points"));
    wayPoints->setObjectName(QStringLiteral("mnuWayPoints"));
    view = Named(wayPoints->addAction(QStringLiteral("&View")), "view");
    div2 = Named(wayPoints->addSeparator(), "div2");
    PutWay = Named(wayPoints->addAction(QStringLiteral("&Add ...")), "PutWay");
    PutWay->setEnabled(false);
    ayuda = Named(menuBar()->addAction(QStringLiteral("&Help")), "ayuda");
}

void Form1::SetUpTimers() {
    struct TimerSpec {
        QTimer* timer;
        const char* name;
        int interval;
    };
    const TimerSpec specs[] = {
        {&Timer1, "Timer1", 3000},    {&Timer2, "Timer2", 500},    {&Timer3, "Timer3", 60000},
        {&Timer4, "Timer4", 1000},    {&Timer5, "Timer5", 500},    {&Timer6, "Timer6", 1000},
        {&Timer7, "Timer7", 1000},    {&Timer8, "Timer8", 2000},   {&Timer9, "Timer9", 3000},
        {&Timer10, "Timer10", 60000}, {&Timer11, "Timer11", 1000},
    };
    for (const TimerSpec& s : specs) {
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
    for (int n = 1; n <= 10; ++n) Combo1->addItem(QString::number(n));
    Combo1->setCurrentIndex(0);
    if (!form2) form2 = std::make_unique<Form2>();
    form2->saveSettings = [this] { SaveSettings(); };
    form2->FillMessageList();
    form2->SetInstallationFolder(&services_.folder);
    flip = 0;
    if (!LoadSettings()) {
        EndProgram(lifecycle::Ending::SettingsUnreadable);
        return;
    }
    if (!ctlTapedial1) services_.messages.Show(this, ui::MsgIcon::Exclamation, headingBandError_);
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
    const lifecycle::EndingPlan plan = lifecycle::PlanEnding(ending);
    if (plan.save_settings) SaveSettings();
    if (plan.unload_all_forms) {
        if (form2) form2->hide();
        hide();
    }
    // Quiet before the service is asked: no tick, no serial event and no
    // click reaches a handler after the ending, whether or not the service
    // returns.
    for (QTimer* timer : findChildren<QTimer*>()) timer->stop();
    MSComm1->close();
    setEnabled(false);
    if (form2) form2->setEnabled(false);
    services_.ending.End(plan.exit_code);
}

void Form1::IdleColours() {
    Shape1->setFillColor(kOlive);
    Shape2->setFillColor(kDarkGreen);
    Shape3->setFillColor(kDarkRed);
    Shape4->setFillColor(kDarkRed);
}

void Form1::Command2_Click() {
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
    ui::SwitchOff(Timer1);
    ui::SwitchOff(Timer2);
    Shape1->setFillColor(kYellow);
    if (kind == gps::CommEvent::DataReceived) {
        const QByteArray received = MSComm1->readAll();
        buffer_rx.append(received.constData(), static_cast<std::size_t>(received.size()));
        NoteReceived(static_cast<std::size_t>(received.size()));
        gps::CutReceivedText(buffer_rx,
                             {[this](const std::string& s) { return GgaReceived(s); },
                              [this](const std::string& s) { RmcReceived(s); }},
                             talkers_, gps::ReceiveBufferLimitFor(MSComm1->speed()));
    }
    ui::SwitchOn(Timer1);
}

bool Form1::GgaReceived(const std::string& sentence) {
    Shape3->setFillColor(kRed);
    SetText(Label25, sentence);
    const bool accepted = DecodeGGA(sentence);
    const gps::SentenceReaction reaction =
        gps::ReactToSentence(gps::SentenceKind::Gga, accepted, NMEA::HasFix(decoder_));
    ApplyReaction(reaction);
    return reaction.ends_event;
}

void Form1::RmcReceived(const std::string& sentence) {
    Shape4->setFillColor(kRed);
    SetText(Label24, sentence);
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
    flip = flip == 0 ? 1 : 0;
    Shape1->setFillColor(flip == 1 ? kYellow : kOlive);
}

void Form1::Timer5_Timer() {
    flip3 = flip3 == 0 ? 1 : 0;
    Shape2->setFillColor(flip3 == 1 ? kGreen : kDarkGreen);
}

void Form1::Timer6_Timer() {
    if (flip2 == 1) {
        flip2 = 0;
        MSComm1->setReceiveThreshold(0);
    } else {
        flip2 = 1;
        MSComm1->setReceiveThreshold(1);
    }
}

// The position log writes its line here (added with the position log).
void Form1::Timer3_Timer() {}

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
    f.Label22 = Text(Label22);
    f.Label12 = Text(Label12);
    f.Label13 = Text(Label13);
    f.Label15 = Text(Label15);
    f.Label9 = Text(Label9);
    f.Label26 = Text(Label26);
    f.Label29 = Text(Label29);
    f.Label11 = Text(Label11);
    f.Label21 = Text(Label21);
    f.Label23 = Text(Label23);
    f.Label31 = Text(Label31);
    f.Label32 = Text(Label32);
    f.Command9 = Command9->isEnabled();
    return f;
}

void Form1::WritePositionFields(const NMEA::PositionFields& f, std::uint32_t written) {
    const struct {
        NMEA::Field bit;
        QLabel* label;
        const std::string& text;
    } labels[] = {
        {NMEA::kLabel22, Label22, f.Label22}, {NMEA::kLabel12, Label12, f.Label12},
        {NMEA::kLabel13, Label13, f.Label13}, {NMEA::kLabel15, Label15, f.Label15},
        {NMEA::kLabel9, Label9, f.Label9},    {NMEA::kLabel26, Label26, f.Label26},
        {NMEA::kLabel29, Label29, f.Label29}, {NMEA::kLabel11, Label11, f.Label11},
        {NMEA::kLabel21, Label21, f.Label21}, {NMEA::kLabel23, Label23, f.Label23},
        {NMEA::kLabel31, Label31, f.Label31}, {NMEA::kLabel32, Label32, f.Label32},
    };
    for (const auto& l : labels)
        if (written & l.bit) SetText(l.label, l.text);
    if (written & NMEA::kCHeading) SetHeading(f.cHeading);
    if (written & NMEA::kCommand9) Command9->setEnabled(f.Command9);
}

bool Form1::DecodeGGA(const std::string& sentence) {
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
