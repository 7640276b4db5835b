// Message parameters from the numbers and pointers that the control classes
// pass to their controls. Private to the platform library.
#pragma once

#include "platform/winapi.h"

namespace platform::ui {

inline WPARAM WParamOf(INT_PTR v) { return static_cast<WPARAM>(v); }
inline LPARAM LParamOf(const void* p) { return reinterpret_cast<LPARAM>(p); }

}  // namespace platform::ui
