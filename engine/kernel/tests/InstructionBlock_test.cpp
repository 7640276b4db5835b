/*
 * Builds small instruction blocks by hand or by name, runs them, and compares stored values,
 * reported texts, the error line and the stop request with what is expected. A block keeps its
 * members between an opening and a closing end instruction; each member answers the position to
 * run next, and 0 stops the block. The same member kinds are run both through the block's own loop
 * and through their checked execution, which must agree to the last bit. Further tests move
 * operand addresses, cache and restore members, and renumber them. Captured messages are shared
 * between simulators, so the tests clear them before each case that reads them afresh.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "testing/engine/EngineTestSupport.h"
#include "engine/ControlInstructions.h"
#include "engine/InstructionBlock.h"
#include "engine/SimulatorConstraintSolver.h"

namespace {

// d = a + b (or the first destination = the sum of the first two operands
// in array form); answers `next` when set, else the following position.
class SumInstruction : public Instruction {
public:
    using Instruction::Instruction;
    // The run is counted before the operands are read, so a count of 0 proves that a check refused
    // the operands before Execute was entered.
    int Execute() override {
        ++runs;
        if (IsArrayForm())
            *destinations[0] = *operands[0] + *operands[1];
        else
            *destination = *operand1 + *operand2;
        return next != kFollow ? next : index + 1;
    }
    const wchar_t* GetName() const override { return L"sum"; }

    // A marker for "go on with the next position". It must differ from every answer the tests set
    // on purpose, which are 0, 5 and -1.
    static constexpr int kFollow = -1000;
    int next = kFollow;
    int runs = 0;
};

// Appends an instruction before the closing end instruction, as the
// creators of the table do.
template <class T> T* Append(InstructionBlock& block, T* instruction, int line) {
    // The closing end stands at count - 1, so that position becomes the new member's and the end
    // moves one further. In a new block of two the first member gets position 1. The index given
    // to the constructor is overwritten.
    instruction->index = block.GetCount() - 1;
    instruction->lineNumber = line;
    block.GetLiveList().InsertAt(instruction->index, instruction);
    return instruction;
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

class InstructionBlockTest : public EngineTest {};

// Both end instructions carry index 0, the closing one too although it stands at position 1. That
// 0 is how the end of a block is recognised. A run without members still raises the run counter.
TEST_F(InstructionBlockTest, NewBlockIsEmptyAndStillCountsRuns) {
    InstructionBlock block(&sim);
    EXPECT_EQ(block.GetCount(), 2);
    EXPECT_FALSE(block.HasInstructions());
    EXPECT_EQ(block.GetAt(0)->index, 0);
    EXPECT_EQ(block.GetAt(1)->index, 0);
    block.Execute();
    block.Execute();
    EXPECT_EQ(block.GetRunCounter(), 2);
}

// An "end" added by name is an ordinary member with its own position, here 1, while the closing
// instruction moves on to position 2 and keeps index 0. The next member then gets position 2,
// which makes four instructions with the two ends.
TEST_F(InstructionBlockTest, AddingByNameInsertsBeforeTheClosingEnd) {
    InstructionBlock block(&sim);
    Instruction* first = block.AddInstructionByName(L"end", nullptr, nullptr, nullptr, 17);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->index, 1);
    EXPECT_EQ(first->lineNumber, 17);
    EXPECT_EQ(block.GetAt(1), first);
    EXPECT_EQ(block.GetAt(2)->index, 0);
    Instruction* second = block.AddInstructionByName(L"trace", nullptr, nullptr, nullptr, 18);
    EXPECT_EQ(second->index, 2);
    EXPECT_EQ(block.GetCount(), 4);
    EXPECT_TRUE(block.HasInstructions());
}

// Null is answered in three cases, but only "foo" is reported. A null name is passed over
// silently, and "constraint" goes to the simulator's constraint solver instead of the block.
TEST_F(InstructionBlockTest, UnknownNamesAreReportedButLibraryVectorsAndConstraintsAreNot) {
    InstructionBlock block(&sim);
    double a = 1, b = 2, c = 3;
    EXPECT_EQ(block.AddInstructionByName(L"foo", &a, &b, &c, 3), nullptr);
    EXPECT_EQ(block.AddInstructionByName(nullptr, &a, &b, &c, 3), nullptr);
    EXPECT_EQ(block.AddInstructionByName(L"constraint", &a, &b, &c, 3), nullptr);
    EXPECT_NE(block.AddInstructionByName(L"flk", &a, &b, nullptr, 3), nullptr);
    EXPECT_NE(block.AddInstructionByName(L"hlg", nullptr, &a, &b, 3), nullptr);
    EXPECT_EQ(CapturedTexts(kSimulatorError),
              std::vector<std::wstring>{L"Instruction \"foo\" not found... ignoring instruction"});
    ASSERT_NE(sim.GetConstraintSolver(), nullptr);
    ASSERT_EQ(sim.GetConstraintSolver()->GetConstraintCount(), 1);
    // The first operand becomes the constraint's output, not the destination &a.
    EXPECT_EQ(sim.GetConstraintSolver()->GetConstraint(0).output, &b);
    // Names and creators refused at creation record no error line.
    EXPECT_EQ(sim.GetErrorLine(), -1);
    // The two ends plus "flk" and "hlg"; the three other requests added nothing.
    EXPECT_EQ(block.GetCount(), 4);
}

// Both names answer null, but the list of expected texts holds one entry: "stop" is reported and
// "nosuchname" is refused without a report.
TEST_F(InstructionBlockTest, ExtendedNamesNeedAnExtendedCreator) {
    InstructionBlock block(&sim);
    MyArray<double*> destinations;
    MyArray<double*> operands;
    double x = 0;
    destinations.Add(&x);
    EXPECT_EQ(block.AddExtendedInstructionByName(L"stop", destinations, operands, 2), nullptr);
    EXPECT_EQ(block.AddExtendedInstructionByName(L"nosuchname", destinations, operands, 2), nullptr);
    EXPECT_EQ(
        CapturedTexts(kSimulatorError),
        std::vector<std::wstring>{L"Unknown extended Instruction \"stop\" found... ignoring instruction"});
}

// Operands are checked before Execute and the result after it. A refused operand therefore leaves
// the destination at 42, while 1e308 + 1e308 is computed, becomes infinite and is reported
// afterwards. In array form the report for a bad result carries no instruction name.
TEST_F(InstructionBlockTest, CheckedExecutionGuardsValuesAndReportsWithTheLine) {
    struct Case {
        const char* what;
        double a, b;
        bool arrayForm;
        int next;
        const wchar_t* error; // null: passes
    };
    const Case cases[] = {
        {"finite values pass", 1.0, 2.0, false, SumInstruction::kFollow, nullptr},
        {"NaN operand", kNaN, 2.0, false, SumInstruction::kFollow, L"Use of uninitialized variable"},
        {"largest double operand", DBL_MAX, 0.0, false, SumInstruction::kFollow,
         L"Use of uninitialized variable"},
        {"lowest double operand", 0.0, -DBL_MAX, false, SumInstruction::kFollow,
         L"Use of uninitialized variable"},
        {"overflowing result", 1e308, 1e308, false, SumInstruction::kFollow,
         L"bad calculation result in \"sum\" instruction"},
        {"overflow in array form", 1e308, 1e308, true, SumInstruction::kFollow, L"bad calculation result"},
        {"NaN operand in array form", 1.0, kNaN, true, SumInstruction::kFollow,
         L"Use of uninitialized variable"},
        {"a stopping result is not checked", 1e308, 1e308, false, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The error line, the last error text and the finish request stay in a simulator once set,
        // so each case gets a new one.
        Simulator local;
        CapturedMessages().clear();
        double a = c.a, b = c.b, d = 42.0;
        SumInstruction* sum;
        if (c.arrayForm) {
            MyArray<double*> destinations, operands;
            destinations.Add(&d);
            operands.Add(&a);
            operands.Add(&b);
            sum = new SumInstruction(3, destinations, operands);
        } else {
            sum = new SumInstruction(3, &d, &a, &b);
        }
        sum->lineNumber = 21;
        // With 0 the member asks the block to stop, and its result is then left unchecked: the
        // infinite sum of the last case gives no report.
        sum->next = c.next;
        int next = sum->ExecuteChecked(&local);
        // The table has no column for the failing stage, so it is read off the text: an operand
        // failure means that Execute did not run.
        bool operandFailure = c.error && std::wstring(c.error) == L"Use of uninitialized variable";
        EXPECT_EQ(sum->runs, operandFailure ? 0 : 1);
        if (operandFailure) {
            EXPECT_EQ(d, 42.0); // left in place
        }
        if (!c.error) {
            // The member has index 3, so a normal pass answers 4; the stopping case answers its
            // own 0.
            EXPECT_EQ(next, c.next == SumInstruction::kFollow ? 4 : c.next);
            EXPECT_TRUE(CapturedMessages().empty());
            EXPECT_EQ(local.GetErrorLine(), -1);
        } else {
            // A failed check answers 0, the same value as a deliberate stop, so the block ends.
            // The finish request with normalStop and noError at 0 is what tells the two apart.
            EXPECT_EQ(next, 0);
            EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>{c.error});
            EXPECT_EQ(local.GetErrorLine(), 21);
            EXPECT_EQ(local.finishRequest, 1);
            EXPECT_EQ(local.normalStop, 0);
            EXPECT_EQ(local.noError, 0);
            EXPECT_EQ(std::wstring(local.GetLastError()), c.error);
        }
        delete sum;
    }
}

// The kinds that the interpreted loop runs inline give what their checked
// execution gives: the result, or the report, the stored value and the stop
// of the block when a value fails a check.
TEST_F(InstructionBlockTest, InlineKindsOfTheLoopCheckAndReportAsTheCheckedExecution) {
    struct Case {
        const wchar_t* kind;
        // An operand that fails leaves d at 42, whereas a result that fails has already been
        // stored.
        double a, b;
        bool withB;
        double stored;        // d after the run (42 when left in place)
        const wchar_t* error; // null: passes
    };
    // DBL_MAX / 2 added to itself gives exactly DBL_MAX, which is finite but still refused as a
    // result. For "pw2" the limit lies between two rows: 1.3e154 squared is about 1.69e308 and
    // passes, 1.4e154 squared would be about 1.96e308 and overflows. A division by zero has a text
    // of its own and stores NaN.
    const Case cases[] = {
        {L"add", 1.25, 2.5, true, 3.75, nullptr},
        {L"sub", 1.25, 2.5, true, -1.25, nullptr},
        {L"mul", 1.25, -2.5, true, -3.125, nullptr},
        {L"div", 1.0, 4.0, true, 0.25, nullptr},
        {L"mov", -0.0, 0, false, -0.0, nullptr},
        {L"inv", 2.5, 0, false, -2.5, nullptr},
        {L"abs", -2.5, 0, false, 2.5, nullptr},
        {L"pw2", -3.0, 0, false, 9.0, nullptr},
        {L"add", kNaN, 1.0, true, 42.0, L"Use of uninitialized variable"},
        {L"mul", 1.0, kInf, true, 42.0, L"Use of uninitialized variable"},
        {L"mov", DBL_MAX, 0, false, 42.0, L"Use of uninitialized variable"},
        {L"inv", kNaN, 0, false, 42.0, L"Use of uninitialized variable"},
        {L"add", 1e308, 1e308, true, kInf, L"bad calculation result in \"add\" instruction"},
        {L"pw2", 1e200, 0, false, kInf, L"bad calculation result in \"pw2\" instruction"},
        {L"div", 1.0, 0.0, true, kNaN, L"division by zero"},
        {L"div", 1e300, 1e-300, true, kInf, L"bad calculation result in \"div\" instruction"},
        {L"mov", 1.5, 2.0, true, 1.5, nullptr}, // a second operand is only checked
        {L"mov", 1.5, kNaN, true, 42.0, L"Use of uninitialized variable"},
        // Values at the edge of the checks: the largest double fails as an
        // operand and as a result; large operands whose result is finite
        // pass, whatever the inline check thinks of them.
        {L"mov", -DBL_MAX, 0, false, 42.0, L"Use of uninitialized variable"},
        {L"abs", -kInf, 0, false, 42.0, L"Use of uninitialized variable"},
        {L"inv", 1e308, 0, false, -1e308, nullptr},
        {L"add", DBL_MAX, -1.0, true, 42.0, L"Use of uninitialized variable"},
        {L"sub", 1.0, -DBL_MAX, true, 42.0, L"Use of uninitialized variable"},
        {L"add", DBL_MAX / 2, DBL_MAX / 2, true, DBL_MAX, L"bad calculation result in \"add\" instruction"},
        {L"sub", -DBL_MAX / 2, DBL_MAX / 2, true, -DBL_MAX, L"bad calculation result in \"sub\" instruction"},
        {L"sub", 1.7e308, 1.6e308, true, 1.7e308 - 1.6e308, nullptr},
        {L"add", 1.7e308, -1.7e308, true, 0.0, nullptr},
        {L"mul", 1e300, 1e9, true, kInf, L"bad calculation result in \"mul\" instruction"},
        {L"mul", 1e300, 1e-300, true, 1e300 * 1e-300, nullptr},
        {L"div", DBL_MAX, 2.0, true, 42.0, L"Use of uninitialized variable"},
        {L"pw2", 1.3e154, 0, false, 1.3e154 * 1.3e154, nullptr},
        {L"pw2", 1.4e154, 0, false, 1.4e154 * 1.4e154, L"bad calculation result in \"pw2\" instruction"},
    };
    for (const Case& c : cases) {
        // Every kind in the table has three letters, and the range of three wide characters is
        // narrowed to a plain string for the message.
        SCOPED_TRACE(testing::Message() << std::string(c.kind, c.kind + 3) << " " << c.a << " " << c.b);
        Simulator local;
        CapturedMessages().clear();
        InstructionBlock block(&local);
        double a = c.a, b = c.b, d = 42.0, after = 0.0, one = 1.0;
        ASSERT_NE(block.AddInstructionByName(c.kind, &d, &a, c.withB ? &b : nullptr, 21), nullptr);
        // This second member adds 1 to "after" each time the block gets that far. Two full runs
        // give 2, and a block stopped at the first member leaves 0.
        block.AddInstructionByName(L"add", &after, &after, &one, 22);
        block.Execute();
        block.Execute(); // the kind, once known, runs inline
        // The bytes are compared because == takes -0.0 and 0.0 as equal, which would hide a lost
        // sign in the "mov" row. NaN is accepted with any bit pattern.
        EXPECT_TRUE(std::memcmp(&d, &c.stored, sizeof d) == 0 || (std::isnan(d) && std::isnan(c.stored))) << d;
        if (!c.error) {
            EXPECT_TRUE(CapturedMessages().empty());
            EXPECT_EQ(after, 2.0);
        } else {
            // Each of the two runs reports the same failure, so the text is expected twice. The
            // first run's finish request does not keep the second Execute from running the block.
            EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>(2, c.error));
            EXPECT_EQ(local.GetErrorLine(), 21);
            EXPECT_EQ(local.finishRequest, 1);
            EXPECT_EQ(after, 0.0); // the block stopped
        }
    }
}

// Blocks of plain kinds, whose members the loop runs inline with checks of
// its own, store, report and stop as running the members one by one through
// their checked execution does: values read before or after being written,
// bad values at the edges of the checks, results that overflow.
TEST_F(InstructionBlockTest, BlocksOfPlainKindsReportAsTheMemberByMemberCheckedRun) {
    struct Member {
        const wchar_t* kind;
        // A b of -1 is turned into a null operand when the block is built.
        int d, a, b; // indices into the values; b -1 for none
    };
    struct Case {
        const char* what;
        std::vector<double> values;
        std::vector<Member> members;
    };
    const double big = 1e300;
    // The first case, traced: 1.5 + -2.25 = -0.75, moved, times 4 = -3, sign changed to 3, its
    // absolute value 3, divided by 0.5 = 6, squared 36, minus 3 = 33. In the first jump case the
    // add before the target is skipped, so the target must read the 0.25 already in slot 5, not a
    // sum of 4 handed on from the member in front of it.
    const Case cases[] = {
        {"every value finite", {1.5, -2.25, 0.5, 4.0, 0, 0, 0, 0},
         {{L"add", 5, 0, 1}, {L"mov", 6, 5, -1}, {L"mul", 7, 6, 3}, {L"inv", 4, 7, -1}, {L"abs", 0, 4, -1},
          {L"div", 1, 0, 2}, {L"pw2", 2, 1, -1}, {L"sub", 3, 2, 0}}},
        {"a NaN read late", {1.5, -2.25, 0.5, kNaN, 0, 0, 0, 0},
         {{L"add", 5, 0, 1}, {L"mov", 6, 5, -1}, {L"mul", 7, 6, 3}, {L"add", 0, 7, 1}}},
        {"the largest double read by a move", {DBL_MAX, 1, 0, 0, 0, 0, 0, 0},
         {{L"add", 2, 1, 1}, {L"mov", 3, 0, -1}, {L"add", 4, 2, 2}}},
        {"an infinity read by a sign change", {1, -kInf, 0, 0, 0, 0, 0, 0}, {{L"add", 2, 0, 0}, {L"inv", 3, 1, -1}}},
        {"a bad value written over before it is read", {1.5, kNaN, 2, 0, 0, 0, 0, 0},
         {{L"mov", 1, 0, -1}, {L"add", 3, 1, 2}, {L"mul", 4, 3, 1}}},
        {"a bad value read, then written over", {1.5, kNaN, 2, 0, 0, 0, 0, 0},
         {{L"add", 3, 0, 2}, {L"add", 4, 1, 2}, {L"mov", 1, 0, -1}}},
        {"a product overflowing in the middle", {1.5, big, 2, 0, 0, 0, 0, 0},
         {{L"mul", 3, 0, 1}, {L"mul", 4, 3, 1}, {L"add", 5, 4, 0}}},
        {"a sum reaching the largest double", {DBL_MAX / 2, 1, 0, 0, 0, 0, 0, 0},
         {{L"add", 2, 1, 1}, {L"add", 3, 0, 0}, {L"add", 4, 2, 2}}},
        {"a square overflowing", {1e200, 1, 0, 0, 0, 0, 0, 0}, {{L"mov", 2, 1, -1}, {L"pw2", 3, 0, -1}}},
        {"a division by zero", {1, 0, 0, 0, 0, 0, 0, 0}, {{L"add", 2, 0, 0}, {L"div", 3, 2, 1}, {L"mov", 4, 2, -1}}},
        {"large operands of a finite difference", {1.7e308, 1.6e308, 0, 0, 0, 0, 0, 0},
         {{L"sub", 2, 0, 1}, {L"add", 3, 2, 2}}},
        {"a value read and written by one member", {1, 0.25, 0, 0, 0, 0, 0, 0},
         {{L"add", 0, 0, 1}, {L"add", 0, 0, 0}, {L"mul", 1, 0, 1}, {L"sub", 1, 1, 0}}},
        // Members reading the result of the member before them.
        {"results handed on as second operands", {1.5, -2.25, 0.5, 4.0, 0, 0, 0, 0},
         {{L"mul", 4, 0, 1}, {L"add", 5, 2, 4}, {L"sub", 6, 3, 5}, {L"mul", 7, 0, 6}, {L"div", 4, 1, 7},
          {L"add", 5, 4, 4}, {L"pw2", 6, 5, -1}}},
        {"a zero handed on as a divisor", {1, 2, 0, 0, 0, 0, 0, 0},
         {{L"sub", 4, 0, 0}, {L"div", 5, 1, 4}, {L"mov", 6, 5, -1}}},
        {"a bad value handed on", {1e300, 1e300, 0, 0, 0, 0, 0, 0},
         {{L"mul", 4, 0, 1}, {L"add", 5, 2, 4}, {L"mov", 6, 5, -1}}},
        {"a result handed on by a member run checked", {0.5, 2, 0, 0, 0, 0, 0, 0},
         {{L"sin", 4, 0, -1}, {L"add", 5, 1, 4}, {L"sin", 6, 5, -1}, {L"mul", 7, 6, 1}}},
        // Two members in a row that the loop runs as one pair.
        {"a bad value read by the second of a pair", {1.5, 2, kNaN, 0, 0, 0, 0, 0},
         {{L"add", 4, 0, 1}, {L"mul", 5, 4, 2}, {L"mov", 6, 5, -1}, {L"sub", 7, 6, 0}}},
        {"a result of the first of a pair overflowing", {1e308, 1e308, 1, 0, 0, 0, 0, 0},
         {{L"sub", 4, 2, 2}, {L"mov", 5, 2, -1}, {L"add", 6, 0, 1}, {L"mul", 7, 2, 6}, {L"add", 3, 2, 2}}},
        {"a pair whose values pass the check alone but not together", {1e308, 0, -1e308, 0.5, 0, 0, 0, 0},
         {{L"add", 4, 0, 1}, {L"sub", 5, 2, 3}, {L"add", 6, 4, 5}, {L"mov", 7, 4, -1}}},
        {"moves, sums and differences in pairs", {1.5, -2.25, 0.5, 4.0, 0, 0, 0, 0},
         {{L"mov", 4, 0, -1}, {L"sub", 5, 4, 1}, {L"mov", 6, 2, -1}, {L"add", 7, 6, 5}, {L"mov", 3, 7, -1},
          {L"sub", 0, 1, 3}, {L"mul", 1, 0, 0}}},
        {"a jump to a member reading the position before it", {1, 2, 0.75, 2, 0, 0.25, 0, 0},
         {{L"add", 4, 0, 1}, {L"btr", 3, 0, -1}, {L"add", 5, 1, 1}, {L"mul", 6, 0, 5}, {L"sub", 7, 5, 6}}},
        // Members of pairs reading the result of the member two positions
        // before them, alone or with the previous one, as first and as
        // second member of a pair.
        {"results handed on two positions later", {1.5, -2.25, 0.5, 4.0, 0, 0, 0, 0},
         {{L"sub", 4, 0, 1}, {L"sub", 5, 2, 3}, {L"mul", 6, 0, 4}, {L"mul", 7, 1, 5}, {L"add", 4, 6, 7},
          {L"mov", 5, 7, -1}, {L"sub", 6, 5, 4}, {L"mul", 7, 5, 6}, {L"sub", 0, 6, 1}, {L"mov", 1, 7, -1},
          {L"add", 2, 0, 1}}},
        {"results handed on two positions later, pairs shifted by one", {1.5, -2.25, 0.5, 4.0, 0, 0, 0, 0},
         {{L"mov", 3, 3, -1}, {L"sub", 4, 0, 1}, {L"sub", 5, 2, 3}, {L"mul", 6, 0, 4}, {L"mul", 7, 1, 5},
          {L"add", 4, 6, 7}, {L"mov", 5, 7, -1}, {L"sub", 6, 5, 4}, {L"mul", 7, 5, 6}, {L"sub", 0, 6, 1},
          {L"mov", 1, 7, -1}, {L"add", 2, 1, 0}}},
        {"a product of a value two positions back overflowing", {1e300, 1e10, 2, 0, 0, 0, 0, 0},
         {{L"mul", 4, 0, 2}, {L"mov", 5, 2, -1}, {L"mul", 6, 1, 4}, {L"add", 7, 6, 5}}},
        {"a member run checked between a result and its reader", {0.5, 2, 0, 0, 0, 0, 0, 0},
         {{L"add", 4, 0, 1}, {L"sin", 5, 0, -1}, {L"mul", 6, 1, 4}, {L"add", 7, 6, 5}, {L"sub", 3, 6, 7}}},
        {"a bad value read from two positions back after a jump", {1, 2, 0.75, 3, 0, 0.25, kNaN, 0},
         {{L"add", 4, 0, 1}, {L"btr", 3, 0, -1}, {L"add", 6, 1, 1}, {L"add", 7, 2, 2}, {L"mov", 5, 6, -1},
          {L"add", 7, 0, 1}}},
        {"the largest double read after a jump", {1, 2, 0.75, 3, 0, 0.25, 0, DBL_MAX},
         {{L"add", 4, 0, 1}, {L"btr", 3, 0, -1}, {L"add", 6, 1, 1}, {L"add", 7, 2, 2}, {L"mul", 5, 2, 7},
          {L"add", 6, 0, 1}}},
        {"a jump to a member reading two positions before it", {1, 2, 0.75, 3, 0, 0.25, 0.5, 0},
         {{L"add", 4, 0, 1}, {L"btr", 3, 0, -1}, {L"add", 6, 1, 1}, {L"add", 7, 2, 2}, {L"mul", 5, 0, 6},
          {L"sub", 7, 5, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All that a run leaves behind for comparison. It is copied out because the simulator, the
        // block and the values end with the run.
        struct Outcome {
            std::vector<double> values;
            std::vector<std::wstring> errors;
            int errorLine;
            int finishRequest;
        };
        // by: 0 the interpreted loop, 1 the members one by one; spread: the
        // values at odd indices on the stack, far from the others on the
        // heap (no 32-bit distance between them), so that pairs of members
        // reach values both near and far from the block's first value.
        auto run = [&](int by, int times, bool spread) {
            Simulator local;
            // The captured texts are shared by both ways of running, so without this the second
            // outcome would also hold the first one's errors.
            CapturedMessages().clear();
            // Each run works on a fresh copy, since members write over their own inputs and both
            // ways must start from the same values.
            std::vector<double> heap = c.values;
            double stack[8] = {};
            std::memcpy(stack, c.values.data(), std::min(sizeof stack, c.values.size() * sizeof(double)));
            // With spread set, slot 3 is on the stack and slot 2 on the heap; without it every
            // slot is on the heap. The stack array has eight places, so a case must not use more
            // than eight values.
            auto at = [&](int k) { return spread && k % 2 ? &stack[k] : &heap[static_cast<size_t>(k)]; };
            InstructionBlock block(&local);
            int line = 30;
            for (const Member& m : c.members)
                EXPECT_NE(block.AddInstructionByName(m.kind, at(m.d), at(m.a), m.b < 0 ? nullptr : at(m.b), line++),
                          nullptr);
            for (int t = 0; t < times; ++t) {
                if (by == 0) {
                    block.Execute();
                    continue;
                }
                // The reference run: it starts behind the opening end and follows each answer. It
                // finishes when a member answers 0, after a failure or a stop, or when it reaches
                // the closing end, whose index is 0.
                for (int position = 1; position > 0 && block.GetAt(position)->index != 0;)
                    position = block.GetAt(position)->ExecuteChecked(&local);
            }
            std::vector<double> values(c.values.size());
            // Reading through the same function as the members picks the copy that was really
            // written, heap or stack.
            for (size_t k = 0; k < values.size(); ++k)
                values[k] = *at(static_cast<int>(k));
            return Outcome{values, CapturedTexts(kSimulatorError), local.GetErrorLine(), local.finishRequest};
        };
        // The loop's SSE2 and AVX builds (the AVX one where the processor
        // has it).
        for (const bool avx : {false, true}) {
            SetNativeCodeUsesAvx(avx);
            for (const bool spread : {false, true}) {
                // Three runs let later runs start from the values the earlier ones left, and also
                // cover the loop once it knows the kinds.
                for (int times : {1, 3}) {
                    SCOPED_TRACE(testing::Message() << (avx ? "AVX" : "SSE2") << (spread ? ", spread" : "") << ", "
                                                    << times << " runs");
                    const Outcome loop = run(0, times, spread);
                    const Outcome checked = run(1, times, spread);
                    EXPECT_EQ(loop.values.size(), checked.values.size());
                    // A failed size check above does not end the test, so the index is bounded by
                    // both sizes. The comparison is by bytes, so the sign of a zero and the bits
                    // of a NaN have to match as well.
                    for (size_t k = 0; k < loop.values.size() && k < checked.values.size(); ++k)
                        EXPECT_TRUE(std::memcmp(&loop.values[k], &checked.values[k], sizeof(double)) == 0)
                            << "value " << k << ": " << loop.values[k] << ", checked " << checked.values[k];
                    EXPECT_EQ(loop.errors, checked.errors);
                    EXPECT_EQ(loop.errorLine, checked.errorLine);
                    // The run must be asked to finish exactly when the checked way reported
                    // something.
                    EXPECT_EQ(loop.finishRequest != 0, !checked.errors.empty());
                }
            }
        }
        // The setting outlives this test, so it is left at true for whatever runs after it.
        SetNativeCodeUsesAvx(true);
    }
}

TEST_F(InstructionBlockTest, MemberAnsweringZeroStopsTheBlockAndErrorsEndTheRun) {
    InstructionBlock block(&sim);
    double a = 1, b = 2, d1 = 0, d2 = 0, d3 = 0;
    // The 0 passed as index is only a filler; Append gives the three members positions 1, 2 and 3.
    SumInstruction* first = Append(block, new SumInstruction(0, &d1, &a, &b), 10);
    SumInstruction* stopper = Append(block, new SumInstruction(0, &d2, &a, &b), 11);
    SumInstruction* last = Append(block, new SumInstruction(0, &d3, &a, &b), 12);
    stopper->next = 0;
    block.Execute();
    EXPECT_EQ(first->runs, 1);
    EXPECT_EQ(stopper->runs, 1);
    EXPECT_EQ(last->runs, 0);
    EXPECT_EQ(sim.finishRequest, 0); // no error recorded

    // A run-time error in the first member stops the block and ends the run.
    stopper->next = SumInstruction::kFollow;
    a = kNaN;
    // NaN is refused before the first member executes, so its count stays at 1 from the earlier
    // run. The block's own counter still goes up to 2, as it counts runs that fail too.
    block.Execute();
    EXPECT_EQ(first->runs, 1);
    EXPECT_EQ(sim.GetErrorLine(), 10);
    EXPECT_EQ(sim.finishRequest, 1);
    EXPECT_EQ(block.GetRunCounter(), 2);

    // A later error appends its text and keeps the first error line.
    a = 1;
    d1 = 0;
    b = kInf;
    // Cleared so that the check below sees the request made by the new error and not the one left
    // from before.
    sim.finishRequest = 0;
    block.Execute();
    EXPECT_EQ(sim.GetErrorLine(), 10);
    // The texts are joined without a separator.
    EXPECT_EQ(std::wstring(sim.GetLastError()),
              L"Use of uninitialized variableUse of uninitialized variable");
    EXPECT_EQ(sim.finishRequest, 1);
}

TEST_F(InstructionBlockTest, JumpOutsideTheBlockIsRefusedWithTheLine) {
    InstructionBlock block(&sim);
    double a = 1, b = 2, d = 0;
    // The block has positions 0 to 2, the jumper being at 1, so 5 lies past its end and -1 before
    // its start. The jumper's line is 40 - target, which gives 35 for the first and 41 for the
    // second.
    for (int target : {5, -1}) {
        CapturedMessages().clear();
        SumInstruction* jumper = Append(block, new SumInstruction(0, &d, &a, &b), 40 - target);
        jumper->next = target;
        block.Execute();
        ASSERT_EQ(CapturedTexts(kSimulatorError).size(), 1u) << target;
        EXPECT_NE(CapturedTexts(kSimulatorError)[0].find(L"outside the block"), std::wstring::npos);
        // Empties the block so that the second jumper is again the only member, at position 1.
        block.Clear();
    }
    // Both jumps were refused, but the line of the first one, 35, is kept.
    EXPECT_EQ(sim.GetErrorLine(), 35);
    EXPECT_EQ(sim.finishRequest, 1);
}

TEST_F(InstructionBlockTest, RelocationMovesValueSlotsAndRecordValues) {
    double a = 1, b = 2, d = 0, moved = 0;
    SumInstruction single(1, &d, &a, &b);
    // Relocation goes by address: a slot changes only if it holds the old one. Here none does, so
    // the destination must stay.
    single.RelocateOperands(&moved, &d); // no slot holds &moved
    EXPECT_EQ(single.destination, &d);
    single.RelocateOperands(&a, &moved);
    EXPECT_EQ(single.operand1, &moved);
    EXPECT_EQ(single.operand2, &b);

    // A record position moves the record's value pointer, not the slot.
    SimulationVariable* matrix = AsRecord(sim.GetVariable(0, 2, 2, 1));
    double* oldValues = matrix->values;
    double other[4] = {};
    // The first operand of this kind is a record, passed in a slot cast to double*. Relocation has
    // to look through it at the record's values.
    traceInstruction trace(1, &d, AsSlot(matrix), nullptr, &sim);
    trace.RelocateOperands(oldValues, other);
    EXPECT_EQ(trace.operand1, AsSlot(matrix));
    EXPECT_EQ(matrix->values, other);
    // The record belongs to the simulator and outlives the local array, so it must not be left
    // pointing there.
    matrix->values = oldValues;

    // Destinations only: the single slots stay untouched.
    MyArray<double*> destinations, operands;
    destinations.Add(&d);
    SumInstruction arrayForm(1, destinations, operands);
    arrayForm.destination = &d; // not used in array form
    arrayForm.RelocateOperands(&d, &moved);
    EXPECT_EQ(arrayForm.destinations[0], &moved);
    EXPECT_EQ(arrayForm.destination, &d);

    // A storage of several doubles moved as one: each slot on one of its
    // doubles goes to the same double of the new storage; a slot beside it
    // or between two doubles stays.
    double from[5] = {}, to[5] = {};
    SumInstruction inside(1, from + 4, from + 1, from + 5);
    // Four doubles move, from + 0 to from + 3. The operand at from + 1 goes to to + 1, while from
    // + 4 and from + 5 lie behind the moved storage and stay.
    inside.RelocateOperands(from, to, 4);
    EXPECT_EQ(inside.destination, from + 4);
    EXPECT_EQ(inside.operand1, to + 1);
    EXPECT_EQ(inside.operand2, from + 5);
    // Four bytes in, halfway through the first double: inside the moved range but not at the start
    // of one of its doubles.
    double* between = reinterpret_cast<double*>(reinterpret_cast<char*>(from) + 4);
    SumInstruction unaligned(1, between, from + 3, nullptr);
    unaligned.RelocateOperands(from, to, 4);
    EXPECT_EQ(unaligned.destination, between);
    EXPECT_EQ(unaligned.operand1, to + 3);
    // Three doubles move here, so from + 2 is the last one covered, and the record's value pointer
    // follows to to + 2.
    matrix->values = from + 2;
    trace.RelocateOperands(from, to, 3);
    EXPECT_EQ(matrix->values, to + 2);
    matrix->values = oldValues;
}

TEST_F(InstructionBlockTest, CacheRestoreAndRenumber) {
    InstructionBlock block(&sim);
    EXPECT_TRUE(block.Restore()); // nothing cached: an empty block
    EXPECT_EQ(block.GetCount(), 2);

    Instruction* a = block.AddInstructionByName(L"end", nullptr, nullptr, nullptr, 1);
    Instruction* b = block.AddInstructionByName(L"trace", nullptr, nullptr, nullptr, 2);
    // Caching sets the members aside and leaves an empty block of two ends, ready to be filled
    // anew.
    block.Cache();
    EXPECT_EQ(block.GetCount(), 2);
    // This member is added while the others are cached. Restore drops it: the count is 4 again,
    // with the old two at positions 1 and 2.
    block.AddInstructionByName(L"end", nullptr, nullptr, nullptr, 3);
    EXPECT_TRUE(block.Restore());
    ASSERT_EQ(block.GetCount(), 4);
    EXPECT_EQ(block.GetAt(1), a);
    EXPECT_EQ(block.GetAt(2), b);

    // Relocation reaches cached instructions too.
    double x = 0, y = 0;
    Instruction* c = block.AddInstructionByName(L"trace", &x, nullptr, nullptr, 4);
    block.Cache();
    // The instruction is out of the live list at this moment, yet its destination has to follow,
    // or it would write to the old address once restored.
    block.RelocateOperands(&x, &y);
    block.Restore();
    EXPECT_EQ(c->destination, &y);

    // An instruction inserted by the system itself is numbered by Renumber.
    endInstruction* inserted = new endInstruction(0, &sim);
    // Inserting straight into the list shifts the later members by one place without changing
    // their index, so until Renumber runs their answers of index + 1 would point one place short.
    block.GetLiveList().InsertAt(1, inserted);
    block.Renumber();
    // Each position but the last must match its index. The closing end is left out because it has
    // to keep 0, the mark that ends a run.
    for (int p = 0; p < block.GetCount() - 1; ++p)
        EXPECT_EQ(block.GetAt(p)->index, p);
    EXPECT_EQ(block.GetAt(block.GetCount() - 1)->index, 0);
}
