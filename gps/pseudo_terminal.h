#pragma once

// A pseudo-terminal pair standing in for a serial line: the program opens the
// slave as its serial port, the receiver side writes into the master.
// Header-only; used by the receiver replay and by the reception tests.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

namespace pty {

class PseudoTerminal {
  public:
    PseudoTerminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
            close();
            return;
        }
        const char* name = ::ptsname(master_);
        if (!name) {
            close();
            return;
        }
        slave_name_ = name;
        // Keep one descriptor of the slave open, in raw mode, so that the
        // line never hangs up between two users of the port and text written
        // before a user opens it is passed unchanged (no CR to LF mapping).
        slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave_ < 0) {
            close();
            return;
        }
        termios tio{};
        if (::tcgetattr(slave_, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::cfsetispeed(&tio, B4800);
            ::cfsetospeed(&tio, B4800);
            ::tcsetattr(slave_, TCSANOW, &tio);
        }
    }
    ~PseudoTerminal() { close(); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ok() const { return master_ >= 0; }
    const std::string& slaveName() const { return slave_name_; }
    int master() const { return master_; }

    // Writes all of `text` into the line (blocking until it fits).
    bool write(std::string_view text) const {
        while (!text.empty()) {
            const ssize_t n = ::write(master_, text.data(), text.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            text.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // Characters written into the line that no user of the port has read.
    int waiting() const {
        int n = 0;
        return ::ioctl(slave_, FIONREAD, &n) == 0 ? n : 0;
    }

    // Discards what waits unread on the slave side.
    void flush() const { ::tcflush(slave_, TCIFLUSH); }

  private:
    void close() {
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
        slave_ = master_ = -1;
    }
    int master_ = -1;
    int slave_ = -1;
    std::string slave_name_;
};

}  // namespace pty
