/*
 * Checks the simulator's bookkeeping around a model: which block an added instruction lands in,
 * how discrete systems and instruction tables survive a rebuild, and what a few run services
 * report. The tests drive the fixture's `sim` directly and read its reports back through
 * CapturedMessages and CapturedTexts. Captured messages pile up within a test, so a check that
 * expects an exact list counts every earlier report unless the capture was cleared first.
 */
#include "testing/engine/EngineTestSupport.h"
#include "engine/ContinuousSystem.h"
#include "engine/ControlInstructions.h"
#include "engine/DiscreteSystem.h"
#include "engine/MatlabConnection.h"
#include "engine/SimulatorConstraintSolver.h"
#include "platform/crt.h"
#include "platform/text.h"
#include "testing/TempDir.h"

class SimulatorTest : public EngineTest {};

TEST_F(SimulatorTest, AddInstructionListChoosesTheBlockAndTheForm) {
    double d = 0, a = 1, b = 2, c = 3;
    MyArray<double*> destinations, operands;
    destinations.Add(&d);
    operands.Add(&a);
    operands.Add(&b);
    const struct {
        int code;
        int block;
    } codes[] = {{0, kContinuousInitialBlock},  {1, kContinuousExitBlock},    {2, kContinuousStaticBlock},
                 {3, kContinuousInputBlock},    {4, kContinuousDynamicBlock}, {5, kContinuousOutputBlock},
                 {6, kContinuousAlgebraicBlock}};
    for (const auto& code : codes) {
        Instruction* made =
            sim.AddInstructionList(code.code, L"warn", destinations, operands, 40 + code.code);
        ASSERT_NE(made, nullptr) << code.code;
        InstructionBlock* block = sim.GetContinuousSystem()->GetBlock(code.block);
        // Holds for each code only while no two codes share a block: a second instruction in the
        // same block would raise the count above 3. One added instruction sits at index 1, so the
        // block holds two entries besides it.
        EXPECT_EQ(block->GetCount(), 3) << code.code;
        EXPECT_EQ(block->GetAt(1), made);
        EXPECT_EQ(made->lineNumber, 40 + code.code);
        EXPECT_EQ(made->operand2, &b);
    }
    EXPECT_TRUE(CapturedMessages().empty());

    // Codes without a block add nothing, silently; a missing discrete system
    // is reported.
    EXPECT_EQ(sim.AddInstructionList(50, L"warn", destinations, operands, 1), nullptr);
    EXPECT_EQ(sim.AddInstructionList(-1, L"warn", destinations, operands, 1), nullptr);
    EXPECT_TRUE(CapturedMessages().empty());
    // Codes from 100 up carry a discrete index, here 103 - 100 = 3. No discrete system exists yet,
    // so this call and the direct one with index 0 each report the same text, which gives the two
    // expected entries.
    EXPECT_EQ(sim.AddInstructionList(103, L"warn", destinations, operands, 1), nullptr);
    EXPECT_EQ(sim.AddDiscreteStaticInstruction(0, L"warn", &d, &a, &b, 1), nullptr);
    EXPECT_EQ(CapturedTexts(kSimulatorError),
              std::vector<std::wstring>(2, L"Wrong discrete index given when adding Discrete Instruction"));

    // Three operands go to the array form.
    CapturedMessages().clear();
    operands.Add(&c);
    EXPECT_EQ(sim.AddInstructionList(4, L"warn", destinations, operands, 1), nullptr);
    // The system must exist before 100 + k is used, otherwise the index error would come up
    // instead of the unknown instruction.
    int k = sim.FindOrCreateDiscreteSystem(L"d", 0);
    EXPECT_EQ(sim.AddInstructionList(100 + k, L"warn", destinations, operands, 1), nullptr);
    EXPECT_EQ(
        CapturedTexts(kSimulatorError),
        std::vector<std::wstring>(2, L"Unknown extended Instruction \"warn\" found... ignoring instruction"));
}

