#pragma once

// A KISS TNC for tests: listens on 127.0.0.1 and records every byte it
// receives. Header-only, plain POSIX and a thread.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace kiss_test {

// Listens on 127.0.0.1 (a port of its own, or the one given) and records
// every byte it receives, over any number of connections.
class RecordingServer {
  public:
    explicit RecordingServer(int port = 0) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listen_, 4) != 0) {
            std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        }
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~RecordingServer() {
        stop_ = true;
        thread_.join();
        if (client_ >= 0) ::close(client_);
        ::close(listen_);
    }
    int port() const { return port_; }
    std::string Received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }
    int Connections() const { return connections_; }
    // Closes the connection of the moment, as a modem that is restarted.
    void Hangup() { hangup_ = true; }
    // Waits until `bytes` have arrived, at most ten seconds.
    bool WaitFor(std::size_t bytes) {
        for (int i = 0; i < 1000 && Received().size() < bytes; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return Received().size() >= bytes;
    }

  private:
    void Run() {
        while (!stop_) {
            if (hangup_ && client_ >= 0) {
                ::close(client_);
                client_ = -1;
            }
            hangup_ = false;
            pollfd p[2] = {{listen_, POLLIN, 0}, {client_, POLLIN, 0}};
            if (::poll(p, client_ >= 0 ? 2 : 1, 10) <= 0) continue;
            if (p[0].revents & POLLIN) {
                const int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
                if (client_ >= 0) ::close(client_);
                client_ = c;
                ++connections_;
                continue;
            }
            if (client_ >= 0 && p[1].revents) {
                char buf[4096];
                const ssize_t n = ::read(client_, buf, sizeof buf);
                if (n <= 0) {
                    ::close(client_);
                    client_ = -1;
                    continue;
                }
                std::lock_guard<std::mutex> lock(mutex_);
                received_.append(buf, static_cast<std::size_t>(n));
            }
        }
    }

    int listen_ = -1;
    int client_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> hangup_{false};
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::string received_;
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (just given back by the system).
inline int FreePort() {
    RecordingServer probe;
    return probe.port();
}

}  // namespace kiss_test
