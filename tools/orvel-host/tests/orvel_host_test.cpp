// The host double as a process on a hive file in a temporary folder: its
// values at start, the command words it takes, the monitor lines it prints
// and its end.

#include <signal.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "host/ax25_kiss.h"
#include "host/hive_file.h"
#include "host/host_link.h"
#include "host/tests/recording_kiss_server.h"

namespace {

std::string Read(std::string_view key, std::string_view name) {
    return reg::HiveFile().ReadString(key, name).value_or("(absent)");
}

void Write(std::string_view key, std::string_view name, std::string_view value) {
    QVERIFY(!reg::HiveFile().WriteString(key, name, value));
}

}  // namespace

class OrvelHostTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void writesItsValuesAndTakesEveryCommandWord();
    void optionsAndItsEnd();
    void kissBridgeSendsInOrderAndRefusesBadAddresses();

  private:
    void start(const QStringList& args);
    // The add-on's writes of one transmission; `line` gets the monitor line.
    void transmit(std::string_view to, std::string_view via, std::string_view text,
                  QByteArray& line);
    std::unique_ptr<QTemporaryDir> dir_;
    QProcess host_;
};

void OrvelHostTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    qputenv("XDG_CONFIG_HOME", dir_->filePath(QStringLiteral("config")).toLocal8Bit());
}

void OrvelHostTest::cleanup() {
    if (host_.state() != QProcess::NotRunning) {
        host_.kill();
        host_.waitForFinished();
    }
}

void OrvelHostTest::start(const QStringList& args) {
    host_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host_.start(QStringLiteral(ORVEL_APP_DIR "/orvel-host"), args);
    QVERIFY(host_.waitForStarted());
    // "Status" is the last value it writes at start.
    QTRY_VERIFY(Read(hostlink::kStatusKey, "String") != "(absent)" &&
                Read(hostlink::kStatusKey, "String") != "orvel terminated!");
}

void OrvelHostTest::writesItsValuesAndTakesEveryCommandWord() {
    // A "orvel terminated!" left by an earlier run is replaced.
    Write(hostlink::kStatusKey, "String", "orvel terminated!");
    start({});
    QTRY_COMPARE(Read(hostlink::kStatusKey, "String"), std::string("ORVEL running"));
    QCOMPARE(Read(hostlink::kMyCallKey, "String"), std::string("N0CALL"));
    QCOMPARE(Read(hostlink::kSetKey, "Version"), std::string("5.2.3"));
    const std::string folder = Read(hostlink::kPathKey, "String");
    QCOMPARE(QString::fromStdString(folder), dir_->filePath(QStringLiteral("config/orvel/ORVEL")));
    QVERIFY(QDir(QString::fromStdString(folder)).exists());

    // The host reads the first "/SETTVF/" before the path is written; the
    // second one, with the same text, brings the path.
    Write(hostlink::kCommandKey, "To", "APQV03");
    Write(hostlink::kCommandKey, "Command", "/SETTVF/");
    QTRY_COMPARE(Read(hostlink::kCommandKey, "Command"), std::string());
    Write(hostlink::kCommandKey, "Via", "WIDE2-2");
    Write(hostlink::kCommandKey, "Command", "/SETTVF/");
    QTRY_COMPARE(Read(hostlink::kCommandKey, "Command"), std::string());
    const std::string frame = "`x1\x1cm7\x1c>/\xb0\x7f";
    Write(hostlink::kTxDataKey, "String", frame);
    Write(hostlink::kCommandKey, "Command", "/TXDATA/");
    QByteArray out;
    QTRY_VERIFY((out += host_.readAllStandardOutput()).endsWith('\n'));
    QCOMPARE(out, QByteArray::fromStdString("N0CALL>APQV03,WIDE2-2:" + frame + "\n"));

    // An empty path: no comma. Words written between two polls are taken
    // together.
    Write(hostlink::kCommandKey, "To", "APRS");
    Write(hostlink::kCommandKey, "Via", "");
    Write(hostlink::kCommandKey, "Command", "/SETTVF/");
    QTRY_COMPARE(Read(hostlink::kCommandKey, "Command"), std::string());
    Write(hostlink::kTxDataKey, "String", ">status");
    Write(hostlink::kCommandKey, "Command", "/TXDATA/");
    out.clear();
    QTRY_VERIFY((out += host_.readAllStandardOutput()).endsWith('\n'));
    QCOMPARE(out, QByteArray("N0CALL>APRS:>status\n"));
    // Other words are not the host's to take.
    Write(hostlink::kCommandKey, "Command", "/OTHER/");
    QTest::qWait(300);
    QCOMPARE(Read(hostlink::kCommandKey, "Command"), std::string("/OTHER/"));
}

