/*
 * Sends AX.25 UI frames, each wrapped as a KISS data frame, to a TNC over TCP or a serial line,
 * and keeps them queued while it cannot. HandOff encodes and queues a frame, then calls Pump. Pump
 * drains incoming bytes to notice a closed peer, reopens once the retry time has passed, then
 * writes queued frames in order. A frame is popped only after all its bytes are written. Lost
 * closes the descriptor, sets the next try and reports the outage once. Lines for the user build
 * up in messages_ until TakeMessages, and each step replaces status_.
 */
#include "host/kiss_bridge.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "host/ax25_kiss.h"

namespace kiss {

namespace {

// Upper bound on waiting for a TCP connect to finish.
constexpr int kConnectTimeoutMs = 2000;
// Upper bound on each wait for room while writing; a write can wait this long more than once.
constexpr int kWriteTimeoutMs = 2000;

std::optional<int> ReadNumber(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "80x", "" and "x" are refused. from_chars takes a leading
    // '-', so callers check the range.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

speed_t BaudConstant(int baud) {
    switch (baud) {
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            // B0 marks an unsupported rate; ParseSerialTarget refuses any rate that maps to it.
            return B0;
    }
}

std::string Plural(std::size_t n, const char* word) {
    // 1 gives "1 frame"; 0 and 2 give "0 frames" and "2 frames".
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Waits until the descriptor is ready for `events`; false on timeout or error.
bool WaitFor(int fd, short events, int timeout_ms) {
    pollfd p{fd, events, 0};
    int r;
    do {
        r = ::poll(&p, 1, timeout_ms);
    } while (r < 0 && errno == EINTR);
    return r > 0 && (p.revents & events);
}

int ConnectTcp(const Target& t, std::string& error) {
    addrinfo hints{};
    // AF_UNSPEC lets the resolver return both IPv4 and IPv6 addresses, which are tried in its
    // order.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const std::string port = std::to_string(t.port);
    if (int rc = ::getaddrinfo(t.host.c_str(), port.c_str(), &hints, &list); rc != 0) {
        error = ::gai_strerror(rc);
        return -1;
    }
    int fd = -1;
    // Stops at the first socket that connects; on total failure, error holds the text of the last
    // address tried.
    for (addrinfo* a = list; a && fd < 0; a = a->ai_next) {
        // The socket stays nonblocking for its whole life, so WriteAll handles EAGAIN and PeerGone
        // can read without waiting.
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) {
            error = std::strerror(errno);
            continue;
        }
        int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
        // A nonblocking connect reports EINPROGRESS; writability then means it has finished, and
        // SO_ERROR gives the result.
        if (rc != 0 && errno == EINPROGRESS) {
            if (WaitFor(fd, POLLOUT, kConnectTimeoutMs)) {
                int so_error = 0;
                socklen_t len = sizeof so_error;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &so_error, &len);
                // errno is set so the strerror below reports the real cause.
                errno = so_error;
                rc = so_error == 0 ? 0 : -1;
            } else {
                errno = ETIMEDOUT;
            }
        }
        if (rc != 0) {
            error = std::strerror(errno);
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(list);
    if (fd >= 0) {
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return fd;
}

int OpenSerial(const Target& t, std::string& error) {
    // O_NOCTTY keeps the device from becoming the controlling terminal; O_NONBLOCK keeps open and
    // later reads and writes from waiting on the line.
    const int fd = ::open(t.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    ::cfmakeraw(&tio);
    // CLOCAL ignores the modem control lines and CREAD enables the receiver; the next line turns
    // off hardware flow control and leaves one stop bit.
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS | CSTOPB);
    ::cfsetispeed(&tio, BaudConstant(t.baud));
    ::cfsetospeed(&tio, BaudConstant(t.baud));
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::string Target::Text() const {
    if (kind == Kind::Tcp) return host + ":" + std::to_string(port);
    return device + ":" + std::to_string(baud);
}

std::optional<Target> ParseTcpTarget(std::string_view text, std::string& error) {
    // rfind splits at the last colon, so "[::1]:8001" keeps its inner colons in the host; a colon
    // at 0 means there is no host.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        error = "\"" + std::string(text) + "\" is not HOST:PORT";
        return std::nullopt;
    }
    const auto port = ReadNumber(text.substr(colon + 1));
    if (!port || *port < 1 || *port > 65535) {
        error = "\"" + std::string(text) + "\" has no port from 1 to 65535";
        return std::nullopt;
    }
    Target t;
    t.kind = Target::Kind::Tcp;
    t.host = std::string(text.substr(0, colon));
    // "[::1]:8001"
    if (t.host.size() > 2 && t.host.front() == '[' && t.host.back() == ']') {
        t.host = t.host.substr(1, t.host.size() - 2);
    }
    t.port = *port;
    return t;
}

std::optional<Target> ParseSerialTarget(std::string_view text, std::string& error) {
    Target t;
    t.kind = Target::Kind::Serial;
    // With no colon, substr(0, npos) takes the whole text as the device and the baud stays 9600.
    const std::size_t colon = text.rfind(':');
    t.device = std::string(text.substr(0, colon));
    if (colon != std::string_view::npos) {
        const auto baud = ReadNumber(text.substr(colon + 1));
        if (!baud || BaudConstant(*baud) == B0) {
            error = "\"" + std::string(text) +
                    "\" has no baud rate of 1200, 2400, 4800, 9600, 19200, 38400, 57600 or 115200";
            return std::nullopt;
        }
        t.baud = *baud;
    }
    // ":9600" names no device; a bad baud is reported before an empty device is.
    if (t.device.empty()) {
        error = "\"" + std::string(text) + "\" names no device";
        return std::nullopt;
    }
    return t;
}

bool FrameQueue::Push(std::string frame) {
    bool dropped = false;
    // The constructor makes capacity_ at least 1, so a full queue is never empty when popped.
    if (frames_.size() == capacity_) {
        frames_.pop_front();
        dropped = true;
    }
    frames_.push_back(std::move(frame));
    return dropped;
}

Bridge::Bridge(Target target, std::size_t capacity) : target_(std::move(target)), queue_(capacity) {
    status_ = "KISS TNC " + target_.Text() + ": connecting";
}

Bridge::~Bridge() {
    Close();
}

std::optional<std::string> Bridge::HandOff(std::string_view source, std::string_view destination,
                                           std::string_view via, std::string_view info) {
    const ax25::HeaderResult parsed = ax25::ParseHeader(source, destination, via);
    // A refused frame leaves the queue untouched and sends nothing.
    if (!parsed.header) {
        const std::string message = "frame not sent: " + parsed.error;
        messages_.push_back(message);
        SetStatus(message);
        return message;
    }
    if (queue_.Push(EncodeDataFrame(ax25::EncodeUiFrame(*parsed.header, info)))) {
        // Only the first drop since the last connect tells the user; dropped_ counts every drop
        // until the next connect.
        if (dropped_++ == 0) {
            messages_.push_back("KISS TNC " + target_.Text() + ": " +
                                Plural(queue_.Size(), "frame") +
                                " waiting, the oldest are dropped");
        }
    }
    // Tries to send now; if the retry time has not come, only the status is updated.
    Pump();
    return std::nullopt;
}

void Bridge::Pump(Clock::time_point now) {
    // A closed peer turns into Lost, which sets the next try to three seconds from now, so the
    // reopen below waits instead of retrying at once.
    if (fd_ >= 0 && PeerGone()) Lost("connection closed", now);
    if (fd_ < 0) {
        // With no next try set, as before the first attempt, an open is tried at once.
        if (next_try_ && now < *next_try_) {
            SetStatus(UnreachableStatus());
            return;
        }
        std::string error;
        if (!Open(error)) {
            Lost(error, now);
            return;
        }
        next_try_.reset();
        std::string message = "KISS TNC " + target_.Text() + ": connected";
        // The first connect tells the user nothing. A reconnect after 2 drops with 5 frames queued
        // says ", 5 waiting frames to send, 2 frames dropped".
        if (outage_told_ || ever_connected_) {
            message += ", " + Plural(queue_.Size(), "waiting frame") + " to send";
            if (dropped_) message += ", " + Plural(dropped_, "frame") + " dropped";
            messages_.push_back(message);
        }
        outage_told_ = false;
        ever_connected_ = true;
        dropped_ = 0;
        SetStatus("KISS TNC " + target_.Text() + ": connected");
    }
    while (!queue_.Empty()) {
        std::string error;
        // Front is written before Pop, so a failed write keeps the frame, and the whole frame is
        // sent again after reconnecting.
        if (!WriteAll(queue_.Front(), error)) {
            Lost(error, now);
            return;
        }
        queue_.Pop();
        SetStatus("KISS TNC " + target_.Text() + ": connected");
    }
}

std::vector<std::string> Bridge::TakeMessages() {
    std::vector<std::string> out;
    // The swap leaves messages_ empty, so each line is handed out once.
    out.swap(messages_);
    return out;
}

bool Bridge::Open(std::string& error) {
    fd_ =
        target_.kind == Target::Kind::Tcp ? ConnectTcp(target_, error) : OpenSerial(target_, error);
    return fd_ >= 0;
}

void Bridge::Close() {
    // Setting fd_ to -1 makes a second Close do nothing; Lost and the destructor both call it.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// What the TNC sends (frames it heard) is not used here; reading it keeps
// the connection from filling up and shows when the other end has gone.
bool Bridge::PeerGone() {
    char buffer[4096];
    while (true) {
        pollfd p{fd_, POLLIN, 0};
        // A zero timeout only checks: nothing to read means the peer is still taken as there.
        if (::poll(&p, 1, 0) <= 0) return false;
        if (p.revents & (POLLERR | POLLNVAL)) return true;
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        // Bytes read are thrown away, and the loop keeps reading until the input is empty.
        if (n > 0) continue;
        // EAGAIN means the input is drained while the peer is still connected.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return false;
        return true;  // end of stream, or the line hung up
    }
}

bool Bridge::WriteAll(std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        // On TCP, MSG_NOSIGNAL makes a closed peer return EPIPE instead of raising SIGPIPE; serial
        // lines use write.
        const ssize_t n = target_.kind == Target::Kind::Tcp
                              ? ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                              : ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            // A full buffer waits for room, then the loop writes again.
            if (!WaitFor(fd_, POLLOUT, kWriteTimeoutMs)) {
                error = "write timed out";
                return false;
            }
        } else {
            // A zero-byte write has no errno, so it gets its own text.
            error = n < 0 ? std::strerror(errno) : "write failed";
            return false;
        }
    }
    return true;
}

std::string Bridge::UnreachableStatus() const {
    return "KISS TNC " + target_.Text() + ": unreachable (" + last_error_ + "), " +
           Plural(queue_.Size(), "frame") + " waiting";
}

void Bridge::Lost(const std::string& why, Clock::time_point now) {
    Close();
    last_error_ = why;
    // Each failed attempt pushes the next try three seconds past that failure.
    next_try_ = now + kRetry;
    // outage_told_ is cleared only by a successful connect, so each outage is reported once.
    if (!outage_told_) {
        outage_told_ = true;
        messages_.push_back("KISS TNC " + target_.Text() + ": unreachable (" + why +
                            "); frames wait and go out when it is back");
    }
    SetStatus(UnreachableStatus());
}

}  // namespace kiss
