// Serial lines over termios.
#include "platform/wxSerialPort.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

namespace {

// One accepted rate as a plain number, with the termios constant that sets it.
struct Rate {
    int baud;
    speed_t speed;
};

const Rate kRates[] = {{150, B150},       {300, B300},       {600, B600},       {1200, B1200},   {2400, B2400},
                       {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400}, {57600, B57600},
                       {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600}};

using Clock = std::chrono::steady_clock;

// Gives the time left in the form that poll takes: -1 waits without limit, and a deadline already
// passed gives 0, which only looks.
int Left(Clock::time_point deadline, bool unlimited) {
    if (unlimited) return -1;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return ms < 0 ? 0 : (int)ms;
}

}  // namespace

// The line is opened non-blocking, so Read and Write do their waiting in poll, where wakeFd is
// watched beside the line and lets Abort end the wait. wakeFd belongs to the object and not to the
// open line: Close leaves it, and the destructor closes it.
wxSerialPort::wxSerialPort() : wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

wxSerialPort::~wxSerialPort() {
    Close();
    if (wakeFd >= 0) close(wakeFd);
}

// Maps COM names in either case to the ttyS devices, which count from 0: COM1 becomes /dev/ttyS0.
// At most three digits are taken, so stoi cannot overflow. Other names, COM0 among them, come back
// unchanged.
std::string wxSerialPort::DevicePath(const std::string& name) {
    if (name.size() > 3 && (name[0] | 0x20) == 'c' && (name[1] | 0x20) == 'o' && (name[2] | 0x20) == 'm') {
        bool digits = true;
        for (size_t i = 3; i < name.size(); ++i) digits = digits && name[i] >= '0' && name[i] <= '9';
        if (digits && name.size() <= 6) {
            int number = std::stoi(name.substr(3));
            if (number >= 1) return "/dev/ttyS" + std::to_string(number - 1);
        }
    }
    return name;
}

// Only exact table rates pass; 14400, for one, gives 115200.
int wxSerialPort::AcceptedBaudRate(long baud) {
    for (const Rate& rate : kRates) {
        if (rate.baud == baud) return rate.baud;
    }
    return 115200;
}

// Returns 0, or -1 when the device does not open, -2 when its mode cannot be read and -3 when it
// cannot be set. fd is assigned only after all steps succeed, so a failure leaves the port closed.
// The speed is left as found.
int wxSerialPort::Open(const std::string& device) {
    Close();
    aborted = false;
    int opened = open(DevicePath(device).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) return -1;
    termios mode{};
    if (tcgetattr(opened, &mode) != 0) {
        close(opened);
        return -2;
    }
    cfmakeraw(&mode);
    // CLOCAL ignores the modem control lines and CREAD enables the receiver; the next line selects
    // one stop bit and no parity.
    mode.c_cflag |= CLOCAL | CREAD;
    mode.c_cflag &= ~(CSTOPB | PARENB);
    if (tcsetattr(opened, TCSANOW, &mode) != 0) {
        close(opened);
        return -3;
    }
    fd = opened;
    return 0;
}

bool wxSerialPort::SetBaudRate(int baud) {
    if (fd < 0) return false;
    speed_t speed = B115200;
    for (const Rate& rate : kRates) {
        if (rate.baud == AcceptedBaudRate(baud)) speed = rate.speed;
    }
    termios mode{};
    if (tcgetattr(fd, &mode) != 0) return false;
    cfsetispeed(&mode, speed);
    cfsetospeed(&mode, speed);
    return tcsetattr(fd, TCSANOW, &mode) == 0;
}

void wxSerialPort::Close() {
    if (fd >= 0) close(fd);
    fd = -1;
}

void wxSerialPort::Abort() {
    // The flag stops the loops before their next transfer, and the write makes wakeFd readable,
    // which wakes a poll that is already waiting.
    aborted = true;
    uint64_t one = 1;
    if (wakeFd >= 0 && write(wakeFd, &one, sizeof one) < 0) {
    }
}

size_t wxSerialPort::ReadAvailable(void* buffer, size_t n) {
    if (fd < 0 || aborted || n == 0) return 0;
    ssize_t got = read(fd, buffer, n);
    return got > 0 ? (size_t)got : 0;
}

// Collects up to n bytes and returns how many came, which may be fewer. The deadline is set once,
// so after a first piece at 150 of 200 ms the next poll waits at most 50. A negative timeout sets
// no limit.
size_t wxSerialPort::Read(void* buffer, size_t n, int timeoutMs) {
    const bool unlimited = timeoutMs < 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(unlimited ? 0 : timeoutMs);
    unsigned char* target = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < n && fd >= 0 && !aborted) {
        ssize_t got = read(fd, target + done, n - done);
        if (got > 0) {
            done += (size_t)got;
            continue;
        }
        if (got < 0 && errno != EAGAIN && errno != EINTR) break;
        pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        int ready = poll(fds, 2, Left(deadline, unlimited));
        if (ready == 0 || (ready > 0 && fds[1].revents)) break;
        if (ready > 0 && (fds[0].revents & (POLLERR | POLLNVAL))) break;
        if (ready > 0 && (fds[0].revents & POLLHUP) && !(fds[0].revents & POLLIN)) {
            // A line whose other end is gone: wait out the time without spinning.
            poll(&fds[1], 1, std::min(Left(deadline, unlimited) < 0 ? 50 : Left(deadline, unlimited), 50));
        }
    }
    return done;
}

// Works like Read, but a failed poll ends it, also when a signal interrupted it. The count is of
// bytes the driver took, not of bytes already sent on the line.
size_t wxSerialPort::Write(const void* buffer, size_t n, int timeoutMs) {
    const bool unlimited = timeoutMs < 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(unlimited ? 0 : timeoutMs);
    const unsigned char* source = static_cast<const unsigned char*>(buffer);
    size_t done = 0;
    while (done < n && fd >= 0 && !aborted) {
        ssize_t put = write(fd, source + done, n - done);
        if (put > 0) {
            done += (size_t)put;
            continue;
        }
        if (put < 0 && errno != EAGAIN && errno != EINTR) break;
        pollfd fds[2] = {{fd, POLLOUT, 0}, {wakeFd, POLLIN, 0}};
        int ready = poll(fds, 2, Left(deadline, unlimited));
        if (ready <= 0 || fds[1].revents) break;
    }
    return done;
}
