// Clocks over clock_gettime: CLOCK_MONOTONIC for counters and ticks,
// CLOCK_REALTIME for the calendar time.
#include "platform/timing.h"

#include <ctime>

namespace {

// Serves as both the counter's scale and its reported frequency, which must agree for callers to
// get seconds by division.
constexpr LONGLONG kNanosPerSecond = 1000000000;

timespec Now(clockid_t clock) {
    // Zeroed so that a failed clock_gettime gives time 0 instead of stray values.
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts;
}

ULONGLONG MonotonicMilliseconds() {
    const timespec ts = Now(CLOCK_MONOTONIC);
    // Widened before multiplying; 12 s and 345678901 ns give 12345.
    return static_cast<ULONGLONG>(ts.tv_sec) * 1000 + static_cast<ULONGLONG>(ts.tv_nsec) / 1000000;
}

void FillSystemTime(SYSTEMTIME* out, const tm& t, long nanoseconds) {
    // tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3. The weekday
    // needs no shift, as both forms start with Sunday as 0.
    out->wYear = static_cast<WORD>(t.tm_year + 1900);
    out->wMonth = static_cast<WORD>(t.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(t.tm_wday);
    out->wDay = static_cast<WORD>(t.tm_mday);
    out->wHour = static_cast<WORD>(t.tm_hour);
    out->wMinute = static_cast<WORD>(t.tm_min);
    // A leap second (60) is shown as the last second of its minute.
    out->wSecond = static_cast<WORD>(t.tm_sec > 59 ? 59 : t.tm_sec);
    out->wMilliseconds = static_cast<WORD>(nanoseconds / 1000000);
}

}  // namespace

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (!count) return FALSE;
    const timespec ts = Now(CLOCK_MONOTONIC);
    // One count is one nanosecond: 2 s and 5 ns give 2000000005.
    count->QuadPart = static_cast<LONGLONG>(ts.tv_sec) * kNanosPerSecond + ts.tv_nsec;
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (!frequency) return FALSE;
    frequency->QuadPart = kNanosPerSecond;
    return TRUE;
}

// Wraps to 0 after 2^32 ms, about 49.7 days. Unsigned subtraction still gives the elapsed time
// across one wrap: 0x10 - 0xFFFFFFF0 is 32.
DWORD GetTickCount() { return static_cast<DWORD>(MonotonicMilliseconds()); }

ULONGLONG GetTickCount64() { return MonotonicMilliseconds(); }

DWORD timeGetTime() { return static_cast<DWORD>(MonotonicMilliseconds()); }

void GetLocalTime(SYSTEMTIME* time) {
    if (!time) return;
    const timespec ts = Now(CLOCK_REALTIME);
    tzset();  // follow a change of the time zone made while the process runs
    tm t{};
    localtime_r(&ts.tv_sec, &t);
    FillSystemTime(time, t, ts.tv_nsec);
}

void GetSystemTime(SYSTEMTIME* time) {
    if (!time) return;
    const timespec ts = Now(CLOCK_REALTIME);
    tm t{};
    gmtime_r(&ts.tv_sec, &t);
    FillSystemTime(time, t, ts.tv_nsec);
}
