// Block streams of raw TCP messages.
#include "xmlrpc/SocketBufferStreams.h"

#include <algorithm>
#include <cstring>

#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlSocketStreams.h"

using Clock = std::chrono::steady_clock;
using platform::SocketResult;
using XRLFunctions::xrlLog;

// Carries raw TCP messages in blocks of blockSize_ bytes, with one class to receive and one to
// send, each holding a single block in its buffer. Reads use up the current block and Refill
// fetches its missing bytes before the deadline; writes gather in the buffer and leave through
// Send once a block is full. At the end of a message both sides call FlushBuffer, the writer to
// pad and the reader to skip the padding, or the next message would be read from the wrong offset.
// After a failed transfer further reads or writes are refused; SetTimeout makes a reader usable
// again.
SocketBufferInputStream::SocketBufferInputStream(platform::TcpConnection* socket, unsigned blockSize)
    : socket_(socket), blockSize_(blockSize), buffer_(blockSize), position_(blockSize), received_(blockSize) {
    if (!socket_ || blockSize_ == 0) m_lasterror = wxSTREAM_EOF;
}

// Once the deadline has passed this gives 0, not a negative number, because a negative wait means
// no limit.
int SocketBufferInputStream::Left() const {
    if (unlimited_) return -1;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    return ms < 0 ? 0 : (int)ms;
}

// The deadline is one point in time shared by the reads that follow: with 5000 set, a block that
// took 3000 leaves 2000 for the rest of the message.
void SocketBufferInputStream::SetTimeout(int milliseconds) {
    unlimited_ = milliseconds < 0;
    deadline_ = Clock::now() + std::chrono::milliseconds(unlimited_ ? 0 : milliseconds);
    if (socket_ && blockSize_) m_lasterror = wxSTREAM_NO_ERROR;
}

void SocketBufferInputStream::Fail(SocketResult result) {
    last_ = result;
    m_lasterror = wxSTREAM_READ_ERROR;
    xrlLog(XRL_LOG_INFO, L"Not all bytes could be read from the socket, client may have closed the connection.");
}

SocketResult SocketBufferInputStream::WaitForData(int milliseconds) {
    if (!socket_ || !blockSize_) return SocketResult::Closed;
    // A partly received block counts as data too. Reading again here would overwrite the bytes
    // already at the start of buffer_.
    if (position_ < received_ || received_ < blockSize_) return SocketResult::Ok;
    size_t got = 0;
    last_ = socket_->Read(buffer_.data(), blockSize_, &got, milliseconds);
    if (last_ != SocketResult::Ok) return last_;
    // The read may bring less than a block: after 100 of 512 bytes received_ is 100, and Refill
    // later asks for the other 412.
    position_ = 0;
    received_ = (unsigned)got;
    return SocketResult::Ok;
}

bool SocketBufferInputStream::Refill() {
    // Only a used-up block is started afresh; one begun by WaitForData keeps its bytes and is
    // merely completed below.
    if (position_ >= blockSize_) {
        position_ = 0;
        received_ = 0;
    }
    if (received_ < blockSize_) {
        SocketResult r = socket_->ReadExact(buffer_.data() + received_, blockSize_ - received_, Left());
        if (r != SocketResult::Ok) {
            Fail(r);
            return false;
        }
        received_ = blockSize_;
    }
    last_ = SocketResult::Ok;
    return true;
}

size_t SocketBufferInputStream::OnSysRead(void* buffer, size_t size) {
    if (m_lasterror == wxSTREAM_READ_ERROR) return 0;
    if (!socket_ || !blockSize_) {
        m_lasterror = wxSTREAM_EOF;
        return 0;
    }
    unsigned char* target = static_cast<unsigned char*>(buffer);
    // Whole blocks go straight into the caller's memory.
    if (position_ >= blockSize_ && size >= blockSize_) {
        // Rounded down to whole blocks: of 1200 bytes wanted with 512-byte blocks, 1024 are read
        // here and the other 176 come through buffer_ on the next call. position_ stays at
        // blockSize_, so that call begins at a block boundary.
        size_t whole = size - size % blockSize_;
        SocketResult r = socket_->ReadExact(target, whole, Left());
        if (r != SocketResult::Ok) {
            xrlLog(XRL_LOG_INFO, L"SocketBufferInputStream not all bytes were read from the stream");
            Fail(r);
            return 0;
        }
        return whole;
    }
    if (!Refill()) return 0;
    // Never reaches past the current block, so the result can be less than size;
    // wxInputStream::Read then calls again for the rest.
    size_t n = std::min<size_t>(size, blockSize_ - position_);
    std::memcpy(target, buffer_.data() + position_, n);
    position_ += (unsigned)n;
    return n;
}

