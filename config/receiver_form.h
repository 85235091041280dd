#pragma once

// The receiver settings file on its holders, the controls of the setup
// dialog's group "Receiver".

#include <QWidget>

#include "common/platform_services.h"
#include "config/receiver_settings.h"

class Form2;

namespace settings {

ReceiverSettings GatherReceiverSettings(const Form2* form2);
void WriteReceiverSettings(const ReceiverSettings& s, Form2* form2);

// The SmartBeaconing page's settings; a parameter whose box does not hold a
// whole number in its range keeps its default.
SmartSettings GatherSmartSettings(const Form2* form2);
void WriteSmartSettings(const SmartSettings& s, Form2* form2);

// Reads "ORVEL_GPS_Receiver.ini" of the installation folder into the
// holders. A missing file leaves the defaults; a file that cannot be read,
// or lines that cannot be taken, are shown once (the settings concerned keep
// their defaults) and the program goes on.
void LoadReceiverSettings(QWidget* parent, Form2* form2, const platform::Services& services);

// Writes "ORVEL_GPS_Receiver.ini", replacing it whole or not at all; a
// failure is shown. With every setting at its default and no file yet,
// nothing is written.
void SaveReceiverSettings(QWidget* parent, const Form2* form2, const platform::Services& services);

}  // namespace settings
