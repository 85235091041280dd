#pragma once

#include <QRect>
#include <QString>
#include <QTimer>
#include <string>

// Small pieces every window uses: the icons of a message box, switching
// timers and positions given in twips.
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

// Window positions and sizes are designed in twips: 1440 to the inch, 15 to
// a pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;
inline int TwipsToPixels(int twips) {
    return (twips + (twips >= 0 ? kTwipsPerPixel : -kTwipsPerPixel) / 2) / kTwipsPerPixel;
}
// Left, top, width and height in twips. The edges are rounded, not the size,
// so that controls that touch in twips touch on the screen.
inline QRect TwipsRect(int left, int top, int width, int height) {
    const int x = TwipsToPixels(left);
    const int y = TwipsToPixels(top);
    return QRect(x, y, TwipsToPixels(left + width) - x, TwipsToPixels(top + height) - y);
}

}  // namespace ui
