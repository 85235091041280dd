#pragma once

// The host side of a KISS terminal node controller: each frame handed off by
// the add-on goes out as an AX.25 UI frame in a KISS data frame, to a software
// modem on TCP ("HOST:PORT") or to a TNC on a serial line ("DEVICE[:BAUD]").
//
// Frames wait in order in a bounded queue while the TNC cannot be reached;
// when more wait than it holds, the oldest is dropped so the newest position
// goes out. The bridge connects again every few seconds and then sends what
// waits. It tells the user once per outage, and keeps a one-line status for
// the host's "Status" value. Plain POSIX; one thread; nothing blocks longer
// than a connect or write timeout.

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiss {

struct Target {
    enum class Kind { Tcp, Serial };
    Kind kind = Kind::Tcp;
    std::string host;    // Tcp
    int port = 0;        // Tcp
    std::string device;  // Serial
    int baud = 9600;     // Serial
    // "127.0.0.1:8001", "/dev/ttyUSB0:9600"
    std::string Text() const;
};

// "HOST:PORT" with a port from 1 to 65535; the message says what is wrong.
std::optional<Target> ParseTcpTarget(std::string_view text, std::string& error);
// "DEVICE" or "DEVICE:BAUD" with a standard rate from 1200 to 115200.
std::optional<Target> ParseSerialTarget(std::string_view text, std::string& error);

// The frames in order, at most `capacity`; pushing onto a full queue drops
// the oldest and says so.
class FrameQueue {
  public:
    explicit FrameQueue(std::size_t capacity) : capacity_(capacity ? capacity : 1) {}
    // Returns true when the oldest frame was dropped to make room.
    bool Push(std::string frame);
    bool Empty() const { return frames_.empty(); }
    std::size_t Size() const { return frames_.size(); }
    const std::string& Front() const { return frames_.front(); }
    void Pop() { frames_.pop_front(); }

  private:
    std::size_t capacity_;
    std::deque<std::string> frames_;
};

class Bridge {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kDefaultCapacity = 32;
    static constexpr std::chrono::seconds kRetry{3};

    explicit Bridge(Target target, std::size_t capacity = kDefaultCapacity);
    ~Bridge();
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    // Queues the UI frame from `source` to `destination` through `via` with
    // the information `info`, and tries to send at once. A frame whose
    // addresses AX.25 cannot carry is refused: nothing is queued, the message
    // is returned and becomes the status.
    std::optional<std::string> HandOff(std::string_view source, std::string_view destination,
                                       std::string_view via, std::string_view info);

    // Connects when due, notices a TNC that went away, sends what waits.
    void Pump(Clock::time_point now = Clock::now());

    // Lines for the user (each said once), taken by the caller.
    std::vector<std::string> TakeMessages();
    // The state in one line, for the host's "Status" value.
    const std::string& Status() const { return status_; }
    bool Connected() const { return fd_ >= 0; }
    std::size_t Waiting() const { return queue_.Size(); }

  private:
    bool Open(std::string& error);
    void Close();
    bool PeerGone();
    bool WriteAll(std::string_view bytes, std::string& error);
    void Lost(const std::string& why, Clock::time_point now);
    void SetStatus(std::string status) { status_ = std::move(status); }
    std::string UnreachableStatus() const;

    Target target_;
    FrameQueue queue_;
    int fd_ = -1;
    bool outage_told_ = false;
    bool ever_connected_ = false;
    std::size_t dropped_ = 0;
    std::string last_error_;
    std::optional<Clock::time_point> next_try_;
    std::string status_;
    std::vector<std::string> messages_;
};

}  // namespace kiss