void OrvelHostTest::optionsAndItsEnd() {
    const QString folder = dir_->filePath(QStringLiteral("host"));
    start({"--call", "EA4XYZ-9", "--version", "5.2.2", "--folder", folder, "--status", "Idle"});
    QCOMPARE(Read(hostlink::kStatusKey, "String"), std::string("Idle"));
    QCOMPARE(Read(hostlink::kMyCallKey, "String"), std::string("EA4XYZ-9"));
    QCOMPARE(Read(hostlink::kSetKey, "Version"), std::string("5.2.2"));
    QCOMPARE(Read(hostlink::kPathKey, "String"), folder.toStdString());
    ::kill(static_cast<pid_t>(host_.processId()), SIGINT);
    QVERIFY(host_.waitForFinished());
    QCOMPARE(host_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host_.exitCode(), 0);
    QCOMPARE(Read(hostlink::kStatusKey, "String"), std::string("orvel terminated!"));
    // A wrong option is a usage message and status 2.
    QProcess wrong;
    wrong.start(QStringLiteral(ORVEL_APP_DIR "/orvel-host"), {QStringLiteral("--colour")});
    QVERIFY(wrong.waitForFinished());
    QCOMPARE(wrong.exitCode(), 2);
}

void OrvelHostTest::transmit(std::string_view to, std::string_view via, std::string_view text,
                             QByteArray& line) {
    line.clear();
    Write(hostlink::kCommandKey, "To", to);
    Write(hostlink::kCommandKey, "Via", via);
    Write(hostlink::kCommandKey, "Command", "/SETTVF/");
    QTRY_COMPARE(Read(hostlink::kCommandKey, "Command"), std::string());
    Write(hostlink::kTxDataKey, "String", text);
    Write(hostlink::kCommandKey, "Command", "/TXDATA/");
    QTRY_VERIFY((line += host_.readAllStandardOutput()).endsWith('\n'));
}

// With --kiss the frames also go to a KISS TNC on TCP: kept in order while it
// is not there, sent when it comes; an address AX.25 cannot carry is refused
// in "Status" and nothing goes to the TNC. The monitor lines stay.
void OrvelHostTest::kissBridgeSendsInOrderAndRefusesBadAddresses() {
    const int port = kiss_test::FreePort();
    const std::string where = "KISS TNC 127.0.0.1:" + std::to_string(port);
    start({"--call", "EA4XYZ-9", "--kiss", QStringLiteral("127.0.0.1:%1").arg(port)});
    QTRY_VERIFY(Read(hostlink::kStatusKey, "String").rfind(where + ": unreachable", 0) == 0);
    const std::string mic_e = "`x1\x1cm7\x1c>/\x7f";
    QByteArray line;
    transmit("TXUQQ2", "wide1-1", mic_e, line);
    QCOMPARE(line, QByteArray::fromStdString("EA4XYZ-9>TXUQQ2,wide1-1:" + mic_e + "\n"));
    transmit("APQV03", "", "!4851.12N/00221.04E>", line);
    QCOMPARE(line, QByteArray("EA4XYZ-9>APQV03:!4851.12N/00221.04E>\n"));
    QTRY_COMPARE(Read(hostlink::kStatusKey, "String"),
                 where + ": unreachable (Connection refused), 2 frames waiting");

    kiss_test::RecordingServer tnc(port);
    const auto frame = [](std::string_view dst, std::string_view via, std::string_view info) {
        return kiss::EncodeDataFrame(
            ax25::EncodeUiFrame(*ax25::ParseHeader("EA4XYZ-9", dst, via).header, info));
    };
    const std::string both =
        frame("TXUQQ2", "WIDE1-1", mic_e) + frame("APQV03", "", "!4851.12N/00221.04E>");
    QTRY_COMPARE_WITH_TIMEOUT(tnc.Received(), both, 15000);
    QTRY_COMPARE(Read(hostlink::kStatusKey, "String"), where + ": connected");

    transmit("APQV03", "WIDE1-1,TOOLONGCALL", "x", line);
    QTRY_COMPARE(Read(hostlink::kStatusKey, "String"),
                 std::string("frame not sent: the path entry \"TOOLONGCALL\" is longer than 6 "
                             "characters"));
    transmit("APQV03", "", "after", line);
    const std::string all = both + frame("APQV03", "", "after");
    QTRY_COMPARE(tnc.Received(), all);
    QTRY_COMPARE(Read(hostlink::kStatusKey, "String"), where + ": connected");

    ::kill(static_cast<pid_t>(host_.processId()), SIGTERM);
    QVERIFY(host_.waitForFinished());
    QCOMPARE(Read(hostlink::kStatusKey, "String"), std::string("orvel terminated!"));
    // A TNC given wrongly is a message and status 2.
    QProcess wrong;
    wrong.start(QStringLiteral(ORVEL_APP_DIR "/orvel-host"), {"--kiss", "localhost"});
    QVERIFY(wrong.waitForFinished());
    QCOMPARE(wrong.exitCode(), 2);
}

QTEST_GUILESS_MAIN(OrvelHostTest)
#include "orvel_host_test.moc"
