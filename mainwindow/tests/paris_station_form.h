#pragma once

// The Paris example station as the main window shows it: the position fields
// and the path box, and the symbol and beacon text of the setup dialog. Tests
// set what their example changes.

#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "common/platform_services.h"
#include "config/form2.h"
#include "mainwindow/form1.h"

inline void ShowParisStation(Form1& form) {
    form.Label12->setText(QStringLiteral("4851.1234N"));
    form.Label13->setText(QStringLiteral("00221.0456E"));
    form.Label9->setText(QStringLiteral("012.3"));
    form.Label11->setText(QStringLiteral("044,6"));
    form.Label21->setText(QStringLiteral("35.2"));
    form.Label15->setText(QStringLiteral("JN18EU"));
    form.Text7->setText(QStringLiteral("WIDE1-1"));
}

inline void SetParisSymbolAndText(Form2& dialog) {
    dialog.Text1->setText(QStringLiteral("/>"));
    dialog.Text6->setText(QStringLiteral("Mobile"));
}

// A window with its setup dialog as the start-up leaves them, without the
// settings file or the host handshake: the station's callsign, symbol and
// beacon text set.
inline std::unique_ptr<Form1> NewParisWindow(const platform::Services& services) {
    auto form = std::make_unique<Form1>(nullptr, services);
    form->CallSign = "EA4XYZ-9";
    form->form2 = std::make_unique<Form2>();
    form->form2->FillMessageList();
    SetParisSymbolAndText(*form->form2);
    return form;
}
