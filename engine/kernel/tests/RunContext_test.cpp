// The kernel on its own: blocks driven through a small run context of the
// test's, with no simulator behind it.
#include <gtest/gtest.h>

#include "FakeRunContext.h"
#include "engine/InstructionBlock.h"
#include "engine/MathErrors.h"

namespace {

class KernelTest : public ::testing::Test {
protected:
    // MathErrorFlag() hands out a reference to state that outlives the fixture, so a math error
    // left by one test would otherwise show in the next.
    void SetUp() override { MathErrorFlag() = 0; }

    FakeRunContext context;
    // The block is given the context's address, so context has to be declared first: members are
    // built in this order and destroyed in reverse.
    InstructionBlock block{&context};
};

TEST_F(KernelTest, BlockComputesThroughTheContextsVariables) {
    double* a = context.GetVariable(0, 1, 1, 0);
    double* b = context.GetVariable(1, 1, 1, 0);
    double* sum = context.GetVariable(2, 1, 1, 0);
    double* now = context.GetVariable(3, 1, 1, 0);
    *a = 2.5;
    *b = 4.0;
    context.time = 1.25;
    // The block works on addresses, so the values stored through a and b are read at Execute. 2.5
    // + 4.0 is exact in binary, which allows EXPECT_EQ.
    ASSERT_NE(block.AddInstructionByName(L"add", sum, a, b, 1), nullptr);
    ASSERT_NE(block.AddInstructionByName(L"tim", now, nullptr, nullptr, 2), nullptr);
    block.Execute();
    EXPECT_EQ(*sum, 6.5);
    EXPECT_EQ(*now, 1.25);
    EXPECT_TRUE(context.errors.empty());
}

TEST_F(KernelTest, RunTimeErrorEndsTheRunThroughTheContext) {
    double* d = context.GetVariable(0, 1, 1, 0);
    double* zero = context.GetVariable(1, 1, 1, 0);
    double* x = context.GetVariable(2, 1, 1, 0);
    *x = 1.0;
    // The last argument is the source line, here 9, which the context must give back once 1.0 /
    // 0.0 has failed.
    ASSERT_NE(block.AddInstructionByName(L"div", d, x, zero, 9), nullptr);
    block.Execute();
    ASSERT_EQ(context.errors.size(), 1u);
    EXPECT_EQ(context.finishRequest, 1);
    EXPECT_EQ(context.GetErrorLine(), 9);
    EXPECT_EQ(context.noError, 0);
}

TEST_F(KernelTest, UnknownInstructionIsReportedAndLeftOut) {
    double* d = context.GetVariable(0, 1, 1, 0);
    EXPECT_EQ(block.AddInstructionByName(L"nosuchkind", d, nullptr, nullptr, 3), nullptr);
    EXPECT_EQ(context.errors.size(), 1u);
    EXPECT_FALSE(block.HasInstructions());
}

TEST_F(KernelTest, ConstraintGoesToTheContext) {
    double* v = context.GetVariable(0, 1, 1, 0);
    double* out = context.GetVariable(1, 1, 1, 0);
    double* start = context.GetVariable(2, 1, 1, 0);
    // No Execute follows: adding the instruction is enough to register the constraint.
    block.AddInstructionByName(L"constraint", v, out, start, 4);
    EXPECT_EQ(context.constraints, 1);
}

} // namespace
