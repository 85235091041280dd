#pragma once

#include <QString>
#include <QTimer>
#include <string>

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

// A control's text as the program's bytes, and bytes as a control's text.
inline std::string Bytes(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}
inline QString Latin1(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace ui
