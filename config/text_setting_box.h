#pragma once

// A text box whose text goes into the settings file and into frames as it
// stands (the beacon text, the symbol, the GMT difference, the main window's
// path box).

#include "config/settings.h"

class QLineEdit;

namespace settings {

// Watches `box` from now on: typed or pasted line breaks and other control
// characters become blanks at once, and while the text would not come back
// unchanged from the settings file the box has a marked frame and a tooltip
// that says why.
void WatchTextSetting(QLineEdit* box, TextSetting setting);

// True while the box is marked.
bool IsMarkedUnreadable(const QLineEdit* box);

}  // namespace settings
