// Runs a piece of a test in a forked child and measures it: the child's exit
// status and its peak resident memory from the kernel's accounting of the
// child (wait4's rusage), beside the memory the child held before its work,
// so a test bounds what one call costs without the test program's own size.
// The child runs only the calling thread's work and ends with _exit, so
// nothing of the test program's exit runs twice.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace testing_support {

struct ChildPeak {
    int status = -1;          // the child's exit status; 128 + signal when one ended it; -1 when it did not run
    long peakKiB = 0;         // the child's peak resident memory
    long baselineKiB = 0;     // the child's resident memory before its work
    long GrowthKiB() const { return peakKiB > baselineKiB ? peakKiB - baselineKiB : 0; }
};

// The resident memory of this process now, in KiB (0 when unknown).
inline long ResidentKiB() {
    long kib = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmRSS:", 6) == 0) {
                kib = std::atol(line + 6);
                break;
            }
        std::fclose(status);
    }
    return kib;
}

// Runs `work` in a child; its result is the child's exit status. The child
// first resets its peak to what it holds (the kernel's clear_refs), so the
// peak wait4 reports is what the work added to the child as forked.
inline ChildPeak RunInChild(const std::function<int()>& work) {
    ChildPeak result;
    int channel[2];
    if (pipe(channel) != 0) return result;
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        close(channel[0]);
        close(channel[1]);
        return result;
    }
    if (pid == 0) {
        close(channel[0]);
        if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", clear);
            std::fclose(clear);
        }
        const long baseline = ResidentKiB();
        (void)!write(channel[1], &baseline, sizeof baseline);
        close(channel[1]);
        int code = 125;
        try {
            code = work();
        } catch (...) {
            code = 124;
        }
        std::fflush(nullptr);
        _exit(code);
    }
    close(channel[1]);
    long baseline = 0;
    if (read(channel[0], &baseline, sizeof baseline) == (ssize_t)sizeof baseline) result.baselineKiB = baseline;
    close(channel[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return result;
    result.peakKiB = usage.ru_maxrss;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    return result;
}

}  // namespace testing_support
