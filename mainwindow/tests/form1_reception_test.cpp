// Reception through a real serial line: a pseudo-terminal linked as port 1
// of a temporary installation folder, the main window connected through its
// "&Connect" button, sentences written into the other end of the line.

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "common/tests/recording_services.h"
#include "gps/position_fields.h"
#include "gps/pseudo_terminal.h"
#include "gps/qt_serial_link.h"
#include "mainwindow/form1.h"
#include "mainwindow/lamp.h"
#include "mainwindow/tests/serial_line_support.h"

namespace {

const QColor kOlive(128, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kDarkGreen(0, 128, 0);
const QColor kGreen(0, 255, 0);
const QColor kDarkRed(128, 0, 0);
const QColor kRed(255, 0, 0);

// "$" + body + "*" + checksum + CR LF.
std::string Sentence(const std::string& body) {
    unsigned sum = 0;
    for (unsigned char c : body) sum ^= c;
    static const char* hex = "0123456789ABCDEF";
    return "$" + body + "*" + hex[(sum >> 4) & 15] + hex[sum & 15] + "\r\n";
}
std::string Bare(const std::string& s) {
    return s.substr(0, s.size() - 2);
}

const std::string kGgaFix =
    Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string kGgaFix2 =
    Sentence("GPGGA,123520,2254.000,S,04312.000,W,1,09,0.9,12.0,M,46.9,M,,");
const std::string kGgaNoFix = Sentence("GPGGA,123518,,,,,0,00,,,M,,M,,");
const std::string kRmcFix =
    Sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
const std::string kRmcNoFix = Sentence("GPRMC,123518,V,,,,,,,230394,,");

QString Caption(const QLabel* l) {
    return l->text();
}

using serial_line::CountingLink;

// A receiver log of the fixtures as the receiver sent it.
std::vector<std::string> LogLines(const QString& name) {
    return serial_line::ReceiverLines(QStringLiteral(ORVEL_FIXTURES_DIR "/nmea-logs/") + name);
}

}  // namespace

class Form1ReceptionTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noFixStreamThenFix();
    void rmcBeforeGgaInOneEventIsDiscarded();
    void ggaSplitOverTwoEvents();
    void otherEventRestartsWatchdogWithoutReading();
    void watchdogAfterTheStreamStops();
    void lineThatHangsUpEndsInTheWatchdog();
    void disconnectClearsAndCloses();
    void portHeldByAnotherProgramIsInUse();
    void portThatDoesNotExist();
    void deviceThatIsNoSerialPort();
    void blinkersAndGate();
    void replayOfALogEndsWithTheDecodersFields();
    void positionNeverLagsAfterAMinute();
    void receiverReplayToolOnAPort();
    void withoutTheHeadingBandLibrary();

  private:
    void connectPort();
    void closeGate();
    void openGate();
    // Writes into the line and waits until the window's serial event has
    // taken it (gate open) or until it waits in the input buffer (closed).
    void send(const std::string& text);

    // The installation folder; messages and endings are recorded.
    test_services::TestInstallation installation_{test_window::kWindowFiles, {"ports"}};
    std::unique_ptr<pty::PseudoTerminal> line_;
    std::unique_ptr<Form1> form_;
    int events_ = 0;
    CountingLink* link_ = nullptr;
    qint64 written_ = 0;  // characters written into the line by send()
};

void Form1ReceptionTest::initTestCase() {
    serial_line::PrepareInstallation(installation_);
}

void Form1ReceptionTest::init() {
    installation_.services.messages.clear();
    events_ = 0;
    written_ = 0;
    serial_line::OpenWindowOnNewLine(installation_, line_, link_, form_);
    QVERIFY(form_);
    QVERIFY2(form_->ctlTapedial1, qPrintable(form_->headingBandError()));
    connect(form_->MSComm1, &gps::SerialLink::commEvent, this, [this] { ++events_; });
}

void Form1ReceptionTest::cleanup() {
    // Every message of the reception carries the stop icon.
    for (ui::MsgIcon icon : installation_.services.messages.icons)
        QCOMPARE(icon, ui::MsgIcon::Stop);
    // Reception never ends the program.
    QCOMPARE(installation_.services.endings.codes, QList<int>{});
    form_.reset();
    line_.reset();
}

