// Instruction text that names a matrix where the kind takes a value: the
// record's own address never reaches a value position, so the instruction
// cannot write over the record.
#include "testing/engine/EngineTestSupport.h"
#include "engine/InstructionBlock.h"
#include "engine/OperandLists.h"

TEST_F(EngineTest, MatrixOperandAtAValuePositionIsRefused) {
    SimulationVariable record;
    double storage[3 * 2 + 1] = {};
    record.values = storage;
    record.rows = 3;
    record.columns = 2;
    record.capacity = 6;
    OperandLists lists;
    lists[4].Add(&record);
    InstructionBlock block(&sim);
    const int before = block.GetCount();
    struct Case {
        const char* line;
        const char* token;
    };
    const Case cases[] = {{"mov P0[3,2] 1.5", "P0[3,2]"}, {"add P0(1) P0[3,2] 1", "P0[3,2]"},
                          {"mov P0(2)[1] 1.5", "P0(2)[1]"}, {"mmov P0[3,2] P0[3,2]", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CapturedMessages().clear();
        block.ReadLine(c.line, lists);
        if (!c.token) {
            EXPECT_TRUE(CapturedMessages().empty());
            continue;
        }
        const std::string name(c.line, std::string(c.line).find(' '));
        EXPECT_EQ(CapturedTexts(kSimulatorError),
                  std::vector<std::wstring>{L"Operand \"" + std::wstring(c.token, c.token + std::strlen(c.token)) +
                                            L"\" of instruction \"" + std::wstring(name.begin(), name.end()) +
                                            L"\" is a matrix where the instruction takes a value... ignoring instruction"});
    }
    // Only the matrix move was added; running the block leaves the record whole.
    EXPECT_EQ(before + 1, block.GetCount());
    EXPECT_EQ(storage, record.values);
    EXPECT_EQ(3, record.rows);
}

// A variable that a later operand of the same line grows keeps one storage
// for every operand of the line.
TEST_F(EngineTest, OperandsOfOneLineSeeTheGrownStorage) {
    OperandLists none;
    InstructionBlock block(&sim);
    block.ReadLine("mdet U5 U5[2,2]", none);
    ASSERT_EQ(3, block.GetCount());
    ASSERT_NE(nullptr, sim.variables[5]);
    EXPECT_EQ(sim.variables[5]->values, block.GetAt(1)->destination);
    EXPECT_EQ(AsSlot(sim.variables[5]), block.GetAt(1)->operand1);
    EXPECT_TRUE(CapturedMessages().empty());
}
