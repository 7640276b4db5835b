// The bounds of a regression run, as the fuzzer keeps them: an input that
// makes the target hold more than kReplayMemoryLimit bytes of heap beyond
// what it held before the input, or run longer than kReplaySeconds, ends the
// run with a message naming the input (the fuzzer reports the same inputs as
// out-of-memory and time-out findings).
//
// Heap use is counted on every allocation and release: under a sanitizer
// through its allocator hooks, otherwise by this program's own malloc family,
// which forwards to the C library's allocator.
#include "ReplayLimits.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <malloc.h>
#include <unistd.h>

namespace {

std::atomic<long long> g_heapBytes{0};
std::atomic<long long> g_heapLimit{-1}; // -1: not counting yet
std::atomic<bool> g_reported{false};
char g_inputName[1024] = "";

void WriteText(const char* text) {
    const ssize_t ignored = write(2, text, std::strlen(text));
    (void)ignored;
}

// Called from inside the allocator: no allocation, only write(2).
[[noreturn]] void ReportAndExit(const char* what) {
    WriteText("replay: ");
    WriteText(g_inputName);
    WriteText(": ");
    WriteText(what);
    WriteText("\n");
    _exit(3);
}

void CountAllocation(size_t bytes) {
    const long long now = g_heapBytes.fetch_add((long long)bytes, std::memory_order_relaxed) + (long long)bytes;
    const long long limit = g_heapLimit.load(std::memory_order_relaxed);
    if (limit >= 0 && now > limit && !g_reported.exchange(true))
        ReportAndExit("the input makes the target hold more than 256 MiB of heap");
}

void CountRelease(size_t bytes) {
    g_heapBytes.fetch_sub((long long)bytes, std::memory_order_relaxed);
}

void OnAlarm(int) {
    ReportAndExit("the input runs longer than the replay's time limit");
}

} // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELTRA_REPLAY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELTRA_REPLAY_SANITIZED 1
#endif
#endif

#ifdef VELTRA_REPLAY_SANITIZED

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);

namespace {

void OnSanitizerMalloc(const volatile void*, size_t bytes) {
    CountAllocation(bytes);
}

void OnSanitizerFree(const volatile void* p) {
    if (p) CountRelease(__sanitizer_get_allocated_size(p));
}

void InstallCounting() {
    __sanitizer_install_malloc_and_free_hooks(OnSanitizerMalloc, OnSanitizerFree);
}

} // namespace

#else

// The C library's allocator under its own names; this program's malloc family
// forwards to it and counts the usable size of each block.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_memalign(size_t, size_t);
extern "C" void __libc_free(void*);

namespace {

void* Counted(void* p) {
    if (p) CountAllocation(malloc_usable_size(p));
    return p;
}

void InstallCounting() {}

} // namespace

extern "C" {

void* malloc(size_t size) {
    return Counted(__libc_malloc(size));
}

void* calloc(size_t n, size_t size) {
    return Counted(__libc_calloc(n, size));
}

void* realloc(void* p, size_t size) {
    const size_t before = p ? malloc_usable_size(p) : 0;
    void* q = __libc_realloc(p, size);
    if (q || size == 0) CountRelease(before);
    return Counted(q);
}

void free(void* p) {
    if (p) CountRelease(malloc_usable_size(p));
    __libc_free(p);
}

void* memalign(size_t alignment, size_t size) {
    return Counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(size_t alignment, size_t size) {
    return Counted(__libc_memalign(alignment, size));
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = Counted(__libc_memalign(alignment, size));
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

} // extern "C"

#endif

namespace fuzz_support {

void BeginReplayInput(const char* name) {
    static bool installed = false;
    if (!installed) {
        InstallCounting();
        std::signal(SIGALRM, OnAlarm);
        installed = true;
    }
    std::strncpy(g_inputName, name, sizeof g_inputName - 1);
    g_heapLimit.store(g_heapBytes.load() + kReplayMemoryLimit);
    alarm(kReplaySeconds);
}

void EndReplayInput() {
    alarm(0);
    g_heapLimit.store(-1);
}

} // namespace fuzz_support