void Form1ReceptionTest::connectPort() {
    QCOMPARE(form_->Command2->text(), QStringLiteral("&Connect"));
    QTest::mouseClick(form_->Command2, Qt::LeftButton);
    QVERIFY2(installation_.services.messages.texts.isEmpty(),
             qPrintable(installation_.services.messages.texts.join(u'|')));
    QCOMPARE(form_->Command2->text(), QStringLiteral("&Disonnect"));
    QVERIFY(!form_->Combo1->isEnabled());
    QVERIFY(form_->Timer1.isActive());
    QVERIFY(form_->Timer2.isActive());
    QVERIFY(form_->Timer5.isActive());
    QVERIFY(form_->MSComm1->isOpen());
}

void Form1ReceptionTest::openGate() {
    if (form_->flip2 == 1) form_->Timer6_Timer();
    form_->Timer6_Timer();
    QCOMPARE(form_->flip2, 1);
    QCOMPARE(form_->MSComm1->receiveThreshold(), 1);
}

void Form1ReceptionTest::closeGate() {
    if (form_->flip2 != 1) form_->Timer6_Timer();
    form_->Timer6_Timer();
    QCOMPARE(form_->flip2, 0);
    QCOMPARE(form_->MSComm1->receiveThreshold(), 0);
}

void Form1ReceptionTest::send(const std::string& text) {
    const int before = events_;
    serial_line::Send(*line_, *link_, written_, text);
    if (link_->receiveThreshold() == 0) QCOMPARE(events_, before);
}

void Form1ReceptionTest::noFixStreamThenFix() {
    connectPort();
    openGate();
    form_->Timer_MAIN = 7;
    send(kGgaNoFix + "$GPGSA,A,1,,,,,,,,,,,,,,,*1E\r\n" + kRmcNoFix);
    QCOMPARE(form_->Shape1->fillColor(), kYellow);
    QVERIFY(!form_->Timer2.isActive());
    QCOMPARE(form_->Shape3->fillColor(), kRed);
    // The no-fix GGA ends the event: the RMC after it waits.
    QCOMPARE(form_->Shape4->fillColor(), kDarkRed);
    QCOMPARE(Caption(form_->Label25), QString::fromStdString(Bare(kGgaNoFix)));
    QCOMPARE(Caption(form_->Label12), QStringLiteral("  "));
    QCOMPARE(Caption(form_->Label15), QString());
    QCOMPARE(form_->Shape2->fillColor(), kDarkGreen);
    QVERIFY(form_->Timer5.isActive());  // still blinking: no fix yet
    QVERIFY(!form_->Timer4.isActive());
    QVERIFY(!form_->Timer3.isActive());
    QCOMPARE(form_->Timer_MAIN, 0);
    QVERIFY(!form_->Command10->isEnabled());
    QVERIFY(!form_->PutWay->isEnabled());
    QVERIFY(form_->Timer1.isActive());

    send(kGgaFix + kRmcFix);
    QCOMPARE(Caption(form_->Label22), QStringLiteral("12:35:19"));
    QCOMPARE(Caption(form_->Label12), QStringLiteral("4807.038N"));
    QCOMPARE(Caption(form_->Label13), QStringLiteral("01131.000E"));
    QCOMPARE(Caption(form_->Label15), QStringLiteral("JN58SC"));
    QCOMPARE(Caption(form_->Label23), QStringLiteral("08"));
    QCOMPARE(Caption(form_->Label21), QStringLiteral("545.4"));
    QCOMPARE(Caption(form_->Label9), QStringLiteral("022.4"));
    QCOMPARE(Caption(form_->Label11), QStringLiteral("084,4"));
    QCOMPARE(form_->ctlTapedial1->property("cHeading").toInt(), 84);
    QCOMPARE(Caption(form_->Label24), QString::fromStdString(Bare(kRmcFix)));
    QCOMPARE(form_->Shape2->fillColor(), kGreen);
    QCOMPARE(form_->Shape4->fillColor(), kRed);
    QVERIFY(!form_->Timer5.isActive());
    QVERIFY(form_->Timer4.isActive());
    QVERIFY(form_->Timer3.isActive());
    QVERIFY(form_->Command10->isEnabled());
    QVERIFY(form_->PutWay->isEnabled());
    QVERIFY(form_->Command9->isEnabled());

    // Losing the fix in an RMC stops the beacon tick but keeps the locator
    // and the count.
    form_->Timer_MAIN = 5;
    send(kGgaFix + kRmcNoFix);
    QCOMPARE(form_->Shape2->fillColor(), kDarkGreen);
    QVERIFY(!form_->Timer4.isActive());
    QVERIFY(!form_->Timer3.isActive());
    QVERIFY(!form_->Command10->isEnabled());
    QCOMPARE(form_->Timer_MAIN, 5);
    QVERIFY(!Caption(form_->Label15).isEmpty());
}

