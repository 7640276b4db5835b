// Stream sockets of the platform: a listener and a connection, with
// time-outs on every wait and a way for another thread to wake a blocked call.
// Over TCP, or local (AF_UNIX) on a socket file, whose peers are known by
// their user and process ids.
//
// Time-outs are in milliseconds; -1 waits without limit. Connections have
// TCP_NODELAY on, and writing to a peer that has gone never raises SIGPIPE.
// A listener or connection may be closed or shut down from any thread; the
// other calls belong to one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/types.h"

namespace platform {

// What a wait ended with.
enum class SocketResult {
    Ok,
    Timeout,
    Closed,  // end of stream, or the object was shut down or closed
    Error,
};

class PLATFORM_API TcpConnection {
public:
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Connects to a host name or address; null on failure or time-out (the
    // reason in *result when given).
    static std::unique_ptr<TcpConnection> Connect(const std::string& host, uint16_t port, int timeoutMs,
                                                  SocketResult* result = nullptr);
    // Connects to the local socket file at `path` (any length). Null on
    // failure: Error when nobody listens there, Timeout when the listener's
    // queue of waiting peers is full.
    static std::unique_ptr<TcpConnection> ConnectLocal(const std::string& path, int timeoutMs,
                                                       SocketResult* result = nullptr);

    // Reads what is there, at most size bytes, waiting up to the time-out for
    // the first byte. *got receives the count (0 unless Ok).
    SocketResult Read(void* buffer, size_t size, size_t* got, int timeoutMs);
    // Reads exactly size bytes within the time-out (for all of them).
    SocketResult ReadExact(void* buffer, size_t size, int timeoutMs);
    // Writes all bytes within the time-out; *written (when given) receives
    // the bytes that went out, all of them unless the result is not Ok.
    SocketResult Write(const void* buffer, size_t size, int timeoutMs, size_t* written = nullptr);
    // Ends both directions and wakes a blocked read or write; safe from any
    // thread, also while another thread waits.
    void Shutdown();
    bool IsShutDown() const;
    // Ends the sending direction only: the peer reads the end of the stream
    // after what was written, and this side may go on reading.
    void ShutdownSend();
    // Whether bytes (or the peer's end of stream) wait to be read, without
    // reading them; safe from any thread.
    bool HasPendingInput() const;
    // Whether the peer has ended the connection, without reading: it closed
    // its side and nothing it sent is left unread, or the connection was
    // reset (or shut down both ways), when what is unread can no longer be
    // answered. Safe from any thread.
    bool InputEnded() const;

    std::string PeerAddress() const;
    uint16_t PeerPort() const;
    // The user and process ids of a local connection's peer, as the kernel
    // recorded them when it connected (or, for the connecting side, when the
    // listener listened); false for a TCP connection.
    bool PeerCredentials(uint32_t* userId, int32_t* processId) const;

private:
    struct Impl;
    explicit TcpConnection(std::unique_ptr<Impl> impl);
    friend class TcpListener;
    std::unique_ptr<Impl> impl_;
};

class PLATFORM_API TcpListener {
public:
    enum class Scope { Loopback, AllAddresses };

    TcpListener();
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Listens on the port (0: a free port, see Port()).
    bool Listen(Scope scope, uint16_t port, int backlog = 64);
    // Listens on a local socket file at `path` (any length), made with mode
    // 0600; a socket file left there by an ended listener is replaced, any
    // other file makes it fail. The file is removed when the listener is
    // destroyed.
    bool ListenLocal(const std::string& path, int backlog = 64);
    uint16_t Port() const;
    // The next connection, waiting up to the time-out; null with the reason
    // in *result (Closed once Close was called).
    std::unique_ptr<TcpConnection> Accept(int timeoutMs, SocketResult* result = nullptr);
    // Stops listening and wakes a waiting Accept; safe from any thread.
    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
