// The memory figures of the system and of this process, and the process's
// counts of user-interface objects, as the system's status queries give them.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

typedef struct _MEMORYSTATUSEX {
    DWORD dwLength;  // sizeof(MEMORYSTATUSEX), set by the caller
    DWORD dwMemoryLoad;
    ULONGLONG ullTotalPhys;
    ULONGLONG ullAvailPhys;
    ULONGLONG ullTotalPageFile;
    ULONGLONG ullAvailPageFile;
    ULONGLONG ullTotalVirtual;
    ULONGLONG ullAvailVirtual;
    ULONGLONG ullAvailExtendedVirtual;
} MEMORYSTATUSEX, *LPMEMORYSTATUSEX;

// The system's memory: total and available physical memory (MemTotal and
// MemAvailable), the swap as the page file, the load in percent. FALSE
// (ERROR_INVALID_PARAMETER) for a null status or a wrong dwLength, or when
// the figures cannot be read.
PLATFORM_API BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status);

typedef struct _PROCESS_MEMORY_COUNTERS {
    DWORD cb;
    DWORD PageFaultCount;
    SIZE_T PeakWorkingSetSize;
    SIZE_T WorkingSetSize;
    SIZE_T QuotaPeakPagedPoolUsage;
    SIZE_T QuotaPagedPoolUsage;
    SIZE_T QuotaPeakNonPagedPoolUsage;
    SIZE_T QuotaNonPagedPoolUsage;
    SIZE_T PagefileUsage;
    SIZE_T PeakPagefileUsage;
} PROCESS_MEMORY_COUNTERS, *PPROCESS_MEMORY_COUNTERS;

// The pseudo handle of this process.
PLATFORM_API HANDLE GetCurrentProcess();

// This process's working set and its peak (VmRSS and VmHWM), the page
// faults (major and minor), the private memory as the page file use (VmData
// and its peak VmPeak). Only this process: another handle, a null counter
// structure or a `cb` below its size fail (ERROR_INVALID_PARAMETER).
PLATFORM_API BOOL GetProcessMemoryInfo(HANDLE process, PPROCESS_MEMORY_COUNTERS counters, DWORD cb);

#define GR_GDIOBJECTS 0
#define GR_USEROBJECTS 1
// The number of this process's live windows (GR_USEROBJECTS); drawing
// objects are not counted (0). 0 for another process or flag.
PLATFORM_API DWORD GetGuiResources(HANDLE process, DWORD flags);
