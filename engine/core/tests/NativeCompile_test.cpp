// Compilation of blocks to native code: branch resolution, code memory and
// its locking, the failure reports, and the simulator's warp operations.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "testing/engine/NativeTestSupport.h"
#include "platform/memory.h"

// Our encodings: a conditional jump's short form rel8 = d + 4 reaches
// -132 ... 123, the unconditional one's rel8 = d + 3 reaches -131 ... 124.
constexpr int kShortConditionalMin = -132;
constexpr int kShortConditionalMax = 123;
constexpr int kShortJumpMin = -131;
constexpr int kShortJumpMax = 124;

class NativeCompile : public NativeCodeTest {
protected:
    // The length of the member at a position in the compiled block.
    int Length(int position) {
        const int next = position + 1 < block.GetCount() ? block.GetAt(position + 1)->nativeCodeOffset
                                                         : block.GetNativeCodeSize();
        return next - block.GetAt(position)->nativeCodeOffset;
    }
    // Fillers of an exact total size: members that change nothing the test
    // looks at and whose length in a block does not depend on what comes
    // before them (a jump to the next member, calls, and a sign change of a
    // value that nothing else uses).
    struct Filler {
        const wchar_t* name;
        int size;
    };
    std::vector<Filler> FillerKinds() {
        std::vector<Filler> kinds;
        for (const wchar_t* name : {L"bra", L"abs", L"mod", L"plf"}) {
            InstructionBlock probe(&sim);
            probe.SetLockMemory(0);
            AddFillerTo(probe, name);
            EXPECT_TRUE(probe.Compile());
            const int end = probe.GetAt(2)->nativeCodeOffset;
            kinds.push_back({name, end - probe.GetAt(1)->nativeCodeOffset});
        }
        return kinds;
    }
    void AddFillerTo(InstructionBlock& to, const wchar_t* name) {
        if (std::wcscmp(name, L"bra") == 0)
            to.AddInstructionByName(L"bra", one, nullptr, nullptr, 7);
        else if (std::wcscmp(name, L"abs") == 0)
            to.AddInstructionByName(L"abs", scratch, Value(-1), nullptr, 7);
        else if (std::wcscmp(name, L"plf") == 0)
            to.AddInstructionByName(L"plf", one, Value(0), Value(2), 7);
        else
            to.AddInstructionByName(name, scratch, one, one, 7);
    }
    void AddFiller(int bytes) {
        static std::vector<Filler> kinds;
        if (kinds.empty()) kinds = FillerKinds();
        // Fewest members summing to `bytes`; the sign changes first.
        std::vector<int> best(bytes + 1, -1), last(bytes + 1, -1);
        best[0] = 0;
        for (int total = 1; total <= bytes; ++total)
            for (size_t k = 0; k < kinds.size(); ++k) {
                const int rest = total - kinds[k].size;
                if (rest >= 0 && best[rest] >= 0 && (best[total] < 0 || best[rest] + 1 < best[total])) {
                    best[total] = best[rest] + 1;
                    last[total] = static_cast<int>(k);
                }
            }
        ASSERT_GE(best[bytes], 0) << "no filler of " << bytes << " bytes";
        std::vector<const wchar_t*> names;
        for (int total = bytes; total > 0; total -= kinds[last[total]].size)
            names.push_back(kinds[last[total]].name);
        std::stable_partition(names.begin(), names.end(),
                              [](const wchar_t* name) { return std::wcscmp(name, L"abs") == 0; });
        for (const wchar_t* name : names)
            AddFillerTo(block, name);
    }
    // The distance from the end of the branch's sequence to its target's
    // code, from the layout of the last compilation.
    int Displacement(const Instruction* branch) {
        const int target = branch->index + static_cast<int>(*branch->destination);
        return block.GetAt(target)->nativeCodeOffset - block.GetAt(branch->index + 1)->nativeCodeOffset;
    }
    // The first byte of the branch's jump.
    unsigned char JumpOpcode(const Instruction* branch) {
        const int jumpBytes = std::wcscmp(branch->GetName(), L"bra") == 0 ? 5 : 6;
        return block.GetNativeCode()[branch->nativeCodeOffset + Length(branch->index) - jumpBytes];
    }
    double* one = Value(1);
    double* scratch = Value(99);
};

