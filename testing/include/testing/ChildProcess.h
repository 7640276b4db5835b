// Child programs of tests, started through the platform's process call: an
// argument vector (no shell), standard input and output on pipes, standard
// error passed through. Every read and wait of a started child is bounded,
// so a misbehaving child fails a test instead of hanging it; a child run to
// its end (`Run`) is waited for as long as it takes, since a loaded machine
// makes a sanitizer build's child slow, and the test's own time-out ends one
// that hangs. Also a scoped VELTRA_HOME and hex forms of bytes.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/process.h"
#include "testing/TempDir.h"

namespace child_test {

// The folder of the running test program.
inline std::string ProgramFolder() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/'));
}

// The helper programs, in the test fixtures' folder of the build.
inline std::string RegistryChildPath() {
    return VELTRA_TEST_FIXTURE_DIR "/registry_child";
}
inline std::string SyncChildPath() {
    return VELTRA_TEST_FIXTURE_DIR "/platform_sync_child";
}
// Owns top-level platform windows that other processes can reach
// (platform/windows/tests/data/window_child.cpp says how to drive it).
inline std::string WindowChildPath() {
    return VELTRA_TEST_FIXTURE_DIR "/platform_window_child";
}

// A started child: `argv` starts with the program; `extraEnv` entries
// ("NAME=value") replace or add to the inherited environment.
class Child {
public:
    explicit Child(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {}) {
        platform::ProcessOptions options;
        options.arguments = argv;
        options.input = platform::ChildStream::Pipe;
        options.error = platform::ChildStream::Inherit;
        if (!extraEnv.empty()) {
            options.environment = platform::Environment::OfThisProcess();
            for (const std::string& entry : extraEnv) {
                size_t eq = entry.find('=');
                options.environment->Set(entry.substr(0, eq), eq == std::string::npos ? "" : entry.substr(eq + 1));
            }
        }
        process_ = platform::Process::Start(options);
    }
    ~Child() {
        if (!process_) return;
        process_->CloseInput();
        process_->Wait(5000);  // then the process object ends it
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return process_ != nullptr; }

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
        if (process_) process_->Write(line + "\n", 10000);
    }

    void CloseInput() {
        if (process_) process_->CloseInput();
    }

    // The child's exit status (128 + signal when a signal ended it), or -1
    // when it has not ended within the time (a negative time: no limit).
    int Wait(int milliseconds = 10000) {
        if (!process_ || !process_->Wait(milliseconds)) return -1;
        buffer_ += process_->TakeOutput();
        platform::ProcessExit exit = process_->Exit();
        return exit.kind == platform::ProcessExit::Kind::Signalled ? 128 + exit.code : exit.code;
    }

private:
    static std::chrono::steady_clock::time_point Deadline(int milliseconds) {
        return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    }

    // Appends what the child wrote next to the buffer; false at the end of
    // its output or when the deadline has passed.
    bool Fill(std::chrono::steady_clock::time_point deadline) {
        if (!process_) return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        bool data = process_->Pump(static_cast<int>(left.count())) == platform::Process::PumpResult::Data;
        buffer_ += process_->TakeOutput();
        return data;
    }

    std::unique_ptr<platform::Process> process_;
    std::string buffer_;
};

// Runs a child to its end: {exit status, output}. The wait takes what
// the child writes meanwhile.
inline std::pair<int, std::string> Run(const std::vector<std::string>& argv) {
    Child child(argv);
    if (!child.started()) return {-1, std::string()};
    child.CloseInput();
    const int status = child.Wait(-1);
    return {status, child.ReadAll(0)};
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
