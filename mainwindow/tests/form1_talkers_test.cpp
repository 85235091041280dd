// Receivers of several satellite systems and faster serial speeds, through a
// real serial line: a pseudo-terminal linked as port 1 of a temporary
// installation folder, the recorded logs written into it one second of line
// time at a time while the test drives the receive gate.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "common/tests/recording_services.h"
#include "config/form2.h"
#include "gps/position_fields.h"
#include "gps/pseudo_terminal.h"
#include "gps/qt_serial_link.h"
#include "gps/serial_speed.h"
#include "mainwindow/form1.h"
#include "mainwindow/tests/serial_line_support.h"

namespace {

using serial_line::CountingLink;

const QString kMultiGnss = QStringLiteral(ORVEL_FIXTURES_DIR "/nmea-logs-multignss/");

// The log as the receiver sent it: notes left out, every line ended by CR LF.
std::string Stream(const QString& path) {
    return serial_line::ReceiverStream(path);
}

// The JSON objects orvel-decode prints for the log, one per decoded sentence.
QList<QJsonObject> Decoded(const QString& path, bool anyTalker) {
    QProcess decode;
    QStringList args;
    if (anyTalker) args << QStringLiteral("--any-talker");
    decode.start(QStringLiteral(ORVEL_APP_DIR "/orvel-decode"), args << path);
    QList<QJsonObject> objects;
    if (!decode.waitForFinished(20000) || decode.exitCode() != 0) return {{{"failed", true}}};
    for (const QByteArray& line : decode.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty()) objects << QJsonDocument::fromJson(line).object();
    return objects;
}

// The last object of the sentence `sentence`; empty when there is none.
QJsonObject LastOf(const QList<QJsonObject>& decoded, const QString& sentence, qsizetype* index) {
    *index = -1;
    for (qsizetype i = decoded.size() - 1; i >= 0; --i) {
        if (decoded[i].value(QLatin1String("sentence")).toString() == sentence) {
            *index = i;
            return decoded[i];
        }
    }
    return {};
}

// The fields only a `$GPGGA` writes and those only a `$GPRMC` writes; both
// write the others.
constexpr std::uint32_t kGgaOnly = NMEA::kUtcTime | NMEA::kAltitude | NMEA::kSatellites;
constexpr std::uint32_t kRmcOnly =
    NMEA::kSpeedKnots | NMEA::kSpeedKmh | NMEA::kSpeedMph | NMEA::kCourse;

}  // namespace

class Form1TalkersTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void replayOfEveryMultiGnssLog_data();
    void replayOfEveryMultiGnssLog();
    void wrongSpeedHintUntilNmeaComes();
    void reconnectByItselfAfterTheDataStops();
    void portChooserLinksAPort();

  private:
    void connectPort(int speed, bool anyTalker);
    // Writes into the line and waits until the window has taken it (gate
    // open) or until it waits in the input buffer (gate closed).
    void send(const std::string& text);
    void replay(const std::string& stream, int speed);

    test_services::TestInstallation installation_{test_window::kWindowFiles, {"ports"}};
    std::unique_ptr<pty::PseudoTerminal> line_;
    std::unique_ptr<Form1> form_;
    CountingLink* link_ = nullptr;
    qint64 written_ = 0;
};

void Form1TalkersTest::initTestCase() {
    serial_line::PrepareInstallation(installation_);
}

void Form1TalkersTest::init() {
    installation_.services.messages.clear();
    written_ = 0;
    serial_line::OpenWindowOnNewLine(installation_, line_, link_, form_);
}

void Form1TalkersTest::cleanup() {
    QCOMPARE(installation_.services.messages.texts, QStringList{});
    form_.reset();
    line_.reset();
}

void Form1TalkersTest::connectPort(int speed, bool anyTalker) {
    form_->form2->Check9->setChecked(anyTalker);
    form_->form2->Combo4->setCurrentText(QString::number(speed));
    QTest::mouseClick(form_->Command2, Qt::LeftButton);
    QVERIFY(form_->MSComm1->isOpen());
    QCOMPARE(form_->MSComm1->speed(), speed);
}

void Form1TalkersTest::send(const std::string& text) {
    serial_line::Send(*line_, *link_, written_, text);
}

void Form1TalkersTest::replay(const std::string& stream, int speed) {
    // One second of line time at a time; the gate switches every second.
    serial_line::PlayThroughGate(*form_, *link_, written_, stream, gps::CharactersPerSecond(speed),
                                 [this](const std::string& text) { send(text); });
}

