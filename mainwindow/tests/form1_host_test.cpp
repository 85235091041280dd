// The host link and the beacon scheduler on the main window: the registry
// writes as the host sees them (a recorder around the real hive file in a
// temporary folder), the start-up handshake, the status watch, the beacon
// log, the timers' wiring, and the real host double reading what the window
// hands over.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>
#include <optional>
#include <vector>

#include "common/tests/test_installation.h"
#include "common/widget_text.h"
#include "config/form2.h"
#include "host/hive_file.h"
#include "host/host_link.h"
#include "host/registry.h"
#include "mainwindow/form1.h"
#include "mainwindow/tests/loaded_window.h"
#include "mainwindow/tests/paris_station_form.h"

namespace {

// The defaulted equality lets QCOMPARE compare whole vectors of writes, and the toString below
// prints them when a comparison fails.
struct Written {
    std::string key, name, value;
    bool operator==(const Written&) const = default;
};

// The system's registry (the hive file under XDG_CONFIG_HOME), with every
// write noted in order.
class RecordingRegistry final : public reg::Registry {
  public:
    // Each write is recorded and then passed to the real hive file, so the test sees the order of
    // writes and the stored values as well.
    void SetString(reg::RootKey root, std::string_view key, std::string_view name,
                   std::string_view value) override {
        writes.push_back({std::string(key), std::string(name), std::string(value)});
        reg::SystemRegistry().SetString(root, key, name, value);
    }
    // Reads are passed straight to the hive and not recorded, so writes holds only what the window
    // wrote.
    std::optional<std::string> QueryString(reg::RootKey root, std::string_view key,
                                           std::string_view name) override {
        return reg::SystemRegistry().QueryString(root, key, name);
    }
    std::vector<Written> writes;
};

// Converts the host link's own list of expected writes into the recorder's form, so a test
// compares against that list instead of spelling out every key.
std::vector<Written> Expected(const std::vector<hostlink::HostWrite>& writes) {
    std::vector<Written> out;
    for (const auto& w : writes) out.push_back({std::string(w.key), std::string(w.name), w.value});
    return out;
}

// QTest prints a failed comparison through this overload; the string is copied with qstrdup
// because QTest releases it with delete[].
char* toString(const std::vector<Written>& writes) {
    QByteArray text;
    for (const Written& w : writes)
        text += QByteArray::fromStdString(w.key + "\\" + w.name + "=" + w.value + "; ");
    return qstrdup(text.constData());
}

// A value that is missing reads as "(absent)", so a failed comparison says so instead of showing
// an empty string.
std::string Read(std::string_view key, std::string_view name) {
    return reg::HiveFile().ReadString(key, name).value_or("(absent)");
}

}  // namespace

class Form1HostTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void forceTxWritesInOrderAndHandsOffASecondLater();
    void quickTransmissionsLeaveOneHandOff();
    void beaconLogLines();
    void beaconLogThatCannotBeWrittenIsToldOnce();
    void handshake_data();
    void handshake();
    void versionRefusalEndsWithoutSaving();
    void statusWatch_data();
    void statusWatch();
    void beaconTickTransmitsAndShowsTheCount();
    void lostGpsSendsTheLastFrameUnchanged();
    void hostDoubleSendsWhatTheWindowHandsOver();

  private:
    void newForm();
    void setPosition();
    QString logPath() const {
        return installation_.Path(QStringLiteral("GPS_Position/Beacons.txt"));
    }

    // One installation serves every test in the class; init clears what a test leaves behind in
    // it.
    test_services::TestInstallation installation_{test_window::kWindowFiles};
    std::unique_ptr<Form1> form_;
    RecordingRegistry registry_;
};

// From here on every host write the window makes goes through registry_, for all the tests of the
// class.
void Form1HostTest::initTestCase() {
    QVERIFY(installation_.isValid());
    Module1::RedirectHostValues(&registry_);
}

// Removing the hive file makes each test start with no host values at all, so only what the test
// itself writes is found by the window.
void Form1HostTest::init() {
    QVERIFY(QDir(installation_.dir.path()).mkpath(QStringLiteral("GPS_Position")));
    QFile::remove(logPath());
    QFile::remove(QString::fromStdString(reg::DefaultHivePath()));
    registry_.writes.clear();
    installation_.services.messages.clear();
    installation_.services.endings.codes.clear();
}

void Form1HostTest::cleanup() {
    form_.reset();
}

