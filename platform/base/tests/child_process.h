// Helpers of the registry, profile and file tests: a child program started
// with an argument vector (no shell), its standard output read through a
// pipe; a scoped VELTRA_HOME; hex forms of bytes.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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

inline std::string RegistryChildPath() {
    return ProgramFolder() + "/registry_child";
}

// A started child whose standard output is readable from `out`.
class Child {
public:
    explicit Child(const std::vector<std::string>& argv) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~Child() {
        if (out_ >= 0) close(out_);
        if (pid_ > 0) Wait();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }

    // One line of output without its line end; nullopt at the end.
    std::optional<std::string> ReadLine() {
        std::string line;
        char c;
        for (;;) {
            ssize_t n = read(out_, &c, 1);
            if (n <= 0) return line.empty() ? std::nullopt : std::optional<std::string>(line);
            if (c == '\n') return line;
            line.push_back(c);
        }
    }
    // The rest of the output.
    std::string ReadAll() {
        std::string all;
        char buf[4096];
        ssize_t n;
        while ((n = read(out_, buf, sizeof buf)) > 0)
            all.append(buf, static_cast<size_t>(n));
        return all;
    }
    // Waits for the end; the exit code, or -1.
    int Wait() {
        if (pid_ <= 0) return exit_;
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0) {
            if (errno != EINTR) {
                pid_ = -1;
                return exit_;
            }
        }
        pid_ = -1;
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exit_;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int exit_ = -1;
};

// Runs a child to its end: {exit code, output}.
inline std::pair<int, std::string> Run(const std::vector<std::string>& argv) {
    Child child(argv);
    if (!child.started()) return {-1, std::string()};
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
