// wxWidgets streams over a platform TCP connection, so that message readers
// and writers work on sockets as on any stream. Reads wait at most until a
// deadline the caller sets per message; what ended a read or write is kept.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <wx/stream.h>

#include "platform/sockets.h"

class xrlSocketInputStream : public wxInputStream {
public:
    explicit xrlSocketInputStream(platform::TcpConnection& connection) : connection_(connection) {}

    // Reads from now on end after that many milliseconds (-1: no limit).
    void SetTimeout(int milliseconds);
    // From now on, once `graceMs` have passed, the bytes must keep arriving
    // at `bytesPerSecond` on average (what is buffered counts as arrived
    // now); a read that waits past that ends as a time-out and TooSlow()
    // tells so. 0 bytes a second: no such bound.
    void SetMinimumRate(size_t bytesPerSecond, int graceMs);
    bool TooSlow() const { return tooSlow_; }
    platform::SocketResult LastResult() const { return last_; }
    // Waits up to that many milliseconds until at least one byte can be
    // read (without reading it); Ok at once when bytes are buffered.
    platform::SocketResult WaitForData(int milliseconds);
    // Bytes already received and not yet read.
    size_t Buffered() const { return end_ - begin_; }
    // Only what has arrived counts as readable, so a read returns what is
    // there instead of waiting to fill its whole buffer.
    bool CanRead() const override { return begin_ != end_; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override;

private:
    platform::TcpConnection& connection_;
    bool unlimited_ = true;
    std::chrono::steady_clock::time_point deadline_;
    platform::SocketResult last_ = platform::SocketResult::Ok;
    size_t minRate_ = 0;  // bytes a second; 0: no bound
    int graceMs_ = 0;
    std::chrono::steady_clock::time_point rateStart_;
    uint64_t received_ = 0;  // bytes arrived since SetMinimumRate
    bool tooSlow_ = false;
    char buffer_[8192];
    size_t begin_ = 0, end_ = 0;
};

// Writes the bytes to the connection with the time-out as the longest the
// peer may take for each piece of 64 KiB, not for the whole: a large message
// to a slow reader goes out whole, and a peer that stops reading is given up.
// The bytes taken, also on failure, go to `written` when given.
platform::SocketResult xrlWriteInPieces(platform::TcpConnection& connection, const void* data, size_t size,
                                        int timeoutMs, size_t* written = nullptr);

class xrlSocketOutputStream : public wxOutputStream {
public:
    xrlSocketOutputStream(platform::TcpConnection& connection, int timeoutMs)
        : connection_(connection), timeoutMs_(timeoutMs) {}
    platform::SocketResult LastResult() const { return last_; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;

private:
    platform::TcpConnection& connection_;
    int timeoutMs_;
    platform::SocketResult last_ = platform::SocketResult::Ok;
};
