// Running a call on a stack of its own, for recursions deeper than the
// calling thread's stack holds.
#pragma once

#include <cstddef>

#include "platform/export.h"

namespace platform {

// Runs run(argument) on the calling thread, on a new stack of the size (its
// pages taken only as they are touched, a guard page below it), and comes
// back to the caller's stack when it returns; the stack is freed then. An
// exception thrown by run is thrown again here, on the caller's stack.
// False, with nothing run, when no such stack can be had. The address and
// thread sanitizers are told of each change of stack.
PLATFORM_API bool RunOnNewStack(size_t stackBytes, void (*run)(void*), void* argument);

}  // namespace platform
