// Bounds of the regression run over a target's corpus (see ReplayLimits.cpp).
#pragma once

namespace fuzz_support {

// Heap an input may add, and the time it may take (a fuzzing run's own
// time-out is 2 s, in the fuzz build; the sanitizer build of the tests is slower).
constexpr long long kReplayMemoryLimit = 256LL << 20;
constexpr unsigned kReplaySeconds = 60;

// Around each input: from Begin to End, passing either bound ends the
// process with status 3 and a message naming the input.
void BeginReplayInput(const char* name);
void EndReplayInput();

} // namespace fuzz_support
