// Child programs of the base tests: started with an argument vector (no
// shell), their standard input and output on pipes. Every read and the
// final wait are bounded, so a misbehaving child fails a test instead of
// hanging it. Also a scoped VELTRA_HOME and hex forms of bytes.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "testing/TempDir.h"

extern char** environ;

namespace child_test {

// The folder of the running test program.
inline std::string ProgramFolder() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/'));
}

// The helper programs built beside the test program.
inline std::string RegistryChildPath() {
    return ProgramFolder() + "/registry_child";
}
inline std::string SyncChildPath() {
    return ProgramFolder() + "/platform_sync_child";
}

// A started child: `argv` starts with the program; `extraEnv` entries
// ("NAME=value") replace or add to the inherited environment.
class Child {
public:
    explicit Child(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {}) {
        int in[2], out[2];
        if (argv.empty() || pipe2(in, O_CLOEXEC) != 0) return;
        if (pipe2(out, O_CLOEXEC) != 0) {
            close(in[0]);
            close(in[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        std::vector<std::string> all = argv;
        std::vector<char*> args;
        for (auto& a : all)
            args.push_back(a.data());
        args.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry(*e);
            bool replaced = false;
            for (const auto& x : extraEnv)
                replaced |= entry.substr(0, entry.find('=') + 1) == x.substr(0, x.find('=') + 1);
            if (!replaced) env.push_back(entry);
        }
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, all[0].c_str(), &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~Child() {
        CloseInput();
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
        const auto deadline = Deadline(milliseconds);
        for (;;) {
            size_t nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            if (!Fill(deadline)) {
                std::string rest;
                rest.swap(buffer_);
                return rest;
            }
        }
    }

    // Everything the child writes until it closes its output (or the time
    // is up).
    std::string ReadAll(int milliseconds = 30000) {
        const auto deadline = Deadline(milliseconds);
        while (Fill(deadline)) {
        }
        std::string all;
        all.swap(buffer_);
        return all;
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

    // The child's exit status (128 + signal when a signal ended it), or -1
    // when it has not ended within the time.
    int Wait(int milliseconds = 10000) {
        if (pid_ <= 0) return -1;
        if (exited_) return status_;
        const auto deadline = Deadline(milliseconds);
        for (;;) {
            int status = 0;
            pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                exited_ = true;
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return status_;
            }
            if (std::chrono::steady_clock::now() >= deadline) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

private:
    static std::chrono::steady_clock::time_point Deadline(int milliseconds) {
        return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    }

    // Appends what the child wrote next to the buffer; false at the end of
    // its output or when the deadline has passed.
    bool Fill(std::chrono::steady_clock::time_point deadline) {
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || fromChild_ < 0) return false;
            pollfd p{fromChild_, POLLIN, 0};
            int ready = poll(&p, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return false;
            char buf[4096];
            ssize_t n = read(fromChild_, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            buffer_.append(buf, static_cast<size_t>(n));
            return true;
        }
    }

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
    bool exited_ = false;
    int status_ = -1;
};

// Runs a child to its end: {exit status, output}.
inline std::pair<int, std::string> Run(const std::vector<std::string>& argv) {
    Child child(argv);
    if (!child.started()) return {-1, std::string()};
    child.CloseInput();
    std::string out = child.ReadAll();
    return {child.Wait(), out};
}

inline std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

inline std::string Unhex(const std::string& hex) {
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1])));
    return out;
}

// A test fixture whose tests each get their own, empty configuration folder
// (and so their own registry); child processes inherit it.
class OwnHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("VELTRA_HOME");
        if (old) saved_ = old;
        setenv("VELTRA_HOME", home_.path().c_str(), 1);
    }
    void TearDown() override {
        if (saved_)
            setenv("VELTRA_HOME", saved_->c_str(), 1);
        else
            unsetenv("VELTRA_HOME");
    }
    const std::string& home() const { return home_.path(); }

private:
    testing_support::TempDir home_;
    std::optional<std::string> saved_;
};

} // namespace child_test
