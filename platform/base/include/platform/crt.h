// The system's pseudo-random generator in the manner of the C run time's
// rand/srand: a linear congruential generator whose state is kept per thread
// and starts at seed 1 in every thread.
#pragma once

#include "platform/export.h"

// The largest value Rand returns.
#define PLATFORM_RAND_MAX 32767

namespace platform {

// The next value, 0..PLATFORM_RAND_MAX: state = state * 214013 + 2531011
// (modulo 2^32), result = bits 16-30 of the new state.
PLATFORM_API int Rand();

// Restarts the calling thread's sequence from `seed`.
PLATFORM_API void SRand(unsigned seed);

}  // namespace platform
