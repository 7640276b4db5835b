#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "testing/engine/EngineTestSupport.h"
#include "engine/ContinuousSystem.h"
#include "engine/ControlInstructions.h"
#include "engine/DiscreteSystem.h"
#include "engine/InstructionBlock.h"

class SimulatorVariables : public EngineTest {};

TEST_F(SimulatorVariables, ConstantsShareRecordsButNeverMatchTexts) {
    SimulationVariable* a = sim.AddConstant(2.5);
    EXPECT_EQ(sim.AddConstant(2.5), a);
    EXPECT_NE(sim.AddConstant(-2.5), a);
    EXPECT_EQ(a->ElementCount(), 1);
    EXPECT_EQ(a->ownsStorage, 1);

    SimulationVariable* text = sim.AddStringConstant(L"Kühler \"A\"");
    EXPECT_EQ(text->isString, 1);
    EXPECT_STREQ(text->GetText(), "K\xC3\xBChler \"A\"");
    // The text's address is the 64 bits of the double.
    uint64_t bits;
    std::memcpy(&bits, text->values, sizeof bits);
    EXPECT_EQ(reinterpret_cast<const char*>(static_cast<uintptr_t>(bits)), text->GetText());
    EXPECT_EQ(TextOfSlot(text->values), text->GetText());
    EXPECT_EQ(TextOfSlot(a->values), nullptr); // an ordinary number is no text

    // A number with the same bits as a text constant gets its own record.
    SimulationVariable* same = sim.AddConstant(text->values[0]);
    EXPECT_NE(same, text);
    EXPECT_EQ(same->isString, 0);
    // Equal texts are not merged.
    EXPECT_NE(sim.AddStringConstant(L"Kühler \"A\""), text);
}

