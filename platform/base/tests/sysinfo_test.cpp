// The memory and window figures of the system status queries.

#include <gtest/gtest.h>

#include "platform/lasterror.h"
#include "platform/sysinfo.h"

// Checks that the queries refuse short sizes and null arguments, then that the figures from
// successful calls agree with one another.
TEST(SystemStatus, RefusesWhatItCannotAnswer) {
    MEMORYSTATUSEX memory{};
    // One byte short of the structure, so the call has to fail on the size alone; the pointer is
    // valid.
    memory.dwLength = sizeof(memory) - 1;
    EXPECT_FALSE(GlobalMemoryStatusEx(&memory));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(GlobalMemoryStatusEx(nullptr));
    PROCESS_MEMORY_COUNTERS counters{};
    EXPECT_FALSE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters) - 1));
    EXPECT_FALSE(GetProcessMemoryInfo(nullptr, &counters, sizeof(counters)));
    EXPECT_EQ(GetGuiResources(nullptr, GR_USEROBJECTS), 0u);
    // Zero is expected even for the valid process handle, so here it does not signal a bad
    // argument.
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), 0u);
}

TEST(SystemStatus, FiguresHangTogether) {
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof(memory);
    // ASSERT stops the test on failure, since the comparisons below would only see the zeros from
    // the initializer.
    ASSERT_TRUE(GlobalMemoryStatusEx(&memory));
    EXPECT_GT(memory.ullTotalPhys, 0u);
    EXPECT_LE(memory.ullAvailPhys, memory.ullTotalPhys);
    EXPECT_LE(memory.dwMemoryLoad, 100u);
    PROCESS_MEMORY_COUNTERS counters{};
    ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)));
    EXPECT_GT(counters.WorkingSetSize, 0u);
    EXPECT_GE(counters.PeakWorkingSetSize, counters.WorkingSetSize);
    // The test never sets cb, so it starts at zero and the call itself must fill it in.
    EXPECT_EQ(counters.cb, sizeof(counters));
}
