#pragma once

#include <QTimer>

// Small pieces every window uses: the icons of a message box and switching
// timers.
namespace ui {

enum class MsgIcon { Stop, Exclamation, Information };

// Switching on a running timer keeps it running with its phase; only
// switching it off and on again restarts its interval.
inline void SwitchOn(QTimer& t) {
    if (!t.isActive()) t.start();
}
inline void SwitchOff(QTimer& t) {
    t.stop();
}

}  // namespace ui
