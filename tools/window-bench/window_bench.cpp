// window_bench: the main window against an empty Qt Widgets window, each in a
// process of its own, measured in the same run.
//
//   window_bench [RUNS] [SECONDS]
//
// Start: from the moment a process is spawned to its window being exposed,
// RUNS times each (default 7), alternating; the medians and their ratio.
// Memory: the resident set of each process after SECONDS (default 60) of
// running; the main window receives the made-up drive from a pseudo-terminal
// the whole time and hands its beacons to a private registry hive. Both
// measured headless (offscreen platform). The installation folder and the
// host's values are prepared before any measured start.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/platform_services.h"
#include "gps/pseudo_terminal.h"
#include "host/host_link.h"
#include "host/registry.h"
#include "mainwindow/form1.h"
#include "tools/orvel-drive/drive.h"
#include "tools/orvel-replay/replay.h"

extern char** environ;

namespace {

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Message boxes go to standard error: nothing may wait for a click.
class PrintedMessages final : public platform::MessageBoxes {
  public:
    void Show(QWidget*, ui::MsgIcon, const QString& text) override {
        std::fprintf(stderr, "window_bench: message: %s\n", qPrintable(text));
    }
};
class NoEnding final : public platform::ProgramEnding {
  public:
    void End(int) override {}
};

// Plays the drive into the line as a receiver at the window's 4800 baud
// sends it, over and over until `stop`.
void PlayDrive(const pty::PseudoTerminal& line, const std::atomic<bool>& stop) {
    const std::string log = drive::NmeaLog(drive::Drive(drive::TownAndMotorway()));
    replay::PlayReceiver(replay::Bursts(log), 4800, true, stop,
                         [&line](std::string_view piece) { line.write(piece); });
}

// One measured process: "empty" or "form1", started at `t0` (ns); prints the
// start time in ms, then after `seconds` (when above 0) the resident set.
int Child(const std::string& kind, long long t0, int seconds) {
    int argc = 1;
    char name[] = "window_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(qgetenv("ORVEL_BENCH_DIR"));
    std::unique_ptr<QWidget> window;
    std::unique_ptr<pty::PseudoTerminal> line;
    std::atomic<bool> stop{false};
    std::thread receiver;
    PrintedMessages messages;
    NoEnding ending;
    platform::ChosenFolder folder(path);
    if (kind == "form1") {
        // The receiver only for a run that receives; its line as port 1.
        if (seconds > 0) {
            line = std::make_unique<pty::PseudoTerminal>();
            QFile::remove(folder.Path("ports/com1"));
            QFile::link(QString::fromStdString(line->slaveName()), folder.Path("ports/com1"));
        }
        auto form = std::make_unique<Form1>(nullptr, platform::Services{folder, messages, ending});
        form->Form_Load();
        form->show();
        window = std::move(form);
    } else {
        window = std::make_unique<QWidget>();
        window->resize(583, 403);
        window->show();
    }
    QElapsedTimer waited;
    waited.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed())) {
        if (waited.elapsed() > 10000) return 1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    std::printf("start_ms %.3f\n", (NowNs() - t0) / 1e6);
    std::fflush(stdout);
    if (seconds <= 0) return 0;
    if (auto* form = dynamic_cast<Form1*>(window.get())) {
        receiver = std::thread(PlayDrive, std::cref(*line), std::cref(stop));
        form->Combo1->setCurrentIndex(form->Combo1->findText("1"));
        form->Command2->click();
    }
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    std::printf("rss_kb %ld\n", ResidentKb());
    std::fflush(stdout);
    stop = true;
    if (receiver.joinable()) receiver.join();
    return 0;
}

// Runs this program as a child of the given kind; returns what it printed.
FILE* Spawn(const char* self, const std::string& kind, int seconds, pid_t& pid) {
    int fds[2];
    if (pipe(fds) != 0) return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string t0 = std::to_string(NowNs());
    const std::string secs = std::to_string(seconds);
    std::vector<std::string> args = {self, "--child", kind, t0, secs};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid, self, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return nullptr;
    }
    return fdopen(fds[0], "r");
}

// Reads the value printed after `key` by a child.
double Read(FILE* out, const char* key) {
    char word[32];
    double value = -1;
    while (std::fscanf(out, "%31s %lf", word, &value) == 2)
        if (std::strcmp(word, key) == 0) return value;
    return -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string self = "/proc/self/exe";
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) self.assign(buf, static_cast<std::size_t>(n));
    const std::string app_dir = self.substr(0, self.rfind('/')) + "/../app";
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
        return Child(argv[2], std::atoll(argv[3]), std::atoi(argv[4]));

    // The installation folder and the host's registry values, prepared once
    // before any measured start: the main window's children share them.
    char dir_template[] = "/tmp/window_bench.XXXXXX";
    const char* dir = mkdtemp(dir_template);
    if (!dir) return 1;
    const std::string d = dir;
    setenv("ORVEL_BENCH_DIR", dir, 1);
    setenv("XDG_CONFIG_HOME", (d + "/config").c_str(), 1);
    {
        using namespace hostlink;
        Module1::WriteHostValue(reg::kCurrentUser, kMyCallKey, kStringValue, "N0CALL-9");
        Module1::WriteHostValue(reg::kCurrentUser, kSetKey, kVersionValue, "5.2.3");
        QDir(dir).mkpath("GPS_Position");
        QDir(dir).mkpath("ports");
        QFile::link(QString::fromStdString(app_dir) + "/plugins",
                    QString::fromStdString(d + "/plugins"));
        QFile::copy(QString::fromStdString(app_dir) + "/ORVEL_GPS.ini",
                    QString::fromStdString(d + "/ORVEL_GPS.ini"));
        QFile::setPermissions(QString::fromStdString(d + "/ORVEL_GPS.ini"),
                              QFile::ReadOwner | QFile::WriteOwner);
    }

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
    std::vector<double> empty_ms, form_ms;
    for (int i = 0; i < runs + 1; ++i) {  // the first pair warms the caches
        for (const char* kind : {"empty", "form1"}) {
            pid_t pid = 0;
            FILE* out = Spawn(self.c_str(), kind, 0, pid);
            if (!out) return 1;
            const double ms = Read(out, "start_ms");
            fclose(out);
            waitpid(pid, nullptr, 0);
            if (i > 0) (std::strcmp(kind, "empty") == 0 ? empty_ms : form_ms).push_back(ms);
        }
    }
    const double e = Median(empty_ms), f = Median(form_ms);
    std::printf(
        "start to shown window, median of %d: empty %.1f ms, main window %.1f ms, ratio %.2f\n",
        runs, e, f, f / e);

    // Memory: both at once, each in its own process.
    pid_t pe = 0, pf = 0;
    FILE* oe = Spawn(self.c_str(), "empty", seconds, pe);
    FILE* of = Spawn(self.c_str(), "form1", seconds, pf);
    if (!oe || !of) return 1;
    Read(oe, "start_ms");
    Read(of, "start_ms");
    const double re = Read(oe, "rss_kb"), rf = Read(of, "rss_kb");
    fclose(oe);
    fclose(of);
    waitpid(pe, nullptr, 0);
    waitpid(pf, nullptr, 0);
    std::printf(
        "resident memory after %d s: empty %.0f KiB, main window receiving %.0f KiB, ratio %.2f\n",
        seconds, re, rf, rf / re);
    QDir(QString::fromStdString(d)).removeRecursively();
    return 0;
}
