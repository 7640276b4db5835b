// wxWidgets streams over TCP connections.
#include "xmlrpc/xrlSocketStreams.h"

#include <algorithm>
#include <cstring>

using Clock = std::chrono::steady_clock;

// The limit is one absolute deadline shared by every later read, not a wait per read, so call this
// again before each message. A negative value means no limit. It also clears the last error, and
// bytes already buffered stay readable.
void xrlSocketInputStream::SetTimeout(int milliseconds) {
    unlimited_ = milliseconds < 0;
    deadline_ = Clock::now() + std::chrono::milliseconds(unlimited_ ? 0 : milliseconds);
    last_ = platform::SocketResult::Ok;
    m_lasterror = wxSTREAM_NO_ERROR;
}

// Bytes already in the buffer count as received from the start. A rate of 0 turns the check off in
// OnSysRead.
void xrlSocketInputStream::SetMinimumRate(size_t bytesPerSecond, int graceMs) {
    minRate_ = bytesPerSecond;
    graceMs_ = graceMs < 0 ? 0 : graceMs;
    rateStart_ = Clock::now();
    received_ = Buffered();
    tooSlow_ = false;
}

// Fills the buffer without consuming anything, and leaves last_ and the stream error alone.
platform::SocketResult xrlSocketInputStream::WaitForData(int milliseconds) {
    if (begin_ != end_) return platform::SocketResult::Ok;
    size_t got = 0;
    platform::SocketResult result = connection_.Read(buffer_, sizeof buffer_, &got, milliseconds);
    begin_ = 0;
    end_ = result == platform::SocketResult::Ok ? got : 0;
    return result;
}

// Makes at most one socket read, and none while the buffer holds bytes, so the result may be
// shorter than size.
size_t xrlSocketInputStream::OnSysRead(void* buffer, size_t size) {
    if (begin_ == end_) {
        const auto now = Clock::now();
        int left = -1;
        if (!unlimited_) {
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - now).count();
            left = ms < 0 ? 0 : (int)ms;
        }
        // The bytes so far must have arrived by the grace time plus their
        // count at the minimum rate: the read waits no longer than that.
        bool rateBound = false;
        if (minRate_ > 0) {
            // With a rate of 1000, a grace of 2000 ms and 500 bytes received, the next bytes are
            // due 2500 ms after rateStart_.
            const auto due = rateStart_ + std::chrono::milliseconds(graceMs_) +
                             std::chrono::milliseconds(received_ * 1000 / minRate_);
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
            const int rateLeft = ms < 0 ? 0 : ms > 0x7fffffff ? 0x7fffffff : (int)ms;
            // A negative left means no deadline, so the rate then always sets the wait. rateBound
            // lets a time-out be told apart as too slow.
            if (left < 0 || rateLeft < left) {
                left = rateLeft;
                rateBound = true;
            }
        }
        // A large read goes straight into the caller's room.
        const bool direct = size >= sizeof buffer_;
        size_t got = 0;
        last_ = direct ? connection_.Read(buffer, size, &got, left) : connection_.Read(buffer_, sizeof buffer_, &got, left);
        if (last_ == platform::SocketResult::Ok) received_ += got;
        if (last_ == platform::SocketResult::Timeout && rateBound) tooSlow_ = true;
        if (last_ != platform::SocketResult::Ok) {
            m_lasterror = last_ == platform::SocketResult::Closed ? wxSTREAM_EOF : wxSTREAM_READ_ERROR;
            return 0;
        }
        if (direct) return got;
        begin_ = 0;
        end_ = got;
    }
    size_t n = std::min(size, end_ - begin_);
    std::memcpy(buffer, buffer_ + begin_, n);
    begin_ += n;
    return n;
}

// The time-out holds for each piece, not for the whole: 150 KiB goes out as 64, 64 and 22 KiB,
// each with its own timeoutMs. The count in written is set on failure too, including the part of
// the last piece that went out.
platform::SocketResult xrlWriteInPieces(platform::TcpConnection& connection, const void* data, size_t size,
                                        int timeoutMs, size_t* written) {
    constexpr size_t kPieceBytes = 64 * 1024;
    const char* at = static_cast<const char*>(data);
    size_t done = 0;
    platform::SocketResult result = platform::SocketResult::Ok;
    while (done < size) {
        const size_t piece = std::min(size - done, kPieceBytes);
        size_t put = 0;
        result = connection.Write(at + done, piece, timeoutMs, &put);
        done += put;
        if (result != platform::SocketResult::Ok) break;
    }
    if (written) *written = done;
    return result;
}

size_t xrlSocketOutputStream::OnSysWrite(const void* buffer, size_t size) {
    last_ = xrlWriteInPieces(connection_, buffer, size, timeoutMs_);
    // A failure reports 0 even if some pieces were sent; the caller learns of it through the
    // stream error.
    if (last_ != platform::SocketResult::Ok) {
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }
    return size;
}
