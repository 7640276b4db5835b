// The per-thread linear congruential generator behind Rand/SRand.
#include "platform/crt.h"

#include <cstdint>

namespace platform {

namespace {

// Each thread has its own sequence; a thread that never seeds starts at 1.
thread_local uint32_t t_randState = 1;

}  // namespace

int Rand() {
    t_randState = t_randState * 214013u + 2531011u;
    return static_cast<int>((t_randState >> 16) & 0x7FFF);
}

void SRand(unsigned seed) { t_randState = static_cast<uint32_t>(seed); }

}  // namespace platform
