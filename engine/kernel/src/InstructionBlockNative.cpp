// Native code of instruction blocks: compilation, the code memory and its
// locking.
//
// Compile lays the members out (each gets the running byte total as its
// offset), allocates the code memory read-write, emits every member's
// sequence in one pass (branches resolve against the layout offsets), ends
// with the closing member's `ret` and then switches the memory to
// read-execute; it is never writable and executable at once. With the
// lock-memory setting on, the memory is kept in physical memory while it is
// written, one window of at most kLockWindow bytes at a time.

#include <cstdint>

#include "engine/InstructionBlock.h"
#include "engine/RunContext.h"
#include "platform/memory.h"

namespace {

constexpr int64_t kLockWindow = 32767;

const wchar_t kAllocationFailed[] = L"Error allocating memory";
const wchar_t kLockFailed[] = L"Error locking memory for compiled code.\nUsing normal code...";
const wchar_t kGenerationFailed[] = L"Error generating compiled code";

} // namespace

bool InstructionBlock::Compile() {
    runCounter = 0;
    FreeNativeCode();

    // Layout: members 1 up to the closing member (the first with index 0).
    const int count = live.GetCount();
    int closing = 1;
    int64_t total = 0;
    for (; closing < count && live[closing]->index != 0; ++closing) {
        const int memberSize = live[closing]->GetNativeCodeSize();
        if (memberSize < 0 || total + memberSize >= INT32_MAX - 1) {
            simulator->ReportError(kAllocationFailed, -1);
            return false;
        }
        live[closing]->nativeCodeOffset = static_cast<int32_t>(total);
        total += memberSize;
    }
    if (closing >= count) { // no closing member: not a block's layout
        simulator->ReportError(kGenerationFailed, -1);
        return false;
    }
    live[closing]->nativeCodeOffset = static_cast<int32_t>(total);
    total += live[closing]->GetNativeCodeSize();
    const int32_t size = static_cast<int32_t>(total);

    unsigned char* memory = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, static_cast<SIZE_T>(size) + 1, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!memory) {
        simulator->ReportError(kAllocationFailed, -1);
        return false;
    }
    nativeCode = memory;
    nativeCodeSize = size;

    // The locked window: [windowStart, windowStart + windowLength).
    const bool locking = lockMemory != 0;
    int64_t windowStart = 0;
    int64_t windowLength = size < kLockWindow ? size : kLockWindow;
    auto lockFailed = [&]() {
        simulator->ReportWarning(kLockFailed, -1);
        simulator->SetWarpCode(0);
        FreeNativeCode();
        return false;
    };
    if (locking && !VirtualLock(memory, static_cast<SIZE_T>(windowLength))) return lockFailed();

    auto emitFailed = [&]() {
        if (locking) VirtualUnlock(memory + windowStart, static_cast<SIZE_T>(windowLength));
        simulator->ReportError(kGenerationFailed, -1);
        FreeNativeCode();
        return false;
    };
    for (int p = 1; p <= closing; ++p) {
        Instruction* member = live[p];
        unsigned char* start = memory + member->nativeCodeOffset;
        unsigned char* at = start;
        const int expected = member->GetNativeCodeSize();
        if (!member->EmitNativeCode(live, at) || at - start != expected) return emitFailed();
        if (locking && p < closing && size > kLockWindow) {
            // Move the window on when the next member's sequence would end
            // beyond it.
            const Instruction* next = live[p + 1];
            const int64_t nextEnd = static_cast<int64_t>(next->nativeCodeOffset) + next->GetNativeCodeSize();
            if (nextEnd > windowStart + windowLength) {
                VirtualUnlock(memory + windowStart, static_cast<SIZE_T>(windowLength));
                windowStart = next->nativeCodeOffset;
                windowLength = size - windowStart < kLockWindow ? size - windowStart : kLockWindow;
                if (windowLength > 0 && !VirtualLock(memory + windowStart, static_cast<SIZE_T>(windowLength)))
                    return lockFailed();
            }
        }
    }
    if (locking && windowLength > 0) VirtualUnlock(memory + windowStart, static_cast<SIZE_T>(windowLength));

    DWORD previous = 0;
    if (!VirtualProtect(memory, static_cast<SIZE_T>(size) + 1, PAGE_EXECUTE_READ, &previous)) {
        simulator->ReportError(kAllocationFailed, -1);
        FreeNativeCode();
        return false;
    }
    nativeEntry = reinterpret_cast<void (*)()>(memory);
    return true;
}

bool InstructionBlock::CompileIfNeeded() {
    runCounter = 0;
    if (simulator->warp != 1 || nativeEntry) return true;
    return Compile();
}

void InstructionBlock::FreeNativeCode() {
    if (nativeCode) VirtualFree(nativeCode, 0, MEM_RELEASE);
    nativeCode = nullptr;
    nativeCodeSize = 0;
    nativeEntry = nullptr;
}
