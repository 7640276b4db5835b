// Native code against the interpreted Execute: equal results for ordinary
// values, and the documented differences of warp mode.

#include <cstdint>
#include <cstdio>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <initializer_list>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "testing/TempDir.h"
#include "testing/engine/NativeTestSupport.h"

namespace {

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// Loads of one value into a value register (movups reads the value and the
// double after it where both lie in one page), stores of one result.
constexpr const char* kValueLoad = R"((movsd|movups) +xmm([2-9]|1[0-5]),(QWORD|XMMWORD) PTR)";
int ValueLoads(const std::string& listing) { return CountMatches(listing, kValueLoad); }
// Arithmetic reading its second operand from memory.
int MemoryOperands(const std::string& listing) {
    return CountMatches(listing, R"((add|sub|mul|div)sd +xmm[0-9]+,(xmm[0-9]+,)?QWORD PTR)");
}
int SingleStores(const std::string& listing) {
    return CountMatches(listing, R"((movsd|movlps) +QWORD PTR \[[^\]]*\],xmm)");
}

// Lines of the listing that contain every one of the pieces.
int CountLines(const std::string& listing, std::initializer_list<const char*> pieces) {
    int count = 0;
    size_t start = 0;
    while (start < listing.size()) {
        size_t end = listing.find('\n', start);
        if (end == std::string::npos) end = listing.size();
        const std::string line = listing.substr(start, end - start);
        bool all = true;
        for (const char* piece : pieces)
            all = all && line.find(piece) != std::string::npos;
        count += all ? 1 : 0;
        start = end + 1;
    }
    return count;
}

} // namespace

using NativeCode = NativeCodeTest;

// One block holding every kind that has a sequence of its own (and a few
// that call back into Execute), run interpreted and natively from the same
// values: every variable ends bit for bit equal.
TEST_F(NativeCode, EveryKindWithASequenceGivesTheInterpretedResult) {
    sim.time = 2.5;
    struct Row {
        const wchar_t* name;
        double a, b;
    };
    const Row rows[] = {
        {L"mov", 2.5, 0},    {L"inv", 2.5, 0},    {L"inv", -0.0, 0},   {L"abs", -2.5, 0},   {L"add", 1.25, 2.7},
        {L"sub", 1.25, 2.7}, {L"mul", 1.3, 2.7},  {L"div", 7, 3},      {L"idv", 7, 2},      {L"idv", -7.5, 2},
        {L"pw2", 1.7, 0},    {L"pow", 2.2, 1.3},  {L"pow", -2, 3},     {L"ipw", 1.1, 5},    {L"ipw", 1.1, -3},
        {L"sqt", 2, 0},      {L"exp", 0.7, 0},    {L"exp", -800, 0},   {L"ex2", 0.7, 0},    {L"exx", 0.7, 0},
        {L"log", 3.3, 0},    {L"lg2", 3.3, 0},    {L"lgx", 3.3, 0},    {L"sin", 0.9, 0},    {L"cos", 0.9, 0},
        {L"tan", 0.9, 0},    {L"asn", 0.3, 0},    {L"acs", 0.3, 0},    {L"atn", 0.3, 0},    {L"at2", 0.3, -0.8},
        {L"snh", 0.8, 0},    {L"csh", 0.8, 0},    {L"tnh", 0.8, 0},    {L"ash", 0.8, 0},    {L"ach", 1.8, 0},
        {L"ath", 0.4, 0},    {L"sgn", -3, 0},     {L"sgn", 0, 0},      {L"sgn", 5, 0},      {L"teq", 2, 2},
        {L"teq", 2, 3},      {L"tne", 2, 3},      {L"tne", 2, 2},      {L"tlt", 1, 2},      {L"tlt", 2, 2},
        {L"tle", 2, 2},      {L"tle", 3, 2},      {L"tgt", 3, 2},      {L"tgt", 2, 2},      {L"tge", 2, 2},
        {L"tge", 1, 2},      {L"and", 0.5, -2},   {L"and", 0.5, 0},    {L"and", 0, 1},      {L"orr", 0, 0},
        {L"orr", 0, 3},      {L"orr", 3, 0},      {L"not", 0, 0},      {L"not", 2, 0},      {L"tim", 0, 0},
        {L"rmp", 1, 0},      {L"rmp", 3, 0},      {L"rmp", 2.5, 0},    {L"stp", 2, 0},      {L"stp", 3, 0},
        {L"stp", 2.5, 0},    {L"plf", 1, 5},      // plf: d (3) is read only
        // Kinds that call their Execute.
        {L"mod", 7.5, 2},    {L"floor", -2.5, 0}, {L"xor", 1, 0},      {L"starttime", 0, 0},
        {L"major", 0, 0},    {L"sample", 4.5, 0}, {L"trunc", -3.7, 0},
    };
    for (const Row& row : rows)
        Add(row.name, Value(std::wcscmp(row.name, L"plf") == 0 ? 3.0 : 99.0), Value(row.a), Value(row.b));

    // Indexed arrays.
    double* array = Matrix(4, 1, {1.5, 2.5, 3.5, 4.5});
    Add(L"mar", Value(99), ValuesAt(array), Value(3));
    Add(L"mra", ValuesAt(Matrix(4, 1, {0, 0, 0, 0})), Value(2), Value(-6.25));

    // Branches, each taken or not: the member after it writes a marker.
    struct BranchRow {
        const wchar_t* name;
        double a, b;
    };
    const BranchRow branches[] = {
        {L"beq", 2, 2}, {L"beq", 2, 3}, {L"bne", 2, 3}, {L"bne", 2, 2}, {L"blt", 1, 2}, {L"blt", 2, 2},
        {L"ble", 2, 2}, {L"ble", 3, 2}, {L"bgt", 3, 2}, {L"bgt", 2, 2}, {L"bge", 2, 2}, {L"bge", 1, 2},
        {L"bfa", 0, 0}, {L"bfa", 1, 0}, {L"btr", 1, 0}, {L"btr", 0, 0}, {L"bra", 0, 0},
    };
    for (const BranchRow& row : branches) {
        Add(row.name, Value(2), Value(row.a), Value(row.b));
        Add(L"mov", Value(99), Value(1));
    }
    Add(L"flk", Value(0), Value(0)); // a nop

    // Matrices, with and without a broadcast operand.
    Add(L"mmov", Matrix(2, 3), Matrix(2, 3, {1, 2, 3, 4, 5, 6}));
    Add(L"mmov", Matrix(2, 2), Matrix(1, 1, {7.5}));
    Add(L"madd", Matrix(2, 2), Matrix(2, 2, {1, 2, 3, 4}), Matrix(2, 2, {0.5, 0.25, 0.125, 1e-3}));
    Add(L"msub", Matrix(2, 2), Matrix(2, 2, {1, 2, 3, 4}), Matrix(2, 2, {0.5, 0.25, 0.125, 1e-3}));
    Add(L"madd", Matrix(2, 2), Matrix(1, 1, {10}), Matrix(2, 2, {1, 2, 3, 4}));
    Add(L"msub", Matrix(2, 2), Matrix(2, 2, {1, 2, 3, 4}), Matrix(1, 1, {0.5}));
    Add(L"msub", Matrix(2, 2), Matrix(1, 1, {0.5}), Matrix(2, 2, {1, 2, 3, 4}));
    Add(L"mtrp", Matrix(3, 2), Matrix(2, 3, {1, 2, 3, 4, 5, 6}));
    Add(L"mtrp", Matrix(7, 7), Matrix(7, 7, std::vector<double>(49, 1.25)));
    Add(L"mdiag", Matrix(3, 3, std::vector<double>(9, 99)), Matrix(3, 1, {1, 2, 3}));

    const Snapshot start = TakeSnapshot();
    RunInterpreted();
    EXPECT_TRUE(Errors().empty()) << Narrow(LastError());
    const Snapshot interpreted = TakeSnapshot();
    Restore(start);
    RunNative();
    EXPECT_TRUE(Errors().empty()) << Narrow(LastError());
    const Snapshot native = TakeSnapshot();
    ASSERT_EQ(native.size(), interpreted.size());
    int changed = 0;
    for (const auto& [i, values] : interpreted) {
        const std::vector<double>& other = native.at(i);
        ASSERT_EQ(values.size(), other.size());
        for (size_t k = 0; k < values.size(); ++k) {
            EXPECT_TRUE(SameBits(values[k], other[k]))
                << "variable " << i << " element " << k << ": interpreted " << values[k] << ", native " << other[k];
            if (!SameBits(values[k], start.at(i)[k])) ++changed;
        }
    }
    EXPECT_GT(changed, 100); // the block really computed
    EXPECT_EQ(block.GetRunCounter(), 1);
}

