// A TCP client socket on POSIX sockets: connect with a time limit, whole
// sends that never raise SIGPIPE, and reads of an exact byte count that end
// on a time limit, the peer's close, an error or a stop request.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

enum class SocketRead {
    Complete,  // every byte asked for arrived
    Closed,    // the peer closed the stream first
    Failed,    // an error on the socket
    TimedOut,  // the time limit passed first
    Stopped,   // the stop flag was raised
};

class TcpSocket {
public:
    TcpSocket() = default;
    ~TcpSocket() { Close(); }
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // A new IPv4 stream socket; false when the system refuses one.
    bool Open();
    // Connects to a dotted IPv4 address; false for any other address text,
    // a refusal, no answer within the time limit, or the stop flag raised.
    bool Connect(const std::string& dottedAddress, uint16_t port, int timeoutMs,
                 const std::atomic<bool>* stop = nullptr);
    bool IsOpen() const { return handle_ >= 0; }

    // Sends every byte; false when the socket is closed or the peer is gone.
    bool Send(const void* data, std::size_t length);
    // Reads exactly length bytes, looping over short reads. A negative
    // time limit waits until the bytes, the close or the stop flag.
    SocketRead ReadExact(void* data, std::size_t length, int timeoutMs, const std::atomic<bool>* stop = nullptr);

    // Ends both directions, so that a read blocked on another thread returns.
    void Shutdown();
    // Closes the socket; closing a closed socket does nothing.
    void Close();

private:
    int handle_ = -1;
};