TEST_F(SimulatorVariables, VariableTableGrowsWithNullGapsAndRefusesBadRequests) {
    double* v = sim.GetVariable(5, 1, 1, 0);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(sim.variables.GetCount(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sim.variables[i], nullptr);
    EXPECT_EQ(sim.GetVariable(5, 3, 3, 0), v); // existing: its storage
    SimulationVariable* record = AsRecord(sim.GetVariable(2, 2, 3, 1));
    EXPECT_EQ(record->rows, 2);
    EXPECT_EQ(record->columns, 3);
    EXPECT_EQ(record->capacity, 6);

    EXPECT_EQ(sim.GetVariable(-1, 1, 1, 0), nullptr);
    EXPECT_EQ(sim.GetVariable(1, 0, 1, 1), nullptr);
    EXPECT_EQ(sim.GetVariable(1, 1, -4, 1), nullptr);
    EXPECT_EQ(sim.GetVariable(Simulator::kMaxVariableIndex + 1, 1, 1, 0), nullptr);
    EXPECT_EQ(sim.GetVariableElement(1, -1), nullptr);
    EXPECT_EQ(sim.variables.GetCount(), 6);
}

TEST_F(SimulatorVariables, GrowingStorageRelocatesOperandsOfExistingInstructions) {
    // Variable 0 with three elements, used by instructions of the continuous
    // system and of a discrete system, as values and through a reference.
    double* values = sim.GetVariable(0, 3, 1, 0);
    for (int i = 0; i < 3; ++i)
        values[i] = 10.0 + i;
    SimulationVariable* reference = sim.AddVariableReference(values + 2);
    double* text = sim.AddStringConstant(L"m")->values;
    Instruction* dynamic = sim.AddDynamicInstruction(L"warn", text, values + 1, nullptr, 1);
    Instruction* output = sim.AddOutputInstruction(L"trace", values, AsSlot(reference), nullptr, 2);
    int k = sim.FindOrCreateDiscreteSystem(L"sampler", 0);
    Instruction* discrete = sim.AddDiscreteInstruction(k, L"warn", text, values + 2, nullptr, 3);
    ASSERT_TRUE(dynamic && output && discrete);

    double* element = sim.GetVariableElement(0, 7);
    SimulationVariable* variable = sim.variables[0];
    ASSERT_NE(variable->values, values);
    EXPECT_EQ(element, variable->values + 7);
    EXPECT_EQ(variable->rows, 8);
    EXPECT_EQ(variable->columns, 1);
    EXPECT_EQ(dynamic->operand1, variable->values + 1);
    EXPECT_EQ(output->destination, variable->values);
    EXPECT_EQ(output->operand1, AsSlot(reference));
    EXPECT_EQ(reference->values, variable->values + 2);
    EXPECT_EQ(discrete->operand1, variable->values + 2);
    EXPECT_EQ(dynamic->destination, text); // other slots untouched
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(variable->values[i], 10.0 + i); // values kept

    // Within the room of the storage nothing moves.
    double* now = variable->values;
    EXPECT_EQ(sim.GetVariableElement(0, 5), now + 5);
    EXPECT_EQ(variable->values, now);

    // Asking for the record with a larger shape grows the storage too.
    SimulationVariable* asRecord = AsRecord(sim.GetVariable(0, 4, 4, 1));
    EXPECT_EQ(asRecord, variable);
    EXPECT_EQ(variable->capacity, 16);
    EXPECT_EQ(dynamic->operand1, variable->values + 1);
    EXPECT_EQ(variable->values[1], 11.0);
    // A smaller shape keeps the storage.
    double* kept = variable->values;
    sim.GetVariable(0, 2, 2, 1);
    EXPECT_EQ(variable->values, kept);
    EXPECT_EQ(variable->ElementCount(), 4);
}

// A temporary array whose elements the model text reaches one after the
// other (U1(0), U1(1), ...) grows with them: its storage moves a few times,
// not once per element, and every instruction, in the continuous and in a
// discrete system, ends on its own element of the final storage.
TEST_F(SimulatorVariables, AnArrayGrownElementByElementMovesItsStorageSeldom) {
    constexpr int kElements = 2000;
    const int sampler = sim.FindOrCreateDiscreteSystem(L"sampler", 0);
    std::vector<Instruction*> readers, writers;
    std::set<const double*> storages;
    double* source = sim.GetVariable(0, 1, 1, 0);
    for (int i = 0; i < kElements; ++i) {
        double* element = sim.GetVariableElement(1, i);
        ASSERT_NE(element, nullptr);
        storages.insert(sim.variables[1]->values);
        writers.push_back(sim.AddDynamicInstruction(L"mov", element, source, nullptr, i));
        readers.push_back(sim.AddDiscreteInstruction(sampler, L"mov", source, element, nullptr, i));
    }
    const SimulationVariable* array = sim.variables[1];
    EXPECT_EQ(array->ElementCount(), kElements);
    EXPECT_EQ(array->capacity, kElements);
    EXPECT_LE(storages.size(), 30u);
    for (int i = 0; i < kElements; ++i) {
        ASSERT_EQ(writers[size_t(i)]->destination, array->values + i) << i;
        ASSERT_EQ(readers[size_t(i)]->operand1, array->values + i) << i;
    }
    // Its room is what it was asked for.
    EXPECT_EQ(sim.StorageRoom(array->values), kElements);
}

// A model's 1 x 1 temporaries lie one after the other in the order its
// instructions first reach them, whatever their numbers, so that native code
// finds fixed distances between neighbouring instructions' values; a
// temporary that grows moves out and leaves its neighbours in place.
TEST_F(SimulatorVariables, ScalarVariablesLieInTheOrderTheyAreFirstReached) {
    InstructionBlock& block = *sim.GetContinuousSystem()->GetBlock(kContinuousDynamicBlock);
    OperandLists none;
    block.ReadText(L"add U7 U3 U9\nmul U2 U7 U7\nsub U5 U2 U3\n", none);
    ASSERT_EQ(block.GetCount(), 2 + 3);
    const int order[] = {7, 3, 9, 2, 5};
    const double* first = sim.variables[order[0]]->values;
    for (int i = 0; i < 5; ++i) {
        SimulationVariable* variable = sim.variables[order[i]];
        ASSERT_NE(variable, nullptr);
        EXPECT_EQ(variable->values, first + i) << "U" << order[i];
        EXPECT_EQ(variable->values[0], 0.0);
        EXPECT_EQ(variable->capacity, 1);
    }
    EXPECT_EQ(block.GetAt(1)->destination, sim.variables[7]->values);

    // Growing U3 gives it storage of its own with its value; the operands
    // follow it, and U9 beside its old place keeps its own.
    sim.variables[3]->values[0] = 4.5;
    sim.variables[9]->values[0] = -1.0;
    double* grown = sim.GetVariableElement(3, 4);
    SimulationVariable* u3 = sim.variables[3];
    ASSERT_NE(u3->values, first + 1);
    EXPECT_EQ(grown, u3->values + 4);
    EXPECT_EQ(u3->values[0], 4.5);
    EXPECT_EQ(u3->ownsStorage, 1);
    EXPECT_EQ(block.GetAt(1)->operand1, u3->values);
    EXPECT_EQ(block.GetAt(3)->operand2, u3->values);
    EXPECT_EQ(sim.variables[9]->values, first + 2);
    EXPECT_EQ(sim.variables[9]->values[0], -1.0);

    // More temporaries than one block holds still come one after the other
    // within each block, and all start at zero.
    for (int i = 0; i < 1000; ++i) {
        double* value = sim.GetVariable(100 + i, 1, 1, 0);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, 0.0);
        *value = i;
    }
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(sim.variables[100 + i]->values[0], i);

    // Cleared, the table starts again.
    sim.ClearInstructions();
    double* again = sim.GetVariable(1, 1, 1, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(*again, 0.0);
    EXPECT_EQ(sim.GetVariable(0, 1, 1, 0), again + 1);
}

TEST_F(SimulatorVariables, StateVariablesSaveAndRestore) {
    double single = 1.5;
    double triple[3] = {1, 2, 3};
    sim.AddStateVariable(&single, 1);
    sim.AddStateVariable(triple, 3);
    sim.AddStateVariable(nullptr, 1);
    sim.AddStateVariable(triple, 0);
    ASSERT_EQ(sim.stateVariables.GetCount(), 2);
    EXPECT_EQ(sim.stateVariables[0]->savedCopy, nullptr);
    EXPECT_NE(sim.stateVariables[1]->savedCopy, nullptr);
    single = 9;
    triple[0] = triple[1] = triple[2] = 9;
    for (int i = 0; i < 2; ++i)
        sim.stateVariables[i]->Restore();
    EXPECT_EQ(single, 1.5);
    EXPECT_EQ(triple[2], 3.0);
    triple[1] = 7;
    sim.stateVariables[1]->Save();
    triple[1] = 0;
    sim.stateVariables[1]->Restore();
    EXPECT_EQ(triple[1], 7.0);
    sim.ClearStateVariables();
    EXPECT_EQ(sim.stateVariables.GetCount(), 0);
}

TEST_F(SimulatorVariables, ClearingDeletesAllRecordsAndInstructions) {
    sim.AddConstant(1.0);
    sim.GetVariable(3, 2, 2, 0);
    double x = 0;
    sim.AddStringConstant(L"x");
    sim.AddVariableReference(nullptr);
    sim.AddStateVariable(&x, 1);
    sim.AddDynamicInstruction(L"warn", nullptr, nullptr, nullptr, 1);
    sim.eventsPresent = 1;
    sim.ClearInstructions();
    EXPECT_EQ(sim.variables.GetCount() + sim.constants.GetCount() + sim.references.GetCount() +
                  sim.stateVariables.GetCount(),
              0);
    EXPECT_EQ(sim.warnings.GetCount(), 0);
    EXPECT_FALSE(sim.GetContinuousSystem()->GetDynamicBlock()->HasInstructions());
    EXPECT_EQ(sim.eventsPresent, 0);
}

namespace {

// The holder of an address and the room from it by walking the tables: the
// first record, variables before constants before references, whose
// elements hold the address on a double of their own (the room: whose
// storage holds it, variables and constants only).
struct HolderOfVariablesTest {
    const SimulationVariable* record = nullptr;
    int32_t offset = 0;
    long long room = -1;
    bool operator==(const HolderOfVariablesTest&) const = default;
};

HolderOfVariablesTest WalkForHolder(const Simulator& sim, const double* address) {
    HolderOfVariablesTest h;
    const uintptr_t target = reinterpret_cast<uintptr_t>(address);
    bool held = false, roomFound = false;
    int table = 0;
    for (const MyArray<SimulationVariable*>* t : {&sim.variables, &sim.constants, &sim.references}) {
        for (int i = 0; i < t->GetCount(); ++i) {
            const SimulationVariable* r = (*t)[i];
            if (!r || !r->values || r->isString) continue;
            const uintptr_t first = reinterpret_cast<uintptr_t>(r->values);
            const long long count = r->ElementCount();
            const long long storage = std::max<long long>(count, r->capacity);
            if (!held && target >= first && target < first + 8 * count && (target - first) % 8 == 0) {
                h.record = r;
                h.offset = int32_t((target - first) / 8);
                held = true;
            }
            if (table < 2 && !roomFound && address >= r->values && address < r->values + storage) {
                h.room = r->values + storage - address;
                roomFound = true;
            }
        }
        ++table;
    }
    return h;
}

// Every double of every record, the ones just outside them and a byte
// within the first: their holders and rooms as the walk finds them.
void ExpectHoldersAsTheWalkFinds(const Simulator& sim) {
    std::vector<const double*> probes;
    for (const MyArray<SimulationVariable*>* t : {&sim.variables, &sim.constants, &sim.references}) {
        for (int i = 0; i < t->GetCount(); ++i) {
            const SimulationVariable* r = (*t)[i];
            if (!r || !r->values) continue;
            for (int k = -1; k <= std::max(r->ElementCount(), r->capacity); ++k)
                probes.push_back(r->values + k);
            probes.push_back(reinterpret_cast<const double*>(reinterpret_cast<const char*>(r->values) + 4));
        }
    }
    for (const double* p : probes) {
        HolderOfVariablesTest found;
        SimulationVariable* record = nullptr;
        const bool held = sim.FindHolder(p, record, found.offset);
        ASSERT_EQ(held, record != nullptr);
        found.record = record;
        found.room = sim.StorageRoom(p);
        const HolderOfVariablesTest walked = WalkForHolder(sim, p);
        ASSERT_TRUE(found == walked) << "holder " << found.record << " + " << found.offset << " room " << found.room
                                     << ", walked " << walked.record << " + " << walked.offset << " room "
                                     << walked.room;
    }
}

} // namespace

// The holders of operands (each `mar` and `mra` instruction's array) and the
// rooms of arrays (each model-library call's) are what a walk of the tables
// finds, through every change the tables and their records go through.
TEST_F(SimulatorVariables, HoldersAndRoomsFollowEveryChangeOfTheTables) {
    double host[10] = {};
    std::vector<std::function<void()>> steps = {
        [&] {
            // Made in a room of 16 and shrunk, before the first look-up.
            sim.GetVariable(3, 4, 4, 1);
            sim.GetVariable(3, 2, 2, 1);
            sim.GetVariable(0, 1, 1, 0);
            sim.AddConstant(1.0);
            sim.AddStringConstant(L"t");
        },
        [&] {
            // The host's array and references to its elements, one twice.
            SimulationVariable* all = sim.AddVariableReference(host);
            all->rows = 10;
            all->capacity = 10;
            sim.AddVariableReference(host + 3);
            sim.AddVariableReference(host + 3);
            sim.AddVariableReference(host + 9);
        },
        [&] { sim.GetVariable(1, 3, 1, 1); },                   // an empty slot filled
        [&] { sim.GetVariable(3, 3, 3, 1); },                   // grown in its room
        [&] { sim.GetVariable(3, 1, 3, 1); },                   // shrunk in its storage
        [&] { sim.GetVariableElement(0, 5); },                  // grown: the storage moves
        [&] { sim.GetVariable(0, 1, 1, 1); },
        [&] { sim.GetVariableElement(0, 4); },                  // grown in its room
        [&] { sim.GetVariableElement(2, 1); },                  // an empty slot filled
        [&] { sim.AddVariableReference(sim.variables[3]->values + 1); }, // inside a variable
        [&] { sim.GetVariable(3, 5, 5, 1); },                   // grown by its shape: it moves
        [&] {
            // Cleared, then about as many records again, larger than any
            // before.
            sim.ClearInstructions();
            for (int i = 0; i < 5; ++i)
                sim.GetVariable(i, 2000, 1, 1);
            sim.AddConstant(2.0);
            sim.AddVariableReference(host + 1);
        },
    };
    for (size_t s = 0; s < steps.size(); ++s) {
        SCOPED_TRACE("step " + std::to_string(s));
        steps[s]();
        ExpectHoldersAsTheWalkFinds(sim);
    }
}

// Equal numbers share one constant (0 and -0 too), a NaN never does, an
// unshared constant is never handed out, and a shared one the model wrote
// into no longer stands for its number.
TEST_F(SimulatorVariables, ConstantsOfOneNumberAreOneRecord) {
    SimulationVariable* unshared = sim.AddUnsharedConstant(5.0);
    SimulationVariable* five = sim.AddConstant(5.0);
    EXPECT_NE(five, unshared);
    EXPECT_EQ(sim.AddConstant(5.0), five);
    SimulationVariable* zero = sim.AddConstant(-0.0);
    EXPECT_EQ(sim.AddConstant(0.0), zero);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SimulationVariable* notANumber = sim.AddConstant(nan);
    EXPECT_NE(sim.AddConstant(nan), notANumber);
    five->values[0] = 7.0;
    SimulationVariable* again = sim.AddConstant(5.0);
    EXPECT_NE(again, five);
    EXPECT_EQ(again->values[0], 5.0);
    EXPECT_EQ(sim.AddConstant(5.0), again);
    // Many numbers, each asked for twice, in turn.
    std::vector<SimulationVariable*> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(sim.AddConstant(0.25 * i + 100.0));
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(sim.AddConstant(0.25 * i + 100.0), first[size_t(i)]) << i;
    sim.ClearInstructions();
    SimulationVariable* after = sim.AddConstant(5.0);
    EXPECT_EQ(sim.constants.GetCount(), 1);
    EXPECT_EQ(after->values[0], 5.0);
}
