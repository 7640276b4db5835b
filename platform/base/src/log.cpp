// The platform log and its replaceable sink.
#include "platform/log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/text.h"

namespace platform {

namespace {

// g_sinkLock guards g_sink (the installed sink, null for stderr). The sink is
// shared, so a caller takes its own reference and calls it after the lock is
// released.
std::mutex g_sinkLock;
std::shared_ptr<const LogSink> g_sink;

std::shared_ptr<const LogSink> CurrentSink() {
    std::lock_guard<std::mutex> lock(g_sinkLock);
    return g_sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

void Log(LogLevel level, std::wstring_view text) {
    if (const std::shared_ptr<const LogSink> sink = CurrentSink()) {
        (*sink)(level, text);
        return;
    }
    // One write per line: stdio locks the stream per call, so lines of
    // different threads never interleave.
    std::string line = "platform: ";
    line += LevelName(level);
    line += ": ";
    line += WideToUtf8(text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log(LogLevel level, std::string_view text) { Log(level, std::wstring_view(Utf8ToWide(text))); }

LogSink SetLogSink(LogSink sink) {
    std::shared_ptr<const LogSink> next;
    if (sink) next = std::make_shared<const LogSink>(std::move(sink));
    std::shared_ptr<const LogSink> previous;
    {
        std::lock_guard<std::mutex> lock(g_sinkLock);
        previous = std::exchange(g_sink, std::move(next));
    }
    return previous ? *previous : LogSink();
}

}  // namespace platform
