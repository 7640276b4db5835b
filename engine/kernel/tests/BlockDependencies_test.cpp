// The dependencies of an evaluation's values on its inputs: through
// temporaries in any order, round jumps and across blocks, the branches'
// operands, and the kinds that make the analysis refuse.
#include <string>
#include <vector>

#include "testing/engine/EngineTestSupport.h"
#include "engine/BlockDependencies.h"
#include "engine/InstructionBlock.h"
#include "platform/text.h"

namespace {

// An instruction of a kind the table does not name (the base's name "nop"
// stands for any such kind).
class NamelessInstruction : public Instruction {
public:
    NamelessInstruction() : Instruction(0, nullptr, nullptr, nullptr) {}
    int Execute() override { return index + 1; }
};

} // namespace

class BlockDependenciesTest : public EngineTest {
protected:
    double x[4] = {};    // the inputs 0 .. 3
    double t[6] = {};    // temporaries
    double out[4] = {};  // the values looked at
    double two = 2.0, offset = 2.0;

    void AddInputs(BlockDependencies& d) {
        for (int i = 0; i < 4; ++i)
            d.AddInput(x + i, i);
    }
    Instruction* Add(InstructionBlock& block, const wchar_t* kind, double* d, double* a, double* b) {
        Instruction* added = block.AddInstructionByName(kind, d, a, b, 1);
        EXPECT_NE(added, nullptr) << std::wstring(kind).size();
        return added;
    }
};

TEST_F(BlockDependenciesTest, KindsAreClassedByHowTheyMoveValues) {
    InstructionBlock block(&sim);
    struct Case {
        const wchar_t* kind;
        InstructionFlow flow;
    };
    const Case cases[] = {
        {L"mov", InstructionFlow::Value}, {L"sin", InstructionFlow::Value}, {L"at2", InstructionFlow::Value},
        {L"tgt", InstructionFlow::Value}, {L"tab", InstructionFlow::Value}, {L"tim", InstructionFlow::Value},
        {L"bgt", InstructionFlow::Branch}, {L"bra", InstructionFlow::Branch}, {L"warn", InstructionFlow::None},
        {L"mar", InstructionFlow::Opaque}, {L"mra", InstructionFlow::Opaque},
    };
    for (const Case& c : cases) {
        Instruction* instruction = block.AddInstructionByName(c.kind, &out[0], &x[0], &x[1], 1);
        ASSERT_NE(instruction, nullptr);
        EXPECT_EQ(FlowOf(*instruction), c.flow) << block.GetCount();
    }
    NamelessInstruction nameless;
    EXPECT_EQ(FlowOf(nameless), InstructionFlow::Opaque);
}

TEST_F(BlockDependenciesTest, ValuesDependOnTheirOperandsThroughTemporariesInAnyOrderAndAcrossBlocks) {
    InstructionBlock first(&sim), second(&sim);
    Add(first, L"mov", &out[1], &t[2], nullptr); // t2 is written below
    Add(first, L"mul", &t[0], &x[0], &x[1]);
    Add(first, L"sin", &out[0], &t[0], nullptr);
    Add(first, L"add", &t[2], &x[2], &two);
    Add(second, L"sub", &out[2], &t[0], &x[3]); // t0 from the first block
    // A temporary written twice depends on both sources.
    Add(second, L"mov", &t[3], &x[0], nullptr);
    Add(second, L"mov", &t[3], &x[2], nullptr);
    Add(second, L"pw2", &out[3], &t[3], nullptr);
    BlockDependencies d;
    AddInputs(d);
    ASSERT_TRUE(d.Analyse({&first, &second}, 1000)) << platform::WideToUtf8(d.Refusal());
    EXPECT_EQ(d.InputsOf(&out[0]), (std::vector<int>{0, 1}));
    EXPECT_EQ(d.InputsOf(&out[1]), (std::vector<int>{2}));
    EXPECT_EQ(d.InputsOf(&out[2]), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(d.InputsOf(&out[3]), (std::vector<int>{0, 2}));
    EXPECT_EQ(d.InputsOf(&x[3]), (std::vector<int>{3}));
    EXPECT_TRUE(d.InputsOf(&t[5]).empty());
}

TEST_F(BlockDependenciesTest, ConditionalBranchesAddTheirOperandsToEveryWrittenValue) {
    InstructionBlock block(&sim);
    // if (x1 > 2) skip the next member: out0 = x0 or stays; out1 = 2 always.
    Add(block, L"bgt", &offset, &x[1], &two);
    Add(block, L"mov", &out[0], &x[0], nullptr);
    Add(block, L"mov", &out[1], &two, nullptr);
    // An unconditional jump adds nothing.
    Add(block, L"bra", &offset, nullptr, nullptr);
    Add(block, L"mov", &out[2], &x[2], nullptr);
    BlockDependencies d;
    AddInputs(d);
    ASSERT_TRUE(d.Analyse({&block}, 1000));
    EXPECT_EQ(d.InputsOf(&out[0]), (std::vector<int>{0, 1}));
    EXPECT_EQ(d.InputsOf(&out[1]), (std::vector<int>{1}));
    EXPECT_EQ(d.InputsOf(&out[2]), (std::vector<int>{1, 2}));
}

TEST_F(BlockDependenciesTest, KindsThatCannotBeFollowedAndTooManyDependenciesRefuse) {
    {
        InstructionBlock block(&sim);
        Add(block, L"mov", &out[0], &x[0], nullptr);
        Add(block, L"mar", &out[1], &x[0], &two);
        BlockDependencies d;
        AddInputs(d);
        EXPECT_FALSE(d.Analyse({&block}, 1000));
        EXPECT_EQ(d.Refusal(), L"mar");
    }
    {
        InstructionBlock block(&sim);
        NamelessInstruction* nameless = new NamelessInstruction;
        nameless->index = block.GetCount() - 1;
        block.GetLiveList().InsertAt(nameless->index, nameless);
        BlockDependencies d;
        EXPECT_FALSE(d.Analyse({&block}, 1000));
        EXPECT_EQ(d.Refusal(), L"nop");
    }
    {
        InstructionBlock block(&sim);
        Add(block, L"add", &t[0], &x[0], &x[1]);
        Add(block, L"add", &t[1], &t[0], &x[2]);
        Add(block, L"add", &out[0], &t[1], &x[3]);
        BlockDependencies d;
        AddInputs(d);
        EXPECT_FALSE(d.Analyse({&block}, 6));
        EXPECT_EQ(d.Refusal(), L"(too many dependencies)");
    }
}
