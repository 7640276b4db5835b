/*
 * Checks the comparison, logic, branch and bit instructions by building them by name and running
 * them on chosen operands. Value kinds are run alone through Compute, which reads the destination
 * afterwards, and branches through Branch, which gives the position they answer. One test puts
 * branches into an interpreted block, to show that the answered position really steers execution.
 * The tables lean on NaN, negative zero, tiny values and the edges of 32-bit integers, where a
 * plausible implementation differs most easily.
 */
#include <string>

#include "testing/engine/InstructionKindTestSupport.h"
#include "engine/LogicInstructions.h"

namespace {

// Converts each wide character to one char, which keeps the text intact only for ASCII; the
// instruction names passed here are. The text must not be null, since wcslen reads it.
std::string Narrow(const wchar_t* text) {
    return std::string(text, text + std::wcslen(text));
}

} // namespace

class LogicInstructions : public InstructionKindTest {
protected:
    // Execute of a two-operand kind at position 1; the destination's value.
    double Compute(const wchar_t* name, double a, double b) {
        // No case expects 99, so an instruction that leaves its destination unwritten fails the
        // comparison.
        double* d = Value(99.0);
        std::unique_ptr<Instruction> instruction = Make(name, d, Value(a), Value(b));
        // A kind that doesn't branch answers the next position, here 1 + 1 = 2.
        EXPECT_EQ(instruction->Execute(), 2);
        return *d;
    }
    // The position a branch at `index` answers.
    int Branch(const wchar_t* name, int index, double offset, double a = 0, double b = 0) {
        // The offset takes the first operand, where Compute puts the destination; the tested or
        // compared values follow it.
        std::unique_ptr<Instruction> instruction = Make(name, Value(offset), Value(a), Value(b));
        // Must be set before Execute, because the target is counted from the instruction's own
        // position: index 5 with offset 3 gives 8.
        instruction->index = index;
        return instruction->Execute();
    }
};

TEST_F(LogicInstructions, ComparisonsAndLogicGiveTruthValues) {
    struct Case {
        const wchar_t* name;
        double a, b, expected;
    };
    // With a NaN operand each comparison gives 0 except tne, which gives 1. The logic kinds take
    // any nonzero value as true, without a tolerance: 1e-300 and NaN count as true, -0.0 as false.
    // They work on truth values and not on bits, so xor of 3 and 4 is 0.
    const Case cases[] = {
        {L"teq", 2, 2, 1},      {L"teq", 2, 3, 0},    {L"teq", kNaN, kNaN, 0}, {L"tne", 2, 3, 1},
        {L"tne", 2, 2, 0},      {L"tne", kNaN, 1, 1}, {L"tne", kNaN, kNaN, 1}, {L"tgt", 3, 2, 1},
        {L"tgt", 2, 2, 0},      {L"tgt", kNaN, 2, 0}, {L"tge", 2, 2, 1},       {L"tge", 1, 2, 0},
        {L"tge", 2, kNaN, 0},   {L"tlt", 1, 2, 1},    {L"tlt", 2, 2, 0},       {L"tlt", kNaN, 2, 0},
        {L"tle", 2, 2, 1},      {L"tle", 3, 2, 0},    {L"tle", kNaN, kNaN, 0}, {L"and", 0.5, -2, 1},
        {L"and", 0.5, 0, 0},    {L"and", kNaN, 1, 1}, {L"orr", 0, 0, 0},       {L"orr", 0, -0.0, 0},
        {L"orr", 0, 1e-300, 1}, {L"orr", kNaN, 0, 1}, {L"xor", 3, 4, 0},       {L"xor", 3, 0, 1},
        {L"xor", 0, kNaN, 1},   {L"xor", 0, 0, 0},    {L"not", 0, 0, 1},       {L"not", -0.0, 0, 1},
        {L"not", 2, 0, 0},      {L"not", kNaN, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Narrow(c.name) << " " << c.a << " " << c.b);
        EXPECT_TRUE(SameBits(Compute(c.name, c.a, c.b), c.expected));
    }
}