TEST_F(SimulatorTest, DiscreteSystemsAreFoundAgainByNameAfterARebuild) {
    int first = sim.FindOrCreateDiscreteSystem(L"fast", 0);
    DiscreteSystem* fast = sim.GetDiscreteSystem(first);
    fast->SetTimeInterval(0.25);
    int second = sim.FindOrCreateDiscreteSystem(L"slow", 1);
    DiscreteSystem* slow = sim.GetDiscreteSystem(second);
    EXPECT_EQ(*slow->GetTimeInterval(), 0.25); // inherited from the last other system
    EXPECT_EQ(sim.GetNrDiscreteSystems(), 2);

    // Must come before the deletions: the cached systems are found again by name below, and the
    // checks compare them with the pointers taken here.
    sim.TransferDiscreteSystemsToCache();
    sim.DeleteDiscreteSystem(first);
    sim.DeleteDiscreteSystem(second);
    EXPECT_EQ(sim.GetNrDiscreteSystems(), 0);
    EXPECT_EQ(sim.GetSampleTime(first), nullptr);

    // The rebuilt model asks for "slow" first: it takes the first free slot.
    int again = sim.FindOrCreateDiscreteSystem(L"slow", 0);
    // "slow" had the second slot before and now gets slot 0, so an index is not valid across a
    // rebuild; the name is what identifies a system.
    EXPECT_EQ(again, 0);
    EXPECT_EQ(sim.GetDiscreteSystem(again), slow);
    // Created with 1 and asked for again with 0: the reused system takes the flag of the latest
    // request.
    EXPECT_EQ(slow->IsEventDriven(), 0);
    EXPECT_EQ(sim.GetDiscreteSystem(sim.FindOrCreateDiscreteSystem(L"fast", 0)), fast);
    // "fast" now sits in slot 1 and still has the interval set before it was cached.
    EXPECT_EQ(*sim.GetSampleTime(1), 0.25);
    // A name that is not cached makes a new system in a new slot.
    int third = sim.FindOrCreateDiscreteSystem(L"new", 0);
    EXPECT_EQ(third, 2);
    EXPECT_NE(sim.GetDiscreteSystem(third), fast);

    // Systems without instructions go at pre-initialisation.
    sim.AddDiscreteInstruction(1, L"end", nullptr, nullptr, nullptr, 3);
    sim.DeleteUnusedDiscreteSystems();
    // Slots 0 and 2 are emptied, but "fast" stays at index 1: the remaining systems are not moved
    // together.
    EXPECT_EQ(sim.GetNrDiscreteSystems(), 1);
    EXPECT_EQ(sim.GetDiscreteSystem(1), fast);
}

TEST_F(SimulatorTest, CacheMovesTablesAndRunStateAsideAndBack) {
    double* text = sim.AddStringConstant(L"w")->values;
    Instruction* warn = sim.AddDynamicInstruction(L"warn", text, nullptr, nullptr, 1);
    ASSERT_EQ(sim.warnings.GetCount(), 1);
    sim.time = 3.5;
    sim.eventsPresent = 1;
    sim.preInitialised = 1;
    sim.lastAcceptedTime = 3.0;
    sim.CacheInstructions();
    EXPECT_EQ(sim.warnings.GetCount(), 0);
    EXPECT_FALSE(sim.GetContinuousSystem()->GetDynamicBlock()->HasInstructions());

    // The model is rebuilt and run meanwhile.
    sim.AddDynamicInstruction(L"warn", text, nullptr, nullptr, 2);
    // These values differ from the cached ones so that the restore shows. The count of 1
    // afterwards means the rebuilt table is replaced, not appended to.
    sim.time = 9;
    sim.eventsPresent = 0;
    sim.preInitialised = 0;
    sim.RestoreInstructions();
    ASSERT_EQ(sim.warnings.GetCount(), 1);
    EXPECT_EQ(static_cast<Instruction*>(sim.warnings[0]), warn);
    EXPECT_EQ(sim.GetContinuousSystem()->GetDynamicBlock()->GetAt(1), warn);
    EXPECT_EQ(sim.time, 3.5);
    EXPECT_EQ(sim.eventsPresent, 1);
    EXPECT_EQ(sim.preInitialised, 1);
    EXPECT_EQ(sim.lastAcceptedTime, 3.0);
}

TEST_F(SimulatorTest, MatlabRandomAndAdditionalInfo) {
    // No bridge: an empty folder in place of the one beside the library.
    testing_support::TempDir noBridges;
    MatlabConnection::SetBridgeFolder(platform::Utf8ToWide(noBridges.path()).c_str());
    // With a finish request pending the connection gives up silently. The return value is 0 in
    // both cases, so only the error message tells them apart.
    sim.finishRequest = 1;
    EXPECT_EQ(sim.ConnectToMatlab(), 0);
    EXPECT_TRUE(CapturedMessages().empty());
    sim.finishRequest = 0;
    EXPECT_EQ(sim.ConnectToMatlab(), 0);
    EXPECT_EQ(sim.GetMatlabConnection(), nullptr);
    EXPECT_EQ(CapturedTexts(kSimulatorError).size(), 1u);
    // The folder is set through the class, not through `sim`, so it would outlive this test if it
    // were not reset.
    MatlabConnection::SetBridgeFolder(nullptr);

    sim.SeedRandom(5);
    int first = platform::Rand();
    sim.SeedRandom(9); // already seeded in this run
    // Seeding the platform generator directly with 5 replays the sequence, so the equal draw shows
    // that SeedRandom passed its seed on.
    platform::SRand(5);
    EXPECT_EQ(platform::Rand(), first);
    EXPECT_EQ(sim.randomSeeded, 1);

    MyString info(L"unchanged");
    // Without constraints the caller's string is left as it was; once one is added the whole text
    // is replaced, with 0 evaluations because nothing has been solved.
    sim.GetAdditionalInfo(info);
    EXPECT_EQ(std::wstring(info.GetString()), L"unchanged");
    double x = 0;
    sim.AddConstraint(&x, &x, &x);
    sim.GetAdditionalInfo(info);
    EXPECT_EQ(std::wstring(info.GetString()), L"Number of constraint solving evaluations: 0");
}
