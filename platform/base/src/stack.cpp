// Calls on a stack of their own (platform/stack.h): a mapped stack with a
// guard page, entered and left through the thread's contexts.
#include "platform/stack.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <exception>

#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_STACK_ASAN 1
#endif
#if defined(__SANITIZE_THREAD__)
#define PLATFORM_STACK_TSAN 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_STACK_ASAN 1
#endif
#if __has_feature(thread_sanitizer)
#define PLATFORM_STACK_TSAN 1
#endif
#endif

#if defined(PLATFORM_STACK_ASAN)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif
#if defined(PLATFORM_STACK_TSAN)
#include <sanitizer/tsan_interface.h>
#endif

namespace {

// One run on a stack of its own: the stack, both contexts, what runs and
// what it threw. The thread sanitizer sees the new stack as a fiber of the
// thread.
struct StackRun {
    void (*run)(void*) = nullptr;
    void* argument = nullptr;
    char* stack = nullptr;  // the usable bytes, above the guard page
    size_t stackBytes = 0;
    ucontext_t caller{};
    ucontext_t callee{};
    std::exception_ptr thrown;
#if defined(PLATFORM_STACK_ASAN)
    const void* callerBottom = nullptr;
    size_t callerBytes = 0;
#endif
#if defined(PLATFORM_STACK_TSAN)
    void* callerFiber = nullptr;
    void* calleeFiber = nullptr;
#endif
};

thread_local StackRun* t_startingRun = nullptr;

void RunOnItsStack() {
    StackRun* self = t_startingRun;
#if defined(PLATFORM_STACK_ASAN)
    __sanitizer_finish_switch_fiber(nullptr, &self->callerBottom, &self->callerBytes);
#endif
    try {
        self->run(self->argument);
    } catch (...) {
        self->thrown = std::current_exception();
    }
#if defined(PLATFORM_STACK_ASAN)
    // This stack is given up: its fake frames go with it.
    __sanitizer_start_switch_fiber(nullptr, self->callerBottom, self->callerBytes);
#endif
#if defined(PLATFORM_STACK_TSAN)
    __tsan_switch_to_fiber(self->callerFiber, 0);
#endif
    setcontext(&self->caller);
}

}  // namespace

namespace platform {

bool RunOnNewStack(size_t stackBytes, void (*run)(void*), void* argument) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t usable = (stackBytes + page - 1) / page * page;
    if (!run || usable == 0 || usable > (size_t(1) << 40)) return false;
    const size_t bytes = usable + page;
    void* area = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                      -1, 0);
    if (area == MAP_FAILED) return false;
    StackRun self;
    self.run = run;
    self.argument = argument;
    self.stack = static_cast<char*>(area) + page;
    self.stackBytes = usable;
    // A call that goes past its stack ends at the guard page, not in memory
    // beside it.
    if (mprotect(area, page, PROT_NONE) != 0 || getcontext(&self.callee) != 0) {
        munmap(area, bytes);
        return false;
    }
    self.callee.uc_stack.ss_sp = self.stack;
    self.callee.uc_stack.ss_size = self.stackBytes;
    self.callee.uc_link = nullptr;
    makecontext(&self.callee, RunOnItsStack, 0);
    StackRun* outer = t_startingRun;
    t_startingRun = &self;
#if defined(PLATFORM_STACK_TSAN)
    self.callerFiber = __tsan_get_current_fiber();
    self.calleeFiber = __tsan_create_fiber(0);
    __tsan_switch_to_fiber(self.calleeFiber, 0);
#endif
#if defined(PLATFORM_STACK_ASAN)
    void* fakeStack = nullptr;
    __sanitizer_start_switch_fiber(&fakeStack, self.stack, self.stackBytes);
#endif
    swapcontext(&self.caller, &self.callee);
#if defined(PLATFORM_STACK_ASAN)
    __sanitizer_finish_switch_fiber(fakeStack, nullptr, nullptr);
    // The stack's frames ended without returning; its memory may be reused.
    __asan_unpoison_memory_region(self.stack, self.stackBytes);
#endif
#if defined(PLATFORM_STACK_TSAN)
    __tsan_destroy_fiber(self.calleeFiber);
#endif
    t_startingRun = outer;
    munmap(area, bytes);
    if (self.thrown) std::rethrow_exception(self.thrown);
    return true;
}

}  // namespace platform
