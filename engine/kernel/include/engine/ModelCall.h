// The contract between a running model and a model run-time library: the
// signature of a model function that a "dll" instruction calls
// (DllModelFunction, with the other entry points in SFunctionInfo.h), and the
// rule by which a text travels in one of its input doubles.
//
// Header-only, so that run-time libraries share the rule through the
// interface target engine_model_call without linking the engine.
#pragma once

#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/SFunctionInfo.h"

// The narrow UTF-8 text whose address a text slot carries: the whole 64-bit
// address bit-copied into the double. Null when the slot is null, holds 0,
// or holds bits that cannot be a text address (an ordinary number such as
// 1.0 or 2.5: user-space addresses lie below 2^47, while an ordinary number
// has exponent bits set).
inline const char* TextOfSlot(const double* slot) {
    if (!slot) return nullptr;
    uint64_t bits;
    std::memcpy(&bits, slot, sizeof bits);
    if (bits == 0 || bits >= (uint64_t(1) << 47)) return nullptr;
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(bits));
}

// Puts a text's address into a slot (the reverse of TextOfSlot).
inline void SetTextSlot(double* slot, const char* text) {
    const uint64_t bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(text));
    std::memcpy(slot, &bits, sizeof bits);
}

// An index or an integer setting as it travels in a double: truncated toward
// zero; NaN and values outside the int range give INT_MIN, which names no
// object and fails every range check.
inline int TruncatedIndex(double x) {
    if (!(x > -2147483649.0 && x < 2147483648.0)) return INT_MIN;
    return static_cast<int>(x);
}
