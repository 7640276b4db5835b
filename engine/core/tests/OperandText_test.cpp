/*
 * Checks the text form of instructions in both directions. Writing turns the addresses an
 * instruction holds into tokens by searching operand lists, and reading resolves tokens back to
 * addresses, either in such lists or, when none are given, in the simulator's variable table. A
 * small set of records with known shapes stands behind most cases, so that expected values can be
 * written as a record plus an element offset. The later tests go from single operands to lines and
 * whole blocks, where text read, written and read again must come out unchanged.
 */
#include <fstream>
#include <sstream>
#include <string>

#include "testing/engine/EngineTestSupport.h"
#include "engine/ContinuousSystem.h"
#include "engine/ControlInstructions.h"
#include "engine/InstructionBlock.h"
#include "foundation/MyString.h"
#include "platform/text.h"

namespace {

// A value-position kind whose text form the tests look at.
class MulInstruction : public Instruction {
public:
    using Instruction::Instruction;
    int Execute() override { return index + 1; }
    const wchar_t* GetName() const override { return L"mul"; }
};

// A kind with record positions at the destination and operand 0.
class RecordInstruction : public Instruction {
public:
    using Instruction::Instruction;
    int Execute() override { return index + 1; }
    const wchar_t* GetName() const override { return L"rec"; }
    // The position is ignored, so a destination is taken as a record slot, while among the
    // operands only position 0 is. Operand 1 therefore holds a plain value address, which is why
    // the `rec` case below ends in `V2` without a shape.
    bool IsIndirectResult(int) const override { return true; }
    bool IsIndirectOperand(int position) const override { return position == 0; }
};

// Owns a few records and lists them: V0..V3 (V3 has six elements), P0 3x2,
// P1 4x1, and literals 3 and 2.5 and one text.
class ListedRecords {
public:
    explicit ListedRecords(Simulator& sim) {
        // Row counts come out as 1, 3, 1 and 6 for V0 to V3. V1(2) and V3(5) are thus the last
        // valid elements, and V3(6) is the first one refused.
        for (int i = 0; i < 4; ++i)
            lists[5].Add(Make(i == 3 ? 6 : (i == 1 ? 3 : 1), 1));
        lists[4].Add(Make(3, 2));
        lists[4].Add(Make(4, 1));
        // Constants belong to the simulator and are not added to `owned`. This one is kept in a
        // field because tests compare its address, not only its number.
        three = sim.AddConstant(3.0);
        lists[1].Add(three);
        lists[1].Add(sim.AddConstant(2.5));
        text = sim.AddStringConstant(L"Tank 7");
        lists[1].Add(text);
        lists[2].Add(text);
    }
    // The body runs before the members are destroyed, so the value arrays in `storage` still exist
    // while the records that point to them are deleted.
    ~ListedRecords() { owned.DeleteAll(); }

    SimulationVariable* V(int i) { return lists[5][i]; }
    SimulationVariable* P(int i) { return lists[4][i]; }