// A window with its setup dialog, as the start-up leaves it, without the
// handshake.
void Form1HostTest::newForm() {
    // The window is built without Form_Load, so no handshake runs and Timer8 and Timer9 stay off
    // unless a test starts them.
    form_ = NewParisWindow(installation_.services.services());
}

void Form1HostTest::setPosition() {
    ShowParisStation(*form_);
    form_->Label22->setText(QStringLiteral("18:04:21"));
    form_->Label26->setText(QStringLiteral("022.8"));
    // Option1 picks the "!" position report, the frame the comparisons below expect.
    form_->Option1->setChecked(true);
}

void Form1HostTest::forceTxWritesInOrderAndHandsOffASecondLater() {
    newForm();
    setPosition();
    form_->Command10->setEnabled(true);
    // The click writes the four transmission values at once; the frame itself goes over later,
    // when Timer7 fires.
    QTest::mouseClick(form_->Command10, Qt::LeftButton);
    QCOMPARE(form_->Text8->text(), QStringLiteral("!4851.12N/00221.04E>045/012/A=000115  Mobile"));
    QCOMPARE(registry_.writes, Expected(hostlink::TransmissionWrites("APQV03", "WIDE1-1")));
    QVERIFY(form_->Timer7.isActive());
    // The hand-off on the timer's own tick.
    QTRY_COMPARE_WITH_TIMEOUT(registry_.writes.size(), std::size_t{6}, 5000);
    QVERIFY(!form_->Timer7.isActive());
    // Writes 4 and 5 are the hand-off; the hive is read back as well, to show the values reached
    // the file and not only the recorder.
    const std::vector<Written> handoff(registry_.writes.begin() + 4, registry_.writes.end());
    QCOMPARE(handoff, Expected(hostlink::HandoffWrites(form_->Text8->text().toStdString())));
    QCOMPARE(Read(hostlink::kCommandKey, "Command"), std::string("/TXDATA/"));
    QCOMPARE(Read(hostlink::kTxDataKey, "String"), form_->Text8->text().toStdString());
    // "Log Beacons" is off: no log.
    QVERIFY(!QFile::exists(logPath()));
}

void Form1HostTest::quickTransmissionsLeaveOneHandOff() {
    newForm();
    setPosition();
    // Two transmissions before Timer7 fires give eight writes, four each; the second, with the
    // path emptied, writes an empty Via.
    form_->TransmitFrame();
    form_->Text7->setText(QString());
    form_->TransmitFrame();
    // The box is edited before the hand-off, so the frame handed over shows whether it is read at
    // hand-off time or at transmit time.
    form_->Text8->setText(QStringLiteral("edited before the hand-off"));
    QCOMPARE(registry_.writes.size(), std::size_t{8});
    QCOMPARE(registry_.writes[6], (Written{"Software\\ORVEL\\Command", "Via", ""}));
    QTRY_COMPARE_WITH_TIMEOUT(registry_.writes.size(), std::size_t{10}, 5000);
    // One more second: no second hand-off follows.
    QTest::qWait(1300);
    QCOMPARE(registry_.writes.size(), std::size_t{10});
    QCOMPARE(registry_.writes[8].value, std::string("edited before the hand-off"));
}