TEST_F(LogicInstructions, BranchesAnswerTheirTarget) {
    struct Case {
        const wchar_t* name;
        int index;
        double offset, a, b;
        int expected;
    };
    // A branch not taken answers index + 1, here 6. The offset is truncated toward zero before it
    // is added: -2.9 becomes -2 and gives 3, whereas truncating the sum 2.1 would give 2. NaN
    // operands fall through in the ordered comparisons and in beq, but take bne.
    const Case cases[] = {
        {L"bra", 5, 3, 0, 0, 8},       {L"bra", 5, -4, 0, 0, 1},     {L"bra", 5, 2.9, 0, 0, 7},
        {L"bra", 5, -2.9, 0, 0, 3},    {L"btr", 5, 3, 1e-300, 0, 8}, {L"btr", 5, 3, 0, 0, 6},
        {L"btr", 5, 3, kNaN, 0, 8},    {L"bfa", 5, 3, 0, 0, 8},      {L"bfa", 5, 3, -0.0, 0, 8},
        {L"bfa", 5, 3, 1e-300, 0, 6},  {L"beq", 5, 3, 2, 2, 8},      {L"beq", 5, 3, 2, 1, 6},
        {L"beq", 5, 3, kNaN, kNaN, 6}, {L"bne", 5, 3, 2, 1, 8},      {L"bne", 5, 3, 2, 2, 6},
        {L"bne", 5, 3, kNaN, 2, 8},    {L"bgt", 5, 3, 3, 2, 8},      {L"bgt", 5, 3, 2, 2, 6},
        {L"bgt", 5, 3, kNaN, 2, 6},    {L"bge", 5, 3, 2, 2, 8},      {L"bge", 5, 3, 1, 2, 6},
        {L"bge", 5, 3, 2, kNaN, 6},    {L"blt", 5, 3, 1, 2, 8},      {L"blt", 5, 3, 2, 2, 6},
        {L"blt", 5, 3, kNaN, 2, 6},    {L"ble", 5, 3, 2, 2, 8},      {L"ble", 5, 3, 3, 2, 6},
        {L"ble", 5, 3, kNaN, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << Narrow(c.name) << " offset " << c.offset << " " << c.a << " " << c.b);
        EXPECT_EQ(Branch(c.name, c.index, c.offset, c.a, c.b), c.expected);
    }
    // Offsets whose target lies outside every block position give -1, which
    // the block refuses.
    EXPECT_EQ(Branch(L"bra", 5, kNaN), -1);
    EXPECT_EQ(Branch(L"bra", 5, -6), -1);
    // 5 + 2147483647 doesn't fit a 32-bit int; the sum must be caught and not wrap round to a
    // negative position.
    EXPECT_EQ(Branch(L"bra", 5, 2147483647.0), -1);
}

// A counting loop: i = i + 1 while i < 4; then a forward jump over one
// instruction that must not run.
TEST_F(LogicInstructions, BranchesSteerTheInterpretedBlock) {
    InstructionBlock block(&sim);
    double* i = Value(0);
    double* one = Value(1);
    double* limit = Value(4);
    // Offsets count from the branch itself: -1 at position 2 leads to 1, and 2 at position 3 leads
    // to 5.
    double* back = Value(-1);
    double* skip = Value(2);
    double* marker = Value(0);
    block.AddInstructionByName(L"add", i, i, one, 1);              // 1
    block.AddInstructionByName(L"blt", back, i, limit, 2);         // 2: back to 1 while i < 4
    block.AddInstructionByName(L"bra", skip, nullptr, nullptr, 3); // 3: over 4
    block.AddInstructionByName(L"mov", marker, one, nullptr, 4);   // 4: skipped
    block.AddInstructionByName(L"add", marker, marker, limit, 5);  // 5
    block.Execute();
    // The branch goes back with i at 1, 2 and 3 and falls through at 4.
    EXPECT_EQ(*i, 4.0);
    // The marker tells whether position 4 ran: 0 + 4 = 4 when it is skipped, 1 + 4 = 5 if the mov
    // had run.
    EXPECT_EQ(*marker, 4.0);
    EXPECT_TRUE(Errors().empty());

    // A target outside the block is refused and ends the run.
    *skip = 50;
    *i = 0;
    // Operands are read through their pointers at execution, so the new offset works without
    // rebuilding the block. The loop runs to its end again, then the branch at 3 asks for 3 + 50 =
    // 53.
    block.Execute();
    EXPECT_EQ(LastError(), L"Jump to position 53 outside the block in \"bra\" instruction");
    EXPECT_EQ(sim.finishRequest, 1);
}

