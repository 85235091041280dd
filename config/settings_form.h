#pragma once

// LoadSettings and SaveSettings on the real holders: the controls Combo1,
// Option1, Option2, Option3, Option8 and Text7 of the main window and the
// controls of the setup dialog.

#include <QWidget>

#include "common/platform_services.h"
#include "config/settings.h"

class Form2;

namespace settings {

// The holders' states; `form1` is the main window, whose own controls are
// found by their names.
Holders GatherHolders(QWidget* form1, const Form2* form2);
void WriteHolders(const Holders& h, QWidget* form1, Form2* form2);

// Reads "ORVEL_GPS.ini" of the installation folder into the holders. A
// missing or unreadable file is shown and the result is false: the program
// cannot go on, and the caller ends it. Then reads the receiver settings
// file beside it (receiver_form.h).
bool LoadSettings(QWidget* form1, Form2* form2, const platform::Services& services);

// Writes "ORVEL_GPS.ini" (replacing it whole or not at all), the receiver
// settings file, and the add-on manifest into the host's folder when the
// registry names one. A failure is shown to the user.
void SaveSettings(QWidget* form1, Form2* form2, const platform::Services& services);

}  // namespace settings
