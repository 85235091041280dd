// The main window's side of the host link: the start-up handshake, the
// transmission (TransmitFrame and the hand-off one second later), the beacon
// log, the version refusal and the host status watch. What to write, in
// which order, and what a value decides is the host link's logic; this file
// reads the controls and applies it through the registry operations.

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "common/file_io.h"
#include "common/product.h"
#include "common/ui_support.h"
#include "common/widget_text.h"
#include "config/form2.h"
#include "host/host_link.h"
#include "host/registry.h"
#include "mainwindow/form1.h"

namespace {

void Write(const hostlink::HostWrite& w) {
    Module1::WriteHostValue(reg::kCurrentUser, w.key, w.name, w.value);
}

std::optional<std::string> Read(std::string_view key, std::string_view name) {
    return Module1::ReadHostValue(reg::kCurrentUser, key, name);
}

const char* const kBeaconLog = "GPS_Position/Beacons.txt";

}  // namespace

void Form1::ConnectHostTimers() {
    connect(&Timer4, &QTimer::timeout, this, &Form1::Timer4_Timer);
    connect(&Timer7, &QTimer::timeout, this, &Form1::Timer7_Timer);
    connect(&Timer8, &QTimer::timeout, this, &Form1::Timer8_Timer);
    connect(&Timer9, &QTimer::timeout, this, &Form1::Timer9_Timer);
}

void Form1::HostHandshake() {
    Write({hostlink::kCommandKey, hostlink::kApplicationValue, "MyProgram"});
    const std::optional<std::string> mycall = Read(hostlink::kMyCallKey, hostlink::kStringValue);
    const std::optional<std::string> version = Read(hostlink::kSetKey, hostlink::kVersionValue);
    // The host's folder is read only when the version passed.
    std::optional<std::string> folder;
    if (version && hostlink::VersionAccepted(*version))
        folder = Read(hostlink::kPathKey, hostlink::kStringValue);
    const hostlink::Handshake h = hostlink::StartUpHandshake(mycall, version, folder);
    CallSign = h.callsign;
    ver_ok = h.version_digits;
    setWindowTitle(QString::fromLatin1(product::kTitle) + text::ToWidget(h.caption_suffix));
    if (h.refuse_version) ui::SwitchOn(Timer8);
    if (h.watch_status) ui::SwitchOn(Timer9);
}

void Form1::TransmitFrame() {
    BuildOutputFrame();
    SendOutputFrame();
}

void Form1::SendOutputFrame() {
    for (const hostlink::HostWrite& w : hostlink::TransmissionWrites(
             text::FromWidget(Text9->text()), text::FromWidget(Text10->text())))
        Write(w);
    // A hand-off already pending keeps its second and sends the frame as it
    // stands then.
    ui::SwitchOn(Timer7);
}

void Form1::Timer7_Timer() {
    ui::SwitchOff(Timer7);
    for (const hostlink::HostWrite& w : hostlink::HandoffWrites(text::FromWidget(Text8->text())))
        Write(w);
    if (form2 && form2->Check3->checkState() != Qt::Unchecked) AppendBeaconLog();
}

// A log that cannot be written leaves the hand-off as it was; the user hears
// of it once a run, and is marked told before the message shows, since the
// message's own event loop lets the next hand-off run underneath it. Every
// hand-off tries again, so the log goes on once the folder is back.
void Form1::AppendBeaconLog() {
    const std::string entry = hostlink::BeaconLogEntry(
        hostlink::UtcDate(static_cast<std::time_t>(QDateTime::currentSecsSinceEpoch())),
        text::FromWidget(Label22->text()), CallSign, text::FromWidget(Text9->text()),
        text::FromWidget(Text10->text()), text::FromWidget(Text8->text()));
    const QString path = services_.folder.Path(QString::fromLatin1(kBeaconLog));
    const int error = files::AppendToFile(QFile::encodeName(path).toStdString(), entry);
    if (error == 0 || beacon_log_failure_told_) return;
    beacon_log_failure_told_ = true;
    services_.messages.Show(
        this, ui::MsgIcon::Exclamation,
        QStringLiteral("The beacon log ") + path + QStringLiteral(" cannot be written: ") +
            QString::fromStdString(files::ErrorText(error)) +
            QStringLiteral(".\r\nBeacons still go to ORVEL; this message is not shown again."));
}

void Form1::Timer8_Timer() {
    ui::SwitchOff(Timer8);
    services_.messages.Show(this, ui::MsgIcon::Exclamation,
                            text::ToWidget(hostlink::kVersionRefusal));
    EndProgram(lifecycle::Ending::VersionRefused);
}

void Form1::Timer9_Timer() {
    const std::string status =
        Read(hostlink::kStatusKey, hostlink::kStringValue).value_or(std::string());
    const bool close_with_host = form2 && form2->Check8->checkState() == Qt::Checked;
    if (hostlink::FollowHostEnd(status, close_with_host)) EndProgram(lifecycle::Ending::HostEnded);
}
