#pragma once

// The Paris example station as the main window shows it: the position fields
// and the path box, and the symbol and beacon text of the setup dialog. Tests
// set what their example changes.

#include <QLabel>
#include <QLineEdit>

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