// Warp mode differs where its sequences test nothing or compare unordered:
// the result of native code next to the result of Execute.
TEST_F(NativeCode, DocumentedDifferencesOfWarpMode) {
    sim.time = 2.5;
    struct Row {
        const wchar_t* name;
        double a, b;
        double native;
        double execute;
        bool executeReports;
    };
    const double minInt = -2147483648.0;
    const Row rows[] = {
        {L"teq", kNaN, kNaN, 1, 0, false},  {L"tne", kNaN, kNaN, 0, 1, false},  {L"tlt", kNaN, 1, 1, 0, false},
        {L"tle", kNaN, 1, 1, 0, false},     {L"tgt", kNaN, 1, 0, 0, false},     {L"tge", 1, kNaN, 0, 0, false},
        {L"not", kNaN, 0, 1, 0, false},     {L"and", kNaN, 1, 0, 1, false},     {L"orr", kNaN, 0, 0, 1, false},
        {L"stp", kNaN, 0, 0, 1, false},     {L"rmp", kNaN, 0, 0, kNaN, false},  {L"idv", 5, 0, minInt, kNaN, true},
        {L"idv", 0, 0, minInt, kNaN, true}, {L"pow", 0, 0, 1, 0, false},        {L"pow", -8, 1.0 / 3, kNaN, 99, true},
        {L"div", 1, 0, kInf, kNaN, true},   {L"log", -1, 0, kNaN, kNaN, true},  {L"sqt", -1, 0, -kNaN, kNaN, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << Narrow(row.name) << " " << row.a << " " << row.b);
        InstructionBlock one(&sim);
        one.SetLockMemory(0);
        double* d = Value(99);
        Instruction* instruction = one.AddInstructionByName(row.name, d, Value(row.a), Value(row.b), 7);
        ASSERT_NE(instruction, nullptr);
        ClearReports();
        ASSERT_TRUE(one.Compile());
        ASSERT_TRUE(one.HasNativeCode());
        sim.warp = 1;
        one.Execute();
        sim.warp = 0;
        EXPECT_TRUE(Near(*d, row.native)) << *d;
        EXPECT_TRUE(Errors().empty());
        EXPECT_EQ(sim.finishRequest, 0);

        *d = 99;
        instruction->Execute();
        EXPECT_TRUE(Near(*d, row.execute)) << *d;
        EXPECT_EQ(!Errors().empty(), row.executeReports);
    }
}

TEST_F(NativeCode, BranchesWithANaNOperandFollowTheUnorderedFlags) {
    struct Row {
        const wchar_t* name;
        double a, b;
        bool taken;
    };
    const Row rows[] = {
        {L"beq", kNaN, kNaN, true}, {L"bne", kNaN, kNaN, false}, {L"blt", kNaN, 1, true}, {L"ble", 1, kNaN, true},
        {L"bgt", kNaN, 1, false},   {L"bge", 1, kNaN, false},    {L"bfa", kNaN, 0, true}, {L"btr", kNaN, 0, false},
    };
    std::vector<double*> markers;
    for (const Row& row : rows) {
        Add(row.name, Value(2), Value(row.a), Value(row.b));
        markers.push_back(Value(0));
        Add(L"mov", markers.back(), Value(1));
    }
    RunNative();
    for (size_t k = 0; k < markers.size(); ++k) {
        SCOPED_TRACE(Narrow(rows[k].name));
        EXPECT_EQ(*markers[k], rows[k].taken ? 0.0 : 1.0);
    }
}

// mar reads element trunc32(b) - 1 natively and trunc32(b - 0.9) through
// Execute; out of range both report and stop.
TEST_F(NativeCode, IndexedArraysInWarpMode) {
    double* array = Matrix(3, 1, {10, 20, 30});
    struct Row {
        double index, native, execute;
    };
    for (const Row& row : {Row{2, 20, 20}, Row{1.95, 10, 20}, Row{3, 30, 30}}) {
        SCOPED_TRACE(row.index);
        InstructionBlock one(&sim);
        one.SetLockMemory(0);
        double* d = Value(0);
        Instruction* mar = one.AddInstructionByName(L"mar", d, ValuesAt(array), Value(row.index), 7);
        ASSERT_TRUE(one.Compile());
        sim.warp = 1;
        one.Execute();
        sim.warp = 0;
        EXPECT_EQ(*d, row.native);
        mar->Execute();
        EXPECT_EQ(*d, row.execute);
    }
    EXPECT_TRUE(Errors().empty());
}

