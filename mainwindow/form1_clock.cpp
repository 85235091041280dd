// The main window's clock and test buttons: "Synchro PC" (Command9) sets the
// computer's clock from the GPS time; the hidden "GPS &Simulation" (Command7)
// and lamp test (Command6) act while the mouse button is held down on them.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>

#include "common/file_io.h"
#include "common/widget_text.h"
#include "config/form2.h"
#include "gps/clock_sync.h"
#include "gps/system_clock.h"
#include "mainwindow/form1.h"
#include "mainwindow/lamp.h"

namespace {

// Each part is two digits, zero-padded: 9, 5 and 3 give "09:05:03".
QString TimeText(const gps::TimeOfDay& t) {
    return QStringLiteral("%1:%2:%3")
        .arg(t.hour, 2, 10, QLatin1Char('0'))
        .arg(t.minute, 2, 10, QLatin1Char('0'))
        .arg(t.second, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Command7 and Command6 act on press and on release, so their effect lasts only while the button
// is held.
void Form1::ConnectClockControls() {
    connect(Command9, &QPushButton::clicked, this, &Form1::Command9_Click);
    connect(Command7, &QPushButton::pressed, this, &Form1::Command7_MouseDown);
    connect(Command7, &QPushButton::released, this, &Form1::Command7_MouseUp);
    connect(Command6, &QPushButton::pressed, this, &Form1::Command6_MouseDown);
    connect(Command6, &QPushButton::released, this, &Form1::Command6_MouseUp);
}

// Local time is the GPS time in Label22 shifted by the setup dialog's GMT difference; either
// failure is reported and leaves the clock unchanged.
void Form1::Command9_Click() {
    const QString gmt = Label22->text();
    // Without the dialog, the difference is empty text.
    const QString difference = form2 ? form2->Text2->text() : QString();
    const gps::SynchroTime local =
        gps::LocalTimeOfDay(text::FromWidget(gmt), text::FromWidget(difference));
    const QString notSet = QStringLiteral(" The PC clock was not set.");
    switch (local.error) {
        case gps::SynchroError::None:
            break;
        case gps::SynchroError::NotATime:
            // An empty GMT label gets its own message instead of quoting empty text.
            services_.messages.Show(
                this, ui::MsgIcon::Exclamation,
                (gmt.isEmpty()
                     ? QStringLiteral("There is no GPS time.")
                     : QStringLiteral("The GPS time \"%1\" is not a time of day.").arg(gmt)) +
                    notSet);
            return;
        case gps::SynchroError::HourOutOfRange:
            services_.messages.Show(this, ui::MsgIcon::Exclamation,
                                    QStringLiteral("The GMT difference \"%1\" puts the GPS time %2 "
                                                   "outside the day; check GMT: in the setup.")
                                            .arg(difference, gmt) +
                                        notSet);
            return;
    }
    // The date comes from the clock's current reading; Set returns 0 on success or an errno value.
    const int error = systemClock->Set(gps::NearestDateTime(systemClock->Now(), local.time));
    // A successful set is silent.
    if (error == 0) return;
    QString why = QString::fromStdString(files::ErrorText(error));
    if (error == EPERM)
        why += QStringLiteral(" (setting the clock needs the right to change the system time)");
    services_.messages.Show(
        this, ui::MsgIcon::Stop,
        QStringLiteral("The PC clock could not be set to %1: %2.").arg(TimeText(local.time), why));
}

// Runs the position log for as long as the hidden button is held; release stops it and clears the
// position, time, sentence, grid, speed and course labels.
void Form1::Command7_MouseDown() {
    ui::SwitchOn(Timer3);
}

void Form1::Command7_MouseUp() {
    ui::SwitchOff(Timer3);
    for (QLabel* field : {Label12, Label13, Label22, Label24, Label15, Label9, Label11})
        field->clear();
}

// Lights every lamp in its active colour; release returns all four to the idle colours whatever
// the connection state.
void Form1::Command6_MouseDown() {
    Shape1->setFillColor(lamp_colour::kYellow);
    Shape2->setFillColor(lamp_colour::kGreen);
    Shape3->setFillColor(lamp_colour::kRed);
    Shape4->setFillColor(lamp_colour::kRed);
}

void Form1::Command6_MouseUp() {
    IdleColours();
}