int SocketBufferInputStream::GetC() {
    if (m_lasterror != wxSTREAM_NO_ERROR) return '0';
    if (!socket_ || !blockSize_) {
        m_lasterror = wxSTREAM_EOF;
        return '0';
    }
    if (!Refill()) {
        m_lastcount = 0;
        return '0';
    }
    m_lastcount = 1;
    return buffer_[position_++];
}

bool SocketBufferInputStream::CanRead() const {
    if (m_lasterror == wxSTREAM_READ_ERROR || !socket_ || !blockSize_) return false;
    return !socket_->IsShutDown();
}

bool SocketBufferInputStream::FlushBuffer() {
    if (m_lasterror == wxSTREAM_READ_ERROR) return false;
    if (!socket_ || !blockSize_) {
        m_lasterror = wxSTREAM_EOF;
        return false;
    }
    // A block that has only partly arrived is completed first, so the next
    // message starts at its boundary.
    if (position_ < blockSize_ && received_ < blockSize_ && !Refill()) return false;
    // After a message of 700 bytes in 512-byte blocks position_ is 188; moving it to the end drops
    // the 324 bytes of padding.
    position_ = blockSize_;
    received_ = blockSize_;
    return true;
}

SocketBufferOutputStream::SocketBufferOutputStream(platform::TcpConnection* socket, unsigned blockSize, int timeoutMs)
    : socket_(socket), blockSize_(blockSize), timeoutMs_(timeoutMs), buffer_(blockSize) {
    if (!socket_ || blockSize_ == 0) m_lasterror = wxSTREAM_EOF;
}

bool SocketBufferOutputStream::Send(const void* data, size_t size, bool direct) {
    // The time-out bounds each piece, as for an HTTP answer: a message of
    // many blocks goes out whole to a reader slower than the time-out.
    size_t written = 0;
    last_ = xrlWriteInPieces(*socket_, data, size, timeoutMs_, &written);
    if (last_ != SocketResult::Ok) {
        m_lasterror = wxSTREAM_WRITE_ERROR;
        if (direct) {
            xrlLog(XRL_LOG_INFO,
                   L"SocketBufferOutputStream Not all bytes could be written to the serial device %u bytes written, %u "
                   L"bytes requested",
                   (unsigned)written, (unsigned)size);
        } else {
            xrlLog(XRL_LOG_INFO, L"Not all bytes could be written to socket");
        }
        return false;
    }
    return true;
}

size_t SocketBufferOutputStream::OnSysWrite(const void* buffer, size_t size) {
    if (m_lasterror == wxSTREAM_WRITE_ERROR) return 0;
    if (!socket_ || !blockSize_) {
        m_lasterror = wxSTREAM_EOF;
        return 0;
    }
    const unsigned char* source = static_cast<const unsigned char*>(buffer);
    size_t left = size;
    // With 500 bytes buffered and 600 to write, 12 complete the open block, 512 go out straight
    // from the caller's memory and 76 stay buffered for later.
    if (used_ > 0 || left < blockSize_) {
        size_t n = std::min<size_t>(left, blockSize_ - used_);
        std::memcpy(buffer_.data() + used_, source, n);
        used_ += (unsigned)n;
        source += n;
        left -= n;
        // Reported as written though only buffered: the peer gets these bytes when the block fills
        // or when FlushBuffer or Close sends it.
        if (used_ < blockSize_) return size;
        if (!Send(buffer_.data(), blockSize_, false)) return 0;
        used_ = 0;
    }
    size_t whole = left - left % blockSize_;
    if (whole > 0) {
        if (!Send(source, whole, true)) return 0;
        source += whole;
        left -= whole;
    }
    std::memcpy(buffer_.data(), source, left);
    used_ = (unsigned)left;
    return size;
}

bool SocketBufferOutputStream::FlushBuffer() {
    if (m_lasterror == wxSTREAM_WRITE_ERROR) return false;
    if (!socket_ || !blockSize_) {
        m_lasterror = wxSTREAM_EOF;
        return false;
    }
    if (used_ == 0) return true;
    std::memset(buffer_.data() + used_, 0, blockSize_ - used_);
    // Emptied before the outcome is known, so the block counts as gone even when Send fails.
    used_ = 0;
    return Send(buffer_.data(), blockSize_, false);
}

bool SocketBufferOutputStream::Close() {
    bool ok = true;
    if (m_lasterror != wxSTREAM_WRITE_ERROR && socket_ && used_ > 0) ok = FlushBuffer();
    // The connection belongs to the caller and is not closed here. A null socket and a block size
    // of 0 make later writes fail without touching it.
    socket_ = nullptr;
    blockSize_ = 0;
    m_lasterror = wxSTREAM_EOF;
    return ok;
}