void Form1ReceptionTest::rmcBeforeGgaInOneEventIsDiscarded() {
    connectPort();
    closeGate();
    send(kRmcFix + kGgaFix);
    openGate();
    QTRY_COMPARE(Caption(form_->Label25), QString::fromStdString(Bare(kGgaFix)));
    QCOMPARE(events_, 1);
    QCOMPARE(Caption(form_->Label24), QString());
    QCOMPARE(form_->Shape4->fillColor(), kDarkRed);
    QCOMPARE(Caption(form_->Label9), QString());
    QCOMPARE(form_->receiveBuffer(), std::string("\n"));
    // An RMC following in the next event is found.
    send(kGgaFix2 + kRmcFix);
    QCOMPARE(Caption(form_->Label24), QString::fromStdString(Bare(kRmcFix)));
}

void Form1ReceptionTest::ggaSplitOverTwoEvents() {
    connectPort();
    openGate();
    const std::size_t half = 20;
    send(kGgaFix.substr(0, half));
    QCOMPARE(Caption(form_->Label25), QString());
    QCOMPARE(form_->Shape3->fillColor(), kDarkRed);
    QCOMPARE(form_->Shape1->fillColor(), kYellow);
    send(kGgaFix.substr(half) + kRmcFix);
    QCOMPARE(Caption(form_->Label25), QString::fromStdString(Bare(kGgaFix)));
    QCOMPARE(Caption(form_->Label22), QStringLiteral("12:35:19"));
    QCOMPARE(Caption(form_->Label24), QString::fromStdString(Bare(kRmcFix)));
    QCOMPARE(form_->Shape2->fillColor(), kGreen);
}

void Form1ReceptionTest::otherEventRestartsWatchdogWithoutReading() {
    connectPort();
    closeGate();
    send(kGgaFix);
    emit form_->MSComm1->commEvent(gps::CommEvent::Other);
    QCOMPARE(form_->Shape1->fillColor(), kYellow);
    QVERIFY(!form_->Timer2.isActive());
    QVERIFY(form_->Timer1.isActive());
    QCOMPARE(form_->MSComm1->inBufferCount(), qint64(kGgaFix.size()));
    QCOMPARE(Caption(form_->Label25), QString());
}

void Form1ReceptionTest::watchdogAfterTheStreamStops() {
    connectPort();
    openGate();
    send(kGgaFix + kRmcFix);
    QVERIFY(form_->Timer1.isActive());
    form_->Timer1_Timer();
    QCOMPARE(installation_.services.messages.texts, QStringList{QStringLiteral("No GPS frames!")});
    QVERIFY(!form_->MSComm1->isOpen());
    QCOMPARE(form_->Command2->text(), QStringLiteral("&Connect"));
    QVERIFY(form_->Combo1->isEnabled());
    for (QTimer* t : {&form_->Timer1, &form_->Timer2, &form_->Timer5, &form_->Timer4})
        QVERIFY2(!t->isActive(), qPrintable(t->objectName()));
    for (Lamp* l : {form_->Shape1, form_->Shape3, form_->Shape4})
        QVERIFY(l->fillColor() == kOlive || l->fillColor() == kDarkRed);
    QCOMPARE(form_->Shape2->fillColor(), kDarkGreen);
    for (QLabel* l :
         {form_->Label24, form_->Label11, form_->Label21, form_->Label22, form_->Label23,
          form_->Label12, form_->Label13, form_->Label15, form_->Label25})
        QVERIFY2(l->text().isEmpty(), qPrintable(l->objectName()));
    QCOMPARE(Caption(form_->Label9), QStringLiteral("022.4"));  // the watchdog keeps it
    QVERIFY(!form_->Command9->isEnabled());
    QVERIFY(!form_->Command10->isEnabled());
    QVERIFY(!form_->PutWay->isEnabled());
    // The port is free again.
    installation_.services.messages.texts.clear();
    connectPort();
}

