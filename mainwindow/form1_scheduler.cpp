// The main window's side of the beacon scheduler: the beacon tick (Timer4)
// and the lost-GPS check (Timer10) gather the counters, the setup dialog's
// choices and the position fields, take one step of the scheduler and apply
// it.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/ui_support.h"
#include "common/widget_text.h"
#include "config/form2.h"
#include "config/receiver_form.h"
#include "gps/nmea_text.h"
#include "host/beacon_scheduler.h"
#include "host/schedule_tick.h"
#include "mainwindow/form1.h"

namespace {

// The choices of the setup dialog; before the start-up has created it, all
// off.
scheduler::Choices ReadChoices(const Form2* form2) {
    scheduler::Choices c;
    if (!form2) return c;
    c.always = form2->Check1->checkState() == Qt::Checked;
    c.short_periods = form2->Option1->isChecked();
    c.stopped_never = form2->Option5->isChecked();
    c.stopped_30_min = form2->Option6->isChecked();
    c.lost_gps_beacon = form2->Check5->checkState() != Qt::Unchecked;
    return c;
}

// SmartBeaconing's choice and parameters as the setup dialog's page holds them.
scheduler::SmartChoice ReadSmartChoice(const Form2* form2) {
    if (!form2) return {};
    const settings::SmartSettings s = settings::GatherSmartSettings(form2);
    return {s.on, s.parameters};
}

scheduler::Counters ReadCounters(const Form1& f) {
    return {f.Timer_MAIN, f.inicial, f.quieto, f.timer_GPS_OFF};
}

void WriteCounters(Form1& f, const scheduler::Counters& c) {
    f.Timer_MAIN = c.seconds;
    f.inicial = c.preloaded;
    f.quieto = c.stopped;
    f.timer_GPS_OFF = c.lost_checks;
}

}  // namespace

void Form1::Timer4_Timer() {
    const scheduler::ScheduleResult r = scheduler::ScheduleTick(
        ReadCounters(*this), smart_state, ReadChoices(form2.get()), ReadSmartChoice(form2.get()),
        text::FromWidget(Label26->text()), text::FromWidget(Label11->text()));
    WriteCounters(*this, r.tick.counters);
    smart_state = r.smart;
    Frame5->setTitle(text::ToWidget(r.tick.caption));
    if (r.tick.transmit) TransmitFrame();
}

void Form1::RestartSmartBeaconing() {
    smart_state = scheduler::SmartBeaconingRestart(
        smart_state, NMEA::LeadingNumber(text::FromWidget(Label11->text())));
    if (ReadSmartChoice(form2.get()).on) Timer_MAIN = 0;
}

// The lost-GPS beacon sends the last frame as it stands: the position fields
// are empty now, and a rebuild would put an empty position on the air.
void Form1::Timer10_Timer() {
    const scheduler::LostGpsResult r =
        scheduler::LostGpsCheck(ReadCounters(*this), ReadChoices(form2.get()),
                                text::FromWidget(Label12->text()), text::FromWidget(Text8->text()));
    WriteCounters(*this, r.counters);
    if (r.transmit) SendOutputFrame();
}