// An index outside its range reports the interpreted kinds' error, stops the
// run and leaves the block at once: the members after it do not run.
TEST_F(NativeCode, OutOfRangeIndicesStopTheRunInWarpMode) {
    double* array = Matrix(3, 1, {10, 20, 30});
    struct Row {
        const wchar_t* name;
        double* d;
        double* a;
        double* b;
        const wchar_t* text;
    };
    const Row rows[] = {
        {L"plf", Value(6), Value(1), Value(5), L"Array index out of bounds. index is 6, and should be between 1 and 5"},
        {L"plf", Value(0.5), Value(1), Value(5), L"Array index out of bounds. index is 0, and should be between 1 and 5"},
        {L"mar", Value(0), ValuesAt(array), Value(4), L"Array index out of bounds. index is 4, and should be between 1 and 3"},
        {L"mar", Value(0), ValuesAt(array), Value(0.5), L"Array index out of bounds. index is 0, and should be between 1 and 3"},
        {L"mra", ValuesAt(array), Value(-2), Value(1), L"Array index out of bounds. index is -2, and should be between 1 and 3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Narrow(row.text));
        InstructionBlock one(&sim);
        one.SetLockMemory(0);
        ASSERT_NE(one.AddInstructionByName(row.name, row.d, row.a, row.b, 7), nullptr);
        double* marker = Value(0);
        one.AddInstructionByName(L"mov", marker, Value(1), nullptr, 8);
        ClearReports();
        ASSERT_TRUE(one.Compile());
        sim.warp = 1;
        one.Execute();
        sim.warp = 0;
        EXPECT_EQ(LastError(), row.text);
        ExpectRunStoppedAt7();
        EXPECT_EQ(*marker, 0.0);
    }
    EXPECT_EQ(ValuesOf(array), (std::vector<double>{10, 20, 30}));
}

// An "end" inside a block still ends the run in warp mode; only the closing
// member is the block's `ret`.
TEST_F(NativeCode, EndInsideABlockEndsTheRun) {
    Add(L"end", nullptr);
    double* marker = Value(0);
    Add(L"mov", marker, Value(1));
    sim.normalStop = 1;
    RunNative();
    EXPECT_EQ(sim.finishRequest, 1);
    EXPECT_EQ(sim.normalStop, 0);
    EXPECT_EQ(*marker, 1.0);
}

// A block of arithmetic, comparisons, branches, time signals and matrix
// moves is straight-line code without a single call; an independent
// disassembler reads it.
TEST_F(NativeCode, PureArithmeticBlockContainsNoCall) {
    double* x = Value(1.5);
    double* y = Value(2.5);
    for (const wchar_t* name : {L"add", L"sub", L"mul", L"div", L"mov", L"inv", L"abs", L"pw2", L"sqt", L"teq",
                                L"tne", L"tlt", L"tle", L"tgt", L"tge", L"and", L"orr", L"not", L"tim", L"rmp",
                                L"stp"})
        Add(name, Value(0), x, y);
    Add(L"blt", Value(2), x, y);
    Add(L"bfa", Value(-1), x);
    Add(L"bra", Value(1));
    Add(L"mmov", Matrix(2, 2), Matrix(2, 2, {1, 2, 3, 4}));
    Add(L"madd", Matrix(2, 2), Matrix(2, 2, {1, 2, 3, 4}), Matrix(1, 1, {1}));
    Add(L"mtrp", Matrix(1, 2), Matrix(2, 1, {1, 2}));
    Add(L"mdiag", Matrix(2, 2), Matrix(2, 1, {1, 2}));
    ASSERT_TRUE(block.Compile());
    ASSERT_TRUE(block.HasNativeCode());
    const std::string listing = Disassemble();
    if (listing.empty()) GTEST_SKIP() << "objdump is missing";
    EXPECT_EQ(listing.find("call"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("(bad)"), std::string::npos) << listing;
    // The last instruction is the closing ret.
    const size_t last = listing.rfind('\n', listing.size() - 2);
    EXPECT_NE(listing.substr(last).find("ret"), std::string::npos) << listing;
}

// The same block gives the same results run again and again natively: no
// sequence leaves anything behind on the stack or in a register that the
// next one relies on.
TEST_F(NativeCode, RepeatedRunsAccumulateLikeTheInterpretedLoop) {
    double* counter = Value(0);
    double* one = Value(1);
    double* limit = Value(50);
    double* sum = Value(0);
    double* angle = Value(0);
    Add(L"add", counter, counter, one);
    Add(L"sin", angle, counter);
    Add(L"add", sum, sum, angle);
    Add(L"blt", Value(-3), counter, limit);
    const Snapshot start = TakeSnapshot();
    for (int k = 0; k < 3; ++k)
        RunInterpreted();
    const Snapshot interpreted = TakeSnapshot();
    Restore(start);
    ASSERT_TRUE(block.Compile());
    sim.warp = 1;
    for (int k = 0; k < 3; ++k)
        block.Execute();
    sim.warp = 0;
    EXPECT_TRUE(SameValues(TakeSnapshot(), interpreted));
    EXPECT_EQ(*counter, 52.0);
    EXPECT_EQ(block.GetRunCounter(), 3);
}

// An empty block's code only returns, so Execute does not call it: its runs
// are counted all the same, and a member added later runs once the block is
// compiled again.
TEST_F(NativeCode, AnEmptyBlockCountsItsRunsAndRunsWhatIsAddedLater) {
    ASSERT_TRUE(block.Compile());
    ASSERT_TRUE(block.HasNativeCode());
    sim.warp = 1;
    block.Execute();
    block.Execute();
    EXPECT_EQ(block.GetRunCounter(), 2);
    double* sum = Value(0);
    Add(L"add", sum, Value(1.5), Value(2.5));
    ASSERT_TRUE(block.Compile());
    block.Execute();
    sim.warp = 0;
    EXPECT_EQ(*sum, 4.0);
    EXPECT_EQ(block.GetRunCounter(), 1);
}

// Values stay in registers between members: a chain over three values loads
// each once, reaches them through a base register (its one 64-bit address
// is loaded in the prologue), stores every result and gives the interpreted
// values. A spare value lies between any two of them (the variable table
// lays values out one after the other), so that no two results are
// neighbours stored as a pair.
TEST_F(NativeCode, StraightLineCodeReusesRegistersAndReachesValuesThroughABase) {
    auto apart = [this](double value) {
        double* at = Value(value);
        Value(0);
        return at;
    };
    double* a = apart(1.25);
    double* b = apart(-3.5);
    double* c = apart(0.375);
    double* t = apart(0);
    double* u = apart(0);
    Add(L"add", t, a, b);
    Add(L"mul", u, t, a);
    Add(L"sub", t, u, b); // overwrites t while its old value is held
    Add(L"div", u, t, c);
    Add(L"mul", a, a, a); // overwrites an operand held elsewhere
    Add(L"add", t, a, t);
    Add(L"pw2", c, t);
    Add(L"sqt", u, c);
    Add(L"mov", b, u);
    Add(L"add", t, b, a); // b was written by mov: read from the register that waits to store it
    RunEveryWay();
    const std::string listing = Disassemble();
    if (listing.empty()) GTEST_SKIP() << "objdump is missing";
    EXPECT_EQ(CountLines(listing, {"movabs"}), 1) << listing;              // the base
    EXPECT_EQ(ValueLoads(listing) + MemoryOperands(listing), 3) << listing; // a, b, c
    EXPECT_EQ(MemoryOperands(listing), 1) << listing; // c, read once before it is written
    EXPECT_EQ(SingleStores(listing), 10) << listing; // every result
    const int pushes = CountLines(listing, {"push"});
    EXPECT_EQ(pushes % 2, 0) << listing; // an even number
    EXPECT_EQ(CountLines(listing, {"pop"}), pushes) << listing;
    // Where the processor has AVX, the arithmetic takes its three-operand
    // forms and needs no register copies.
    if (__builtin_cpu_supports("avx")) {
        EXPECT_EQ(CountLines(listing, {"vaddsd"}), 3) << listing;
        EXPECT_EQ(CountLines(listing, {"movapd"}), 0) << listing;
    }
}

// Values laid out together (the elements of arrays) are reached through
// near bases with one-byte displacements: a chain of springs over position,
// velocity and force arrays, as a model's equations are laid out, gives the
// interpreted values, with the SSE2 forms and the AVX forms.
TEST_F(NativeCode, ValuesLaidOutTogetherAreReachedWithShortDisplacements) {
    const StraightLineCode straight;
    constexpr int n = 60;
    for (const bool avx : {true, false}) {
        SCOPED_TRACE(avx ? "AVX forms" : "SSE2 forms");
        SetNativeCodeUsesAvx(avx);
        block.Clear();
        std::vector<double> start(n);
        for (int i = 0; i < n; ++i)
            start[static_cast<size_t>(i)] = 0.1 * i - 1.7;
        double* x = ValuesAt(Matrix(n, 1, start));
        double* v = ValuesAt(Matrix(n, 1, start));
        double* force = ValuesAt(Matrix(n, 1));
        double* rate = ValuesAt(Matrix(2 * n, 1));
        double* scratch = ValuesAt(Matrix(3 * n, 1));
        double* k = Value(1.5);
        double* c = Value(0.25);
        for (int i = 1; i < n; ++i) {
            double* dx = scratch + 3 * i;
            Add(L"sub", dx, x + i, x + i - 1);
            Add(L"sub", dx + 1, v + i, v + i - 1);
            Add(L"mul", dx + 2, k, dx);
            Add(L"mul", force + i, c, dx + 1);
            Add(L"add", force + i, force + i, dx + 2);
        }
        for (int i = 0; i + 1 < n; ++i) {
            Add(L"mov", rate + i, v + i);
            Add(L"sub", rate + n + i, force + i + 1, force + i);
        }
        RunEveryWay();
        const std::string listing = Disassemble();
        if (listing.empty()) continue;
        // Every value access but a few goes through a base register with an
        // 8-bit displacement; the bases are set by lea.
        const std::regex shortForm(R"(PTR \[(rbx|rbp|rsi|rdi|rdx|r1[2-5])[+-]0x[0-9a-f]{1,2}\])");
        const std::regex anyForm(R"(WORD PTR \[)"); // one double or a pair
        int shortAccesses = 0, accesses = 0;
        std::istringstream lines(listing);
        for (std::string line; std::getline(lines, line);) {
            shortAccesses += std::regex_search(line, shortForm) ? 1 : 0;
            accesses += std::regex_search(line, anyForm) ? 1 : 0;
        }
        EXPECT_GT(accesses, 4 * n) << listing;
        EXPECT_GT(shortAccesses, accesses * 9 / 10) << listing;
        EXPECT_GE(CountLines(listing, {"lea "}), 4) << listing;
    }
    SetNativeCodeUsesAvx(true);
}

// Eight arrays used in turn keep every near base busy (the scratch ones
// rdx, rsi and rdi, and the last one r12, which takes an extra address
// byte); results stay those of the interpreted loop.
TEST_F(NativeCode, EveryNearBaseRegisterReachesItsValues) {
    const StraightLineCode straight;
    constexpr int arrays = 8, n = 40;
    std::vector<double*> values;
    for (int a = 0; a < arrays; ++a) {
        std::vector<double> start(n);
        for (int i = 0; i < n; ++i)
            start[static_cast<size_t>(i)] = a + 0.01 * i;
        values.push_back(ValuesAt(Matrix(n, 1, start)));
        Value(0); // keeps the arrays apart
    }
    for (int i = 1; i < n; ++i)
        for (int a = 0; a < arrays; ++a)
            Add(L"add", values[static_cast<size_t>(a)] + i, values[static_cast<size_t>(a)] + i - 1,
                values[static_cast<size_t>((a + 1) % arrays)] + i);
    RunEveryWay();
    const std::string listing = Disassemble();
    if (listing.empty()) GTEST_SKIP() << "objdump is missing";
    for (const char* reg : {"rbx", "rbp", "rsi", "rdi", "rdx", "r13", "r14", "r12"}) {
        const std::string above = std::string("[") + reg + "+", below = std::string("[") + reg + "-";
        EXPECT_GE(CountLines(listing, {above.c_str()}) + CountLines(listing, {below.c_str()}), 8) << reg << "\n"
                                                                                                  << listing;
    }
}

// A branch target forgets the near bases: the straight path sets a base
// for an array that the jump does not, and the code at the target reaches
// that array again; taken or not, forwards and backwards.
TEST_F(NativeCode, BranchTargetsForgetTheNearBases) {
    for (const double take : {0.0, 1.0}) {
        SCOPED_TRACE(take);
        block.Clear();
        double* condition = Value(take);
        double* one = Value(1);
        double* a = ValuesAt(Matrix(32, 1, std::vector<double>(32, 2.0)));
        double* b = ValuesAt(Matrix(32, 1, std::vector<double>(32, 3.0)));
        for (int i = 0; i < 8; ++i)
            Add(L"add", a + i, a + i, one);
        Add(L"btr", Value(9), condition); // over the members on b
        for (int i = 0; i < 8; ++i)
            Add(L"add", b + i, b + i, one);
        for (int i = 0; i < 8; ++i) // the target: b again
            Add(L"mul", b + 8 + i, b + i, a + i);
        RunEveryWay();
        EXPECT_EQ(b[8], take ? 3.0 * 3.0 : 4.0 * 3.0);
    }
    // A loop back over members that move the bases.
    block.Clear();
    double* counter = Value(0);
    double* one = Value(1);
    double* limit = Value(20);
    double* a = ValuesAt(Matrix(32, 1, std::vector<double>(32, 0.5)));
    double* b = ValuesAt(Matrix(32, 1, std::vector<double>(32, 0.25)));
    for (int i = 0; i < 8; ++i)
        Add(L"add", a + i, a + i, b + 31 - i);
    for (int i = 0; i < 8; ++i)
        Add(L"mul", b + i, a + 31 - i, b + i);
    Add(L"add", counter, counter, one);
    Add(L"blt", Value(-16), counter, limit);
    RunEveryWay();
}

// Calls in between keep the near bases (callee-saved registers) and forget
// the values held in XMM registers.
TEST_F(NativeCode, NearBasesLastAcrossCalls) {
    double* a = ValuesAt(Matrix(32, 1, std::vector<double>(32, 0.5)));
    for (int i = 1; i < 32; ++i) {
        Add(L"add", a + i, a + i, a + i - 1);
        if (i % 5 == 0) Add(L"sin", a + i, a + i);  // a library call
        if (i % 7 == 0) Add(L"exp", a + i, a + i - 1); // a helper
        if (i % 11 == 0) Add(L"mod", a + i, a + i, a + 1); // Execute
    }
    RunEveryWay();
}

// rdx, rsi and rdi serve as near bases until a helper's arguments are loaded
// into them or a call changes them: five arrays in turn keep them busy, and
// a helper with three arguments, a library call and an Execute come in
// between, or an inline matrix move that loads rsi and rdi with its
// arrays; the accesses after them reach the arrays through bases set again.
TEST_F(NativeCode, ScratchNearBasesAreSetAgainAfterArgumentsAndCalls) {
    constexpr int arrays = 5, n = 24;
    const wchar_t* between[] = {L"idv", L"sin", L"mod", L"mmov"};
    for (const wchar_t* kind : between) {
        SCOPED_TRACE(std::wstring(kind));
        block.Clear();
        std::vector<double*> values;
        for (int a = 0; a < arrays; ++a) {
            std::vector<double> start(n);
            for (int i = 0; i < n; ++i)
                start[static_cast<size_t>(i)] = a + 1.5 + 0.25 * i;
            values.push_back(ValuesAt(Matrix(n, 1, start)));
            Value(0); // keeps the arrays apart
        }
        auto at = [&](int a, int i) { return values[static_cast<size_t>(a % arrays)] + i; };
        for (int i = 1; i < n; ++i) {
            for (int a = 0; a < arrays; ++a)
                Add(L"add", at(a, i), at(a, i), at(a + 1, i - 1));
            if (std::wcscmp(kind, L"mmov") == 0)
                Add(kind, Matrix(2, 2), Matrix(2, 2, {1, 2, 3, 4}));
            else
                Add(kind, at(0, i), at(1, i), at(2, i));
            for (int a = 0; a < arrays; ++a)
                Add(L"sub", at(a, i - 1), at(a + 2, i), at(a, i));
        }
        RunEveryWay();
        const std::string listing = Disassemble();
        if (listing.empty()) continue;
        EXPECT_GT(CountLines(listing, {"[rsi"}) + CountLines(listing, {"[rdi"}) + CountLines(listing, {"[rdx"}),
                  2 * n)
            << listing;
    }
}

// A chain of springs laid out as a model's values (each step's five values
// one after the other): every value is loaded once and kept while later
// members read it, the values read as second operands sit in xmm2-xmm7 (a
// two-byte prefix reaches them), and the results are stored in pairs.
TEST_F(NativeCode, ValuesReadAgainStayInRegistersAndSecondOperandsInLowOnes) {
    const StraightLineCode straight;
    constexpr int n = 40;
    std::vector<double> start(n);
    for (int i = 0; i < n; ++i)
        start[static_cast<size_t>(i)] = std::sin(0.3 * i);
    double* x = ValuesAt(Matrix(n, 1, start));
    double* v = ValuesAt(Matrix(n, 1, start));
    double* kc = ValuesAt(Matrix(2, 1, {1.5, 0.25}));
    double* steps = ValuesAt(Matrix(5 * n, 1));
    for (int j = 1; j < n; ++j) {
        double* step = steps + 5 * j; // k dx, c dv, force, dx, dv
        Add(L"sub", step + 3, x + j, x + j - 1);
        Add(L"sub", step + 4, v + j, v + j - 1);
        Add(L"mul", step, kc, step + 3);
        Add(L"mul", step + 1, kc + 1, step + 4);
        Add(L"add", step + 2, step, step + 1);
    }
    RunEveryWay();
    const std::string listing = Disassemble();
    if (listing.empty()) GTEST_SKIP() << "objdump is missing";
    EXPECT_EQ(ValueLoads(listing) + MemoryOperands(listing), 2 * n + 2) << listing;
    EXPECT_LE(SingleStores(listing), 2) << listing;
    if (!__builtin_cpu_supports("avx")) return;
    int highSecond = 0;
    const std::regex arithmetic(R"(v(add|sub|mul)sd +xmm[0-9]+,xmm[0-9]+,xmm([0-9]+))");
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, arithmetic) && std::stoi(match[2]) >= 8) ++highSecond;
    }
    EXPECT_LE(highSecond, n / 4) << listing; // a few, where no low register is free
}

