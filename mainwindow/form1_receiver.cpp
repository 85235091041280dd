// The main window and the receiver settings of the setup dialog: every
// satellite system, the serial speed, and the hint that tells the user,
// without a modal box, why a receiver shows nothing.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>

#include "common/widget_text.h"
#include "config/form2.h"
#include "gps/serial_speed.h"
#include "mainwindow/form1.h"

void Form1::BuildReceiverHint() {
    Label39 = new QLabel(this);
    Label39->setObjectName(QStringLiteral("Label39"));
    Label39->setTextFormat(Qt::PlainText);
    Label39->setWordWrap(true);
    Label39->setStyleSheet(QStringLiteral("QLabel { color: rgb(128, 0, 0); }"));
    Label39->hide();
    statusBar()->addWidget(Label39, 1);
    statusBar()->setSizeGripEnabled(false);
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
    ClearReceiverHint();
}

void Form1::NoteReceived(std::size_t added) {
    // The option counts at once, as every setting of the dialog does; the
    // talkers are chosen afresh when it changes.
    const bool any = AnyTalker();
    if (talkers_.any_talker != any) talkers_ = gps::TalkerChoice{any};
    gps::NoteReceivedText(hints_, buffer_rx, added, any, MSComm1->speed());
    const std::string hint = gps::HintText(hints_, any, MSComm1->speed());
    const QString text = text::ToWidget(hint);
    if (Label39->text() != text) Label39->setText(text);
    Label39->setVisible(!text.isEmpty());
}

void Form1::ClearReceiverHint() {
    Label39->clear();
    Label39->hide();
}