TEST_F(LogicInstructions, BitOperationsOnTruncatedIntegers) {
    struct Case {
        const wchar_t* name;
        double a, b, expected;
    };
    // Operands are truncated first, so 6.9 and 3.2 give 6 & 3 = 2. Bits are numbered from 1 and
    // wrap modulo 32: both 0 and 32 mean the sign bit, 33 means bit 1. Results are signed, so
    // setting bit 32 of 0 gives -2147483648. Right shifts keep the sign, and a shift of 33 acts as
    // 1. For bitcmp the second operand is a width: 5 in 4 bits gives 10, while -1 complements the
    // whole integer to -6.
    const Case cases[] = {
        {L"bitand", 6.9, 3.2, 2},
        {L"bitand", -1, 255, 255},
        {L"bitor", 4, 1, 5},
        {L"bitor", -2147483648.0, 1, -2147483647.0},
        {L"bitxor", 6, 3, 5},
        {L"bitxor", kNaN, 0, -2147483648.0}, // NaN truncates to the lowest integer
        {L"bitset", 0, 1, 1},
        {L"bitset", 0, 32, -2147483648.0},
        {L"bitset", 0, 0, -2147483648.0},
        {L"bitset", 0, 33, 1},
        {L"bitset", 0, -1, 1073741824.0}, // (-1 + 31) mod 32 = 30
        {L"bitclear", -1, 32, 2147483647.0},
        {L"bitclear", 7, 2, 5},
        {L"bitget", 5, 1, 1},
        {L"bitget", 5, 2, 0},
        {L"bitget", -2147483648.0, 32, 1}, // the sign bit reads as set
        {L"bitget", 2147483647.0, 32, 0},
        {L"bitget", -1, 0, 1},
        {L"bitshift", 1, 3, 8},
        {L"bitshift", -16, -2, -4},
        {L"bitshift", 1, 33, 2},
        {L"bitshift", 5, 0, 5},
        {L"bitshift", 1, 31, -2147483648.0},
        {L"bitshift", 3, 31, -2147483648.0}, // bits shifted out are lost
        {L"bitshift", -1, -2147483648.0, -1},
        {L"bitcmp", 5, 4, 10},
        {L"bitcmp", 5, -1, -6},
        {L"bitcmp", 0, 31, 2147483647.0},
        {L"swapbytes", 1, 0, 16777216.0},
        {L"swapbytes", 128, 0, -2147483648.0},
        {L"swapbytes", 305419896.0, 0, 2018915346.0}, // 0x12345678 -> 0x78563412
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Narrow(c.name) << " " << c.a << " " << c.b);
        EXPECT_TRUE(SameBits(Compute(c.name, c.a, c.b), c.expected));
    }
}

TEST_F(LogicInstructions, NamesAndMissingOperands) {
    const wchar_t* names[] = {L"teq",    L"tne",      L"tgt",    L"tge",      L"tlt",    L"tle",
                              L"and",    L"orr",      L"xor",    L"not",      L"bra",    L"btr",
                              L"bfa",    L"beq",      L"bne",    L"bgt",      L"bge",    L"blt",
                              L"ble",    L"bitand",   L"bitor",  L"bitxor",   L"bitset", L"bitclear",
                              L"bitget", L"bitshift", L"bitcmp", L"swapbytes"};
    for (const wchar_t* name : names) {
        std::unique_ptr<Instruction> instruction = Make(name, Value(0), Value(1), Value(1));
        // Stops the test on null, as the next line uses the instruction.
        ASSERT_NE(instruction, nullptr);
        EXPECT_STREQ(instruction->GetName(), name);
    }
    // The unconditional branch needs its offset alone; beq also needs both compared values, and
    // Make answers null with a message when one is absent.
    EXPECT_NE(Make(L"bra", Value(1), nullptr), nullptr);
    EXPECT_EQ(Make(L"bra", nullptr, nullptr), nullptr);
    EXPECT_EQ(Make(L"beq", Value(1), Value(1), nullptr), nullptr);
    EXPECT_EQ(LastError(), L"Missing operand in \"beq\" instruction... ignoring instruction");
}