void Form1TalkersTest::replayOfEveryMultiGnssLog_data() {
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("speed");
    QTest::addColumn<bool>("anyTalker");
    QTest::addColumn<QString>("hint");
    // neo-m8n.log and ublox-8.log carry more than 4800 baud move.
    const struct {
        const char* log;
        int speed;
    } logs[] = {{"neo-m8n.log", 9600},
                {"ublox-8.log", 9600},
                {"bu353-glonass.log", 4800},
                {"beidou-bd.log", 4800},
                {"sirfstarv-nmea.log", 4800}};
    for (const auto& l : logs) {
        QTest::addRow("%s every system", l.log) << l.log << l.speed << true << QString();
        QTest::addRow("%s GPS only", l.log)
            << l.log << l.speed << false << QStringLiteral("The receiver sends $GN sentences: ");
    }
}

void Form1TalkersTest::replayOfEveryMultiGnssLog() {
    QFETCH(QString, log);
    QFETCH(int, speed);
    QFETCH(bool, anyTalker);
    QFETCH(QString, hint);
    const QList<QJsonObject> decoded = Decoded(kMultiGnss + log, anyTalker);
    QVERIFY(decoded.isEmpty() || !decoded[0].contains(QStringLiteral("failed")));
    const bool takesGps = log.startsWith("bu353") || log.startsWith("sirf");
    QCOMPARE(decoded.isEmpty(), !anyTalker && !takesGps);

    connectPort(speed, anyTalker);
    replay(Stream(kMultiGnss + log), speed);

    // The window's fields are what the decoders give for the last sentences
    // it took (shown raw in Label25 and Label24): a receiver that sends its
    // RMC before its GGA may lose the last RMC with the text in front of the
    // last GGA, as ever.
    qsizetype g = -1, r = -1;
    const QJsonObject gga = LastOf(decoded, form_->Label25->text(), &g);
    const QJsonObject rmc = LastOf(decoded, form_->Label24->text(), &r);
    QCOMPARE(g >= 0, !form_->Label25->text().isEmpty());
    QCOMPARE(r >= 0, !form_->Label24->text().isEmpty());
    QVERIFY(g >= 0 || !anyTalker);
    const auto check = [&](const char* name, const QJsonObject& from, const QString& instead) {
        const auto* label = form_->findChild<QLabel*>(QLatin1String(name));
        QVERIFY(label);
        const QString expected =
            instead.isNull() ? from.value(QLatin1String(name)).toString() : instead;
        QVERIFY2(label->text() == expected,
                 qPrintable(QString("%1: \"%2\" != \"%3\"").arg(name, label->text(), expected)));
    };
    const QJsonObject& later = g > r ? gga : rmc;
    // The reaction to a `$GPGGA` without a fix empties the locator.
    const bool noFixGgaLast = g > r && !gga.value(QLatin1String("fix")).toBool();
    for (const NMEA::PositionField& field : NMEA::kPositionFields) {
        if (field.bit & kGgaOnly)
            check(field.control, gga, {});
        else if (field.bit & kRmcOnly)
            check(field.control, rmc, {});
        else
            check(field.control, later,
                  noFixGgaLast && field.bit == NMEA::kGridLocator ? QString("") : QString());
    }
    QCOMPARE(form_->ctlTapedial1->property("cHeading").toInt(),
             rmc.value(QLatin1String("cHeading")).toInt());
    // The raw sentences as received.
    if (anyTalker) {
        QVERIFY(!form_->Label25->text().startsWith("$GL"));
        QCOMPARE(form_->Label25->text().left(6),
                 log.startsWith("bu353") || log.startsWith("sirf") ? "$GPGGA" : "$GNGGA");
    }
    QVERIFY(form_->Label39->text().startsWith(hint));
    QCOMPARE(form_->Label39->isVisibleTo(form_.get()), !hint.isEmpty());

    // Pictures of the window for the documentation, when asked for.
    if (qEnvironmentVariableIsSet("ORVEL_SCREENSHOT_DIR")) {
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        const QString name = (anyTalker ? QStringLiteral("receiving-") : QStringLiteral("hint-")) +
                             QString(log).replace(".log", ".png");
        QVERIFY(form_->grab().save(qEnvironmentVariable("ORVEL_SCREENSHOT_DIR") + "/" + name));
    }
    // The option turned on while the hint shows: it goes with the next text.
    if (!anyTalker) {
        form_->form2->Check9->setChecked(true);
        form_->Timer6_Timer();
        if (form_->flip2 != 1) form_->Timer6_Timer();
        send(Stream(kMultiGnss + log).substr(0, 200));
        QVERIFY(form_->Label39->text().isEmpty());
        QVERIFY(!form_->Label39->isVisibleTo(form_.get()));
    }
}

