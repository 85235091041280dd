#pragma once

#include <QString>
#include <QTimer>
#include <functional>

class QWidget;

// Small pieces every window uses: message boxes titled with the product
// title, ending the program at once, and switching timers.
namespace ui {

enum class MsgIcon { Stop, Exclamation, Information };

// Modal message box with an OK button and the product title. Tests install a
// hook that records the message instead of showing it.
void ShowMessage(QWidget* parent, MsgIcon icon, const QString& text);
using MessageHook = std::function<void(MsgIcon, const QString&)>;
void SetMessageHookForTesting(MessageHook hook);

// Ends the process at once: no further handlers run, open files are closed by
// the system. Tests install a hook that records the request instead; then the
// call returns, so every caller returns right after calling it.
void EndProgramNow(int code = 0);
using EndHook = std::function<void(int)>;
void SetEndHookForTesting(EndHook hook);

// Switching on a running timer keeps it running with its phase; only
// switching it off and on again restarts its interval.
inline void SwitchOn(QTimer& t) {
    if (!t.isActive()) t.start();
}
inline void SwitchOff(QTimer& t) { t.stop(); }

}  // namespace ui
