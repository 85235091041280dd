// orvel-demo: ORVEL_GPS on a recorded receiver.
//
// Sets up a private copy of the installation folder (settings file, control
// library, logs) in a temporary folder, plays the built-in receiver recording
// on a pseudo-terminal linked there as ports/com1, starts the main window and
// presses "&Connect". With a display the window stays until it is closed;
// without one (or with --seconds N) it runs for N seconds (default 20), prints
// the live position once a second and saves a picture of the window. The
// user's own settings file, ports and logs are never touched.

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "common/platform_services.h"
#include "gps/pseudo_terminal.h"
#include "gps/serial_speed.h"
#include "host/host_link.h"
#include "host/registry.h"
#include "mainwindow/form1.h"
#include "tools/orvel-replay/replay.h"

namespace fs = std::filesystem;

namespace {

// Writes the recording into the line like a 4800-baud receiver.
void PlayReceiver(const pty::PseudoTerminal& line, const std::atomic<bool>& stop) {
    replay::PlayReceiver(replay::Bursts(replay::kBuiltinRecording), gps::kDefaultSpeed, true, stop,
                         [&line](std::string_view piece) { line.write(piece); });
}

QString Field(const QLabel* l) {
    return l->text().trimmed();
}

// The demo's ending leaves its event loop rather than the process, so the
// receiver stops and the temporary folder is removed. The window has stopped
// its timers and its port before it asks.
class LeaveEventLoop final : public platform::ProgramEnding {
  public:
    void End(int exit_code) override { QCoreApplication::exit(exit_code); }
};

}  // namespace

int main(int argc, char** argv) {
    int seconds = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            const std::string v = argv[++i];
            std::from_chars(v.data(), v.data() + v.size(), seconds);
        } else {
            std::fprintf(stderr, "usage: orvel-demo [--seconds N]\n");
            return 2;
        }
    }
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!hasDisplay) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (seconds < 0) seconds = 20;
    }

    QApplication app(argc, argv);
    const QString installed = QCoreApplication::applicationDirPath();

    // A private installation folder for the demo.
    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "orvel-demo: cannot create a temporary folder\n");
        return 1;
    }
    const fs::path dir = work.path().toStdString();
    std::error_code ec;
    fs::create_directories(dir / "ports", ec);
    fs::create_directories(dir / "GPS_Position", ec);
    fs::create_directory_symlink(fs::path(installed.toStdString()) / "plugins", dir / "plugins",
                                 ec);
    if (!QFile::copy(installed + "/ORVEL_GPS.ini", work.path() + "/ORVEL_GPS.ini")) {
        std::fprintf(stderr, "orvel-demo: %s/ORVEL_GPS.ini is missing\n", qPrintable(installed));
        return 1;
    }
    QFile::setPermissions(work.path() + "/ORVEL_GPS.ini", QFile::ReadOwner | QFile::WriteOwner);
    platform::ChosenFolder installation(work.path());

    // A private registry hive with the host double playing the host: its
    // monitor lines show each beacon the window hands over.
    qputenv("XDG_CONFIG_HOME", (work.path() + "/config").toLocal8Bit());
    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&host, &QProcess::readyReadStandardOutput, [&host] {
        while (host.canReadLine()) std::printf("orvel-host: %s", host.readLine().constData());
        std::fflush(stdout);
    });
    host.start(installed + "/orvel-host", {});
    if (!host.waitForStarted()) {
        std::fprintf(stderr, "orvel-demo: %s/orvel-host cannot be started\n",
                     qPrintable(installed));
        return 1;
    }
    // Its values are in the hive before the window's start-up reads them
    // ("Status" is the last it writes).
    for (int i = 0; i < 500 && !Module1::ReadHostValue(reg::kCurrentUser, hostlink::kStatusKey,
                                                       hostlink::kStringValue);
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    pty::PseudoTerminal line;
    if (!line.ok()) {
        std::fprintf(stderr, "orvel-demo: no pseudo-terminal available\n");
        return 1;
    }
    fs::create_symlink(line.slaveName(), dir / "ports" / "com1", ec);
    std::atomic<bool> stop{false};
    std::thread receiver(PlayReceiver, std::cref(line), std::cref(stop));

    platform::ModalMessageBoxes messages;
    LeaveEventLoop ending;

    int rc = 0;
    {
        Form1 form(nullptr, {installation, messages, ending});
        form.Form_Load();
        form.show();
        std::printf("orvel-demo: receiver recording on %s as port 1; connecting\n",
                    line.slaveName().c_str());
        QTimer::singleShot(500, &form, [&form] {
            const int i = form.Combo1->findText(QStringLiteral("1"));
            if (i >= 0) form.Combo1->setCurrentIndex(i);
            form.Command2->click();
        });

        QTimer report;
        int elapsed = 0;
        QObject::connect(&report, &QTimer::timeout, &form, [&] {
            ++elapsed;
            std::printf(
                "%3ds GMT %-8s Lat %-12s Lon %-13s Grid %-6s knots %-6s Course %-6s "
                "Alt %-7s Sats %s\n",
                elapsed, qPrintable(Field(form.Label22)), qPrintable(Field(form.Label12)),
                qPrintable(Field(form.Label13)), qPrintable(Field(form.Label15)),
                qPrintable(Field(form.Label9)), Field(form.Label11).toLatin1().constData(),
                qPrintable(Field(form.Label21)), qPrintable(Field(form.Label23)));
            std::fflush(stdout);
            // One "Force Tx" once a fix is there: the host double prints it.
            if (elapsed == 8 && form.Command10->isEnabled()) {
                if (!form.outputFormatGroup->checkedButton()) form.Option1->setChecked(true);
                form.Command10->click();
            }
            if (seconds >= 0 && elapsed >= seconds) {
                const QString png = installed + "/demo.png";
                if (form.grab().save(png))
                    std::printf("orvel-demo: window saved to %s\n", qPrintable(png));
                app.quit();
            }
        });
        report.start(1000);
        rc = app.exec();
        stop = true;
        form.hide();
    }
    receiver.join();
    host.terminate();
    host.waitForFinished();
    std::fflush(stdout);
    return rc;
}
