#pragma once

// The main window as its start-up leaves it, on a test's installation folder.

#include <QtTest>
#include <memory>

#include "common/tests/test_installation.h"
#include "gps/serial_link.h"
#include "gps/system_clock.h"
#include "mainwindow/form1.h"

namespace test_window {

// What the main window loads from its installation folder: the build's
// settings file and plugins.
constexpr unsigned kWindowFiles = test_services::kSettingsFile | test_services::kPlugins;

// A new window on `installation`, reading through `link` (none when null)
// and its time from `clock` (the program's when null), after Form_Load.
// Fails the calling test when the start-up showed a message.
inline void LoadWindow(test_services::TestInstallation& installation, std::unique_ptr<Form1>& form,
                       gps::SerialLink* link = nullptr, gps::SystemClock* clock = nullptr) {
    form = std::make_unique<Form1>(link, installation.services.services());
    if (clock) form->systemClock = clock;
    form->Form_Load();
    QVERIFY2(installation.services.messages.texts.isEmpty(),
             qPrintable(installation.services.messages.texts.join(u'|')));
}

}  // namespace test_window