void Form1ReceptionTest::lineThatHangsUpEndsInTheWatchdog() {
    connectPort();
    openGate();
    send(kGgaFix + kRmcFix);
    const int before = events_;
    line_.reset();  // the receiver's end of the line goes away
    QTRY_VERIFY(!form_->MSComm1->isOpen());
    // One event of another kind, not an endless stream of them.
    QTest::qWait(50);
    QCOMPARE(events_, before + 1);
    QVERIFY(form_->Timer1.isActive());
    form_->Timer1_Timer();
    QCOMPARE(installation_.services.messages.texts, QStringList{QStringLiteral("No GPS frames!")});
}

void Form1ReceptionTest::disconnectClearsAndCloses() {
    connectPort();
    openGate();
    send(kGgaFix + kRmcFix);
    QTest::mouseClick(form_->Command2, Qt::LeftButton);
    QVERIFY(installation_.services.messages.texts.isEmpty());
    QCOMPARE(form_->Command2->text(), QStringLiteral("&Connect"));
    QVERIFY(!form_->MSComm1->isOpen());
    QVERIFY(!form_->Timer1.isActive());
    QVERIFY(!form_->Timer4.isActive());
    QVERIFY(form_->Timer3.isActive());  // the position log is not switched by a disconnect
    QCOMPARE(form_->Shape1->fillColor(), kOlive);
    QCOMPARE(form_->Shape2->fillColor(), kDarkGreen);
    QCOMPARE(form_->Shape3->fillColor(), kDarkRed);
    QCOMPARE(Caption(form_->Label9), QString());
    QCOMPARE(Caption(form_->Label26), QStringLiteral("041.6"));  // never cleared
    QVERIFY(!form_->PutWay->isEnabled());
    QVERIFY(!form_->Command10->isEnabled());
    QVERIFY(!form_->Command9->isEnabled());
}

void Form1ReceptionTest::portHeldByAnotherProgramIsInUse() {
    QSerialPort other;
    other.setPortName(QString::fromStdString(line_->slaveName()));
    QVERIFY(other.open(QIODevice::ReadOnly));
    QTest::mouseClick(form_->Command2, Qt::LeftButton);
    QCOMPARE(installation_.services.messages.texts,
             QStringList{QStringLiteral("Port:1 is in use, please select another one!")});
    QCOMPARE(form_->Command2->text(), QStringLiteral("&Connect"));
    QVERIFY(form_->Combo1->isEnabled());
    QVERIFY(!form_->Timer1.isActive());
    QVERIFY(!form_->Timer2.isActive());
    QVERIFY(!form_->Timer5.isActive());
    QCOMPARE(form_->Shape1->fillColor(), kOlive);
    other.close();
    installation_.services.messages.texts.clear();
    connectPort();
}

void Form1ReceptionTest::portThatDoesNotExist() {
    QVERIFY(QFile::link(installation_.Path(QStringLiteral("no-such-device")),
                        installation_.Path(QStringLiteral("ports/com7"))));
    form_->Combo1->setCurrentText(QStringLiteral("7"));
    QTest::mouseClick(form_->Command2, Qt::LeftButton);
    QCOMPARE(installation_.services.messages.texts,
             QStringList{QStringLiteral("Port:7 is NOT a valid Port, please select another one!")});
    QCOMPARE(form_->Command2->text(), QStringLiteral("&Connect"));
    QVERIFY(form_->Combo1->isEnabled());
    QFile::remove(installation_.Path(QStringLiteral("ports/com7")));
}

