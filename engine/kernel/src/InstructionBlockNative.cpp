// Native code of instruction blocks: compilation, the code memory and its
// locking.
//
// Compile plans the runs of plain members (PlanNativeRuns: stores in pairs,
// registers), surveys the members (the addresses they reach, in order, for
// the base registers, and the branch targets, where register contents are
// forgotten), plans the repeating stretches of the runs that are written as
// loops (PlanNativeLoops), emits the prologue and every member's sequence into a growing
// buffer (each member gets the running byte total as its offset), ending
// with the closing member's `ret`, resolves the jumps against the offsets,
// allocates the code memory read-write, copies the code there and then
// switches the memory to read-execute; it is never writable and executable
// at once. With the lock-memory setting on, the memory is kept in physical
// memory while it is written, one window of at most kLockWindow bytes at a
// time.

#include "engine/InstructionBlock.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "NativeCode.h"
#include "engine/RunContext.h"
#include "platform/memory.h"

namespace {

constexpr int64_t kLockWindow = 32767;
// Code is refused from this size on: no member's sequence is this long, so
// the running total never passes the 32-bit offsets.
constexpr int kLargestCode = INT32_MAX - (1 << 26);

const wchar_t kAllocationFailed[] = L"Error allocating memory";
const wchar_t kLockFailed[] = L"Error locking memory for compiled code.\nUsing normal code...";
const wchar_t kGenerationFailed[] = L"Error generating compiled code";

} // namespace

namespace {

// Writes members 1 ... closing through the writer, forgetting the register
// contents and the near bases at each branch target; the results waiting
// to be stored in pairs are written out at the end of the member before a
// branch target or before a member of another kind. A repeating stretch
// (loops, in order) is written as one repetition in a loop where the writer
// can reach its values so (else straight): the loop's set-up belongs to
// its first member, its closing to the last member of the repetition, and
// the later repetitions' members are empty. `afterMember` runs after each
// member and may stop the pass (false).
template <typename AfterMember>
bool WriteMembers(CodeWriter& writer, MyArray<Instruction*>& live, int closing, const std::vector<char>& targets,
                  const std::vector<char>& pairing, const std::vector<NativeLoop>& loops, AfterMember afterMember) {
    auto target = [&](int p) { return static_cast<size_t>(p) < targets.size() && targets[static_cast<size_t>(p)]; };
    bool pairs = pairing[1];
    size_t nextLoop = 0;
    for (int p = 1; p <= closing; ++p) {
        if (target(p)) {
            writer.ForgetAll();
            writer.ForgetNearBases();
        }
        while (nextLoop < loops.size() && loops[nextLoop].start < p)
            ++nextLoop;
        if (nextLoop < loops.size() && loops[nextLoop].start == p && writer.BeginLoop(loops[nextLoop])) {
            const NativeLoop& loop = loops[nextLoop];
            const int last = p + loop.period * loop.count - 1;
            for (int q = p; q < p + loop.period; ++q) {
                writer.BeginMember(q);
                writer.PairStores(true);
                if (!live[q]->WriteNativeCode(writer)) return false;
                if (q + 1 < p + loop.period && !afterMember(q)) return false;
            }
            writer.EndLoop();
            for (int q = p + loop.period - 1; q <= last; ++q)
                if (!afterMember(q)) return false;
            p = last;
            pairs = pairing[static_cast<size_t>(p + 1 <= closing ? p + 1 : closing)];
            continue;
        }
        writer.BeginMember(p);
        writer.PairStores(pairs);
        if (!live[p]->WriteNativeCode(writer)) return false;
        pairs = pairing[static_cast<size_t>(p + 1 <= closing ? p + 1 : closing)];
        if (!pairs || target(p + 1)) writer.FlushStores();
        if (!afterMember(p)) return false;
    }
    return true;
}

} // namespace

uint8_t InstructionBlock::CurrentCodeForms() {
    return static_cast<uint8_t>((NativeCodeUsesAvx() ? 1 : 0) | (NativeCodeWritesLoops() ? 2 : 0));
}