// The short and near forms on each side of the thresholds of our encodings,
// forwards and backwards, for a conditional branch and for bra. Every case
// jumps where the interpreted loop goes.
TEST_F(NativeCompile, ShortAndNearJumpsOnEachSideOfTheThresholds) {
    struct Case {
        const wchar_t* branch;
        int d;
        bool shortForm;
    };
    const Case cases[] = {
        {L"blt", kShortConditionalMax, true}, {L"blt", kShortConditionalMax + 1, false},
        {L"blt", kShortConditionalMin, true}, {L"blt", kShortConditionalMin - 1, false},
        {L"bra", kShortJumpMax, true},        {L"bra", kShortJumpMax + 1, false},
        {L"bra", kShortJumpMin, true},        {L"bra", kShortJumpMin - 1, false},
        {L"blt", 0, true},                    {L"bra", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.branch[1] == L'l' ? "blt " : "bra ") << c.d);
        const bool conditional = std::wcscmp(c.branch, L"blt") == 0;
        double* counter = nullptr;
        double* landed = nullptr;
        Instruction* branch = nullptr;
        // Builds the case with fillers of the given bytes; the members around
        // the fillers are measured in a first build and the fillers sized to
        // give the wanted distance in the second.
        auto build = [&](int fillerBytes) {
            block.Clear();
            *scratch = 99;
            counter = Value(0);
            double* limit = Value(3);
            landed = Value(0);
            if (c.d >= 0) {
                // 1: the branch (always taken), fillers of d bytes, then the target.
                double* offset = Value(0);
                branch = Add(c.branch, offset, Value(1), Value(2));
                AddFiller(fillerBytes);
                *offset = block.GetCount() - 1 - branch->index;
            } else if (conditional) {
                // 1: count; fillers; blt back to 1 while counter < limit.
                Add(L"add", counter, counter, one);
                AddFiller(fillerBytes);
                double* offset = Value(0);
                branch = Add(L"blt", offset, counter, limit);
                *offset = 1 - branch->index;
            } else {
                // 1: leave when counter >= limit; count; fillers; bra back to 1.
                double* exit = Value(0);
                Instruction* leave = Add(L"bge", exit, counter, limit);
                Add(L"add", counter, counter, one);
                AddFiller(fillerBytes);
                double* offset = Value(0);
                branch = Add(L"bra", offset);
                *offset = 1 - branch->index;
                *exit = branch->index + 1 - leave->index;
            }
            Add(L"mov", landed, one);
        };
        int fillerBytes = c.d >= 0 ? c.d : 38;
        if (c.d < 0) {
            build(fillerBytes);
            ASSERT_TRUE(block.Compile());
            fillerBytes += Displacement(branch) - c.d;
        }
        build(fillerBytes);
        RunEveryWay();
        ASSERT_TRUE(block.HasNativeCode());
        EXPECT_EQ(Displacement(branch), c.d);
        const unsigned char opcode = JumpOpcode(branch);
        if (conditional)
            EXPECT_EQ(opcode, c.shortForm ? 0x72 : 0x0F);
        else
            EXPECT_EQ(opcode, c.shortForm ? 0xEB : 0xE9);
        EXPECT_EQ(*landed, 1.0);
        EXPECT_EQ(*counter, c.d < 0 ? 3.0 : 0.0);
        if (c.d >= 0) {
            EXPECT_EQ(*scratch, 99.0); // the fillers were jumped over
        }
    }
}

TEST_F(NativeCompile, JumpToTheNextMemberIsAPaddedShortJump) {
    Instruction* bra = Add(L"bra", Value(1));
    ASSERT_TRUE(block.Compile());
    const unsigned char* code = block.GetNativeCode() + bra->nativeCodeOffset;
    EXPECT_EQ(std::vector<unsigned char>(code, code + 6),
              (std::vector<unsigned char>{0xEB, 0x03, 0x90, 0x90, 0x90, 0xC3}));
    EXPECT_EQ(block.GetNativeCodeSize(), 6);
}

TEST_F(NativeCompile, EmptyBlockIsOneReturn) {
    ASSERT_TRUE(block.Compile());
    ASSERT_TRUE(block.HasNativeCode());
    EXPECT_EQ(block.GetNativeCodeSize(), 1);
    EXPECT_EQ(block.GetNativeCode()[0], 0xC3);
    sim.warp = 1;
    block.Execute();
    EXPECT_EQ(block.GetRunCounter(), 1);
}