// A value is loaded with the 8 bytes after it only where they lie in its
// page: a value in the last 8 bytes of a page before one that cannot be
// read is loaded alone (reading past it would fault), the one before it
// with the 8 bytes up to the page's end. (Members over other values come
// first: the first loads of a block take values alone, as the stores
// before the block are not known.)
TEST_F(NativeCode, ValuesAtTheEndOfAPageAreReadWithinIt) {
    const StraightLineCode straight;
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* region = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(region, MAP_FAILED);
    ASSERT_EQ(mprotect(static_cast<char*>(region) + page, page, PROT_NONE), 0);
    double* last = reinterpret_cast<double*>(static_cast<char*>(region) + page) - 1;
    last[0] = 2.5;
    last[-1] = 0.75;
    constexpr int n = 64;
    double* other = ValuesAt(Matrix(n, 1, std::vector<double>(n, 0.5)));
    for (int i = 0; i < n; ++i)
        Add(L"add", other + i, other + i, other + i);
    double* twice = Value(0);
    double* square = Value(0);
    Add(L"add", twice, last, last);
    Add(L"mul", square, last - 1, last - 1);
    RunEveryWay();
    EXPECT_EQ(*twice, 5.0);
    EXPECT_EQ(*square, 0.75 * 0.75);
    const std::string listing = Disassemble();
    munmap(region, 2 * page);
    if (listing.empty()) GTEST_SKIP() << "objdump is missing";
    // The last two loads: the value at the page's end, then the one before.
    const std::vector<std::string> loads = MatchingLines(listing, kValueLoad);
    ASSERT_EQ(loads.size(), static_cast<size_t>(n + 2)) << listing;
    EXPECT_NE(loads[n].find("movsd"), std::string::npos) << listing;
    EXPECT_NE(loads[n + 1].find("movups"), std::string::npos) << listing;
}