void Form1ReceptionTest::deviceThatIsNoSerialPort() {
    // Neither in use nor missing: the third message with the number and the
    // description. A plain file of this test's own, so that no other process
    // (another test run at the same time) holds the port's lock.
    const QString plain =
        installation_.Path(QStringLiteral("not-a-tty-%1").arg(QCoreApplication::applicationPid()));
    QVERIFY(test_services::WriteAll(plain, {}));
    QVERIFY(QFile::link(plain, installation_.Path(QStringLiteral("ports/com9"))));
    form_->Combo1->setCurrentText(QStringLiteral("9"));
    QTest::mouseClick(form_->Command2, Qt::LeftButton);
    QCOMPARE(installation_.services.messages.texts.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^Error: \\d+\r\n.+$"))
                 .match(installation_.services.messages.texts[0])
                 .hasMatch(),
             qPrintable(installation_.services.messages.texts[0]));
    QCOMPARE(form_->Command2->text(), QStringLiteral("&Connect"));
    QFile::remove(installation_.Path(QStringLiteral("ports/com9")));
}

void Form1ReceptionTest::blinkersAndGate() {
    connectPort();
    QCOMPARE(form_->flip, 0);
    form_->Timer2_Timer();
    QCOMPARE(form_->flip, 1);
    QCOMPARE(form_->Shape1->fillColor(), kYellow);
    form_->Timer2_Timer();
    QCOMPARE(form_->Shape1->fillColor(), kOlive);
    // flip3 starts empty, which is not 0: the first tick sets it to 0.
    form_->Timer5_Timer();
    QCOMPARE(form_->flip3, 0);
    QCOMPARE(form_->Shape2->fillColor(), kDarkGreen);
    form_->Timer5_Timer();
    QCOMPARE(form_->flip3, 1);
    QCOMPARE(form_->Shape2->fillColor(), kGreen);

    // Characters that arrive while the gate is closed wait, and opening the
    // gate raises one event for them.
    closeGate();
    send(kGgaFix);
    QCOMPARE(events_, 0);
    form_->Timer6_Timer();
    QTRY_COMPARE(events_, 1);
    QCOMPARE(Caption(form_->Label22), QStringLiteral("12:35:19"));
}

void Form1ReceptionTest::replayOfALogEndsWithTheDecodersFields() {
    const QString log = QStringLiteral("mt3339.log");
    const std::string stream =
        serial_line::ReceiverStream(QStringLiteral(ORVEL_FIXTURES_DIR "/nmea-logs/") + log);
    QVERIFY(stream.size() > 5000);

    // What the decoders make of the log, sentence after sentence.
    const QString decodeTool = QStringLiteral(ORVEL_APP_DIR "/orvel-decode");
    QVERIFY(QFileInfo::exists(decodeTool));
    QProcess decode;
    decode.start(decodeTool, {QStringLiteral(ORVEL_FIXTURES_DIR "/nmea-logs/") + log});
    QVERIFY(decode.waitForFinished(20000));
    QCOMPARE(decode.exitCode(), 0);
    const QList<QByteArray> out = decode.readAllStandardOutput().trimmed().split('\n');
    const QJsonObject last = QJsonDocument::fromJson(out.last()).object();
    QVERIFY(!last.isEmpty());

    connectPort();
    // 4800 baud carry 480 characters a second; the receive gate switches
    // every second. Time runs as fast as the line takes the characters.
    serial_line::PlayThroughGate(*form_, *link_, written_, stream, 480,
                                 [this](const std::string& text) { send(text); });
    QVERIFY(installation_.services.messages.texts.isEmpty());
    for (const NMEA::PositionField& field : NMEA::kPositionFields) {
        const QLatin1String name(field.control);
        const auto* label = form_->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), last.value(name).toString());
    }
    QCOMPARE(form_->ctlTapedial1->property("cHeading").toInt(),
             last.value(QLatin1String("cHeading")).toInt());
}

