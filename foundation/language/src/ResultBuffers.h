// Result buffers of the language look-ups, one set per thread.
#pragma once

#include <string>

// Slots of a toggle's buffers.
enum LanguageBufferSlot {
    kMessageBuffer1 = 1,
    kMessageBuffer2 = 2,
    kMessageBuffer3 = 3,
    kMessageBuffer4 = 4,
    kLanguageBuffer = 5,  // the buffer of the toggle's languages
};

// The calling thread's buffer of one owner (a toggle) and slot. It lives as
// long as the thread; another slot's buffer is never moved by its use.
std::wstring& ThreadResultBuffer(const void* owner, int slot);