    OperandLists lists;
    SimulationVariable* three;
    SimulationVariable* text;

private:
    // Allocates one zeroed double more than the shape needs, but `capacity` leaves it out: a 3 x 2
    // record has seven doubles and a capacity of 6. The record and its array go into separate
    // containers, which release them separately.
    SimulationVariable* Make(int rows, int columns) {
        SimulationVariable* v = new SimulationVariable;
        v->values = new double[rows * columns + 1]();
        v->rows = rows;
        v->columns = columns;
        v->capacity = rows * columns;
        owned.Add(v);
        storage.Add(v->values);
        return v;
    }
    MyDeepDeleteArray<SimulationVariable> owned;
    struct Storage : MyArray<double*> {
        ~Storage() {
            for (int i = 0; i < GetCount(); ++i)
                delete[](*this)[i];
        }
    } storage;
};

// Returns a copy, since the MyString that receives the text ends with this call.
std::wstring TextOf(const Instruction& instruction, const OperandLists& lists) {
    MyString text;
    instruction.WriteText(text, lists);
    return text.GetString();
}

// Binary mode keeps the line ends as stored, which the exact comparison in the round trip relies
// on. A file that cannot be opened gives an empty string, so callers have to check for that.
std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(ENGINE_SOURCE_DIR) + "/core/tests/data/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

class OperandText : public EngineTest {};

TEST_F(OperandText, WritesTokensByListLetterElementAndShape) {
    ListedRecords r(sim);
    double outside = 0;
    // A 1 x 1 record whose values start inside V3's array. The writer is expected to trace that
    // address back to V3 and print V3(4)[1].
    SimulationVariable* reference = sim.AddVariableReference(r.V(3)->values + 4);
    struct Case {
        const char* what;
        Instruction* instruction;
        const wchar_t* text;
    };
    MulInstruction mul(1, r.V(1)->values + 2, r.P(0)->values, r.three->values);
    // `outside` is a local variable in none of the lists, so its address can only be written as
    // U?.
    MulInstruction scalars(1, r.V(3)->values, r.V(3)->values + 5, &outside);
    // In this form a null operand produces no token; in the array form below a null entry is
    // written as NULL, which keeps the later operands in their places.
    MulInstruction literals(1, r.lists[1][1]->values, r.text->values, nullptr);
    RecordInstruction matrices(1, AsSlot(r.P(0)), AsSlot(r.P(1)), r.V(2)->values);
    RecordInstruction element(1, AsSlot(reference), AsSlot(r.three), nullptr);
    MyArray<double*> destinations, operands;
    destinations.Add(r.V(0)->values);
    operands.Add(nullptr);
    operands.Add(&outside);
    MulInstruction arrayForm(1, destinations, operands);
    const Case cases[] = {
        {"element and literal", &mul, L"mul V1(2) P0 3"},
        {"element 0, element 5, unknown address", &scalars, L"mul V3 V3(5) U?"},
        {"number and text literals", &literals, L"mul 2.5 \"Tank 7\""},
        {"record shapes", &matrices, L"rec P0[3,2] P1[4] V2"},
        {"1 x 1 reference into a larger record, literal record", &element, L"rec V3(4)[1] 3"},
        {"array form with a null entry", &arrayForm, L"mul V0 NULL U?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOf(*c.instruction, r.lists), c.text) << c.what;

    // No name: no text at all.
    sstmExitInstruction unnamed(1, &sim, &outside);
    EXPECT_EQ(TextOf(unnamed, r.lists), L"");
}

TEST_F(OperandText, ResolvesTheOperandGrammar) {
    ListedRecords r(sim);
    InstructionBlock block(&sim);
    // The instruction name, the destination flag and the position together select whether a value
    // address or a record comes back. The defaults ask for operand 0 of `warn`.
    auto resolve = [&](const char* token, const wchar_t* name = L"warn", bool destination = false,
                       int position = 0) {
        return block.ResolveOperand(token, r.lists, name, destination, position);
    };
    EXPECT_EQ(resolve(""), nullptr);
    EXPECT_EQ(resolve("V3"), r.V(3)->values);
    EXPECT_EQ(resolve("V3(5)"), r.V(3)->values + 5);
    // Records go only where the kind takes one (mmov: destination and
    // operand 0); there a plain variable stands for its record.
    EXPECT_EQ(resolve("P0[3,2]", L"mmov"), AsSlot(r.P(0)));
    EXPECT_EQ(resolve("P1[4]", L"mmov", true), AsSlot(r.P(1)));
    EXPECT_EQ(resolve("P1", L"mmov"), AsSlot(r.P(1)));
    // The same token as in the line before, but position 1 of mmov takes a value, so the result is
    // the address of the first element.
    EXPECT_EQ(resolve("P1", L"mmov", false, 1), r.P(1)->values);

    // An element with a shape gets a record of its own over V3's storage. It must not own that
    // storage, because a pointer four elements into an array cannot be freed.
    SimulationVariable* reference = AsRecord(resolve("V3(4)[1]", L"mmov"));
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->values, r.V(3)->values + 4);
    EXPECT_EQ(reference->ElementCount(), 1);
    EXPECT_EQ(reference->ownsStorage, 0);

    // Constants: equal numbers share a record; the row's flags decide
    // between value and record (trace: operand 0 is a record position). A
    // number in a result position has a record of its own, so that the
    // instruction's write changes no other operand.
    EXPECT_EQ(resolve("3"), r.three->values);
    EXPECT_EQ(resolve("3", L"trace", false, 0), AsSlot(r.three));
    const double* own = resolve("3", L"trace", true, 0);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, r.three->values);
    EXPECT_EQ(*own, 3.0);
    // Adding 2.0 again returns the record that the resolver used, so the comparison holds only
    // while equal constants are shared.
    EXPECT_EQ(resolve("2", L"mdet", false, 1), AsSlot(sim.AddConstant(2.0)));
    const double* ownTwo = resolve("2", L"mdet", true, 0);
    ASSERT_NE(ownTwo, nullptr);
    EXPECT_NE(ownTwo, sim.AddConstant(2.0)->values);
    EXPECT_EQ(*ownTwo, 2.0);
    EXPECT_EQ(resolve("-1.5e-3", L"nosuchname"), sim.AddConstant(-1.5e-3)->values);
    // The quotes and the spaces just inside them are dropped, and the position receives the text's
    // record.
    SimulationVariable* text = AsRecord(resolve("\"  Tank 9 \"", L"initial", true, 0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->isString, 1);
    EXPECT_STREQ(text->GetText(), "Tank 9");
    EXPECT_TRUE(CapturedMessages().empty());
}

TEST_F(OperandText, UsesTheVariableTableWhenNoVariableListIsGiven) {
    OperandLists none;
    InstructionBlock block(&sim);
    // Reading U7 extends the table to eight entries. Only the named index gets a record; a skipped
    // one such as 3 stays null.
    double* u7 = block.ResolveOperand("U7", none, L"warn", false, 0);
    ASSERT_NE(u7, nullptr);
    EXPECT_EQ(sim.variables.GetCount(), 8);
    EXPECT_EQ(sim.variables[3], nullptr);
    EXPECT_EQ(sim.variables[7]->ElementCount(), 1);
    EXPECT_EQ(u7, sim.variables[7]->values);

    SimulationVariable* matrix = AsRecord(block.ResolveOperand("U1[3,2]", none, L"mmov", false, 0));
    EXPECT_EQ(matrix, sim.variables[1]);
    EXPECT_EQ(matrix->rows, 3);
    EXPECT_EQ(matrix->columns, 2);

    // Element 4 needs five elements, so U2 is created with that many, and the shape [1] then
    // describes a separate record over the last of them.
    SimulationVariable* reference = AsRecord(block.ResolveOperand("U2(4)[1]", none, L"mmov", false, 0));
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(sim.variables[2]->ElementCount(), 5);
    EXPECT_EQ(reference->values, sim.variables[2]->values + 4);
    EXPECT_EQ(block.ResolveOperand("U2(1)", none, L"warn", false, 0), sim.variables[2]->values + 1);
}

TEST_F(OperandText, RefusesOutOfRangeAndMalformedTokens) {
    ListedRecords r(sim);
    OperandLists none;
    InstructionBlock block(&sim);
    struct Case {
        const char* token;
        bool variableTable;
        const wchar_t* reason;
    };
    // The limits differ in kind. V99999999999 does not fit a 32-bit int and cannot be read as an
    // index, while U999999999 fits but is refused as too large. P0[4,2] would need eight elements
    // where P0 has six.
    const Case cases[] = {
        {"V4", false, L"names a variable that does not exist"},
        {"k0", false, L"names a variable that does not exist"},
        {"V3(6)", false, L"has an element outside the variable's storage"},
        {"V3(99)[1]", false, L"has an element outside the variable's storage"},
        {"P0[4,2]", false, L"has a shape outside the variable's storage"},
        {"P0[0]", false, L"has a shape outside the variable's storage"},
        {"V", false, L"cannot be read"},
        {"V-1", false, L"cannot be read"},
        {"V3(5", false, L"cannot be read"},
        {"V3x", false, L"cannot be read"},
        {"V99999999999", false, L"cannot be read"},
        {"U2(-1)", true, L"cannot be read"},
        {"U1[0,3]", true, L"has a shape outside the variable's storage"},
        {"U1[100000,100000]", true, L"has a shape outside the variable's storage"},
        {"U999999999", true, L"names a variable index that is too large"},
        {"U3(999999999)", true, L"has an element outside the variable's storage"},
        {"2.5abc", false, L"is neither a variable nor a number"},
        {"x", false, L"is neither a variable nor a number"},
        {"\"unterminated", false, L"is a text without its closing double quote"},
    };
    for (const Case& c : cases) {
        // Clearing per case lets the comparison below prove that a refused token gives exactly one
        // error.
        CapturedMessages().clear();
        EXPECT_EQ(block.ResolveOperand(c.token, c.variableTable ? none : r.lists, L"warn", false, 0), nullptr)
            << c.token;
        std::wstring expected = L"Operand \"" + platform::Utf8ToWide(c.token) +
                                L"\" of instruction \"warn\" " + c.reason + L"... ignoring instruction";
        EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>{expected});
    }
    EXPECT_EQ(sim.variables.GetCount(), 0); // nothing created for refused tokens
    EXPECT_EQ(sim.GetErrorLine(), -1);
}

TEST_F(OperandText, LineWithARefusedOperandAddsNothing) {
    ListedRecords r(sim);
    InstructionBlock block(&sim);
    block.ReadLine("warn \"x\" V9 \"where\"", r.lists);
    // A new block already has its leading and closing members, so a count of 2 means that nothing
    // was added.
    EXPECT_EQ(block.GetCount(), 2);
    EXPECT_EQ(CapturedTexts(kSimulatorError).size(), 1u);

    // Five tokens make the array form, which these names do not have.
    CapturedMessages().clear();
    block.ReadLine("stop \"a\" \"b\" 1 2", r.lists);
    block.ReadLine("nosuch V0 V1 V2 V3", r.lists);
    EXPECT_EQ(
        CapturedTexts(kSimulatorError),
        (std::vector<std::wstring>{L"Unknown extended Instruction \"stop\" found... ignoring instruction",
                                   L"Instruction \"nosuch\" not found... ignoring instruction"}));
    EXPECT_EQ(block.GetCount(), 2);
}

TEST_F(OperandText, BlockTextRoundTrip) {
    std::string fixture = ReadFixture("control_block.txt");
    ASSERT_FALSE(fixture.empty());
    InstructionBlock block(&sim);
    OperandLists none;
    block.ReadText(platform::Utf8ToWide(fixture).c_str(), none);
    EXPECT_TRUE(CapturedMessages().empty())
        << (CapturedMessages().empty() ? "" : platform::WideToUtf8(CapturedMessages()[0].text));
    EXPECT_EQ(block.GetCount(), 2 + 9);

    // The lists are fetched only after reading, because reading is what creates the variables and
    // constants that the writer has to find.
    OperandLists lists;
    sim.GetOperandLists(lists);
    MyString written;
    block.WriteText(written, lists);
    // The comparison is exact, so the fixture has to be kept in the very form the writer produces,
    // spacing and number format included.
    EXPECT_EQ(platform::WideToUtf8(written.GetString()), fixture);

    // The same text read with CR LF line ends gives the same block.
    std::string crlf;
    for (char c : fixture) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    InstructionBlock again(&sim);
    again.ReadText(platform::Utf8ToWide(crlf).c_str(), lists);
    sim.GetOperandLists(lists); // the reader added new text constants
    MyString rewritten;
    again.WriteText(rewritten, lists);
    EXPECT_EQ(platform::WideToUtf8(rewritten.GetString()), fixture);
    EXPECT_TRUE(CapturedMessages().empty());
}

TEST_F(OperandText, OverlongLineIsReportedAndTheNextLinesStillRead) {
    InstructionBlock block(&sim);
    OperandLists none;
    // One overlong line, then `end`, then an empty line. Only `end` adds a member, which makes
    // three with the leading and closing ones.
    std::wstring text = L"warn \"" + std::wstring(1100, L'x') + L"\"\nend\n\n";
    block.ReadText(text.c_str(), none);
    EXPECT_EQ(CapturedTexts(kSimulatorError).size(), 1u);
    ASSERT_EQ(block.GetCount(), 3);
    EXPECT_STREQ(block.GetAt(1)->GetName(), L"end");
}

// A number written where an instruction puts its result has a record of its
// own: running the instruction changes no other operand written with the
// same number.
TEST_F(EngineTest, ANumberInAResultPositionIsNotShared) {
    InstructionBlock& block = *sim.GetContinuousSystem()->GetBlock(kContinuousStaticBlock);
    OperandLists none;
    // The first line stores 2 into the record behind its 1.5. If the second line shared that
    // record, U0 would become 2 instead of 1.5.
    block.ReadText(L"mov 1.5 2\nmov U0 1.5\n", none);
    block.Execute();
    double* u0 = sim.GetVariable(0, 1, 1, 0);
    ASSERT_NE(u0, nullptr);
    EXPECT_EQ(*u0, 1.5);
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
    // The text form still shows the number that was read.
    OperandLists lists;
    sim.GetOperandLists(lists);
    MyString written;
    block.WriteText(written, lists);
    EXPECT_NE(std::wstring(written.GetString()).find(L"mov U0 1.5"), std::wstring::npos) << written.GetString();
}
