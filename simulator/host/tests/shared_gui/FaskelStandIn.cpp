// A stand-in of the shared GUI library for the update check: the check
// runs and finds a newer version. It counts the checks and keeps the last
// argument, so the test sees what the simulator library asked for.

#include <cstdint>

#include "host/SharedGuiLibrary.h"

namespace {
int32_t g_checks = 0;
int32_t g_lastArgument = 0;
}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t function31(int32_t argument) {
    ++g_checks;
    g_lastArgument = argument;
    return kSharedGuiTrueCode;
}

extern "C" __attribute__((visibility("default"))) int32_t function42() { return kSharedGuiTrueCode; }

// The stand-in's own record of the calls: count x 16 + last argument.
extern "C" __attribute__((visibility("default"))) int32_t StandInCheckRecord() {
    return g_checks * 16 + g_lastArgument;
}
