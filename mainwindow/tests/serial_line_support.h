#pragma once

// What the window tests on a real serial line share: their installation
// folder, a window reading a pseudo-terminal through the serial link that
// counts what the window reads, and receiver logs as the receiver sent them.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/tests/test_installation.h"
#include "common/text_lines.h"
#include "common/ui_support.h"
#include "gps/pseudo_terminal.h"
#include "gps/qt_serial_link.h"
#include "host/registry.h"
#include "mainwindow/form1.h"
#include "mainwindow/tests/loaded_window.h"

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

// Checks the installation folder of the test (made with kWindowFiles and a
// "ports" folder; the registry hive lives in it too) and enters a host new enough for the
// add-on, so that no version refusal ends a long test. For initTestCase;
// fails the calling test.
inline void PrepareInstallation(const test_services::TestInstallation& installation) {
    QVERIFY(installation.isValid());
    Module1::WriteHostValue(reg::kCurrentUser, "Software\\ORVEL\\Set", "Version", "5.2.3");
}

// A new pseudo-terminal as port 1 of `installation`, and a loaded window on
// it reading through `link`. The test drives the receive gate, the blinkers
// and the watchdog by calling their handlers: their own ticks are switched
// off. For init; fails the calling test.
inline void OpenWindowOnNewLine(test_services::TestInstallation& installation,
                                std::unique_ptr<pty::PseudoTerminal>& line, CountingLink*& link,
                                std::unique_ptr<Form1>& form) {
    line = std::make_unique<pty::PseudoTerminal>();
    QVERIFY(line->ok());
    const QString com1 = installation.Path(QStringLiteral("ports/com1"));
    QFile::remove(com1);
    QVERIFY(QFile::link(QString::fromStdString(line->slaveName()), com1));
    link = new CountingLink(installation.services.folder);
    test_window::LoadWindow(installation, form, link);
    ui::SwitchOff(form->Timer6);
    for (QTimer* t : {&form->Timer1, &form->Timer2, &form->Timer5}) t->setInterval(3600 * 1000);
}

// Writes `text` into `line` and waits until the window reading through
// `link` has taken all that was written (receive gate open) or until the
// rest waits in the input buffer (gate closed). `written` counts the
// characters written into the line so far. Fails the calling test.
inline void Send(const pty::PseudoTerminal& line, const CountingLink& link, qint64& written,
                 const std::string& text) {
    QVERIFY(line.write(text));
    written += qint64(text.size());
    if (link.receiveThreshold() == 1) {
        QTRY_COMPARE(link.taken, written);
    } else {
        QTRY_COMPARE(link.taken + link.inBufferCount(), written);
    }
}

// Writes `stream` into the line through `send` one second of line time
// (`per_second` characters) at a time, switching the receive gate at the
// start of each second as its tick would, and ends with the gate open and
// all that `written` counts taken through `link`. Fails the calling test.
inline void PlayThroughGate(Form1& form, const CountingLink& link, const qint64& written,
                            const std::string& stream, std::size_t per_second,
                            const std::function<void(const std::string&)>& send) {
    for (std::size_t at = 0; at < stream.size(); at += per_second) {
        form.Timer6_Timer();
        send(stream.substr(at, per_second));
    }
    if (form.flip2 != 1) {
        form.Timer6_Timer();
        QTRY_COMPARE(link.taken, written);
    }
}

// A receiver log as the receiver sent it: the submitters' "#" notes left
// out, every line ended by CR LF (some logs were stored with LF alone).
inline std::vector<std::string> ReceiverLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    std::vector<std::string> lines;
    for (const QByteArray& read : f.readAll().split('\n')) {
        const std::string_view line = text::WithoutLineEnd(
            std::string_view(read.constData(), static_cast<std::size_t>(read.size())));
        if (line.empty() || line.front() == '#') continue;
        lines.push_back(std::string(line) + "\r\n");
    }
    return lines;
}

inline std::string ReceiverStream(const QString& path) {
    std::string stream;
    for (const std::string& line : ReceiverLines(path)) stream += line;
    return stream;
}

}  // namespace serial_line
