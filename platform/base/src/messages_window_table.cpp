// The process's window table and the encoding of window handles.
//
// An HWND's value is pid x 2^24 + generation x 2^16 + slot. Slots that were
// never used are handed out first; once all 65535 have been used, freed
// slots are reused oldest first, and each reuse moves the slot's generation
// on (1..255), so a stale handle matches a new window only after about 16
// million registrations.
//
// Another process's windows: a process that registers windows holds an
// exclusive lock on "windows/<pid>.lock" in the runtime folder for its whole
// life; IsWindow of a handle of that process checks whether the lock is
// still held. Beside it the process listens on "windows/<pid>.sock" for
// other processes' messages (messages_other_process.cpp).
#include <atomic>
#include <cerrno>
#include <csignal>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "messages_impl.h"
#include "platform/files.h"
#include "platform/sync.h"

namespace platform::detail {

namespace {

constexpr uint64_t kSlotBits = 16;
constexpr uint64_t kHandleBits = 24;  // slot and generation
constexpr uint32_t kMaxSlot = 0xFFFF;
constexpr uint32_t kMaxGeneration = 0xFF;

struct Slot {
    uint32_t generation = 1;
    bool used = false;
    WindowEntry entry;
};

struct WindowTable {
    std::deque<Slot> slots{Slot{}};   // slot 0 is never used
    std::deque<uint32_t> freeSlots;   // freed slots, oldest first
};

// Guarded by KernelLock().
WindowTable& Table() {
    static auto* table = new WindowTable;
    return *table;
}

uint64_t ValueOf(HWND hwnd) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(hwnd)); }

HWND MakeHandle(uint32_t slot, uint32_t generation) {
    uint64_t value = (static_cast<uint64_t>(getpid()) << kHandleBits) |
                     (static_cast<uint64_t>(generation) << kSlotBits) | slot;
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(value));
}

std::string WindowsMarkerPath(DWORD pid) { return RuntimeFolder() + "/windows/" + std::to_string(pid) + ".lock"; }

// Takes this process's marker lock once, before its first window exists.
// The marker goes when the process ends normally, so the folder does not
// collect a file for every process that ever had a window.
void HoldWindowsMarker() {
    static std::once_flag once;
    std::call_once(once, [] {
        static OwnRuntimeFileRemover remover;
        if (!CreateFolders(RuntimeFolder() + "/windows", true)) return;
        const std::string path = WindowsMarkerPath(static_cast<DWORD>(getpid()));
        int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return;
        while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        // The descriptor stays open (and locked) until the process ends.
        remover.path = path;
    });
}

void FreeSlotLocked(uint32_t index, Garbage* garbage) {
    WindowTable& table = Table();
    Slot& slot = table.slots[index];
    if (slot.entry.queue) {
        ThreadQueue& queue = *slot.entry.queue;
        HWND hwnd = MakeHandle(index, slot.generation);
        KillWindowTimersLocked(queue, hwnd);
        std::erase_if(queue.posted, [&](const MSG& m) { return m.hwnd == hwnd; });
    }
    if (garbage) garbage->push_back(std::move(slot.entry.procedure));
    slot.entry = WindowEntry{};
    slot.used = false;
    slot.generation = slot.generation >= kMaxGeneration ? 1 : slot.generation + 1;
    table.freeSlots.push_back(index);
}

}  // namespace

OwnRuntimeFileRemover::~OwnRuntimeFileRemover() {
    if (!path.empty()) unlink(path.c_str());
}

std::string WindowsSocketPath(DWORD pid) { return RuntimeFolder() + "/windows/" + std::to_string(pid) + ".sock"; }