// Targets outside the block fail the compilation with the generator's text;
// the closing member and the leading one (position 0) end the block as the
// interpreted loop does.
TEST_F(NativeCompile, BranchTargetsOutsideTheBlock) {
    struct Case {
        double offset; // from the branch at position 2
        bool compiles;
    };
    for (const Case c : {Case{-3, false}, Case{3, false}, Case{40, false}, Case{kNaN, false}, Case{2, true},
                         Case{-2, true}}) {
        SCOPED_TRACE(c.offset);
        block.Clear();
        double* before = Value(0);
        double* after = Value(0);
        Add(L"mov", before, one);
        Add(L"beq", Value(c.offset), one, one);
        Add(L"mov", after, one);
        ClearReports();
        if (!c.compiles) {
            EXPECT_FALSE(block.Compile());
            EXPECT_FALSE(block.HasNativeCode());
            EXPECT_EQ(LastError(), L"Error generating compiled code");
            EXPECT_EQ(sim.GetErrorLine(), -1);
            continue;
        }
        RunEveryWay();
        EXPECT_EQ(*before, 1.0);
        EXPECT_EQ(*after, 0.0);
    }
}

TEST_F(NativeCompile, FarBranchOverManyMembersUsesTheNearForm) {
    const StraightLineCode straight;
    Instruction* branch = Add(L"bge", Value(41), one, one);
    for (int k = 0; k < 40; ++k)
        Add(L"add", scratch, scratch, one);
    double* landed = Value(0);
    Add(L"mov", landed, one);
    RunEveryWay();
    EXPECT_GT(Displacement(branch), kShortConditionalMax);
    EXPECT_EQ(JumpOpcode(branch), 0x0F);
    EXPECT_EQ(*landed, 1.0);
    EXPECT_EQ(*scratch, 99.0);
}

// The layout of a block: the prologue (when the block keeps bases) before
// member 1, members one after the other, and the closing member last, whose
// `ret` is the last byte. A sequence that keeps nothing in registers (a call
// of Execute, the empty nop) is as long in the block as alone; one that
// finds its operands in registers is shorter than alone.
TEST_F(NativeCompile, LayoutOffsetsAddUpToTheCodeSize) {
    Add(L"add", scratch, one, one);
    Add(L"flk", Value(0), Value(0));
    Add(L"mod", scratch, one, one);
    Add(L"mmov", Matrix(3, 3), Matrix(3, 3));
    Add(L"sin", scratch, one);
    Add(L"mul", Value(0), scratch, one);
    Add(L"sub", Value(0), scratch, one);
    ASSERT_TRUE(block.Compile());
    int total = block.GetAt(1)->nativeCodeOffset;
    for (int p = 1; p < block.GetCount(); ++p) {
        EXPECT_EQ(block.GetAt(p)->nativeCodeOffset, total);
        total += Length(p);
    }
    EXPECT_EQ(block.GetNativeCodeSize(), total);
    EXPECT_EQ(block.GetNativeCode()[total - 1], 0xC3);
    EXPECT_EQ(Length(2), 0); // flk's nop
    EXPECT_EQ(Length(3), block.GetAt(3)->GetNativeCodeSize());
    EXPECT_LT(Length(7), block.GetAt(7)->GetNativeCodeSize()); // scratch and one are held
}

TEST_F(NativeCompile, RunPreparationRefusesABlockThatCannotBeCompiled) {
    const int index = sim.FindOrCreateDiscreteSystem(L"sampled", 0);
    DiscreteSystem* system = sim.GetDiscreteSystem(index);
    ASSERT_NE(system, nullptr);
    SetLockMemoryEverywhere(sim, 0);
    InstructionBlock* dynamic = system->GetDynamicBlock();
    dynamic->AddInstructionByName(L"bra", Value(5), nullptr, nullptr, 3);
    sim.warp = 1;
    ClearReports();
    EXPECT_EQ(system->PrepareRun(0), 0);
    EXPECT_EQ(LastError(), L"Error generating compiled code");
    EXPECT_FALSE(dynamic->HasNativeCode());

    // Mended, the same preparation compiles the block.
    dynamic->Clear();
    dynamic->AddInstructionByName(L"bra", Value(1), nullptr, nullptr, 3);
    EXPECT_EQ(system->PrepareRun(0), 1);
    EXPECT_TRUE(dynamic->HasNativeCode());
    sim.warp = 0;
}

