// The main window's side of the frame builder: gathers the inputs from the
// controls of Form1 and of the setup dialog, calls the logic, and writes what
// the build wrote back into the output boxes. Also the path box's capitals
// and the hidden MIC-E sample decoder.

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "beacon/frame_builder.h"
#include "beacon/mic_e_sample.h"
#include "common/widget_text.h"
#include "common/windows1252.h"
#include "config/form2.h"
#include "mainwindow/form1.h"

namespace {

// The setup dialog's controls that the builder reads: Text1 symbol, Text6
// status text, Check6 grid option, Label4 message code. Before the start-up
// has created the dialog they read as empty and off.
void ReadSetupDialog(const Form2* form2, beacon::FrameInputs& in) {
    if (!form2) return;
    in.symbol = text::FromWidget(form2->Text1->text());
    in.status_text = text::FromWidget(form2->Text6->text());
    in.add_grid = form2->Check6->checkState() == Qt::Checked;
    in.message_code = text::FromWidget(form2->Label4->text());
}

// Calls a handler when the focus moves from the watched control to another
// control; the window losing activation or a context menu opening over the
// control leaves the focus where it is and calls nothing.
class LostFocusFilter : public QObject {
  public:
    LostFocusFilter(QObject* parent, std::function<void()> handler)
        : QObject(parent), handler_(std::move(handler)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) handler_();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> handler_;
};

}  // namespace

void Form1::ConnectFrameControls() {
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command8, &QPushButton::clicked, this, &Form1::Command8_Click);
    connect(Command10, &QPushButton::clicked, this, &Form1::Command10_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    Text7->installEventFilter(new LostFocusFilter(Text7, [this] { Text7_LostFocus(); }));
}

void Form1::BuildOutputFrame() {
    beacon::FrameInputs in;
    // The option buttons exclude each other; MIC-E is tested first.
    if (Option8->isChecked()) {
        in.format = beacon::OutputFormat::MicE;
    } else if (Option2->isChecked()) {
        in.format = beacon::OutputFormat::GpRmc;
    } else if (Option3->isChecked()) {
        in.format = beacon::OutputFormat::GpGga;
    } else if (Option1->isChecked()) {
        in.format = beacon::OutputFormat::Aprs;
    }
    beacon::TakePosition(in, ReadPositionFields());
    in.last_rmc = text::FromWidget(Label24->text());
    in.last_gga = text::FromWidget(Label25->text());
    in.path = text::FromWidget(Text7->text());
    in.callsign = CallSign;
    ReadSetupDialog(form2.get(), in);

    const beacon::FrameOutputs out = beacon::BuildOutputFrame(in);
    // A build that ended early wrote only some of these (or none): the
    // others keep the previous frame.
    if (out.frame_text_without_grid) trama_tx = *out.frame_text_without_grid;
    if (out.mic_e_destination) address = *out.mic_e_destination;
    if (out.source) Text6->setText(text::ToWidget(*out.source));
    if (out.destination) Text9->setText(text::ToWidget(*out.destination));
    if (out.path) Text10->setText(text::ToWidget(*out.path));
    if (out.frame_text) Text8->setText(text::ToWidget(*out.frame_text));
}

void Form1::Text7_LostFocus() {
    Text7->setText(text::ToWidget(text::ToUpper(text::FromWidget(Text7->text()))));
}

void Form1::Command3_Click() {
    BuildOutputFrame();
}
void Form1::Command5_Click() {
    BuildOutputFrame();
}
void Form1::Command8_Click() {
    BuildOutputFrame();
}
// "Force Tx". SmartBeaconing's timing starts again from the forced beacon.
void Form1::Command10_Click() {
    TransmitFrame();
    RestartSmartBeaconing();
}
void Form1::Command4_Click() {
    DecodeMicESample();
}

void Form1::DecodeMicESample() {
    const beacon::MicESampleTexts t = beacon::DecodeMicESample();
    Text1->setText(text::ToWidget(t.latitude_text));
    Text2->setText(text::ToWidget(t.longitude_text));
    Text3->setText(text::ToWidget(t.message_text));
    Text4->setText(text::ToWidget(t.speed_text));
    Text5->setText(text::ToWidget(t.course_text));
}
