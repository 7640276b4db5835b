// Runs the cross-process helper program (platform_sync_child, built beside
// the test program) with pipes on its standard input and output. Every read
// and the final wait are bounded, so a misbehaving child fails a test instead
// of hanging it.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Launches a helper process with pipes on its standard input and output, so that a test can talk
// to it a line at a time and collect its exit status. The constructor builds the pipes, arguments
// and environment and spawns the program; reads and waits then run against deadlines on the steady
// clock. Text read beyond one line stays in a buffer for the next call, and the exit status is
// kept once the process has been reaped. Destruction closes both pipes first, then waits, and
// kills a child that is still running.
extern char** environ;

namespace sync_test {

// Finds the helper from the running executable, not the working directory. For "/b/bin/tests" the
// last slash is at 6, so "/b/bin/" is kept. If the link can't be read, npos + 1 wraps to 0 and the
// bare program name is left.
inline std::string ChildProgram() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string self(buf, n > 0 ? static_cast<size_t>(n) : 0);
    return self.substr(0, self.rfind('/') + 1) + "platform_sync_child";
}

class Child {
public:
    // Starts the child with `args`; `extraEnv` entries ("NAME=value")
    // replace or add to the inherited environment.
    explicit Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) {
        int in[2], out[2];
        // Close-on-exec keeps the parent's pipe ends out of the child; the copies made by dup2 on
        // 0 and 1 stay open there. Without it the child would hold a writer to its own input and
        // not see it end.
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        std::string program = ChildProgram();
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // These pointers lead into the strings of `all`, which must not change until the spawn has
        // returned.
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry(*e);
            bool replaced = false;
            // Compares names with their "=", so an entry for "PATH=" does not replace "PATHEXT=".
            for (const auto& x : extraEnv) replaced |= entry.substr(0, entry.find('=') + 1) == x.substr(0, x.find('=') + 1);
            if (!replaced) env.push_back(entry);
        }
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up the child's ends; while it still held out[1], reading would not
        // report the end of the output.
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~Child() {
        CloseInput();
        // Closed before the wait, so a child blocked on a full pipe fails its write instead of
        // staying stuck.
        if (fromChild_ >= 0) close(fromChild_);
        if (pid_ > 0 && Wait(5000) == -1) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }

    // The next line the child writes (without its newline); empty after
    // `milliseconds` without one or at the end of its output.
    std::string ReadLine(int milliseconds = 10000) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        for (;;) {
            size_t nl = buffer_.find('\n');
            // Looks in the buffer before reading: one read can bring "held\nreleased\n", and the
            // second line must serve the next call.
            if (nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || fromChild_ < 0) return std::string();
            pollfd p{fromChild_, POLLIN, 0};
            // A time-out or an interrupted poll goes back to the deadline check, which decides
            // whether to give up.
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buf[256];
            ssize_t n = read(fromChild_, buf, sizeof buf);
            if (n <= 0) return std::string();
            buffer_.append(buf, static_cast<size_t>(n));
        }
    }

    void WriteLine(const std::string& line) {
        std::string text = line + "\n";
        if (toChild_ >= 0 && write(toChild_, text.data(), text.size()) < 0) {
        }
    }

    void CloseInput() {
        if (toChild_ >= 0) close(toChild_);
        toChild_ = -1;
    }

    // The child's exit status, or -1 when it has not ended within the time.
    int Wait(int milliseconds = 10000) {
        if (pid_ <= 0) return -1;
        // waitpid reports an ended child once, so later calls, the destructor's included, answer
        // from the stored status.
        if (exited_) return status_;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        for (;;) {
            int status = 0;
            pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                exited_ = true;
                // Death by a signal becomes 128 plus its number, so SIGKILL (9) gives 137; neither
                // form can be mistaken for the -1 of a time-out.
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return status_;
            }
            if (std::chrono::steady_clock::now() >= deadline) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
    bool exited_ = false;
    int status_ = -1;
};

}  // namespace sync_test