TEST_F(NativeCompile, InitializeWarpStopsAtTheFirstFailingSystem) {
    const int first = sim.FindOrCreateDiscreteSystem(L"a", 0);
    const int second = sim.FindOrCreateDiscreteSystem(L"b", 0);
    const int third = sim.FindOrCreateDiscreteSystem(L"c", 0);
    SetLockMemoryEverywhere(sim, 0);
    InstructionBlock* continuous = sim.GetContinuousSystem()->GetDynamicBlock();
    continuous->AddInstructionByName(L"add", scratch, one, one, 1);
    sim.GetDiscreteSystem(first)->GetDynamicBlock()->AddInstructionByName(L"add", scratch, one, one, 1);
    sim.GetDiscreteSystem(second)->GetDynamicBlock()->AddInstructionByName(L"bra", Value(-5), nullptr, nullptr, 1);
    sim.GetDiscreteSystem(third)->GetDynamicBlock()->AddInstructionByName(L"add", scratch, one, one, 1);

    ClearReports();
    EXPECT_FALSE(sim.InitializeWarp());
    EXPECT_EQ(sim.warp, 0);
    EXPECT_TRUE(continuous->HasNativeCode());
    EXPECT_TRUE(sim.GetDiscreteSystem(first)->GetDynamicBlock()->HasNativeCode());
    EXPECT_FALSE(sim.GetDiscreteSystem(second)->GetDynamicBlock()->HasNativeCode());
    EXPECT_FALSE(sim.GetDiscreteSystem(third)->GetDynamicBlock()->HasNativeCode());
    EXPECT_EQ(Errors(), (std::vector<std::wstring>{L"Error generating compiled code"}));

    // SetWarpCode goes on past the failing system and keeps the setting.
    continuous->FreeNativeCode();
    sim.SetWarpCode(1);
    EXPECT_EQ(sim.warp, 1);
    EXPECT_TRUE(continuous->HasNativeCode());
    EXPECT_TRUE(sim.GetDiscreteSystem(third)->GetDynamicBlock()->HasNativeCode());
    sim.SetWarpCode(0);
    EXPECT_EQ(sim.warp, 0);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) // the sanitizers turn mlock into a no-op
                                                                   // and reserve address space

// A lock failure switches warp mode off with a warning, once per system; the
// systems' blocks stay without native code and run interpreted. Without the
// lock-memory setting nothing is locked at all.
TEST_F(NativeCompile, LockFailureSwitchesWarpModeOff) {
    sim.FindOrCreateDiscreteSystem(L"sampled", 0);
    InstructionBlock* continuous = sim.GetContinuousSystem()->GetDynamicBlock();
    continuous->AddInstructionByName(L"add", scratch, one, one, 1);
    LockedMemoryLimit noLocking(0);

    SetLockMemoryEverywhere(sim, 1);
    ClearReports();
    sim.SetWarpCode(1);
    EXPECT_EQ(sim.warp, 0);
    EXPECT_FALSE(continuous->HasNativeCode());
    EXPECT_EQ(CapturedTexts(kSimulatorWarning),
              (std::vector<std::wstring>(2, L"Error locking memory for compiled code.\nUsing normal code...")));
    EXPECT_TRUE(Errors().empty());
    continuous->Execute(); // interpreted
    EXPECT_EQ(*scratch, 2.0);

    SetLockMemoryEverywhere(sim, 0);
    ClearReports();
    sim.SetWarpCode(1);
    EXPECT_EQ(sim.warp, 1);
    EXPECT_TRUE(continuous->HasNativeCode());
    EXPECT_TRUE(CapturedMessages().empty());
    sim.SetWarpCode(0);
}

