// The message log ring and the library-wide values beside it.

#include "model/LogRing.h"

#include <atomic>
#include <mutex>

#include "platform/messages.h"
#include "platform/msgbox.h"

namespace {

struct Ring {
    std::mutex mutex;  // guards slots and nextSlot
    MyString slots[kLogRingSlots];
    int nextSlot = 0;
};

// Lives until the process ends, so model threads still logging at exit
// never meet a destroyed ring.
Ring& TheRing() {
    static Ring* ring = new Ring;
    return *ring;
}

std::atomic<void*> g_unboundSwitch{nullptr};
std::atomic<void*> g_hostLogBlock{nullptr};

}  // namespace

void InitLogRing() {
    Ring& ring = TheRing();
    std::lock_guard<std::mutex> lock(ring.mutex);
    for (MyString& slot : ring.slots) slot.Empty();
    ring.nextSlot = 0;
}

int WriteLogRing(const wchar_t* text, HWND window, UINT message, LPARAM lParam) {
    if (!text) text = L"";
    Ring& ring = TheRing();
    std::lock_guard<std::mutex> lock(ring.mutex);
    int slot = ring.nextSlot;
    ring.slots[slot].AssignWide(text);
    ring.nextSlot = slot + 1 == kLogRingSlots ? 0 : slot + 1;
    // Posted under the lock, so the host receives the slots in ring order.
    ::PostMessageW(window, message, static_cast<WPARAM>(slot), lParam);
    return slot;
}

MyString GetLogMessageText(int slot) {
    MyString text;
    if (slot < 0 || slot >= kLogRingSlots) return text;
    Ring& ring = TheRing();
    std::lock_guard<std::mutex> lock(ring.mutex);
    text.Assign(ring.slots[slot]);
    return text;
}

void SetUnboundMessageSwitch(void* value) { g_unboundSwitch.store(value); }

int ShowUnboundMessage(int, const wchar_t* text) {
    if (!g_unboundSwitch.load()) return 0;
    ::MessageBox(nullptr, text ? text : L"", L"", MB_OK);
    return 1;
}

void SetHostLogBlock(void* block) { g_hostLogBlock.store(block); }

void* GetHostLogBlock() { return g_hostLogBlock.load(); }
