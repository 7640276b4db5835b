// The platform log with its sink.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "testing/LogCapture.h"

using namespace platform;
using testing_support::LogCapture;

namespace {

// Standard error is captured here because a log without a sink writes there. Each level gives its
// own word in the prefix, and each call ends its line with a newline.
TEST(Log, WithoutSinkWritesUtf8LinesToStderr) {
    ::testing::internal::CaptureStderr();
    Log(LogLevel::Warning, L"disk \u00E9");
    Log(LogLevel::Info, "plain");
    Log(LogLevel::Error, std::string("bad \xE2\x82\xAC"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "platform: warning: disk \xC3\xA9\n"
              "platform: info: plain\n"
              "platform: error: bad \xE2\x82\xAC\n");
}

TEST(Log, SinkReceivesLinesAndIsReplaceable) {
    std::vector<std::wstring> first;
    // The sink holds a reference to `first`, so it has to be replaced before that vector goes. The
    // sink handed back here is kept and reinstalled at the end for later tests.
    LogSink original = SetLogSink([&first](LogLevel, std::wstring_view text) { first.emplace_back(text); });
    Log(LogLevel::Info, "narrow \xC3\xA9");
    LogSink mine = SetLogSink(nullptr);  // back to stderr; hands back the sink
    ASSERT_TRUE(mine);
    ::testing::internal::CaptureStderr();
    Log(LogLevel::Info, L"to stderr");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "platform: info: to stderr\n");
    SetLogSink(std::move(original));
    // The two bytes C3 A9 arrive as the single wide character U+00E9, and the line sent to stderr
    // is absent.
    EXPECT_EQ(first, std::vector<std::wstring>{L"narrow \u00E9"});
}

TEST(Log, ManyThreadsLogThroughOneSink) {
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) Log(LogLevel::Info, L"thread " + std::to_wstring(t));
        });
    }
    for (std::thread& t : threads) t.join();
    // Four threads with 200 lines each give 800. Reading after the joins makes the count final, so
    // a lost line would show.
    EXPECT_EQ(capture.lines().size(), 800u);
}

}  // namespace