// A block far larger than one lock window compiles under a locked-memory
// limit that holds one window but not the whole code: the windows are locked
// one after the other.
TEST_F(NativeCompile, LargeBlocksAreLockedWindowByWindow) {
    const StraightLineCode straight;
    const long page = sysconf(_SC_PAGESIZE);
    // Enough members for more than two windows of code (an add whose
    // operands are held takes nine bytes).
    for (int k = 0; k < 12000; ++k)
        Add(L"add", scratch, scratch, one);
    block.SetLockMemory(1);
    LockedMemoryLimit limit(static_cast<rlim_t>(page) * (32768 / page + 2));
    void* whole = VirtualAlloc(nullptr, 6000 * 42, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(VirtualLock(whole, 6000 * 42)) << "the limit does not hold";
    VirtualFree(whole, 0, MEM_RELEASE);

    ClearReports();
    *scratch = 0;
    RunNative();
    EXPECT_GT(block.GetNativeCodeSize(), 2 * 32767);
    EXPECT_TRUE(CapturedMessages().empty());
    EXPECT_EQ(*scratch, 12000.0);
}

// Code memory that cannot be had fails the compilation with the allocation
// text; the warp setting stays and the run preparation refuses to start.
TEST_F(NativeCompile, AllocationFailureRefusesTheRun) {
    const int index = sim.FindOrCreateDiscreteSystem(L"sampled", 0);
    DiscreteSystem* system = sim.GetDiscreteSystem(index);
    SetLockMemoryEverywhere(sim, 0);
    // One move of a 1000 x 1000 matrix: more than 10 MB of code.
    system->GetDynamicBlock()->AddInstructionByName(L"mmov", Matrix(1000, 1000), Matrix(1000, 1000), nullptr, 1);
    long pages = 0;
    {
        std::ifstream statm("/proc/self/statm");
        statm >> pages;
    }
    ASSERT_GT(pages, 0);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit lowered = saved;
    lowered.rlim_cur = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + 4 * 1024 * 1024;
    sim.warp = 1;
    ClearReports();
    ASSERT_EQ(setrlimit(RLIMIT_AS, &lowered), 0);
    const int prepared = system->PrepareRun(0);
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(LastError(), L"Error allocating memory");
    EXPECT_EQ(sim.warp, 1);
    EXPECT_FALSE(system->GetDynamicBlock()->HasNativeCode());
    sim.warp = 0;
}

#endif

// Compiling unless current keeps the code of a block whose members did not
// change, and writes it again after every kind of change: the code then
// computes what the changed block computes.
TEST_F(NativeCompile, CodeIsKeptUntilTheMembersChange) {
    struct Case {
        const char* what;
        std::function<void(InstructionBlock&, double* a, double* c, double* d)> change;
        double expected;  // d after the changed block ran
    };
    const Case cases[] = {
        {"nothing", [](InstructionBlock&, double*, double*, double*) {}, 3.0},
        {"an operand set through GetAt",
         [](InstructionBlock& b, double*, double* c, double*) { b.GetAt(1)->operand2 = c; }, 11.0},
        {"a member added",
         [](InstructionBlock& b, double*, double* c, double* d) { b.AddInstructionByName(L"add", d, d, c, 2); },
         13.0},
        {"operands relocated", [](InstructionBlock& b, double* a, double* c, double*) { b.RelocateOperands(a, c); },
         12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstructionBlock code(&sim);
        code.SetLockMemory(0);
        double* a = Value(1);
        double* b = Value(2);
        double* ten = Value(10);
        double* d = Value(0);
        code.AddInstructionByName(L"add", d, a, b, 1);
        ASSERT_TRUE(code.Compile());
        const unsigned char* first = code.GetNativeCode();
        c.change(code, a, ten, d);
        ASSERT_TRUE(code.CompileUnlessCurrent());
        ASSERT_TRUE(code.HasNativeCode());
        if (std::string(c.what) == "nothing") {
            EXPECT_EQ(code.GetNativeCode(), first);
        }
        *d = 0;
        sim.warp = 1;
        code.Execute();
        sim.warp = 0;
        EXPECT_EQ(*d, c.expected);
    }
}

// Code written in other forms than the current ones is written again.
TEST_F(NativeCompile, CodeOfOtherFormsIsWrittenAgain) {
    std::vector<double> values(64, 1.0);
    for (int k = 0; k + 1 < 64; k += 2)
        Add(L"add", &values[static_cast<size_t>(k)], &values[static_cast<size_t>(k)], &values[static_cast<size_t>(k) + 1]);
    ASSERT_TRUE(block.Compile());
    const int looped = block.GetNativeCodeSize();
    {
        const StraightLineCode straight;
        ASSERT_TRUE(block.CompileUnlessCurrent());
        EXPECT_GT(block.GetNativeCodeSize(), looped) << "written straight";
    }
    ASSERT_TRUE(block.CompileUnlessCurrent());
    EXPECT_EQ(block.GetNativeCodeSize(), looped);
}
