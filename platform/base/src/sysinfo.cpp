// System and process memory figures from /proc, and the window count of
// the process's window table.
#include "platform/sysinfo.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include <sys/resource.h>

#include "messages_impl.h"
#include "platform/lasterror.h"

namespace {

// No entry of the handle table can equal this value, since those start at 0x1000 and are multiples
// of 4. It is only compared, so CloseHandle on it fails with ERROR_INVALID_HANDLE.
const HANDLE kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

// The "Name: value kB" lines of a /proc file, values in bytes.
std::map<std::string, ULONGLONG> ReadKilobyteFields(const char* path) {
    std::map<std::string, ULONGLONG> fields;
    FILE* file = std::fopen(path, "r");
    // An unreadable file gives an empty map; callers notice by looking for a field they cannot do
    // without.
    if (!file) return fields;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        char name[64] = {0};
        unsigned long long value = 0;
        char unit[8] = {0};
        // "MemTotal:   16384 kB" reads three items and is stored as 16777216. A count without a
        // unit reads two and is kept as it stands; a line whose value is not a number reads fewer
        // and is skipped.
        const int read = std::sscanf(line, "%63[^:]: %llu %7s", name, &value, unit);
        if (read < 2) continue;
        fields[name] = read == 3 && std::strcmp(unit, "kB") == 0 ? value * 1024ULL : value;
    }
    std::fclose(file);
    return fields;
}

// An absent field reads as 0, the same as a real zero, so required fields are checked with find()
// first.
ULONGLONG Field(const std::map<std::string, ULONGLONG>& fields, const char* name) {
    auto found = fields.find(name);
    return found == fields.end() ? 0 : found->second;
}

}  // namespace

// The caller must set dwLength before the call; on failure the structure is left untouched.
BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status) {
    if (!status || status->dwLength != sizeof(MEMORYSTATUSEX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto fields = ReadKilobyteFields("/proc/meminfo");
    if (fields.find("MemTotal") == fields.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ULONGLONG total = Field(fields, "MemTotal");
    // Kernels without MemAvailable fall back to MemFree, which leaves out reclaimable cache and so
    // reads lower.
    const ULONGLONG available =
        fields.count("MemAvailable") ? Field(fields, "MemAvailable") : Field(fields, "MemFree");
    status->ullTotalPhys = total;
    status->ullAvailPhys = available;
    // Multiplied before dividing, as the integer quotient alone would be 0: total 16000 and
    // available 4000 give 75.
    status->dwMemoryLoad = total > 0 ? static_cast<DWORD>((total - available) * 100 / total) : 0;
    status->ullTotalPageFile = Field(fields, "SwapTotal");
    status->ullAvailPageFile = Field(fields, "SwapFree");
    struct rlimit limit {};
    const bool bounded = getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
    status->ullTotalVirtual = bounded ? limit.rlim_cur : (1ULL << 47);
    status->ullAvailVirtual = status->ullTotalVirtual;
    status->ullAvailExtendedVirtual = 0;
    return TRUE;
}

HANDLE GetCurrentProcess() { return kCurrentProcess; }

// A larger cb is accepted, but only sizeof(PROCESS_MEMORY_COUNTERS) bytes are written.
BOOL GetProcessMemoryInfo(HANDLE process, PPROCESS_MEMORY_COUNTERS counters, DWORD cb) {
    if (process != kCurrentProcess || !counters || cb < sizeof(PROCESS_MEMORY_COUNTERS)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto fields = ReadKilobyteFields("/proc/self/status");
    if (fields.find("VmRSS") == fields.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::memset(counters, 0, sizeof(PROCESS_MEMORY_COUNTERS));
    counters->cb = sizeof(PROCESS_MEMORY_COUNTERS);
    struct rusage usage {};
    // If getrusage fails, the count stays 0 from the memset and the call still succeeds.
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        counters->PageFaultCount = static_cast<DWORD>(usage.ru_majflt + usage.ru_minflt);
    counters->WorkingSetSize = static_cast<SIZE_T>(Field(fields, "VmRSS"));
    counters->PeakWorkingSetSize = static_cast<SIZE_T>(Field(fields, "VmHWM"));
    counters->PagefileUsage = static_cast<SIZE_T>(Field(fields, "VmData"));
    counters->PeakPagefileUsage = static_cast<SIZE_T>(Field(fields, "VmPeak"));
    return TRUE;
}

// Refused arguments return 0 without setting an error, so callers cannot tell them from a process
// with no windows.
DWORD GetGuiResources(HANDLE process, DWORD flags) {
    if (process != kCurrentProcess || flags != GR_USEROBJECTS) return 0;
    return static_cast<DWORD>(platform::detail::LiveWindowCount());
}