// A double stored lately, or whose neighbour above was, is loaded alone: a
// wider load than the store would wait for the store to reach memory.
TEST_F(NativeCode, ValuesStoredLatelyAreLoadedAlone) {
    const StraightLineCode straight;
    constexpr int n = 64;
    double* other = ValuesAt(Matrix(n, 1, std::vector<double>(n, 0.5)));
    // The eight values of x lie in one page wherever the table puts them:
    // a pair that reaches past a page's end is loaded alone whatever was
    // stored, which is not what this test looks at.
    double* block = ValuesAt(Matrix(16, 1, {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8}));
    const auto page = [](const double* p) { return reinterpret_cast<uintptr_t>(p) / 4096; };
    double* x = page(block) == page(block + 7) ? block : block + 8;
    for (int i = 0; i < n; ++i)
        Add(L"add", other + i, other + i, other + i);
    Add(L"abs", x + 2, x);                // stored through rcx, held nowhere
    Add(L"add", other, x + 2, x + 2);     // x + 2 stored lately
    Add(L"add", other + 2, x + 3, x + 3); // neither x + 3 nor x + 4
    Add(L"add", other + 4, x + 1, x + 1); // x + 1: its neighbour above stored lately
    Add(L"add", other + 6, x + 4, x + 4);
    RunEveryWay();
    const std::string listing = Disassemble();
    if (listing.empty()) GTEST_SKIP() << "objdump is missing";
    const std::vector<std::string> loads = MatchingLines(listing, kValueLoad);
    ASSERT_EQ(loads.size(), static_cast<size_t>(n + 4)) << listing; // x + 2, x + 3, x + 1, x + 4
    EXPECT_NE(loads[n].find("movsd"), std::string::npos) << listing;
    EXPECT_NE(loads[n + 1].find("movups"), std::string::npos) << listing;
    EXPECT_NE(loads[n + 2].find("movsd"), std::string::npos) << listing;
    EXPECT_NE(loads[n + 3].find("movups"), std::string::npos) << listing;
}

