// Streams over a serial line: the reader takes bytes as they come, each read
// bounded by a deadline the caller sets per message; the writer collects
// bytes in a buffer and writes it when full or flushed. A stream stays in
// error after its first failure.
#pragma once

#include <chrono>
#include <vector>

#include <wx/stream.h>

class wxSerialPort;

class SerialBufferInputStream : public wxInputStream {
public:
    explicit SerialBufferInputStream(wxSerialPort* port) : port_(port) {}
    // The next byte if one has arrived, else '0' (nothing is waited for).
    char GetC();
    // Reads from now on end after that many milliseconds (-1: no limit).
    void SetTimeout(int milliseconds);
    bool CanRead() const override;

protected:
    size_t OnSysRead(void* buffer, size_t size) override;

private:
    wxSerialPort* port_;  // not owned
    bool unlimited_ = true;
    std::chrono::steady_clock::time_point deadline_;
};

class SerialBufferOutputStream : public wxOutputStream {
public:
    SerialBufferOutputStream(wxSerialPort* port, size_t size, int timeoutMs);
    void PutC(char c);
    // Writes what is buffered; true when all of it went.
    bool FlushBuffer();
    bool Close() override;
    size_t GetSize() const override { return buffer_.size(); }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;

private:
    bool Send(const void* data, size_t size);

    wxSerialPort* port_;  // not owned; null once closed
    std::vector<unsigned char> buffer_;
    size_t used_ = 0;
    int timeoutMs_;
};