bool OtherProcessHasWindows(DWORD pid) {
    if (pid == 0 || kill(static_cast<pid_t>(pid), 0) != 0) return false;
    int fd = open(WindowsMarkerPath(pid).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int rc;
    do {
        rc = flock(fd, LOCK_SH | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    bool held = rc != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

bool IsOwnProcessWindow(HWND hwnd) { return hwnd && (ValueOf(hwnd) >> kHandleBits) == static_cast<uint64_t>(getpid()); }

size_t LiveWindowCount() {
    std::lock_guard<std::mutex> lock(KernelLock());
    size_t count = 0;
    for (const Slot& slot : Table().slots) count += slot.used ? 1 : 0;
    return count;
}

const WindowEntry* FindWindowLocked(HWND hwnd) {
    if (!IsOwnProcessWindow(hwnd)) return nullptr;
    uint64_t value = ValueOf(hwnd);
    uint32_t index = static_cast<uint32_t>(value & kMaxSlot);
    uint32_t generation = static_cast<uint32_t>((value >> kSlotBits) & kMaxGeneration);
    WindowTable& table = Table();
    if (index == 0 || index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[index];
    if (!slot.used || slot.generation != generation) return nullptr;
    return &slot.entry;
}

namespace {
// Set once by the windows layer; read at thread exit.
std::atomic<void (*)(DWORD)> g_threadWindowsEnded{nullptr};
}  // namespace

void NotifyThreadWindowsEnded(DWORD tid) {
    if (auto hook = g_threadWindowsEnded.load()) hook(tid);
}

void RemoveWindowsOfThreadLocked(DWORD tid, Garbage* garbage) {
    WindowTable& table = Table();
    for (uint32_t i = 1; i < table.slots.size(); ++i) {
        if (table.slots[i].used && table.slots[i].entry.ownerTid == tid) FreeSlotLocked(i, garbage);
    }
}

}  // namespace platform::detail

using namespace platform::detail;

namespace platform {

HWND RegisterWindowHandle(WindowProcedure procedure, void* object) {
    std::shared_ptr<ThreadQueue> queue = CurrentQueue(true);
    if (!queue) return nullptr;
    HoldWindowsMarker();
    ListenForOtherProcesses();
    auto shared = std::make_shared<WindowProcedure>(std::move(procedure));
    std::lock_guard<std::mutex> lock(KernelLock());
    WindowTable& table = Table();
    uint32_t index;
    if (table.slots.size() <= kMaxSlot) {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
    } else if (!table.freeSlots.empty()) {
        index = table.freeSlots.front();
        table.freeSlots.pop_front();
    } else {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Slot& slot = table.slots[index];
    slot.used = true;
    slot.entry.ownerTid = queue->tid;
    slot.entry.queue = queue;
    slot.entry.procedure = std::move(shared);
    slot.entry.object = object;
    return MakeHandle(index, slot.generation);
}

BOOL UnregisterWindow(HWND window) {
    Garbage garbage;  // destroyed after the lock is released
    std::lock_guard<std::mutex> lock(KernelLock());
    if (!FindWindowLocked(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    FreeSlotLocked(static_cast<uint32_t>(ValueOf(window) & kMaxSlot), &garbage);
    return TRUE;
}

void* WindowObject(HWND window) {
    std::lock_guard<std::mutex> lock(KernelLock());
    const WindowEntry* entry = FindWindowLocked(window);
    return entry ? entry->object : nullptr;
}

DWORD ProcessIdOfWindow(HWND window) { return static_cast<DWORD>(ValueOf(window) >> kHandleBits); }

void SetThreadWindowsEndedHook(void (*hook)(DWORD)) { g_threadWindowsEnded.store(hook); }

}  // namespace platform

BOOL IsWindow(HWND window) {
    if (!window) return FALSE;
    if (!IsOwnProcessWindow(window)) return OtherProcessHasWindows(platform::ProcessIdOfWindow(window)) ? TRUE : FALSE;
    std::lock_guard<std::mutex> lock(KernelLock());
    return FindWindowLocked(window) ? TRUE : FALSE;
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
    if (window && !IsOwnProcessWindow(window)) {
        if (processId) *processId = IsWindow(window) ? platform::ProcessIdOfWindow(window) : 0;
        return 0;
    }
    std::lock_guard<std::mutex> lock(KernelLock());
    const WindowEntry* entry = FindWindowLocked(window);
    if (!entry) {
        if (processId) *processId = 0;
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (processId) *processId = GetCurrentProcessId();
    return entry->ownerTid;
}
