// Buffered streams over a serial line.
#include "xmlrpc/SerialBufferStreams.h"

#include <cstring>

#include "xmlrpc/XRLFunctions.h"
#include "platform/wxSerialPort.h"

using XRLFunctions::xrlLog;

// Asks the port directly and so ignores the deadline. Finding no byte is not an error: the stream
// state stays as it was, and the character '0' is returned, not a zero byte.
char SerialBufferInputStream::GetC() {
    if (m_lasterror != wxSTREAM_NO_ERROR) return '0';
    if (!port_) {
        m_lasterror = wxSTREAM_EOF;
        return '0';
    }
    char c = '0';
    return port_->ReadAvailable(&c, 1) == 1 ? c : '0';
}

// Sets one point in time shared by all later reads: after SetTimeout(500), a read that takes 300
// ms leaves 200 ms for the next.
void SerialBufferInputStream::SetTimeout(int milliseconds) {
    unlimited_ = milliseconds < 0;
    deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(unlimited_ ? 0 : milliseconds);
}

bool SerialBufferInputStream::CanRead() const {
    return m_lasterror == wxSTREAM_NO_ERROR && port_ && port_->IsOpen() && !port_->Aborted();
}

size_t SerialBufferInputStream::OnSysRead(void* buffer, size_t size) {
    if (!port_) {
        m_lasterror = wxSTREAM_EOF;
        return 0;
    }
    int left = -1;
    if (!unlimited_) {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now())
                      .count();
        // A passed deadline must become 0, because a negative value such as -1 is what an
        // unlimited read hands to the port.
        left = ms < 0 ? 0 : (int)ms;
    }
    size_t got = port_->Read(buffer, size, left);
    // A short read puts the stream in error, yet the bytes that did arrive are still counted in
    // the result.
    if (got < size) {
        m_lasterror = wxSTREAM_READ_ERROR;
        xrlLog(XRL_LOG_ERROR, L"SerialBufferInputStream::Read --> Error read != size");
    }
    return got;
}

SerialBufferOutputStream::SerialBufferOutputStream(wxSerialPort* port, size_t size, int timeoutMs)
    : port_(port), buffer_(size), timeoutMs_(timeoutMs) {}

// Callers check port_ first. A partial write counts as failure.
bool SerialBufferOutputStream::Send(const void* data, size_t size) {
    size_t written = port_->Write(data, size, timeoutMs_);
    if (written < size) {
        m_lasterror = wxSTREAM_WRITE_ERROR;
        xrlLog(XRL_LOG_INFO, L"SerialBufferOutputStream::FlushBuffer: %Iu written %Iu requested", written, size);
        return false;
    }
    return true;
}

void SerialBufferOutputStream::PutC(char c) { Write(&c, 1); }

size_t SerialBufferOutputStream::OnSysWrite(const void* data, size_t size) {
    if (m_lasterror == wxSTREAM_WRITE_ERROR) return 0;
    if (!port_ || buffer_.empty()) {
        m_lasterror = wxSTREAM_EOF;
        return 0;
    }
    const unsigned char* source = static_cast<const unsigned char*>(data);
    size_t left = size;
    while (left > 0) {
        // used_ is below the buffer size here, since a full buffer is sent at once. With size 8
        // and used_ 6, writing 5 bytes copies 2, sends 8, then keeps 3.
        size_t n = std::min(left, buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, source, n);
        used_ += n;
        source += n;
        left -= n;
        if (used_ == buffer_.size()) {
            if (!Send(buffer_.data(), used_)) return 0;
            used_ = 0;
        }
    }
    return size;
}

bool SerialBufferOutputStream::FlushBuffer() {
    if (m_lasterror == wxSTREAM_WRITE_ERROR) return false;
    if (!port_ || buffer_.empty()) {
        m_lasterror = wxSTREAM_EOF;
        return false;
    }
    if (used_ == 0) return true;
    bool sent = Send(buffer_.data(), used_);
    // The buffer is emptied even when sending failed, so those bytes are not sent again.
    used_ = 0;
    return sent;
}

bool SerialBufferOutputStream::Close() {
    // The flush has to come before port_ is cleared, as Send writes through it. A second Close
    // finds no port and returns false.
    bool ok = port_ && !buffer_.empty() ? FlushBuffer() : false;
    port_ = nullptr;
    buffer_.clear();
    used_ = 0;
    m_lasterror = wxSTREAM_EOF;
    return ok;
}