// Blocks of plain members drawn at random over two small arrays of
// neighbouring values (so that results pair, moves go in one and values
// are read again and overwritten while held or waiting), with a call or a
// branch over a member now and then: native code gives the interpreted
// values bit for bit, with the AVX forms and the SSE2 forms. Values stay
// finite (the interpreted loop stops at the first that is not): no
// division, and products by values of at most 1.5.
TEST_F(NativeCode, RandomPlainBlocksGiveTheInterpretedValues) {
    std::mt19937 random(20261218);
    auto below = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    const wchar_t* kinds[] = {L"add", L"sub", L"mul", L"mov", L"mov", L"inv", L"abs"};
    constexpr int n = 16;
    double* a = ValuesAt(Matrix(n, 1));
    double* b = ValuesAt(Matrix(n, 1));
    double* k = ValuesAt(Matrix(n, 1));
    double* overNext = Value(2);
    double* truth[2] = {Value(0), Value(1)};
    for (const bool avx : {true, false}) {
        SetNativeCodeUsesAvx(avx);
        for (int round = 0; round < 200; ++round) {
            SCOPED_TRACE(std::to_string(round) + (avx ? ", AVX forms" : ", SSE2 forms"));
            block.Clear();
            for (int i = 0; i < n; ++i) {
                a[i] = 0.25 * below(17) - 2.0;
                b[i] = 0.25 * below(17) - 2.0;
                k[i] = 0.125 * below(25) - 1.5;
            }
            auto any = [&]() { return (below(2) ? a : b) + below(n); };
            const int members = 20 + below(40);
            for (int m = 0; m < members; ++m) {
                const int pick = below(40);
                if (pick == 0) {
                    Add(L"sin", any(), any());
                    continue;
                }
                if (pick == 1 && m + 1 < members) {
                    Add(L"btr", overNext, truth[below(2)]); // over the next member, or not
                    continue;
                }
                const wchar_t* kind = kinds[below(7)];
                if (std::wcscmp(kind, L"mul") == 0)
                    Add(kind, any(), any(), k + below(n));
                else if (std::wcscmp(kind, L"add") == 0 || std::wcscmp(kind, L"sub") == 0)
                    Add(kind, any(), any(), any());
                else if (std::wcscmp(kind, L"mov") == 0 && below(2)) {
                    // Neighbours from neighbours, a few members apart.
                    const int from = below(n - 1), to = below(n - 1);
                    double* source = below(2) ? a : b;
                    double* target = source == a ? b : a;
                    Add(kind, target + to, source + from);
                    for (int between = below(3); between > 0; --between)
                        Add(L"add", k + below(n), k + below(n), k + below(n));
                    Add(kind, target + to + 1, source + from + 1);
                } else {
                    Add(kind, any(), any());
                }
            }
            RunEveryWay();
        }
    }
    SetNativeCodeUsesAvx(true);
}

