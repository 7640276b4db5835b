// Shared helpers of the XML-RPC tests: a log capture, fixture paths, a
// pinned time zone and running Debian's python3 on a script.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"

namespace xrl_test {

// Collects the library's log messages while it lives.
class LogCapture {
public:
    LogCapture() {
        std::lock_guard<std::mutex> hold(Lock());
        Lines().clear();
        Levels().clear();
        XRLFunctions::RegisterLogFunc(&LogCapture::Receive);
    }
    ~LogCapture() { XRLFunctions::RegisterLogFunc(nullptr); }

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> hold(Lock());
        return Lines();
    }
    bool contains(const std::string& text) const {
        for (const std::string& line : lines()) {
            if (line == text) return true;
        }
        return false;
    }
    // Whether the text was logged at that level.
    bool contains(XRL_LOG level, const std::string& text) const {
        std::lock_guard<std::mutex> hold(Lock());
        for (size_t i = 0; i < Lines().size(); ++i) {
            if (Lines()[i] == text && Levels()[i] == level) return true;
        }
        return false;
    }
    void clear() {
        std::lock_guard<std::mutex> hold(Lock());
        Lines().clear();
        Levels().clear();
    }
    std::string all() const {
        std::string out;
        for (const std::string& line : lines()) out += line + "\n";
        return out;
    }

private:
    static void Receive(XRL_LOG level, const char* text) {
        std::lock_guard<std::mutex> hold(Lock());
        Lines().push_back(text);
        Levels().push_back(level);
    }
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static std::vector<XRL_LOG>& Levels() {
        static std::vector<XRL_LOG> levels;
        return levels;
    }
};

// Date-times are read and written in local time; tests pin the zone.
inline void PinTimeZone(const char* zone = "UTC0") {
    setenv("TZ", zone, 1);
    tzset();
}

inline std::string Utf8(const wxString& text) { return platform::WideToUtf8(std::wstring(text.wc_str())); }
inline wxString FromUtf8(const std::string& text) { return wxString(platform::Utf8ToWide(text)); }

}  // namespace xrl_test
