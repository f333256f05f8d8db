/*
 * Wraps one POSIX TCP handle, -1 while closed. Connect makes the socket non-blocking for the
 * connect alone and polls for writability in slices, so both the stop flag and the deadline are
 * checked, then returns it to blocking mode. Send loops until every byte is taken, with
 * MSG_NOSIGNAL, so a vanished peer yields an error rather than SIGPIPE. ReadExact polls before
 * each recv, in slices of at most StopPollMs while a stop flag is given.
 */
#include "platform/sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

// A blocked read looks at the stop flag this often.
constexpr int StopPollMs = 50;

bool SetBlocking(int handle, bool blocking) {
    int flags = ::fcntl(handle, F_GETFL, 0);
    if (flags < 0) return false;
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return ::fcntl(handle, F_SETFL, flags) == 0;
}

}  // namespace

bool TcpSocket::Open() {
    // Any earlier handle is closed first, so Open may be called again on the same object.
    Close();
    handle_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    return handle_ >= 0;
}

bool TcpSocket::Connect(const std::string& dottedAddress, uint16_t port, int timeoutMs,
                        const std::atomic<bool>* stop) {
    if (handle_ < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (::inet_pton(AF_INET, dottedAddress.c_str(), &address.sin_addr) != 1) return false;

    // Non-blocking for the connect alone, so that an unreachable server
    // costs the time limit and no more.
    if (!SetBlocking(handle_, false)) return false;
    int result = ::connect(handle_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // EINPROGRESS is the usual answer of a non-blocking connect; an immediate success or another
    // error skips the wait.
    if (result != 0 && errno == EINPROGRESS) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        pollfd wait{handle_, POLLOUT, 0};
        int ready = 0;
        while (ready != 1) {
            if (stop && stop->load()) return false;
            // Without a stop flag one poll covers the whole limit, or waits without end for a
            // negative limit.
            int slice = stop ? StopPollMs : timeoutMs;
            if (timeoutMs >= 0) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
                if (left <= 0) return false;
                // With 120 ms left and a stop flag, the polls last 50, 50, then 20 ms.
                if (left < slice || slice < 0) slice = static_cast<int>(left);
            }
            ready = ::poll(&wait, 1, slice);
            if (ready < 0 && errno != EINTR) return false;
        }
        int error = 0;
        socklen_t size = sizeof error;
        // Writability also comes after a failed connect, so SO_ERROR tells whether it really
        // succeeded.
        if (::getsockopt(handle_, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return false;
        result = 0;
    }
    // Back to blocking mode, which Send relies on to wait for room instead of spinning.
    return result == 0 && SetBlocking(handle_, true);
}

bool TcpSocket::Send(const void* data, std::size_t length) {
    if (handle_ < 0) return false;
    const char* bytes = static_cast<const char*>(data);
    while (length > 0) {
        ssize_t sent = ::send(handle_, bytes, length, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        // Zero bytes taken for a positive length counts as failure, which also ends the loop.
        if (sent <= 0) return false;
        bytes += sent;
        length -= static_cast<std::size_t>(sent);
    }
    return true;
}

SocketRead TcpSocket::ReadExact(void* data, std::size_t length, int timeoutMs, const std::atomic<bool>* stop) {
    if (handle_ < 0) return SocketRead::Failed;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    char* bytes = static_cast<char*>(data);
    while (length > 0) {
        if (stop && stop->load()) return SocketRead::Stopped;
        int slice = StopPollMs;
        if (timeoutMs >= 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return SocketRead::TimedOut;
            // Without a stop flag the whole remaining time is one poll; with one, the slice is
            // capped at StopPollMs.
            if (left < slice || !stop) slice = static_cast<int>(left);
        } else if (!stop) {
            slice = -1;
        }
        pollfd wait{handle_, POLLIN, 0};
        int ready = ::poll(&wait, 1, slice);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return SocketRead::Failed;
        }
        // A poll that timed out loops back to recheck the stop flag and the deadline.
        if (ready == 0) continue;
        ssize_t got = ::recv(handle_, bytes, length, 0);
        if (got < 0) {
            // A readiness with nothing left to read retries instead of failing.
            if (errno == EINTR || errno == EAGAIN) continue;
            return SocketRead::Failed;
        }
        // recv gives 0 on an orderly close, even after part of the bytes arrived; those stay in
        // the buffer.
        if (got == 0) return SocketRead::Closed;
        bytes += got;
        length -= static_cast<std::size_t>(got);
    }
    return SocketRead::Complete;
}

void TcpSocket::Shutdown() {
    // Unlike Close, the handle stays valid, so a read blocked on another thread wakes without its
    // descriptor being reused.
    if (handle_ >= 0) ::shutdown(handle_, SHUT_RDWR);
}

void TcpSocket::Close() {
    if (handle_ < 0) return;
    ::close(handle_);
    handle_ = -1;
}
