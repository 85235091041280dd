// The main window and the receiver settings of the setup dialog: every
// satellite system, the serial speed, reconnecting by itself, and the hint
// that tells the user, without a modal box, why a receiver shows nothing.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "common/ui_support.h"
#include "common/widget_text.h"
#include "config/form2.h"
#include "gps/serial_speed.h"
#include "mainwindow/form1.h"

namespace {
// How often a lost receiver is tried again.
constexpr int kReconnectInterval = 5000;
// The connected state's caption, as the connection shows it.
const QString kDisconnect = QStringLiteral("&Disonnect");
}  // namespace

void Form1::SetUpReceiver() {
    Label39 = new QLabel(this);
    Label39->setObjectName(QStringLiteral("Label39"));
    Label39->setTextFormat(Qt::PlainText);
    Label39->setWordWrap(true);
    Label39->setStyleSheet(QStringLiteral("QLabel { color: rgb(128, 0, 0); }"));
    Label39->hide();
    statusBar()->addWidget(Label39, 1);
    statusBar()->setSizeGripEnabled(false);

    Timer12.setParent(this);
    Timer12.setObjectName(QStringLiteral("Timer12"));
    Timer12.setInterval(kReconnectInterval);
    connect(&Timer12, &QTimer::timeout, this, &Form1::Timer12_Timer);
}

bool Form1::AnyTalker() const {
    return form2 && form2->Check9->isChecked();
}

int Form1::SerialSpeed() const {
    if (!form2) return gps::kDefaultSpeed;
    const std::optional<int> speed =
        gps::ParseSerialSpeed(text::FromWidget(form2->Combo4->currentText()));
    return speed.value_or(gps::kDefaultSpeed);
}

void Form1::StartReception() {
    MSComm1->setSpeed(SerialSpeed());
    talkers_ = gps::TalkerChoice{AnyTalker()};
    hints_ = {};
    ShowReceiverHint({});
}

void Form1::NoteReceived(std::size_t added) {
    // The option counts at once, as every setting of the dialog does; the
    // talkers are chosen afresh when it changes.
    const bool any = AnyTalker();
    if (talkers_.any_talker != any) talkers_ = gps::TalkerChoice{any};
    gps::NoteReceivedText(hints_, buffer_rx, added, any, MSComm1->speed());
    const std::string hint = gps::HintText(hints_, any, MSComm1->speed());
    ShowReceiverHint(text::ToWidget(hint));
}

void Form1::ShowReceiverHint(const QString& text) {
    if (Label39->text() != text) Label39->setText(text);
    Label39->setVisible(!text.isEmpty());
}

void Form1::EndReception() {
    ui::SwitchOff(Timer12);
    ShowReceiverHint({});
}

bool Form1::ReconnectInstead() {
    if (!form2 || !form2->Check10->isChecked()) return false;
    // Still connected as far as the user is concerned: "&Disonnect" stops
    // the retries; the "On" lamp blinks while the receiver is away.
    Command2->setText(kDisconnect);
    Combo1->setEnabled(false);
    ui::SwitchOn(Timer2);
    ui::SwitchOn(Timer12);
    ShowReceiverHint(QStringLiteral("The receiver's data stopped: trying port %1 again every %2 "
                                    "seconds.")
                         .arg(Combo1->currentText())
                         .arg(kReconnectInterval / 1000));
    return true;
}

void Form1::Timer12_Timer() {
    const QString waiting = Label39->text();
    StartReception();
    const gps::OpenResult result = MSComm1->open(Combo1->currentText().toInt());
    if (!result.ok()) {
        // Not there yet (a receiver being re-plugged): try again later.
        ShowReceiverHint(waiting);
        return;
    }
    ui::SwitchOff(Timer12);
    ui::SwitchOn(Timer5);
    ui::SwitchOn(Timer1);
}
