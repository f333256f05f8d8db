// A server on a local socket for the network client's tests. It accepts
// connections one after another, records every byte each one sends, and
// plays one script of steps per connection: wait for bytes, wait for the
// test to open a gate, send bytes, pause, close. After its script a connection is kept open and read until
// the client closes it or the server ends.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fake_server {

struct Step {
    enum Kind { WaitBytes, WaitGate, Send, Pause, Close } What;
    std::vector<uint8_t> Bytes;  // Send
    std::size_t Count = 0;       // WaitBytes: the connection's total so far; WaitGate: gates opened
    int Ms = 0;                  // Pause
};

inline Step WaitFor(std::size_t count) { return {Step::WaitBytes, {}, count, 0}; }
inline Step WaitGate(std::size_t opened) { return {Step::WaitGate, {}, opened, 0}; }
inline Step Send(std::vector<uint8_t> bytes) { return {Step::Send, std::move(bytes), 0, 0}; }
inline Step Pause(int ms) { return {Step::Pause, {}, 0, ms}; }
inline Step CloseNow() { return {Step::Close, {}, 0, 0}; }

using Script = std::vector<Step>;

// The 13 bytes of a login and the acceptance with the server's clock.
inline Script AcceptLogin(uint8_t hour = 8, uint8_t minute = 15) {
    return {WaitFor(13), Send({200, hour, minute})};
}

// One script after another.
inline Script Then(Script first, const Script& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

class Server {
public:
    explicit Server(std::vector<Script> scripts) : scripts_(std::move(scripts)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        received_.resize(scripts_.size());
        thread_ = std::thread([this] { Run(); });
    }

    ~Server() {
        stop_.store(true);
        thread_.join();
        ::close(listener_);
    }

    uint16_t Port() const { return port_; }
    int Connections() const { return connections_.load(); }

    std::vector<uint8_t> Received(int connection) {
        std::lock_guard lock(mutex_);
        return received_.at(static_cast<std::size_t>(connection));
    }

    // Lets a script waiting for this many opened gates go on.
    void OpenGate() { gates_.fetch_add(1); }

    // Waits until the connection has sent at least count bytes.
    bool WaitForReceived(int connection, std::size_t count, int timeoutMs = 3000) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            if (Received(connection).size() >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

private:
    void Run() {
        for (std::size_t k = 0; k < scripts_.size() && !stop_.load(); ++k) {
            int peer = Accept();
            if (peer < 0) return;
            connections_.fetch_add(1);
            bool open = Play(peer, k);
            // Kept open and read until the client closes it, the next client
            // arrives, or the server ends.
            while (open && !stop_.load() && !(k + 1 < scripts_.size() && Ready(listener_))) open = ReadSome(peer, k, 5);
            ::close(peer);
        }
        while (!stop_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    int Accept() {
        while (!stop_.load()) {
            if (Ready(listener_)) return ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        }
        return -1;
    }

    static bool Ready(int handle, int ms = 5) {
        pollfd wait{handle, POLLIN, 0};
        return ::poll(&wait, 1, ms) == 1;
    }

    // False once the client has closed.
    bool ReadSome(int peer, std::size_t k, int ms) {
        if (!Ready(peer, ms)) return true;
        uint8_t buffer[512];
        ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        std::lock_guard lock(mutex_);
        received_[k].insert(received_[k].end(), buffer, buffer + got);
        return true;
    }

    // False when the script closed the connection.
    bool Play(int peer, std::size_t k) {
        for (const Step& step : scripts_[k]) {
            auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(3000);
            switch (step.What) {
                case Step::WaitBytes:
                    while (!stop_.load() && std::chrono::steady_clock::now() < deadline) {
                        {
                            std::lock_guard lock(mutex_);
                            if (received_[k].size() >= step.Count) break;
                        }
                        if (!ReadSome(peer, k, 5)) break;
                    }
                    break;
                case Step::WaitGate:
                    while (!stop_.load() && gates_.load() < step.Count)
                        if (!ReadSome(peer, k, 2)) break;
                    break;
                case Step::Send:
                    ::send(peer, step.Bytes.data(), step.Bytes.size(), MSG_NOSIGNAL);
                    break;
                case Step::Pause: {
                    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(step.Ms);
                    while (std::chrono::steady_clock::now() < until) ReadSome(peer, k, 2);
                    break;
                }
                case Step::Close:
                    return false;
            }
        }
        return true;
    }

    std::vector<Script> scripts_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::atomic<std::size_t> gates_{0};
    std::mutex mutex_;
    std::vector<std::vector<uint8_t>> received_;
};

}  // namespace fake_server
