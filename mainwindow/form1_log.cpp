// The main window's position log: the minute log on Timer3, and the menu
// "&Way Points" with "&View" (the viewer Form3) and "&Add ..." (the way point
// dialog Form4).

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "common/file_io.h"
#include "common/widget_text.h"
#include "config/form2.h"
#include "mainwindow/form1.h"
#include "poslog/form3.h"
#include "poslog/form4.h"
#include "poslog/log_lines.h"
#include "poslog/position_log.h"

void Form1::ConnectLogControls() {
    connect(view, &QAction::triggered, this, &Form1::view_Click);
    connect(PutWay, &QAction::triggered, this, &Form1::PutWay_Click);
    connect(ExportGpx, &QAction::triggered, this, &Form1::ExportGpx_Click);
}

void Form1::Timer3_Timer() {
    // Any state of "Log GPS frames every 1 minute" but off logs, the grey
    // one included.
    if (!form2 || form2->Check4->checkState() == Qt::Unchecked) return;
    const poslog::Position position{
        text::FromWidget(Label22->text()), text::FromWidget(Label12->text()),
        text::FromWidget(Label13->text()), text::FromWidget(Label9->text()),
        text::FromWidget(Label11->text()), text::FromWidget(Label21->text())};
    const std::string path = poslog::PositionLogPath(services_.folder);
    const int error = poslog::AppendLogLine(path, poslog::PeriodicLine(position));
    if (error == 0) {
        position_log_failure_told_ = false;
        return;
    }
    // Told once, not every minute; again only after the log has been
    // written in between.
    if (position_log_failure_told_) return;
    position_log_failure_told_ = true;
    services_.messages.Show(this, ui::MsgIcon::Exclamation,
                            QStringLiteral("The position log cannot be written in ") +
                                QFile::decodeName(path.c_str()) + QStringLiteral(": ") +
                                QString::fromStdString(files::ErrorText(error)) +
                                QStringLiteral(". Positions are not logged until it can be."));
}

void Form1::view_Click() {
    if (!form3) {
        form3 = new Form3(services_.folder);
        form3->Form_Load();
    }
    form3->show();
    form3->raise();
    form3->activateWindow();
}

void Form1::PutWay_Click() {
    if (!form4) form4 = new Form4(services_);
    form4->Text7->setText(Label22->text());
    form4->Text2->setText(Label12->text());
    form4->Text3->setText(Label13->text());
    form4->Text4->setText(Label9->text());
    form4->Text5->setText(Label11->text());
    form4->Text6->setText(Label21->text());
    form4->show();
    form4->raise();
    form4->activateWindow();
}
