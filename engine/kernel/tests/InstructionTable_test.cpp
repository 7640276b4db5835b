/*
 * Checks the instruction table as data and then through the objects its creators make. The plain
 * tests walk g_instructionTable by index and query FindInstructionRow, so they need no simulator.
 * The fixture tests need one: they call a row's creator directly, or go through
 * InstructionBlock::AddInstructionByName, and then read the captured messages. The row count and
 * the flag counts are written out here, so a change to the table has to be repeated in this test.
 */
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "testing/engine/EngineTestSupport.h"
#include "engine/ControlInstructions.h"
#include "engine/InstructionBlock.h"
#include "engine/InstructionTable.h"

TEST(InstructionTable, HoldsEveryNameWithItsRecordFlags) {
    // Stops the test on a mismatch, because the loop and the fixed index 165 below depend on this
    // count.
    ASSERT_EQ(InstructionTableSize(), 165);
    std::map<std::tuple<int, int, int>, int> combinations;
    std::set<std::wstring> names;
    std::set<std::wstring> extended;
    for (int i = 0; i < InstructionTableSize(); ++i) {
        const InstructionTableRow& row = g_instructionTable[i];
        ASSERT_NE(row.name, nullptr);
        ASSERT_NE(row.creator, nullptr) << i;
        // A combination seen for the first time starts at 0, since operator[] value-initialises
        // the new entry.
        ++combinations[{row.destinationRecordFlag, row.firstOperandRecordFlag, row.furtherOperandRecordFlag}];
        EXPECT_TRUE(names.insert(row.name).second) << "duplicate name at row " << i;
        if (row.extendedCreator) extended.insert(row.name);
        // The lookup finds the row itself.
        EXPECT_EQ(FindInstructionRow(row.name), &row);
    }
    // The row after the last one has a null name. Loops that run until r->name is null end on it.
    EXPECT_EQ(g_instructionTable[165].name, nullptr);
    // The six counts add up to the table size: 118 + 27 + 9 + 6 + 3 + 2 = 165. A new instruction
    // changes the size above and one entry here.
    std::map<std::tuple<int, int, int>, int> expected = {{{0, 0, 0}, 118}, {{1, 1, 1}, 27}, {{1, 1, 0}, 9},
                                                         {{0, 1, 0}, 6},   {{0, 1, 1}, 3},  {{1, 0, 0}, 2}};
    EXPECT_EQ(combinations, expected);
    EXPECT_EQ(extended, (std::set<std::wstring>{L"dll", L"sfunctiondll", L"sfunctiondll2", L"linsolve"}));
}

TEST(InstructionTable, LookupIsExactAndCaseSensitive) {
    const InstructionTableRow* rows[] = {FindInstructionRow(L"Adjoint"), FindInstructionRow(L"adjoint"),
                                         FindInstructionRow(L"Adjoint1"), FindInstructionRow(L"adjoint1")};
    std::set<const InstructionTableRow*> distinct(std::begin(rows), std::end(rows));
    EXPECT_EQ(distinct.size(), 4u);
    // Four distinct pointers could still include one null, so a failed lookup is ruled out
    // separately.
    EXPECT_EQ(distinct.count(nullptr), 0u);
    // "nop" is absent although instructions report that name: it is what flk and hlg create. "add
    // " shows that a trailing blank is not trimmed.
    for (const wchar_t* absent : {L"nop", L"constraint", L"add ", L"", L"ADD"})
        EXPECT_EQ(FindInstructionRow(absent), nullptr) << absent;
    EXPECT_EQ(FindInstructionRow(nullptr), nullptr);

    const InstructionTableRow* mdet = FindInstructionRow(L"mdet");
    ASSERT_NE(mdet, nullptr);
    EXPECT_EQ(mdet->destinationRecordFlag, 0);
    EXPECT_EQ(mdet->furtherOperandRecordFlag, 1);
}

class ControlKindCreation : public EngineTest {};

TEST_F(ControlKindCreation, EveryControlNameCreatesItsKind) {
    struct Case {
        const wchar_t* name;
        // What GetName returns, which differs from the table name for flk and hlg.
        const wchar_t* kindName;
        bool (*isKind)(Instruction*);
    };
    const Case cases[] = {
        {L"end", L"end", [](Instruction* i) { return dynamic_cast<endInstruction*>(i) != nullptr; }},
        {L"stop", L"stop", [](Instruction* i) { return dynamic_cast<stopInstruction*>(i) != nullptr; }},
        {L"warn", L"warn", [](Instruction* i) { return dynamic_cast<warnInstruction*>(i) != nullptr; }},
        {L"initial", L"initial",
         [](Instruction* i) { return dynamic_cast<initialInstruction*>(i) != nullptr; }},
        {L"trace", L"trace", [](Instruction* i) { return dynamic_cast<traceInstruction*>(i) != nullptr; }},
        {L"flk", L"nop", [](Instruction* i) { return dynamic_cast<nopInstruction*>(i) != nullptr; }},
        {L"hlg", L"nop", [](Instruction* i) { return dynamic_cast<nopInstruction*>(i) != nullptr; }},
    };
    SimulationVariable* matrix = AsRecord(sim.GetVariable(0, 2, 2, 1));
    for (const Case& c : cases) {
        const InstructionTableRow* row = FindInstructionRow(c.name);
        ASSERT_NE(row, nullptr) << c.name;
        double value = 1.0;
        // The creator is called without a block, so the test deletes the result itself. The 7
        // arrives as the index, while the line number stays at -1.
        Instruction* made = row->creator(7, AsSlot(matrix), AsSlot(matrix), &value, &sim);
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_TRUE(c.isKind(made)) << c.name;
        EXPECT_STREQ(made->GetName(), c.kindName);
        EXPECT_EQ(made->index, 7);
        EXPECT_EQ(made->lineNumber, -1);
        delete made;
    }
    EXPECT_TRUE(CapturedMessages().empty());
}

// A creator that refuses (here: an operand is missing) says why, once; the
// name is not also reported as unknown.
TEST_F(ControlKindCreation, CreatorThatRefusesReportsOnce) {
    InstructionBlock block(&sim);
    double a = 1, d = 0;
    // The null is the missing second operand.
    EXPECT_EQ(block.AddInstructionByName(L"add", &d, &a, nullptr, 4), nullptr);
    EXPECT_EQ(block.GetCount(), 2);
    ASSERT_EQ(CapturedTexts(kSimulatorError).size(), 1u);
    EXPECT_EQ(CapturedTexts(kSimulatorError)[0], L"Missing operand in \"add\" instruction... ignoring instruction");
    EXPECT_EQ(sim.GetErrorLine(), -1);
}
