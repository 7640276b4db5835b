// Clocks: the performance counter, millisecond tick counts and the calendar
// time of the day. All counters run on the system's monotonic clock, so they
// never jump when the wall clock is set.
#pragma once

#include "platform/types.h"

// The performance counter and its frequency (counts per second). FALSE only
// for a null argument.
PLATFORM_API BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
PLATFORM_API BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// Milliseconds of the monotonic clock. The 32-bit forms wrap at 2^32 (about
// every 49.7 days), so intervals are taken as DWORD differences.
PLATFORM_API DWORD GetTickCount();
PLATFORM_API ULONGLONG GetTickCount64();
PLATFORM_API DWORD timeGetTime();

// The current date and time: in the local time zone, and in UTC. The day of
// the week counts from 0 = Sunday.
PLATFORM_API void GetLocalTime(SYSTEMTIME* time);
PLATFORM_API void GetSystemTime(SYSTEMTIME* time);