// Results of neighbouring addresses are stored together (one 16-byte store
// for two doubles) while every variable still ends as the interpreted loop
// leaves it: results coming up and down the addresses, groups whose pairs
// reach into the next group, moves, sign changes, results read or
// overwritten while they wait, more values than registers in between, and a
// branch target, a call and a backward branch between two neighbours; with
// the AVX forms and the SSE2 forms. Where the case gives them, the counts
// of paired and single stores.
TEST_F(NativeCode, NeighbouringResultsAreStoredInPairs) {
    constexpr int n = 12;
    struct Case {
        const char* what;
        std::function<void(double* x, double* a, double* b, double* many)> build;
        int pairs = -1;
        int singles = -1;
        int packedMoves = 0; // of the pairs: moves done by one 16-byte load
    };
    const Case cases[] = {
        {"upwards", [this](double* x, double* a, double* b, double*) {
             for (int i = 0; i < n; ++i)
                 Add(L"add", x + i, a + i, b + i);
         }, n / 2, 0},
        {"downwards", [this](double* x, double* a, double* b, double*) {
             for (int i = n - 1; i >= 0; --i)
                 Add(L"sub", x + i, a + i, b + i);
         }, n / 2, 0},
        // Groups of five laid out one after the other, each computing its
        // fourth and fifth values first and its third last: taking the
        // nearest neighbour would leave one value of each group alone; the
        // third pairs with the fourth and the fifth with the next group's
        // first.
        {"groups whose pairs reach into the next group", [this](double* x, double* a, double* b, double* many) {
             for (int g = 0; g < 4; ++g) {
                 double* group = many + 5 * g;
                 Add(L"sub", group + 3, a + g + 1, a + g);
                 Add(L"sub", group + 4, b + g + 1, b + g);
                 Add(L"mul", group, x, group + 3);
                 Add(L"mul", group + 1, x + 1, group + 4);
                 Add(L"add", group + 2, group, group + 1);
             }
         }, 10, 0},
        // Moves of neighbours from neighbours, up or down the addresses,
        // with other members between: one 16-byte load and store for two.
        {"moves of neighbours from neighbours", [this](double* x, double* a, double* b, double* many) {
             for (int i = 0; i + 1 < n; i += 2) {
                 Add(L"mov", x + i, a + i);
                 Add(L"mul", many + 2 * i, b + i, b + i);
                 Add(L"mov", x + i + 1, a + i + 1);
             }
         }, n / 2, n / 2, n / 2},
        {"moves of neighbours, downwards", [this](double* x, double* a, double*, double*) {
             for (int i = n - 2; i >= 0; i -= 2) {
                 Add(L"mov", x + i + 1, a + i + 1);
                 Add(L"mov", x + i, a + i);
             }
         }, n / 2, 0, n / 2},
        // Between the two moves a member writes the second move's operand,
        // reads the first move's result, or writes the first move's
        // operand: each move is done on its own.
        {"moves with their values used between", [this](double* x, double* a, double* b, double*) {
             for (int i = 0; i + 3 < n; i += 4) {
                 Add(L"mov", x + i, a + i);
                 Add(L"add", a + i + 1, b + i, b + i);
                 Add(L"mov", x + i + 1, a + i + 1);
                 Add(L"mov", x + i + 2, a + i + 2);
                 Add(L"add", b + i, x + i + 2, a + i + 3);
                 Add(L"mov", x + i + 3, a + i + 3);
                 Add(L"mov", b + i + 1, a + i);
                 Add(L"mov", a + i, b + i);
                 Add(L"mov", b + i + 2, a + i + 1);
             }
         }},
        {"moves overlapping their operands", [this](double* x, double* a, double*, double*) {
             for (int i = 0; i + 2 < n; ++i)
                 Add(L"mov", a + i + 1, a + i);
             for (int i = n - 2; i >= 1; --i)
                 Add(L"mov", x + i - 1, x + i);
         }},
        // A backward branch leads between two moves: the first is done on
        // its own before the target.
        {"branch target between two moves", [this](double* x, double* a, double* b, double*) {
             double* one = Value(1);
             double* limit = Value(4);
             Add(L"mov", x, a);
             Add(L"add", b, b, one); // the target
             Add(L"mov", x + 1, a + 1);
             Add(L"add", a, a, one);
             Add(L"blt", Value(-3), b, limit);
         }},
        {"a move read after it is stored", [this](double* x, double* a, double* b, double*) {
             Add(L"mov", x + 5, a);
             Add(L"add", x, x + 5, b); // from the register: the move's value
             Add(L"mov", x + 7, b);
             Add(L"mul", x + 2, x + 7, x + 5);
         }, 0, 4},
        {"moves and products in turn", [this](double* x, double* a, double* b, double*) {
             for (int i = 0; i < n / 2; ++i) {
                 Add(L"mov", x + i, a + i);
                 Add(L"mul", x + n / 2 + i, a + i, b + i);
             }
         }},
        {"sign changes", [this](double* x, double* a, double* b, double*) {
             for (int i = 0; i + 1 < n; i += 2) {
                 Add(L"div", x + i, a + i, b + i);
                 Add(L"inv", x + i + 1, x + i);
                 Add(L"abs", b + i, x + i + 1);
                 Add(L"mul", b + i + 1, a + i, a + i);
                 Add(L"abs", b + i + 1, a + i + 1); // over a result that waits
             }
         }},
        {"read while waiting", [this](double* x, double* a, double* b, double*) {
             for (int i = 0; i + 1 < n; i += 2) {
                 Add(L"mov", x + i, a + i);
                 Add(L"mul", b + i, x + i, a + i + 1);
                 Add(L"pw2", x + i + 1, x + i);
             }
         }},
        {"source of a move overwritten while it waits", [this](double* x, double* a, double* b, double*) {
             for (int i = 0; i + 1 < n; i += 2) {
                 Add(L"mov", x + i, a + i);
                 Add(L"add", a + i, b + i, b + i);
                 Add(L"mul", b + i, b + i, b + i + 1);
                 Add(L"sub", b + i + 1, a + i, b + i);
                 Add(L"add", x + i + 1, a + i, b + i + 1);
             }
         }},
        {"overwritten while waiting", [this](double* x, double* a, double* b, double*) {
             for (int i = 0; i + 1 < n; i += 2) {
                 Add(L"add", x + i, a + i, b + i);
                 Add(L"mul", x + i, x + i, a + i);
                 Add(L"mov", x + i, b + i);
                 Add(L"sub", x + i + 1, x + i, a + i);
             }
         }},
        {"more values than registers between", [this](double* x, double* a, double* b, double* many) {
             for (int i = 0; i + 1 < n; i += 2) {
                 Add(L"add", x + i, a + i, b + i);
                 for (int k = 0; k < 20; ++k)
                     Add(L"add", many + 2 * k, many + 2 * k + 1, a + i);
                 Add(L"mul", x + i + 1, a + i, x + i);
             }
         }},
        {"branch target between, taken", [this](double* x, double* a, double* b, double*) {
             Add(L"add", x, a, b);
             Add(L"btr", Value(2), Value(1)); // to the member after the next
             Add(L"add", x + 1, x, a);
             Add(L"add", x + 3, a, b); // the target
             Add(L"add", x + 2, x + 3, x);
         }},
        {"branch target between, not taken", [this](double* x, double* a, double* b, double*) {
             Add(L"add", x, a, b);
             Add(L"btr", Value(2), Value(0));
             Add(L"add", x + 1, x, a); // waits up to the target
             Add(L"add", x + 3, a, b); // the target
             Add(L"add", x + 2, x + 3, x);
         }},
        {"call between", [this](double* x, double* a, double* b, double*) {
             Add(L"add", x, a, b);
             Add(L"sin", b + 1, x);
             Add(L"add", x + 1, b + 1, x);
             Add(L"mod", b + 2, x + 1, a);
             Add(L"add", x + 2, b + 2, x + 1);
         }},
        {"backward branch", [this](double* x, double* a, double* b, double*) {
             double* one = Value(1);
             double* limit = Value(5);
             Add(L"add", x + 4, a, b); // waits up to the target
             Add(L"add", x, x, a);     // the target
             Add(L"add", x + 1, x, b); // waits for x + 2
             Add(L"add", b, b, one);
             Add(L"blt", Value(-3), b, limit);
             Add(L"mul", x + 2, x + 1, a);
         }},
    };
    for (const bool avx : {true, false}) {
        SetNativeCodeUsesAvx(avx);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (avx ? ", AVX forms" : ", SSE2 forms"));
            block.Clear();
            std::vector<double> as(n), bs(n);
            for (int i = 0; i < n; ++i) {
                as[static_cast<size_t>(i)] = 0.75 * i - 3.125;
                bs[static_cast<size_t>(i)] = 1.5 + 0.0625 * i * i;
            }
            double* x = ValuesAt(Matrix(n, 1));
            double* a = ValuesAt(Matrix(n, 1, as));
            double* b = ValuesAt(Matrix(n, 1, bs));
            double* many = ValuesAt(Matrix(64, 1, std::vector<double>(64, 0.5)));
            c.build(x, a, b, many);
            RunEveryWay();
            if (c.pairs < 0) continue;
            const std::string listing = Disassemble();
            if (listing.empty()) continue;
            EXPECT_EQ(CountLines(listing, {"movups", "XMMWORD PTR [", "],xmm"}), c.pairs) << listing;
            EXPECT_EQ(CountLines(listing, {"movups", "xmm0,XMMWORD PTR"}), c.packedMoves) << listing;
            EXPECT_EQ(CountLines(listing, {"movlhps"}), c.pairs - c.packedMoves) << listing;
            EXPECT_EQ(SingleStores(listing), c.singles) << listing;
            // One load per operand read before it is written: none of a
            // value held in a register.
            if (std::string(c.what) == "a move read after it is stored") {
                EXPECT_EQ(ValueLoads(listing), 2) << listing;
            }
        }
    }
    SetNativeCodeUsesAvx(true);
}