void Form1TalkersTest::wrongSpeedHintUntilNmeaComes() {
    // A 9600-baud receiver read at 4800 gives bytes that hold no sentence
    // (a pseudo-terminal does not garble them, so they are written garbled).
    std::string garbled;
    for (int i = 0; i < 600; ++i) garbled += static_cast<char>(0x80 | ((i * 37) & 0x7f));
    connectPort(4800, false);
    form_->Timer6_Timer();
    QCOMPARE(form_->flip2, 1);
    send(garbled.substr(0, 300));
    QVERIFY(form_->Label39->text().isEmpty());
    send(garbled.substr(300));
    QVERIFY(form_->Label39->text().startsWith("No NMEA text at 4800 baud: "));
    QVERIFY(form_->Label39->isVisibleTo(form_.get()));
    // The receiver at the right speed: the hint goes.
    send(Stream(kMultiGnss + "bu353-glonass.log").substr(0, 400));
    QVERIFY(!form_->Label39->text().startsWith("No NMEA"));
    // Disconnecting takes any hint away.
    QTest::mouseClick(form_->Command2, Qt::LeftButton);
    QVERIFY(!form_->Label39->isVisibleTo(form_.get()));
}

void Form1TalkersTest::reconnectByItselfAfterTheDataStops() {
    const std::string second = Stream(kMultiGnss + "bu353-glonass.log").substr(0, 480);
    form_->form2->Check10->setChecked(true);
    connectPort(4800, false);
    form_->Timer6_Timer();
    QCOMPARE(form_->flip2, 1);
    send(second);
    QVERIFY(!form_->Label22->text().isEmpty());
    // The receiver goes away (a USB receiver pulled out): the data stops and
    // its stable name points nowhere; the watchdog trips.
    const QString com1 = installation_.Path(QStringLiteral("ports/com1"));
    line_.reset();
    QVERIFY(QFile::remove(com1));
    QVERIFY(QFile::link(installation_.Path(QStringLiteral("unplugged")), com1));
    form_->Timer1_Timer();
    QVERIFY(!form_->MSComm1->isOpen());
    QCOMPARE(installation_.services.messages.texts, QStringList{});  // no modal box
    QVERIFY(form_->Timer12.isActive());
    QCOMPARE(form_->Command2->text(), QStringLiteral("&Disonnect"));
    QVERIFY(form_->Label39->text().startsWith("The receiver's data stopped: trying port 1"));
    form_->Timer12_Timer();  // not back yet
    QVERIFY(!form_->MSComm1->isOpen());
    QVERIFY(form_->Timer12.isActive());
    // Plugged in again: the next try opens it and the data comes through.
    line_ = std::make_unique<pty::PseudoTerminal>();
    QVERIFY(QFile::remove(com1));
    QVERIFY(QFile::link(QString::fromStdString(line_->slaveName()), com1));
    form_->Timer12_Timer();
    QVERIFY(form_->MSComm1->isOpen());
    QVERIFY(!form_->Timer12.isActive());
    QVERIFY(form_->Timer1.isActive());
    QVERIFY(form_->Label39->text().isEmpty());
    written_ = 0;
    link_->taken = 0;
    send(second);
    QVERIFY(!form_->Label22->text().isEmpty());
    // "&Disonnect" while retrying stops the retries.
    form_->Timer1_Timer();
    QVERIFY(form_->Timer12.isActive());
    QTest::mouseClick(form_->Command2, Qt::LeftButton);
    QVERIFY(!form_->Timer12.isActive());
    QCOMPARE(form_->Command2->text(), QStringLiteral("&Connect"));
    QVERIFY(!form_->Label39->isVisibleTo(form_.get()));
}

void Form1TalkersTest::portChooserLinksAPort() {
    Form2& f = *form_->form2;
    f.Combo5->setCurrentText(QStringLiteral("4"));
    QCOMPARE(f.Label8->text(), QStringLiteral("/dev/ttyS3 (no link)"));
    f.Combo5->setCurrentText(QStringLiteral("1"));
    QVERIFY(f.Label8->text().startsWith("ports/com1 -> /dev/pts/"));
    // The devices of this machine, if any, are offered; linking writes the
    // link the serial port then opens.
    f.Combo6->clear();
    f.Combo6->addItem(QString::fromStdString(line_->slaveName()));
    f.Combo5->setCurrentText(QStringLiteral("4"));
    f.Command3_Click();
    const QString com4 = installation_.Path(QStringLiteral("ports/com4"));
    QCOMPARE(QFileInfo(com4).symLinkTarget(), QString::fromStdString(line_->slaveName()));
    QCOMPARE(f.Label8->text(), "ports/com4 -> " + QString::fromStdString(line_->slaveName()));
    form_->Combo1->setCurrentText(QStringLiteral("4"));
    connectPort(4800, false);
    QVERIFY(QFile::remove(com4));
}

QTEST_MAIN(Form1TalkersTest)
#include "form1_talkers_test.moc"
