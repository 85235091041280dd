#pragma once

// What the window tests on a real serial line share: their installation
// folder, a window reading a pseudo-terminal through the serial link that
// counts what the window reads, and receiver logs as the receiver sent them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "common/tests/recording_services.h"
#include "common/ui_support.h"
#include "gps/pseudo_terminal.h"
#include "gps/qt_serial_link.h"
#include "host/registry.h"
#include "mainwindow/form1.h"

namespace serial_line {

// The real serial link, counting what the window reads, so that a test
// knows when everything written into the line has been taken.
class CountingLink : public gps::QtSerialLink {
  public:
    using QtSerialLink::QtSerialLink;
    QByteArray readAll() override {
        QByteArray bytes = QtSerialLink::readAll();
        taken += bytes.size();
        return bytes;
    }
    qint64 taken = 0;
};

// Makes `dir` the installation folder of the test (the registry hive lives
// in it too): the build's settings file and heading band library, an empty
// "ports" folder, and a host new enough for the add-on, so that no version
// refusal ends a long test. For initTestCase; fails the calling test.
inline void PrepareInstallation(const QTemporaryDir& dir) {
    QVERIFY(dir.isValid());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    Module1::WriteHostValue(reg::kCurrentUser, "Software\\ORVEL\\Set", "Version", "5.2.3");
    QVERIFY(QFile::copy(QStringLiteral(ORVEL_APP_DIR "/ORVEL_GPS.ini"),
                        dir.filePath(QStringLiteral("ORVEL_GPS.ini"))));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("ports")));
    QFile::link(QStringLiteral(ORVEL_APP_DIR "/plugins"), dir.filePath(QStringLiteral("plugins")));
}

// A new pseudo-terminal as port 1 of the installation folder `dir`, and a
// loaded window on it reading through `link`. The test drives the receive
// gate, the blinkers and the watchdog by calling their handlers: their own
// ticks are switched off. For init; fails the calling test.
inline void OpenWindowOnNewLine(const QTemporaryDir& dir,
                                test_services::RecordingServices& services,
                                std::unique_ptr<pty::PseudoTerminal>& line, CountingLink*& link,
                                std::unique_ptr<Form1>& form) {
    line = std::make_unique<pty::PseudoTerminal>();
    QVERIFY(line->ok());
    const QString com1 = dir.filePath(QStringLiteral("ports/com1"));
    QFile::remove(com1);
    QVERIFY(QFile::link(QString::fromStdString(line->slaveName()), com1));
    link = new CountingLink(services.folder);
    form = std::make_unique<Form1>(link, services.services());
    form->Form_Load();
    ui::SwitchOff(form->Timer6);
    for (QTimer* t : {&form->Timer1, &form->Timer2, &form->Timer5}) t->setInterval(3600 * 1000);
}

// A receiver log as the receiver sent it: the submitters' "#" notes left
// out, every line ended by CR LF (some logs were stored with LF alone).
inline std::vector<std::string> ReceiverLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    std::vector<std::string> lines;
    for (QByteArray line : f.readAll().split('\n')) {
        while (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith('#')) continue;
        lines.push_back(line.toStdString() + "\r\n");
    }
    return lines;
}

inline std::string ReceiverStream(const QString& path) {
    std::string stream;
    for (const std::string& line : ReceiverLines(path)) stream += line;
    return stream;
}

}  // namespace serial_line
