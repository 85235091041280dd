/*
 * Runs the main window's start-up before showing it, then the event loop.
 */
#include <QApplication>

#include "mainwindow/form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Form1 form;
    form.Form_Load();
    form.show();
    return app.exec();
}
