// Clocks: the performance counter, the tick counts and the calendar time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "platform/timing.h"

namespace {

TEST(Timing, PerformanceCounter) {
    LARGE_INTEGER frequency{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency.QuadPart, 1000000000LL);
    LARGE_INTEGER a{}, b{};
    ASSERT_TRUE(QueryPerformanceCounter(&a));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(QueryPerformanceCounter(&b));
    EXPECT_GE(b.QuadPart - a.QuadPart, 2000000LL);  // at least the 2 ms slept
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
    EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
}

TEST(Timing, TickCountsAgreeAndNeverGoBack) {
    // All tick counts read the same clock; the 32-bit ones are the low half of
    // the 64-bit one, so they wrap at 2^32 and intervals are DWORD differences.
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    const ULONGLONG before = GetTickCount64();
    const DWORD ticks = GetTickCount();
    const DWORD time = timeGetTime();
    const ULONGLONG after = GetTickCount64();
    EXPECT_LE(static_cast<ULONGLONG>(counter.QuadPart / 1000000), before);
    EXPECT_LE(after - before, 1000u);
    EXPECT_LE(static_cast<DWORD>(ticks - static_cast<DWORD>(before)), static_cast<DWORD>(after - before));
    EXPECT_LE(static_cast<DWORD>(time - ticks), static_cast<DWORD>(after - before));

    DWORD last = timeGetTime();
    for (int i = 0; i < 10000; ++i) {
        const DWORD now = timeGetTime();
        ASSERT_LT(static_cast<DWORD>(now - last), 0x80000000u) << "timeGetTime went back";
        last = now;
    }
    const DWORD start = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    EXPECT_GE(static_cast<DWORD>(GetTickCount() - start), 3u);
}

// Seconds since 1970 of a SYSTEMTIME read as UTC.
time_t SecondsOf(const SYSTEMTIME& st) {
    tm t{};
    t.tm_year = st.wYear - 1900;
    t.tm_mon = st.wMonth - 1;
    t.tm_mday = st.wDay;
    t.tm_hour = st.wHour;
    t.tm_min = st.wMinute;
    t.tm_sec = st.wSecond;
    return timegm(&t);
}

void ExpectValidFields(const SYSTEMTIME& st) {
    EXPECT_GE(st.wYear, 2024);
    EXPECT_TRUE(st.wMonth >= 1 && st.wMonth <= 12) << st.wMonth;
    EXPECT_TRUE(st.wDay >= 1 && st.wDay <= 31) << st.wDay;
    EXPECT_LE(st.wHour, 23);
    EXPECT_LE(st.wMinute, 59);
    EXPECT_LE(st.wSecond, 59);
    EXPECT_LE(st.wMilliseconds, 999);
    // The day of the week (0 = Sunday) belongs to the date.
    const time_t seconds = SecondsOf(st);
    tm check{};
    gmtime_r(&seconds, &check);
    EXPECT_EQ(st.wDayOfWeek, check.tm_wday);
}

TEST(Timing, SystemTimeIsUtc) {
    const time_t before = std::time(nullptr);
    SYSTEMTIME st{};
    GetSystemTime(&st);
    const time_t after = std::time(nullptr);
    ExpectValidFields(st);
    EXPECT_GE(SecondsOf(st), before);
    // time() reads the coarse clock, which may lag the precise one by a
    // tick across a second boundary.
    EXPECT_LE(SecondsOf(st), after + 1);
    GetSystemTime(nullptr);  // ignored
}

// Sets TZ for the life of the object and restores it afterwards.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneScope() {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST(Timing, LocalTimeFollowsTheTimeZone) {
    struct Case {
        const char* zone;  // POSIX form: the offset is west of UTC
        long offsetSeconds;
    } cases[] = {{"UTC0", 0}, {"XYZ-3", 3 * 3600}, {"ABC+5:30", -(5 * 3600 + 1800)}};
    for (const Case& c : cases) {
        TimeZoneScope zone(c.zone);
        SYSTEMTIME utc{}, local{};
        GetSystemTime(&utc);
        GetLocalTime(&local);
        ExpectValidFields(local);
        const long difference = static_cast<long>(SecondsOf(local) - SecondsOf(utc));
        EXPECT_LE(std::labs(difference - c.offsetSeconds), 2) << c.zone;
    }
}

}  // namespace
