// The main window's menus, help and the ways it ends. Which ending saves and
// which unloads the windows is lifecycle::PlanEnding's rule; EndProgram
// applies it.

#include <QAction>
#include <QApplication>
#include <QCloseEvent>

#include "config/form2.h"
#include "mainwindow/form1.h"

namespace {
const QString kHelpFile = QStringLiteral("ORVELGPS.chm");
const QString kHelpTopic = QStringLiteral("ORVEL_GPS.htm");
}  // namespace

void Form1::ConnectMenus() {
    connect(salir, &QAction::triggered, this, &Form1::salir_Click);
    connect(ayuda, &QAction::triggered, this, &Form1::ayuda_Click);
}

// Saves once and ends at once: no window is asked to close, so the close
// box's path (a second save, unloading) never runs.
void Form1::salir_Click() {
    EndProgram(lifecycle::Ending::ExitMenu);
}

void Form1::ayuda_Click() {
    services_.help.ShowTopic(this, services_.folder.Path(kHelpFile), kHelpTopic);
}

void Form1::closeEvent(QCloseEvent* event) {
    // A window that has already ended (the demo leaving its event loop)
    // just goes.
    if (!ended_) EndProgram(lifecycle::Ending::CloseBox);
    event->accept();
}

void Form1::UnloadAllForms(const QString& FormToIgnore) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->objectName().startsWith(QLatin1String("Form"))) continue;
        if (window->objectName() == FormToIgnore) continue;
        window->hide();
    }
    // The setup dialog is the main window's own: unloading releases it.
    if (form2 && form2->objectName() != FormToIgnore) form2.reset();
}
