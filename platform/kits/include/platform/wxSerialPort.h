// A serial line in raw 8N1 mode over termios: opened by device name ("COMn",
// any case, names /dev/ttyS<n-1>; any other name is a device path), at one of
// the accepted baud rates. Every wait is bounded; Abort wakes a waiting read
// or write from another thread and fails it and every later one.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "platform/export.h"

class PLATFORM_API wxSerialPort {
public:
    wxSerialPort();
    ~wxSerialPort();
    wxSerialPort(const wxSerialPort&) = delete;
    wxSerialPort& operator=(const wxSerialPort&) = delete;

    // 0 when open, a negative number otherwise.
    int Open(const std::string& device);
    bool SetBaudRate(int baud);
    bool IsOpen() const { return fd >= 0; }
    void Close();
    // Reads what has arrived, at most n bytes, without waiting.
    size_t ReadAvailable(void* buffer, size_t n);
    // Reads n bytes, or writes them, waiting at most timeoutMs (-1: no
    // limit) in all; the count moved.
    size_t Read(void* buffer, size_t n, int timeoutMs);
    size_t Write(const void* buffer, size_t n, int timeoutMs);
    void Abort();
    bool Aborted() const { return aborted; }

    // The device path of a stored name.
    static std::string DevicePath(const std::string& name);
    // The rate itself when accepted, else 115200.
    static int AcceptedBaudRate(long baud);

private:
    int fd = -1;
    int wakeFd = -1;
    std::atomic<bool> aborted{false};
};
