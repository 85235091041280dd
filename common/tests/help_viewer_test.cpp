// The help viewer: which program shows the help with which arguments, a viewer
// process started with the file and the topic, and (under a virtual X server,
// with xCHM installed) the viewer's window on the screen.

#include "common/help_viewer.h"

#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "common/help_choice.h"
#include "common/tests/test_installation.h"

namespace {

const char* const kTopic = "ORVEL_GPS.htm";

// A program on the search path that writes its arguments, one a line, to a
// file and ends.
void WriteRecordingProgram(const QString& dir, const QString& name, const QString& log) {
    const QString path = QDir(dir).filePath(name);
    QVERIFY(test_services::WriteAll(
        path, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                  .arg(log)
                  .toUtf8()));
    QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner));
}

void WriteFile(const QString& path) {
    QVERIFY(test_services::WriteAll(path, "x"));
}

}  // namespace

class HelpViewerTest : public QObject {
    Q_OBJECT

  private slots:
    void chooseViewer_data();
    void chooseViewer();
    void viewerStartsWithFileAndTopic();
    void browserShowsThePagesWithoutAViewer();
    void viewerWindowAppears();
};

void HelpViewerTest::chooseViewer_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<bool>("chm");
    QTest::addColumn<bool>("html");
    QTest::addColumn<QStringList>("command");
    const QStringList all{"kchmviewer", "xchm", "xdg-open"};
    const QStringList kchm{"kchmviewer", "-showPage", "ORVEL_GPS.htm", "/app/ORVELGPS.chm"};
    const QStringList xchm{"xchm", "file:/app/ORVELGPS.chm#xchm:/ORVEL_GPS.htm"};
    const QStringList browser{"xdg-open", "file:///app/help/ORVEL_GPS.htm"};
    QTest::newRow("kchmviewer first") << all << true << true << kchm;
    QTest::newRow("then xchm") << QStringList{"xchm", "xdg-open"} << true << true << xchm;
    QTest::newRow("then the browser") << QStringList{"xdg-open"} << true << true << browser;
    QTest::newRow("no help file: the pages") << all << false << true << browser;
    QTest::newRow("no help file, no pages") << all << false << false << QStringList{};
    QTest::newRow("nothing installed") << QStringList{} << true << true << QStringList{};
    QTest::newRow("viewers but no file or browser")
        << QStringList{"kchmviewer"} << false << true << QStringList{};
}

void HelpViewerTest::chooseViewer() {
    QFETCH(QStringList, installed);
    QFETCH(bool, chm);
    QFETCH(bool, html);
    QFETCH(QStringList, command);
    std::set<std::string> programs;
    for (const auto& p : installed) programs.insert(p.toStdString());
    const auto got =
        help::ChooseViewer({"/app/ORVELGPS.chm", chm, "/app/help", html}, kTopic,
                           [&](std::string_view p) { return programs.count(std::string(p)) > 0; });
    QStringList words;
    if (got) {
        words << QString::fromStdString(got->program);
        for (const auto& a : got->args) words << QString::fromStdString(a);
    }
    QCOMPARE(words, command);
}

// The real program's path: `program` alone on the search path (besides the
// system's folders) records its arguments; the help is asked for in `app`,
// which holds the files named in `files`. Returns the arguments, one a line.
static QString ArgumentsOfViewer(const QString& program, const QTemporaryDir& app,
                                 const QStringList& files) {
    QTemporaryDir bin;
    const QString log = bin.filePath("args");
    WriteRecordingProgram(bin.path(), program, log);
    for (const QString& name : files) {
        QDir().mkpath(QFileInfo(app.filePath(name)).path());
        WriteFile(app.filePath(name));
    }
    const QByteArray old_path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");
    platform::DesktopHelpViewer viewer;
    viewer.ShowTopic(nullptr, app.filePath("ORVELGPS.chm"), kTopic);
    qputenv("PATH", old_path);
    QFile f(log);
    for (int i = 0; i < 400 && !f.exists(); ++i) QTest::qWait(50);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("(not started)");
}

void HelpViewerTest::viewerStartsWithFileAndTopic() {
    QTemporaryDir app;
    QCOMPARE(ArgumentsOfViewer("kchmviewer", app, {"ORVELGPS.chm"}),
             QStringLiteral("-showPage\nORVEL_GPS.htm\n%1\n").arg(app.filePath("ORVELGPS.chm")));
}

void HelpViewerTest::browserShowsThePagesWithoutAViewer() {
    QTemporaryDir app;
    QCOMPARE(ArgumentsOfViewer("xdg-open", app, {"help/ORVEL_GPS.htm"}),
             QStringLiteral("file://%1\n").arg(app.filePath("help/ORVEL_GPS.htm")));
}

// Run under a virtual X server with xCHM installed and the help file built:
// the viewer's window appears, titled with the help file's title, and its
// process holds the file and the topic.
void HelpViewerTest::viewerWindowAppears() {
    const QString chm = QStringLiteral(ORVEL_APP_DIR "/ORVELGPS.chm");
    if (qEnvironmentVariableIsEmpty("DISPLAY") ||
        QStandardPaths::findExecutable("xchm").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty() || !QFile::exists(chm)) {
        QSKIP("needs an X display, xchm, xdotool and the built help file");
    }
    platform::DesktopHelpViewer viewer;
    viewer.ShowTopic(nullptr, chm, kTopic);
    // The window may take a while under a loaded machine: look for it until
    // it is there, for up to a minute.
    QString window;
    QElapsedTimer waited;
    waited.start();
    while (window.isEmpty() && waited.elapsed() < 60000) {
        QProcess search;
        search.start("xdotool", {"search", "--name", "ORVEL_GPS Help"});
        search.waitForFinished(10000);
        window = QString::fromUtf8(search.readAllStandardOutput()).section('\n', 0, 0);
        if (window.isEmpty()) QTest::qWait(200);
    }
    QVERIFY2(!window.isEmpty(), "no window titled \"ORVEL_GPS Help\" appeared");
    QProcess pid_of;
    pid_of.start("xdotool", {"getwindowpid", window});
    QVERIFY(pid_of.waitForFinished(5000));
    const int pid = QString::fromUtf8(pid_of.readAllStandardOutput()).trimmed().toInt();
    QVERIFY(pid > 0);
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    QVERIFY(cmdline.open(QIODevice::ReadOnly));
    const QByteArray args = cmdline.readAll();
    ::kill(pid, SIGTERM);
    QVERIFY2(args.contains(QFile::encodeName(chm) + "#xchm:/ORVEL_GPS.htm"), args.constData());
}

QTEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"
