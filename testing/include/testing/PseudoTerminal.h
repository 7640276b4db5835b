// Pseudo-terminals for tests of serial lines: a pair of master and slave
// sides, and a relay that joins the masters of two, so that what one slave
// writes the other reads.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

// A pseudo-terminal: the master side as a descriptor, the slave side by name.
struct PseudoTerminal {
    int master = -1;
    std::string slave;
    PseudoTerminal() {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[256] = {};
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0) {
            return;
        }
        slave = name;
    }
    ~PseudoTerminal() {
        if (master >= 0) close(master);
    }
};

// Copies bytes between the masters of two pseudo-terminals, so that what one
// slave writes the other reads.
class PseudoTerminalRelay {
public:
    PseudoTerminalRelay(PseudoTerminal& a, PseudoTerminal& b) : a_(a), b_(b), thread_([this] { Run(); }) {}
    ~PseudoTerminalRelay() {
        stop_ = true;
        thread_.join();
    }

private:
    void Run() {
        char buffer[4096];
        while (!stop_) {
            pollfd fds[2] = {{a_.master, POLLIN, 0}, {b_.master, POLLIN, 0}};
            if (poll(fds, 2, 20) <= 0) continue;
            for (int i = 0; i < 2; ++i) {
                if (!(fds[i].revents & POLLIN)) continue;
                ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0 && write(fds[1 - i].fd, buffer, (size_t)n) != n) {
                }
            }
            if ((fds[0].revents | fds[1].revents) & (POLLHUP | POLLERR)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
    }
    PseudoTerminal& a_;
    PseudoTerminal& b_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace testing_support