// Every kind that keeps values in registers, fed and followed by values
// held in registers, against the interpreted loop: results, truth values,
// sign changes and the time kinds. (Values stay finite: the interpreted
// loop stops at the first value that is not.)
TEST_F(NativeCode, EveryKindGivesTheInterpretedResultFromHeldValues) {
    sim.time = 2.5;
    const double operands[][2] = {{1.25, 2.7}, {0.5, -3}, {2, 2}, {7, -7}, {2.5, 0.5}};
    const wchar_t* kinds[] = {L"add", L"sub", L"mul", L"div", L"mov", L"inv", L"abs", L"pw2", L"sqt", L"teq",
                              L"tne", L"tlt", L"tle", L"tgt", L"tge", L"and", L"orr", L"not", L"tim", L"rmp",
                              L"stp"};
    // With the three-operand forms (where the processor has them) and with
    // the SSE2 forms only.
    for (const bool avx : {true, false}) {
        SCOPED_TRACE(avx ? "AVX forms" : "SSE2 forms");
        SetNativeCodeUsesAvx(avx);
        block.Clear();
        for (const auto& pair : operands) {
            double* a = Value(pair[0]);
            double* b = Value(pair[1]);
            double* held = Value(0);
            // Load both into registers first; then each kind reads them from
            // there and its result is read by the next member.
            Add(L"add", held, a, b);
            for (const wchar_t* kind : kinds) {
                double* d = Value(99);
                Add(kind, d, a, b);
                Add(L"add", held, held, d);
                if (std::wcscmp(kind, L"sqt") == 0)
                    Add(L"sqt", d, a);
                else
                    Add(kind, d, held, a);
            }
        }
        RunEveryWay();
    }
    SetNativeCodeUsesAvx(true);
}

// A branch target forgets what the registers hold: the value in a register
// on the straight path is not the one in memory when the target is reached
// by the jump, and the jump goes into the middle of straight-line code.
TEST_F(NativeCode, BranchIntoStraightLineCodeReloadsTheValues) {
    for (const double take : {0.0, 1.0}) {
        SCOPED_TRACE(take);
        block.Clear();
        double* x = Value(2);
        double* y = Value(0);
        double* one = Value(1);
        double* condition = Value(take);
        // Every register holds some other value first, so that a register
        // taken for granted at the target holds a wrong one on the jump.
        for (int k = 0; k < 16; ++k)
            Add(L"add", Value(0), Value(100 + k), Value(1000));
        Add(L"add", y, x, one);           // x, one and y in registers
        Add(L"btr", Value(3), condition); // to the mul when taken
        Add(L"add", x, x, one);           // x + 1 held only on the straight path
        Add(L"add", y, y, x);
        Add(L"mul", y, x, y); // the target
        Add(L"sub", x, y, one);
        RunEveryWay();
        EXPECT_EQ(*y, take ? 2 * 3 : 3 * 6);
    }
    // A loop back to the first member: the values held at the end of the
    // loop body are not those at its start.
    block.Clear();
    double* counter = Value(0);
    double* sum = Value(0);
    double* one = Value(1);
    double* limit = Value(100);
    Add(L"add", counter, counter, one);
    Add(L"mul", sum, sum, one);
    Add(L"add", sum, sum, counter);
    Add(L"blt", Value(-3), counter, limit);
    Add(L"add", sum, sum, one);
    RunEveryWay();
    EXPECT_EQ(*sum, 5051.0);
}

// A call in between forgets the registers (the callee may change them all),
// and so does a member that writes values through computed addresses: the
// next member reads the new values from memory.
TEST_F(NativeCode, CallsAndComputedWritesInBetweenReloadTheValues) {
    double* x = Value(0.5);
    double* y = Value(0);
    double* one = Value(1);
    Add(L"add", y, x, one);
    Add(L"sin", Value(0), y); // a library call
    Add(L"mul", y, y, x);
    Add(L"mod", x, y, one); // Execute writes x
    Add(L"add", y, x, y);
    Add(L"exp", x, y); // a helper writes x
    Add(L"sub", y, x, one);
    double* array = Matrix(3, 1, {1, 2, 3});
    double* element = ValuesAt(array) + 1;
    Add(L"add", y, element, one);                        // the element in a register
    Add(L"mmov", array, Matrix(3, 1, {4, 5, 6}));         // written inline through the array's address
    Add(L"add", y, element, y);                          // reads 5
    Add(L"mra", ValuesAt(array), Value(2), Value(-2.5)); // written by a helper
    Add(L"mul", y, element, y);
    RunEveryWay();
    EXPECT_EQ(*element, -2.5);
}

// A generated block of 100 000 members (arithmetic over a thousand values,
// with calls and branches among them) compiles and gives the interpreted
// result.
TEST_F(NativeCode, LargeGeneratedBlockCompilesAndRuns) {
    std::vector<double*> values, factors;
    for (int k = 0; k < 1000; ++k)
        values.push_back(Value(1.0 + k / 1000.0));
    for (int k = 0; k < 16; ++k)
        factors.push_back(Value(0.99 + k / 800.0));
    const wchar_t* kinds[] = {L"add", L"sub", L"mul", L"add", L"sub", L"div"};
    uint32_t state = 12345;
    auto next = [&state](uint32_t range) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % range;
    };
    for (int k = 0; k < 100000; ++k) {
        double* d = values[next(1000)];
        double* a = values[next(1000)];
        double* b = values[next(1000)];
        if (k % 997 == 0)
            Add(L"bge", Value(3), a, b);
        else if (k % 1499 == 0)
            Add(L"sin", d, a);
        else {
            const wchar_t* kind = kinds[next(6)];
            // Factors near 1 keep the values finite.
            Add(kind, d, a, kind[0] == L'm' || kind[0] == L'd' ? factors[next(16)] : b);
        }
    }
    ASSERT_EQ(block.GetCount(), 100002);
    RunEveryWay();
    EXPECT_GT(block.GetNativeCodeSize(), 100000);
}
