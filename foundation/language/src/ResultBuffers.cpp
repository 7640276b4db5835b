// Result buffers of the language look-ups, one set per thread.
#include "ResultBuffers.h"

#include <map>
#include <utility>

std::wstring& ThreadResultBuffer(const void* owner, int slot) {
    // Keyed by the toggle, so the set stays as small as the number of
    // toggles; map nodes never move, so a buffer handed out stays put.
    thread_local std::map<std::pair<const void*, int>, std::wstring> buffers;
    return buffers[{owner, slot}];
}
