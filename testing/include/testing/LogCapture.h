// Collects the platform log's lines while it lives (tests of what code
// logs), then puts the previous sink back.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/text.h"

namespace testing_support {

struct LogLine {
    platform::LogLevel level;
    std::wstring text;
};

class LogCapture {
public:
    LogCapture() {
        previous_ = platform::SetLogSink([this](platform::LogLevel level, std::wstring_view text) {
            std::lock_guard<std::mutex> lock(linesLock_);
            lines_.push_back({level, std::wstring(text)});
        });
    }
    ~LogCapture() { platform::SetLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() {
        std::lock_guard<std::mutex> lock(linesLock_);
        return lines_;
    }
    // The texts alone, in order.
    std::vector<std::wstring> texts() {
        std::vector<std::wstring> out;
        for (const LogLine& line : lines()) out.push_back(line.text);
        return out;
    }
    // Every text in UTF-8, each followed by a line break.
    std::string text() {
        std::string out;
        for (const LogLine& line : lines()) out += platform::WideToUtf8(line.text) + "\n";
        return out;
    }

private:
    platform::LogSink previous_;
    std::mutex linesLock_;  // guards lines_ (sinks run on the logging threads)
    std::vector<LogLine> lines_;
};

}  // namespace testing_support
