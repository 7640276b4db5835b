// The two result codes of the shared GUI library's exports that report
// success or failure: fixed 32-bit values, neither 0 nor 1, used by the
// library and by every caller (a caller compares a result with the false
// code).
#pragma once

#include <cstdint>

constexpr int32_t kSharedGuiTrueCode = 0x46534B54;
constexpr int32_t kSharedGuiFalseCode = 0x46534B46;
