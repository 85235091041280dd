#pragma once

#include <QPointer>

// A window of its own that the main window opens on demand: it may close for
// good through its close box (and is then gone), and one still open when
// the main window goes is deleted with it. Not a child of the main window,
// so that its control names stay apart from the main window's.
template <typename W>
class OwnedWindow {
  public:
    OwnedWindow() = default;
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;
    ~OwnedWindow() { delete window_.data(); }

    OwnedWindow& operator=(W* window) {
        delete window_.data();
        window_ = window;
        return *this;
    }
    W* get() const { return window_.data(); }
    W* operator->() const { return window_.data(); }
    explicit operator bool() const { return !window_.isNull(); }

  private:
    QPointer<W> window_;
};
