// Streams of whole blocks over a TCP connection, the framing of raw TCP
// messages: every message is written in blocks of a fixed size (512 bytes),
// the rest of its last block filled with zero bytes, and read block by block;
// after a message the reader drops what is left of its last block, so the
// next message starts at the next block.
//
// Every wait is bounded: the reader completes blocks before a deadline the
// caller sets per message, the writer sends each block within a time-out.
// One stream belongs to one thread; the connection may be shut down from
// another to wake it.
#pragma once

#include <chrono>
#include <vector>

#include <wx/stream.h>

#include "platform/sockets.h"

// The block size of raw TCP messages.
constexpr unsigned kSocketBlockSize = 512;

// Without a socket or a block buffer (a stream made by the default
// constructor) a stream is in error from the start (wxSTREAM_EOF) and
// refuses every read or write without a socket call.
class SocketBufferInputStream : public wxInputStream {
public:
    SocketBufferInputStream() : SocketBufferInputStream(nullptr, 0) {}
    SocketBufferInputStream(platform::TcpConnection* socket, unsigned blockSize);

    // The next byte (0 to 255), last-read count 1; reads the next whole block
    // when the current one is used up. When that read fails, the character
    // '0' (48) with a last-read count of 0; in error, or without a buffer,
    // '0' with the last-read count left as it was.
    int GetC();
    // Nothing is pushed back: 0 and false.
    size_t Ungetch(const void*, size_t) { return 0; }
    bool Ungetch(char) { return false; }

    // Waits up to that many milliseconds (-1: no limit) for the first byte
    // of the next block; Ok at once when unread bytes are buffered.
    platform::SocketResult WaitForData(int milliseconds);
    // Blocks read from now on must be complete within that many milliseconds
    // (-1: no limit). Clears the error state.
    void SetTimeout(int milliseconds);
    // Drops the unread rest of the current block; false in error.
    bool FlushBuffer();
    bool CanRead() const override;
    size_t GetSize() const override { return blockSize_; }
    // What ended the last wait of the socket.
    platform::SocketResult LastResult() const { return last_; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override;

private:
    // Completes the current block (reads a new one when it is used up).
    bool Refill();
    int Left() const;
    void Fail(platform::SocketResult result);

    platform::TcpConnection* socket_;  // not owned
    unsigned blockSize_;
    std::vector<unsigned char> buffer_;
    unsigned position_;  // next unread byte; blockSize_ when none
    unsigned received_;  // bytes of the current block that have arrived
    bool unlimited_ = true;
    std::chrono::steady_clock::time_point deadline_;
    platform::SocketResult last_ = platform::SocketResult::Ok;
};

class SocketBufferOutputStream : public wxOutputStream {
public:
    SocketBufferOutputStream() : SocketBufferOutputStream(nullptr, 0, 0) {}
    // The time-out is the longest the peer may take for each 64 KiB of a
    // write (xrlWriteInPieces).
    SocketBufferOutputStream(platform::TcpConnection* socket, unsigned blockSize, int timeoutMs);

    // Pads the current block with zero bytes and sends it; true with
    // nothing to send; false in error.
    bool FlushBuffer();
    // Sends what is buffered (padded), then the stream takes no more.
    bool Close() override;
    platform::SocketResult LastResult() const { return last_; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;

private:
    // Sends bytes; a failure is logged, for a direct write of the caller's
    // blocks with the bytes that went out.
    bool Send(const void* data, size_t size, bool direct);

    platform::TcpConnection* socket_;  // not owned; null once closed
    unsigned blockSize_;
    int timeoutMs_;
    std::vector<unsigned char> buffer_;
    unsigned used_ = 0;
    platform::SocketResult last_ = platform::SocketResult::Ok;
};