void Form1HostTest::beaconLogLines() {
    newForm();
    setPosition();
    form_->form2->Check3->setCheckState(Qt::Checked);
    form_->Text7->setText(QString());
    form_->Label22->clear();  // no time decoded yet
    form_->TransmitFrame();
    const QString before = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd"));
    // Calling Timer7_Timer directly does the hand-off and writes the log line without waiting a
    // second.
    form_->Timer7_Timer();
    const QString after = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd"));
    // A second entry, with a time and a path, goes after the first.
    form_->Label22->setText(QStringLiteral("18:04:21"));
    form_->Text7->setText(QStringLiteral("WIDE1-1,WIDE2-1"));
    form_->TransmitFrame();
    form_->Timer7_Timer();
    QFile log(logPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    const QByteArray frame = "!4851.12N/00221.04E>045/012/A=000115  Mobile";
    QByteArray expected;
    // The date is taken before and after the hand-off so that a run across midnight still matches
    // one of the two expected logs.
    for (const QString& date : {before, after}) {
        // An entry without a time keeps both spaces after the date, and an empty path adds nothing
        // after the destination.
        expected = date.toLatin1() + "  EA4XYZ-9>APQV03 <UI>:\r\n" + frame + "\r\n" +
                   date.toLatin1() + " 18:04:21 EA4XYZ-9>APQV03,WIDE1-1,WIDE2-1 <UI>:\r\n" + frame +
                   "\r\n";
        if (text == expected) break;
    }
    QCOMPARE(text, expected);
    QVERIFY(installation_.services.messages.texts.isEmpty());
}

void Form1HostTest::beaconLogThatCannotBeWrittenIsToldOnce() {
    newForm();
    setPosition();
    form_->form2->Check3->setCheckState(Qt::PartiallyChecked);  // grey counts as on
    // Without its folder the log cannot be opened, while the hand-offs themselves must still go
    // through.
    QVERIFY(QDir(installation_.Path(QStringLiteral("GPS_Position"))).removeRecursively());
    for (int i = 0; i < 3; ++i) {
        form_->TransmitFrame();
        form_->Timer7_Timer();
    }
    // Every hand-off reached the host.
    QCOMPARE(registry_.writes.size(), std::size_t{18});
    QCOMPARE(registry_.writes.back().value, std::string("/TXDATA/"));
    // Three failed log writes produce only one warning, so a beacon every minute cannot pile up
    // messages.
    QCOMPARE(installation_.services.messages.texts.size(), 1);
    QCOMPARE(installation_.services.messages.icons.first(), ui::MsgIcon::Exclamation);
    QVERIFY(installation_.services.messages.texts.first().contains(QStringLiteral("Beacons.txt")));
    QVERIFY(!QFile::exists(logPath()));  // the folder is not created
    // Once the folder is back, the next hand-off is logged.
    QVERIFY(QDir(installation_.dir.path()).mkpath(QStringLiteral("GPS_Position")));
    form_->TransmitFrame();
    form_->Timer7_Timer();
    QFile log(logPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Two lines, the header and the frame, show that the hand-off after the folder's return was
    // logged, with no second warning shown.
    QCOMPARE(log.readAll().count("\r\n"), 2);
    QCOMPARE(installation_.services.messages.texts.size(), 1);
}

// Each row writes the host values its first three columns give and expects the version digits
// without dots, whether Timer8 starts its refusal and whether Timer9 starts the status watch.
void Form1HostTest::handshake_data() {
    QTest::addColumn<QString>("mycall");  // "-" for absent
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("ver_ok");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("watched");
    QTest::newRow("5.2.3") << "N0CALL"
                           << "5.2.3"
                           << "/opt/orvel"
                           << "523" << false << true;
    QTest::newRow("5.2.2") << "N0CALL"
                           << "5.2.2"
                           << "/opt/orvel"
                           << "522" << true << false;
    QTest::newRow("5.2.10") << "N0CALL"
                            << "5.2.10"
                            << "/opt/orvel"
                            << "5210" << false << true;
    QTest::newRow("5.3") << "N0CALL"
                         << "5.3"
                         << "/opt/orvel"
                         << "53" << false << true;
    QTest::newRow("6.0") << "N0CALL"
                         << "6.0"
                         << "/opt/orvel"
                         << "60" << false << true;
    QTest::newRow("5.2.2.9") << "N0CALL"
                             << "5.2.2.9"
                             << "/opt/orvel"
                             << "5229" << true << false;
    QTest::newRow("no version") << "N0CALL"
                                << "-"
                                << "/opt/orvel"
                                << "0" << true << false;
    QTest::newRow("no callsign") << "-"
                                 << "5.2.3"
                                 << "/opt/orvel"
                                 << "523" << false << true;
    // Without a path, or with an empty one, the version is accepted but the status watch never
    // starts.
    QTest::newRow("no path") << "N0CALL"
                             << "5.2.3"
                             << "-"
                             << "523" << false << false;
    QTest::newRow("empty path") << "N0CALL"
                                << "5.2.3"
                                << ""
                                << "523" << false << false;
}

void Form1HostTest::handshake() {
    QFETCH(QString, mycall);
    QFETCH(QString, version);
    QFETCH(QString, path);
    reg::HiveFile hive;
    // A "-" in the table leaves the value unwritten; a false result from WriteString counts as
    // success here.
    const auto put = [&](std::string_view key, std::string_view name, const QString& v) {
        if (v != QStringLiteral("-")) QVERIFY(!hive.WriteString(key, name, v.toStdString()));
    };
    put(hostlink::kMyCallKey, "String", mycall);
    put(hostlink::kSetKey, "Version", version);
    put(hostlink::kPathKey, "String", path);
    // Built directly and loaded with Form_Load, so this window runs the real handshake against the
    // values just written.
    form_ = std::make_unique<Form1>(nullptr, installation_.services.services());
    form_->Form_Load();
    const std::string call = mycall == QStringLiteral("-") ? "" : mycall.toStdString();
    QCOMPARE(form_->CallSign, call);
    QCOMPARE(form_->windowTitle(), QString::fromStdString("ORVEL GPS AddOn 1.0 >" + call));
    QTEST(QString::fromStdString(form_->ver_ok), "ver_ok");
    QTEST(form_->Timer8.isActive(), "refused");
    QTEST(form_->Timer9.isActive(), "watched");
    // The Application value is written on every start-up, whatever the version, path or callsign.
    QCOMPARE(Read(hostlink::kCommandKey, "Application"), std::string("MyProgram"));
    // Even a refused start has ended nothing yet: the end comes only when Timer8 fires.
    QVERIFY(installation_.services.endings.codes.isEmpty());
}

void Form1HostTest::versionRefusalEndsWithoutSaving() {
    QVERIFY(!reg::HiveFile().WriteString(hostlink::kSetKey, "Version", "5.2.2"));
    QFile ini(installation_.Path(QStringLiteral("ORVEL_GPS.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray settings = ini.readAll();
    ini.close();
    form_ = std::make_unique<Form1>(nullptr, installation_.services.services());
    form_->Form_Load();
    // This change to the setup dialog is the one that must not reach the settings file when the
    // refusal ends the program.
    form_->form2->Check3->setCheckState(Qt::Checked);  // a change that must not be saved
    QCOMPARE(form_->Timer8.interval(), 2000);
    // Timer8 fires after two seconds and ends the program with code 1; the six-second timeout
    // leaves room for that.
    QTRY_COMPARE_WITH_TIMEOUT(installation_.services.endings.codes, QList<int>{1}, 6000);
    QCOMPARE(installation_.services.messages.texts,
             QStringList{QStringLiteral("This AddOn needs ORVEL Ver:5.2.3 or higher!")});
    QCOMPARE(installation_.services.messages.icons.first(), ui::MsgIcon::Exclamation);
    QVERIFY(!form_->Timer8.isActive());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The settings file must read back byte for byte as it was before the start.
    QCOMPARE(ini.readAll(), settings);
}

// Only "orvel terminated!", in any mix of capitals and with nothing around it, ends the window,
// and then only when the setup dialog asks to close with the host.
void Form1HostTest::statusWatch_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("closeWithHost");
    QTest::addColumn<bool>("ends");
    QTest::newRow("ended, follow") << "orvel terminated!" << true << true;
    QTest::newRow("capitals, follow") << "ORVEL Terminated!" << true << true;
    QTest::newRow("ended, stay") << "orvel terminated!" << false << false;
    QTest::newRow("no exclamation mark") << "orvel terminated" << true << false;
    QTest::newRow("blanks around") << " orvel terminated! " << true << false;
    QTest::newRow("running") << "ORVEL running" << true << false;
}

void Form1HostTest::statusWatch() {
    QFETCH(QString, status);
    QFETCH(bool, closeWithHost);
    QVERIFY(!reg::HiveFile().WriteString(hostlink::kStatusKey, "String", status.toStdString()));
    newForm();
    form_->form2->Check8->setCheckState(closeWithHost ? Qt::Checked : Qt::Unchecked);
    // The watch is switched on first so that the test can see whether the tick stops it.
    ui::SwitchOn(form_->Timer9);
    form_->Timer9_Timer();
    QFETCH(bool, ends);
    QCOMPARE(installation_.services.endings.codes, ends ? QList<int>{0} : QList<int>{});
    // The watch keeps polling unless the program ended.
    QCOMPARE(form_->Timer9.isActive(), !ends);
}

void Form1HostTest::beaconTickTransmitsAndShowsTheCount() {
    newForm();
    setPosition();
    // Check1 is the "Always" choice; inicial is still 0, so this first tick sends at once and sets
    // it to 1.
    form_->form2->Check1->setCheckState(Qt::Checked);
    form_->Timer4_Timer();  // the first tick of "Always" sends at once
    QCOMPARE(form_->Frame5->title(), QStringLiteral("ORVEL Output Frame (01)"));
    QCOMPARE(form_->Timer_MAIN, 0);
    QCOMPARE(form_->inicial, 1);
    // Four writes and a running Timer7 show that a transmission began, with the hand-off still to
    // come.
    QCOMPARE(registry_.writes.size(), std::size_t{4});
    QVERIFY(form_->Timer7.isActive());
    form_->Timer4_Timer();
    QCOMPARE(form_->Frame5->title(), QStringLiteral("ORVEL Output Frame (01)"));
    QCOMPARE(registry_.writes.size(), std::size_t{4});
    // Stopped with "Never": the count goes on, nothing is sent.
    form_->form2->Check1->setCheckState(Qt::Unchecked);
    form_->form2->Option5->setChecked(true);
    form_->Label26->setText(QStringLiteral("000.0"));
    // Starting the count at 99 shows that the caption grows to three digits, (100), rather than
    // wrapping, while quieto counts the stopped tick.
    form_->Timer_MAIN = 99;
    form_->Timer4_Timer();
    QCOMPARE(form_->Frame5->title(), QStringLiteral("ORVEL Output Frame (100)"));
    QCOMPARE(form_->quieto, 1);
    QCOMPARE(registry_.writes.size(), std::size_t{4});
    // The tick runs on Timer4.
    form_->Timer4.setInterval(10);
    ui::SwitchOn(form_->Timer4);
    // With a 10 ms interval the real timer must push the count past 102 within QTRY's default
    // wait.
    QTRY_VERIFY(form_->Timer_MAIN > 102);
    ui::SwitchOff(form_->Timer4);
    // After the timer stops, the caption matches the count, so each tick writes the caption for
    // the count it leaves.
    QCOMPARE(form_->Frame5->title(),
             QStringLiteral("ORVEL Output Frame (%1)").arg(form_->Timer_MAIN));
}

void Form1HostTest::lostGpsSendsTheLastFrameUnchanged() {
    newForm();
    setPosition();
    // Builds the frame while the position is there, so the lost-GPS beacon has a frame to send
    // unchanged.
    form_->BuildOutputFrame();
    const QString frame = form_->Text8->text();
    // The receiver is lost: the position fields are empty.
    for (QLabel* field : {form_->Label12, form_->Label13, form_->Label15, form_->Label22})
        field->clear();
    form_->form2->Check5->setCheckState(Qt::Checked);
    // At 58 the check only counts to 59; the check at 59 sends and starts the count at 0 again.
    form_->timer_GPS_OFF = 58;
    form_->Timer10_Timer();
    QCOMPARE(form_->timer_GPS_OFF, 59);
    QVERIFY(registry_.writes.empty());
    form_->Timer10_Timer();
    QCOMPARE(form_->timer_GPS_OFF, 0);
    QCOMPARE(registry_.writes, Expected(hostlink::TransmissionWrites("APQV03", "WIDE1-1")));
    form_->Timer7_Timer();
    // Write 4 is the frame handed over, which must be the one built before the position went
    // missing.
    QCOMPARE(registry_.writes.at(4).value, frame.toStdString());
    QCOMPARE(form_->Text8->text(), frame);
    // A receiver without fix leaves blanks in the latitude: no count.
    form_->Label12->setText(QStringLiteral("  "));
    form_->Timer10_Timer();
    QCOMPARE(form_->timer_GPS_OFF, 0);
}

// The host double and the window on one hive file: every frame handed over
// comes out as one monitor line, while both processes write the hive.
void Form1HostTest::hostDoubleSendsWhatTheWindowHandsOver() {
    // orvel-host stands in for the host program: it writes the hive and prints one monitor line
    // for each frame handed to it.
    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QStringLiteral(ORVEL_APP_DIR "/orvel-host"),
               {QStringLiteral("--call"), QStringLiteral("EA4XYZ-9")});
    QVERIFY(host.waitForStarted());
    // The window is started only once the host's status shows it running, so the handshake finds
    // its callsign and version.
    QTRY_COMPARE(Read(hostlink::kStatusKey, "String"), std::string("ORVEL running"));
    form_ = std::make_unique<Form1>(nullptr, installation_.services.services());
    form_->Form_Load();
    QCOMPARE(form_->CallSign, std::string("EA4XYZ-9"));
    QVERIFY(!form_->Timer8.isActive());
    QVERIFY(form_->Timer9.isActive());
    SetParisSymbolAndText(*form_->form2);
    setPosition();

    QByteArray output;
    // Builds the monitor line the host should print for the boxes as they stand after the click,
    // with the newline the host adds.
    const auto handedOver = [&] {
        return QByteArray::fromStdString(
                   hostlink::MonitorLine(form_->CallSign, text::FromWidget(form_->Text9->text()),
                                         text::FromWidget(form_->Text10->text()),
                                         text::FromWidget(form_->Text8->text()))) +
               "\n";
    };
    QByteArray lines;
    // "Force Tx" in each format at two positions, then a scheduled beacon of
    // the "Always" rule; every hand-off is logged.
    form_->form2->Check3->setCheckState(Qt::Checked);
    form_->Command10->setEnabled(true);
    const struct {
        const char *time, *latitude, *longitude, *knots, *course, *path, *rmc, *gga;
    } positions[] = {
        {"18:04:21", "4851.1234N", "00221.0456E", "012.3", "044,6", "WIDE1-1",
         "$GPRMC,180421,A,4851.1234,N,00221.0456,E,12.3,44.6,160408,,*14",
         "$GPGGA,180421,4851.1234,N,00221.0456,E,1,08,0.9,35.2,M,47.0,M,,*70"},
        {"18:05:51", "4851.3012N", "00222.1010E", "048.6", "095,0", "",
         "$GPRMC,180551,A,4851.3012,N,00222.1010,E,48.6,95.0,160408,,*12",
         "$GPGGA,180551,4851.3012,N,00222.1010,E,1,09,0.8,41.0,M,47.0,M,,*77"},
    };
    int beacons = 0;
    // Two positions, each sent in four formats, give eight forced beacons before the scheduled
    // one.
    for (const auto& p : positions) {
        form_->Label22->setText(QString::fromLatin1(p.time));
        form_->Label12->setText(QString::fromLatin1(p.latitude));
        form_->Label13->setText(QString::fromLatin1(p.longitude));
        form_->Label9->setText(QString::fromLatin1(p.knots));
        form_->Label11->setText(QString::fromLatin1(p.course));
        form_->Text7->setText(QString::fromLatin1(p.path));
        form_->Label24->setText(QString::fromLatin1(p.rmc));
        form_->Label25->setText(QString::fromLatin1(p.gga));
        for (QRadioButton* format :
             {form_->Option1, form_->Option8, form_->Option2, form_->Option3}) {
            format->setChecked(true);
            QTest::mouseClick(form_->Command10, Qt::LeftButton);
            lines += handedOver();
            ++beacons;
            // The next click waits for this hand-off, since two quick transmissions leave one
            // hand-off and a monitor line would be missing.
            QTRY_VERIFY_WITH_TIMEOUT(!form_->Timer7.isActive(), 5000);
            // The output is read again on each retry and added up, so the comparison holds every
            // line printed so far.
            QTRY_COMPARE_WITH_TIMEOUT(output += host.readAllStandardOutput(), lines, 5000);
        }
    }
    form_->Option1->setChecked(true);
    form_->form2->Check1->setCheckState(Qt::Checked);
    // Setting inicial to 0 lets the "Always" rule send on this tick as on its first.
    form_->inicial = 0;
    form_->Timer4_Timer();
    lines += handedOver();
    ++beacons;
    QTRY_COMPARE_WITH_TIMEOUT(output += host.readAllStandardOutput(), lines, 5000);
    QFile log(logPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    // Each logged beacon takes two lines, a header and the frame, so nine beacons give eighteen.
    QCOMPARE(logged.count("\r\n"), 2 * beacons);
    qInfo().noquote() << "orvel-host printed:\n" + QString::fromLatin1(output) +
                             "GPS_Position/Beacons.txt:\n" + QString::fromLatin1(logged);

    // The host's end, followed when the setup dialog says so.
    form_->form2->Check8->setCheckState(Qt::Checked);
    // The host writes its ended status on terminate; with Check8 ticked the watch's next tick ends
    // the window with code 0.
    host.terminate();
    QVERIFY(host.waitForFinished());
    QCOMPARE(host.exitCode(), 0);
    QCOMPARE(Read(hostlink::kStatusKey, "String"), std::string("orvel terminated!"));
    form_->Timer9_Timer();
    QCOMPARE(installation_.services.endings.codes, QList<int>{0});
    // Nothing either process wrote was lost to the other.
    QCOMPARE(Read(hostlink::kCommandKey, "Application"), std::string("MyProgram"));
    QCOMPARE(Read(hostlink::kMyCallKey, "String"), std::string("EA4XYZ-9"));
    QCOMPARE(Read(hostlink::kCommandKey, "To"), std::string("APQV03"));
    // The Command value reads empty at the end, while the values the window wrote stay as it wrote
    // them.
    QCOMPARE(Read(hostlink::kCommandKey, "Command"), std::string(""));
}

// QTEST_MAIN supplies the application object and runs each private slot, with init and cleanup
// around every test.
QTEST_MAIN(Form1HostTest)
#include "form1_host_test.moc"
