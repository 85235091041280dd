// A receiver shared through gpsd: a recorded $GP receiver plays on a
// pseudo-terminal that gpsd (on 127.0.0.1) reads as its device; what gpsd
// passes on as raw sentences (after its JSON greeting lines) goes into the
// pseudo-terminal linked as port 1, as "gpspipe -r" through socat would, and
// the main window shows the receiver's position. Skipped without gpsd.

#include <poll.h>
#include <unistd.h>

#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>

#include "common/tests/test_installation.h"
#include "gps/pseudo_terminal.h"
#include "gps/qt_serial_link.h"
#include "host/registry.h"
#include "host/tests/loopback.h"
#include "mainwindow/form1.h"
#include "mainwindow/tests/serial_line_support.h"

class Form1GpsdTest : public QObject {
    Q_OBJECT

  private slots:
    void receiverThroughGpsd();
};

void Form1GpsdTest::receiverThroughGpsd() {
    const QString gpsd =
        QStandardPaths::findExecutable("gpsd", {"/usr/sbin", "/sbin", "/usr/local/sbin"});
    if (gpsd.isEmpty()) QSKIP("gpsd is not installed");
    // A host new enough for the add-on, so that no version refusal two
    // seconds after the start closes the port while gpsd starts up.
    test_services::TestInstallation installation(test_window::kWindowFiles, {"ports"});
    serial_line::PrepareInstallation(installation);

    const QString log = ORVEL_FIXTURES_DIR "/nmea-logs/haicom-305N.log";
    // The positions the decoders make of the receiver's sentences.
    QProcess decode;
    decode.start(ORVEL_APP_DIR "/orvel-decode", {log});
    QVERIFY(decode.waitForFinished(20000));
    QSet<QString> positions;
    for (const QByteArray& json : decode.readAllStandardOutput().trimmed().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(json).object();
        const QString lat = o.value("Label12").toString();
        if (!lat.trimmed().isEmpty()) positions << lat + " " + o.value("Label13").toString();
    }
    QVERIFY(!positions.isEmpty());

    // The receiver on port 9, read by gpsd (read-only: it sends the receiver
    // nothing) on a port of this test's own.
    QProcess receiver;
    receiver.start(ORVEL_APP_DIR "/orvel-replay",
                   {"--port", "9", "--dir", installation.dir.path(), log});
    QVERIFY(receiver.waitForStarted());
    QTRY_VERIFY(QFileInfo(installation.Path("ports/com9")).isSymLink());
    const int port = 20000 + static_cast<int>(::getpid() % 20000);
    QProcess daemon;
    daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon.start(gpsd,
                 {"-N", "-n", "-b", "-S", QString::number(port), installation.Path("ports/com9")});
    QVERIFY(daemon.waitForStarted());

    // Port 1 of the add-on.
    pty::PseudoTerminal line;
    QVERIFY(line.ok());
    QVERIFY(QFile::link(QString::fromStdString(line.slaveName()), installation.Path("ports/com1")));
    std::unique_ptr<Form1> form;
    test_window::LoadWindow(installation, form,
                            new gps::QtSerialLink(installation.services.folder));
    form->Combo1->setCurrentText("1");
    ui::SwitchOn(form->Timer6);  // the receive gate, as the replay test runs it
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    QVERIFY(form->MSComm1->isOpen());

    // "gpspipe -r": ask gpsd for the raw sentences, hand on every byte.
    int fd = -1;
    for (int i = 0; i < 100 && fd < 0; ++i) {
        fd = loopback::Connect(port);
        if (fd < 0) QTest::qWait(100);
    }
    QVERIFY2(fd >= 0, "gpsd does not answer on 127.0.0.1");
    const char watch[] = "?WATCH={\"enable\":true,\"raw\":1}\n";
    QVERIFY(::write(fd, watch, sizeof watch - 1) == sizeof watch - 1);
    // The pipe runs beside the event loop and is stopped and joined however
    // the test ends.
    struct Pipe {
        std::atomic<bool> stop{false};
        std::atomic<long> passed{0};
        std::string first_bytes;
        std::thread thread;
        ~Pipe() {
            stop = true;
            if (thread.joinable()) thread.join();
        }
    } pipe;
    pipe.thread = std::thread([&] {
        char buf[1024];
        while (!pipe.stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;
            if (pipe.passed == 0) pipe.first_bytes.assign(buf, static_cast<std::size_t>(n));
            pipe.passed += n;
            // Into the line only as far as it takes them: a window that has
            // stopped reading must not hold the pipe (and the test) forever.
            std::string_view rest(buf, static_cast<std::size_t>(n));
            while (!rest.empty() && !pipe.stop) {
                pollfd q{line.master(), POLLOUT, 0};
                if (::poll(&q, 1, 100) <= 0) continue;
                const ssize_t w =
                    ::write(line.master(), rest.data(), std::min<std::size_t>(rest.size(), 64));
                if (w > 0) {
                    rest.remove_prefix(static_cast<std::size_t>(w));
                } else if (w < 0 && errno != EINTR && errno != EAGAIN) {
                    return;
                }
            }
        }
    });

    QTRY_VERIFY2_WITH_TIMEOUT(
        !form->Label12->text().trimmed().isEmpty(),
        qPrintable(QStringLiteral("%1 bytes from gpsd, messages: %2")
                       .arg(pipe.passed.load())
                       .arg(installation.services.messages.texts.join(" | "))),
        60000);
    const QString shown = form->Label12->text() + " " + form->Label13->text();
    QVERIFY2(positions.contains(shown), qPrintable(shown));
    qInfo("%ld bytes from gpsd; the window shows %s %s", pipe.passed.load(),
          qPrintable(form->Label12->text()), qPrintable(form->Label13->text()));
    pipe.stop = true;
    pipe.thread.join();
    ::close(fd);
    // gpsd's greeting came first, and the window shrugged it off.
    QVERIFY2(pipe.first_bytes.rfind("{\"class\":\"VERSION\"", 0) == 0, pipe.first_bytes.c_str());
    QCOMPARE(installation.services.messages.texts, QStringList{});
    form.reset();
    daemon.terminate();
    receiver.terminate();
    QVERIFY(daemon.waitForFinished(5000));
    QVERIFY(receiver.waitForFinished(5000));
}

QTEST_MAIN(Form1GpsdTest)
#include "form1_gpsd_test.moc"