void Form1ReceptionTest::positionNeverLagsAfterAMinute() {
    // One burst a second, as a receiver sends: every sentence from one
    // $GPGGA up to the next.
    std::vector<std::string> bursts;
    for (const std::string& line : LogLines(QStringLiteral("telit-he910.log"))) {
        if (line.rfind("$GPGGA", 0) == 0 || bursts.empty()) bursts.emplace_back();
        bursts.back() += line;
    }
    QVERIFY(bursts.size() > 70);
    const auto ggaOf = [&](std::size_t second) {
        const std::string& b = bursts[second];
        return QString::fromStdString(b.substr(0, b.find("\r\n")));
    };
    connectPort();
    form_->flip2 = 0;
    std::size_t second = 0;
    for (; second < 70; ++second) {
        form_->Timer6_Timer();  // the gate switches at the start of each second
        const bool open = form_->flip2 == 1;
        // Whatever waited while the gate was closed raises the event now.
        if (open) QTRY_COMPARE(link_->taken, written_);
        // Now and then a burst comes late, together with the next one.
        if (second == 21 || second == 46) continue;
        std::string burst = bursts[second];
        if (second == 22 || second == 47) burst = bursts[second - 1] + burst;
        send(burst);
        if (open) QCOMPARE(Caption(form_->Label25), ggaOf(second));
    }
    form_->Timer6_Timer();
    QCOMPARE(form_->flip2, 1);
    // After a minute and more: the receiver's latest position.
    QTRY_COMPARE(Caption(form_->Label25), ggaOf(second - 1));
    QCOMPARE(Caption(form_->Label22), QStringLiteral("10:52:25"));
    QCOMPARE(Caption(form_->Label12), QStringLiteral("5050.4112N"));
    QCOMPARE(form_->Shape2->fillColor(), kGreen);
}

void Form1ReceptionTest::receiverReplayToolOnAPort() {
    // The replay tool links its line as port 3 and plays a log of two
    // seconds; the window, with its own receive gate running, shows it.
    const QString logPath = installation_.Path(QStringLiteral("two-seconds.log"));
    QVERIFY(test_services::WriteAll(
        logPath, QByteArray("# a note, not receiver output\n") +
                     QByteArray::fromStdString(kGgaNoFix + kRmcNoFix + kGgaFix + kRmcFix)));
    const QString link = installation_.Path(QStringLiteral("ports/com3"));
    QProcess tool;
    tool.start(QStringLiteral(ORVEL_APP_DIR "/orvel-replay"),
               {QStringLiteral("--port"), QStringLiteral("3"), QStringLiteral("--dir"),
                installation_.dir.path(), logPath});
    QVERIFY(tool.waitForStarted());
    QTRY_VERIFY(QFileInfo(link).isSymLink());
    form_->Combo1->setCurrentText(QStringLiteral("3"));
    ui::SwitchOn(form_->Timer6);
    connectPort();
    QTRY_COMPARE_WITH_TIMEOUT(Caption(form_->Label15), QStringLiteral("JN58SC"), 10000);
    QCOMPARE(form_->Shape2->fillColor(), kGreen);
    tool.terminate();
    QVERIFY(tool.waitForFinished(5000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY(!QFileInfo(link).isSymLink());  // the tool removes its link
}

void Form1ReceptionTest::withoutTheHeadingBandLibrary() {
    // An installation folder without the plugin folder: a clear message at
    // start, and the window works without the band.
    form_.reset();
    QTemporaryDir bare;
    QVERIFY(QDir(bare.path()).mkpath(QStringLiteral("ports")));
    QVERIFY(QFile::copy(QStringLiteral(ORVEL_APP_DIR "/ORVEL_GPS.ini"),
                        bare.filePath(QStringLiteral("ORVEL_GPS.ini"))));
    QVERIFY(QFile::link(QString::fromStdString(line_->slaveName()),
                        bare.filePath(QStringLiteral("ports/com1"))));
    test_services::RecordingServices bareServices(bare.path());
    form_ = std::make_unique<Form1>(nullptr, bareServices.services());
    QVERIFY(!form_->ctlTapedial1);
    form_->Form_Load();
    QCOMPARE(bareServices.messages.texts.size(), 1);
    QVERIFY2(bareServices.messages.texts[0].contains(QLatin1String("Tapedial.ctlTapedial")),
             qPrintable(bareServices.messages.texts[0]));
    QCOMPARE(bareServices.messages.icons, QList<ui::MsgIcon>{ui::MsgIcon::Exclamation});
    bareServices.messages.clear();
    ui::SwitchOff(form_->Timer6);
    form_->Timer1.setInterval(3600 * 1000);
    connectPort();
    openGate();
    QVERIFY(line_->write(kGgaFix + kRmcFix));
    QTRY_COMPARE(Caption(form_->Label11), QStringLiteral("084,4"));
    QCOMPARE(Caption(form_->Label15), QStringLiteral("JN58SC"));
    form_.reset();  // before the services it was given
}

QTEST_MAIN(Form1ReceptionTest)
#include "form1_reception_test.moc"
