// The platform log: one line per event (message boxes answered without a
// user, requests nobody handled, faults worth a note). Lines go to the
// installed sink, else to stderr as UTF-8 ("platform: warning: text").
#pragma once

#include <functional>
#include <string_view>

#include "platform/export.h"

namespace platform {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel level, std::wstring_view text)>;

// Writes one line. May be called from any thread.
PLATFORM_API void Log(LogLevel level, std::wstring_view text);
// The same for a UTF-8 text.
PLATFORM_API void Log(LogLevel level, std::string_view text);

// Installs a sink (an empty function goes back to stderr) and returns the
// previous one. A sink runs on the thread that logs, without any lock of the
// log held, so it may log itself; it must be safe to call from any thread.
// A line being written while the sink is replaced may still reach the old one.
PLATFORM_API LogSink SetLogSink(LogSink sink);

}  // namespace platform