bool InstructionBlock::Compile() {
    runCounter = 0;
    FreeNativeCode();
    // The forms the code is written in, kept with it.
    const uint8_t forms = CurrentCodeForms();

    // The closing member: the first with index 0 after position 0.
    const int count = live.GetCount();
    int closing = 1;
    while (closing < count && live[closing]->index != 0)
        ++closing;
    if (closing >= count) { // no closing member: not a block's layout
        simulator->ReportError(kGenerationFailed, -1);
        return false;
    }

    const NativeRunPlan plan = PlanNativeRuns(live, closing);
    const std::vector<char>& pairing = plan.pairing;

    // Survey: the addresses the sequences reach and the branch targets. The
    // plain members reach their operands not held in registers (as the
    // plan sees them) and their results; the others are surveyed by their
    // sequences, each as if nothing were held.
    NativeSurvey survey;
    survey.memberReferences.assign(static_cast<size_t>(count), 0);
    survey.references.reserve(static_cast<size_t>(count) * 2);
    {
        CodeWriter writer;
        writer.SetBlock(&live);
        writer.SetSurvey(&survey);
        for (int p = 1; p <= closing; ++p) {
            const size_t at = static_cast<size_t>(p);
            if (!pairing[at]) {
                writer.ForgetAll();
                writer.BeginMember(p);
                live[p]->WriteNativeCode(writer);
                continue;
            }
            survey.memberReferences[at] = static_cast<uint32_t>(survey.references.size());
            const Instruction* member = live[p];
            const uint8_t held = plan.heldOperands[at];
            if (member->operand1 && !(held & kLowFirst)) survey.Reach(reinterpret_cast<uintptr_t>(member->operand1));
            if (member->operand2 && member->operand2 != member->operand1 && !(held & kLowSecond))
                survey.Reach(reinterpret_cast<uintptr_t>(member->operand2));
            survey.Reach(reinterpret_cast<uintptr_t>(member->destination));
        }
    }
    const NativeBases bases = ChooseNativeBases(survey);
    const std::vector<NativeLoop> loops =
        NativeCodeWritesLoops() ? PlanNativeLoops(live, closing, plan, survey.targets) : std::vector<NativeLoop>();

    // Emission: members 1 up to the closing member each get the running byte
    // total as offset; the jumps are resolved once all have one.
    NativeCodeBuffer code;
    if (!code.Reserve(static_cast<size_t>(closing) * 16 + 256)) {
        simulator->ReportError(kAllocationFailed, -1);
        return false;
    }
    std::vector<NativeJump> jumps;
    bool tooLarge = false;
    CodeWriter writer(&code);
    writer.SetBlock(&live);
    writer.SetBases(bases, &survey);
    writer.SetJumps(&jumps);
    writer.SetPlan(&plan);
    writer.Prologue();
    live[1]->nativeCodeOffset = writer.Count();
    const bool written = WriteMembers(writer, live, closing, survey.targets, pairing, loops, [&](int p) {
        if (writer.Count() >= kLargestCode || writer.OutOfMemory()) {
            tooLarge = true;
            return false;
        }
        if (p < closing) live[p + 1]->nativeCodeOffset = writer.Count();
        return true;
    });
    if (tooLarge || writer.OutOfMemory()) {
        simulator->ReportError(kAllocationFailed, -1);
        return false;
    }
    if (!written) {
        simulator->ReportError(kGenerationFailed, -1);
        return false;
    }
    const int32_t size = writer.Count();
    ResolveNativeJumps(code.Data(), jumps, live, live[closing]->nativeCodeOffset);
    auto end = [&](int p) { return p < closing ? live[p + 1]->nativeCodeOffset : size; };

    unsigned char* memory = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, static_cast<SIZE_T>(size) + 1, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!memory) {
        simulator->ReportError(kAllocationFailed, -1);
        return false;
    }
    nativeCode = memory;
    nativeCodeSize = size;

    // The code goes to its memory member by member within the locked
    // window: [windowStart, windowStart + windowLength).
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
    int64_t copied = 0;
    if (locking && size > kLockWindow)
        for (int p = 1; p < closing; ++p) {
            // Move the window on when the next member's sequence would end
            // beyond it.
            const int64_t nextEnd = end(p + 1);
            if (nextEnd <= windowStart + windowLength) continue;
            const int64_t nextStart = live[p + 1]->nativeCodeOffset;
            std::memcpy(memory + copied, code.Data() + copied, static_cast<size_t>(nextStart - copied));
            copied = nextStart;
            VirtualUnlock(memory + windowStart, static_cast<SIZE_T>(windowLength));
            windowStart = nextStart;
            windowLength = size - windowStart < kLockWindow ? size - windowStart : kLockWindow;
            if (windowLength > 0 && !VirtualLock(memory + windowStart, static_cast<SIZE_T>(windowLength)))
                return lockFailed();
        }
    std::memcpy(memory + copied, code.Data() + copied, static_cast<size_t>(size - copied));
    if (locking && windowLength > 0) VirtualUnlock(memory + windowStart, static_cast<SIZE_T>(windowLength));

    DWORD previous = 0;
    if (!VirtualProtect(memory, static_cast<SIZE_T>(size) + 1, PAGE_EXECUTE_READ, &previous)) {
        simulator->ReportError(kAllocationFailed, -1);
        FreeNativeCode();
        return false;
    }
    nativeEntry = reinterpret_cast<void (*)()>(memory);
    nativeEmpty = closing == 1;
    nativeStale = false;
    nativeForms = forms;
    return true;
}

bool InstructionBlock::CompileUnlessCurrent() {
    if (nativeEntry && !nativeStale && nativeForms == CurrentCodeForms()) {
        runCounter = 0;
        return true;
    }
    return Compile();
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
