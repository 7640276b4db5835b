// The simulator's variable tables: variables by index, constants, references
// and registered state variables.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/ContinuousSystem.h"
#include "engine/DiscreteSystem.h"
#include "engine/ModelCall.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "platform/text.h"

namespace {

// A new owned record of rows x columns values over zeroed storage of
// `capacity` doubles (one more allocated).
SimulationVariable* NewOwnedRecord(int rows, int columns, int capacity) {
    double* values = static_cast<double*>(std::calloc(static_cast<size_t>(capacity) + 1, sizeof(double)));
    if (!values) return nullptr;
    SimulationVariable* record = new (std::nothrow) SimulationVariable;
    if (!record) {
        std::free(values);
        return nullptr;
    }
    record->values = values;
    record->rows = rows;
    record->columns = columns;
    record->capacity = capacity;
    record->ownsStorage = 1;
    return record;
}

bool ShapeAccepted(int rows, int columns) {
    return rows >= 1 && columns >= 1 &&
           static_cast<long long>(rows) * columns <= Simulator::kMaxVariableElements;
}

} // namespace

void Simulator::RelocateStorage(double* oldValues, double* newValues, int count) {
    // One pass over each system's instructions for the whole storage.
    continuousSystem->ReplaceOperand(oldValues, newValues, count);
    for (int k = 0; k < discreteSystems.GetCount(); ++k) {
        if (discreteSystems[k]) discreteSystems[k]->ReplaceOperand(oldValues, newValues, count);
    }
    for (int k = 0; k < discreteCache.GetCount(); ++k) {
        DiscreteSystem* cached = discreteCache[k];
        if (cached && discreteSystems.Find(cached) < 0) cached->ReplaceOperand(oldValues, newValues, count);
    }
}

bool Simulator::GrowVariableStorage(SimulationVariable* variable, int needed) {
    // Storage that an earlier growth made larger than the variable's
    // capacity takes the growth in place: nothing moves.
    const auto spare = grownStorage.find(variable);
    if (spare != grownStorage.end() && spare->second.values == variable->values && variable->ownsStorage &&
        spare->second.doubles >= needed) {
        variable->capacity = needed;
        RecordsChanged();
        return true;
    }
    int oldCount = variable->capacity > 0 ? variable->capacity : variable->ElementCount();
    // Growth by at least half as much again, so that a variable grown
    // element by element (the elements of a temporary array, one
    // instruction after the other) moves O(log n) times, not n times.
    const long long wanted = std::max<long long>(needed, std::min<long long>(kMaxVariableElements,
                                                                             static_cast<long long>(oldCount) * 3 / 2));
    double* values = static_cast<double*>(std::calloc(static_cast<size_t>(wanted) + 1, sizeof(double)));
    if (!values) return false;
    double* old = variable->values;
    if (old && oldCount > 0) std::memcpy(values, old, sizeof(double) * oldCount);
    variable->values = values;
    variable->capacity = needed;
    try {
        grownStorage[variable] = {values, static_cast<int>(wanted)};
    } catch (...) {
        // Not remembered: the next growth moves the storage again.
    }
    if (old) {
        RelocateStorage(old, values, oldCount);
        if (variable->ownsStorage) std::free(old);
    }
    variable->ownsStorage = 1;
    // The storage moved, and with it the records the relocation pointed on.
    RecordsChanged();
    return true;
}

SimulationVariable* Simulator::NewScalarVariable() {
    // One spare double at the end of each block, as owned storage has.
    if (scalarBlocks.empty() || scalarBlockUsed + 1 >= scalarBlockSize) {
        const size_t size = scalarBlockSize ? std::min<size_t>(2 * scalarBlockSize, size_t{1} << 16) : 256;
        std::unique_ptr<double[]> block(new (std::nothrow) double[size]());
        if (!block) return nullptr;
        try {
            scalarBlocks.push_back(std::move(block));
        } catch (...) {
            return nullptr;
        }
        scalarBlockSize = size;
        scalarBlockUsed = 0;
    }
    SimulationVariable* record = new (std::nothrow) SimulationVariable;
    if (!record) return nullptr;
    record->values = scalarBlocks.back().get() + scalarBlockUsed++;
    record->rows = 1;
    record->columns = 1;
    record->capacity = 1;
    record->ownsStorage = 0; // growing gives it storage of its own
    return record;
}

double* Simulator::GetVariable(int index, int rows, int columns, int wantRecord) {
    if (index < 0 || index > kMaxVariableIndex || !ShapeAccepted(rows, columns)) return nullptr;
    const int listed = variables.GetCount();
    if (index >= variables.GetCount()) {
        int old = variables.GetCount();
        if (!variables.SetSize(index + 1)) return nullptr;
        for (int i = old; i <= index; ++i)
            variables[i] = nullptr;
    }
    SimulationVariable* variable = variables[index];
    if (variable) {
        if (!wantRecord) return variable->values;
        int needed = rows * columns;
        int room = variable->capacity > 0 ? variable->capacity : variable->ElementCount();
        if (needed > room && !GrowVariableStorage(variable, needed)) return nullptr;
        if (variable->rows != rows || variable->columns != columns) RecordsChanged();
        variable->rows = rows;
        variable->columns = columns;
        return AsSlot(variable);
    }
    variable = rows * columns == 1 ? NewScalarVariable() : NewOwnedRecord(rows, columns, rows * columns);
    if (!variable) return nullptr;
    variables[index] = variable;
    if (index < listed) RecordsChanged(); // an empty slot filled
    return wantRecord ? AsSlot(variable) : variable->values;
}

double* Simulator::GetVariableElement(int index, int element) {
    if (index < 0 || index > kMaxVariableIndex || element < 0 || element >= kMaxVariableElements)
        return nullptr;
    const int listed = variables.GetCount();
    if (index >= variables.GetCount()) {
        int old = variables.GetCount();
        if (!variables.SetSize(index + 1)) return nullptr;
        for (int i = old; i <= index; ++i)
            variables[i] = nullptr;
    }
    SimulationVariable* variable = variables[index];
    if (!variable) {
        variable = element == 0 ? NewScalarVariable() : NewOwnedRecord(element + 1, 1, element + 1);
        if (!variable) return nullptr;
        variables[index] = variable;
        if (index < listed) RecordsChanged(); // an empty slot filled
        return variable->values + element;
    }
    if (element >= variable->ElementCount()) {
        int room = variable->capacity > 0 ? variable->capacity : variable->ElementCount();
        if (element >= room && !GrowVariableStorage(variable, element + 1)) return nullptr;
        variable->rows = element + 1;
        variable->columns = 1;
        RecordsChanged();
    }
    return variable->values + element;
}

namespace {

// The key of a number among the shared constants: equal numbers (0 and -0
// included) have one key.
uint64_t SharedConstantKey(double value) {
    const double normal = value == 0.0 ? 0.0 : value;
    uint64_t bits = 0;
    std::memcpy(&bits, &normal, sizeof bits);
    return bits;
}

} // namespace

SimulationVariable* Simulator::AddConstant(double value) {
    // A NaN equals no constant: it always gets a record of its own.
    if (value != value) return NewConstant(value);
    const uint64_t key = SharedConstantKey(value);
    const auto known = sharedConstants.find(key);
    if (known != sharedConstants.end()) {
        SimulationVariable* c = known->second;
        if (c->values && c->values[0] == value) return c;
        // The model wrote into that constant: the first listed constant that
        // still holds the number, as the table says.
        sharedConstants.erase(known);
        for (int i = 0; i < constants.GetCount(); ++i) {
            SimulationVariable* listed = constants[i];
            if (listed && !listed->isString && listed->values && listed->values[0] == value &&
                !unsharedConstants.count(listed)) {
                sharedConstants.emplace(key, listed);
                return listed;
            }
        }
    }
    SimulationVariable* constant = NewConstant(value);
    // Listed constants only: one that went to the references is never found
    // again, as the table walk would not find it.
    if (constant && constants.GetCount() > 0 && constants[constants.GetCount() - 1] == constant) {
        try {
            sharedConstants.emplace(key, constant);
        } catch (...) {
            // Not remembered: the next equal number gets a record of its own.
        }
    }
    return constant;
}

SimulationVariable* Simulator::AddUnsharedConstant(double value) {
    SimulationVariable* constant = NewConstant(value);
    if (!constant) return nullptr;
    try {
        unsharedConstants.insert(constant);
    } catch (...) {
        return nullptr; // listed and owned, but not handed out
    }
    return constant;
}

SimulationVariable* Simulator::NewConstant(double value) {
    SimulationVariable* constant = NewOwnedRecord(1, 1, 1);
    if (!constant) return nullptr;
    constant->values[0] = value;
    if (constants.Add(constant) < 0) {
        // Not listed: the record must still outlive the instructions that
        // use it, so it goes to the references, which own their records.
        references.Add(constant);
    }
    return constant;
}

SimulationVariable* Simulator::AddStringConstant(const wchar_t* text) {
    std::string utf8 = platform::WideToUtf8(text ? text : L"");
    char* copy = static_cast<char*>(std::malloc(utf8.size() + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, utf8.c_str(), utf8.size() + 1);
    SimulationVariable* constant = NewOwnedRecord(1, 1, 1);
    if (!constant) {
        std::free(copy);
        return nullptr;
    }
    // The text's address travels as the 64 bits of the double; the spare
    // element keeps it for freeing.
    SetTextSlot(constant->values, copy);
    SetTextSlot(constant->values + 1, copy);
    constant->isString = 1;
    if (constants.Add(constant) < 0) references.Add(constant);
    return constant;
}

SimulationVariable* Simulator::AddVariableReference(double* address) {
    SimulationVariable* reference = new SimulationVariable;
    reference->values = address;
    reference->rows = 1;
    reference->columns = 1;
    reference->ownsStorage = 0;
    references.Add(reference);
    return reference;
}

void Simulator::AddSharedVariableReferences(const std::vector<HostStorage>& wanted,
                                            std::vector<SimulationVariable*>& records) {
    using Entry = std::pair<const double*, SimulationVariable*>;
    const auto byAddress = [](const Entry& a, const Entry& b) { return a.first < b.first; };
    records.assign(wanted.size(), nullptr);
    std::vector<Entry> made;
    for (size_t i = 0; i < wanted.size(); ++i) {
        const HostStorage& storage = wanted[i];
        if (!storage.address) continue;
        const auto known = std::lower_bound(sharedReferences.begin(), sharedReferences.end(),
                                            Entry{storage.address, nullptr}, byAddress);
        if (known != sharedReferences.end() && known->first == storage.address) {
            const SimulationVariable* record = known->second;
            // An instruction may have moved the record with its storage.
            if (record->values == storage.address && record->rows == storage.rows &&
                record->columns == storage.columns && record->capacity == storage.rows * storage.columns &&
                !record->ownsStorage && !record->isString) {
                records[i] = known->second;
                continue;
            }
        }
        SimulationVariable* record = AddVariableReference(storage.address);
        record->rows = storage.rows;
        record->columns = storage.columns;
        record->capacity = storage.rows * storage.columns;
        records[i] = record;
        made.emplace_back(storage.address, record);
    }
    if (made.empty()) return;
    // The new records join the sorted ones; of one address the last made
    // stays.
    std::stable_sort(made.begin(), made.end(), byAddress);
    std::vector<Entry> merged;
    merged.reserve(sharedReferences.size() + made.size());
    auto old = sharedReferences.begin();
    for (size_t i = 0; i < made.size(); ++i) {
        if (i + 1 < made.size() && made[i + 1].first == made[i].first) continue;
        while (old != sharedReferences.end() && old->first < made[i].first) merged.push_back(*old++);
        if (old != sharedReferences.end() && old->first == made[i].first) ++old;
        merged.push_back(made[i]);
    }
    merged.insert(merged.end(), old, sharedReferences.end());
    sharedReferences.swap(merged);
}

void Simulator::AddStateVariable(double* address, int count) {
    if (!address || count < 1) return;
    // The saved copy holds count + 1 doubles: a count beyond the largest
    // variable is refused.
    if (count > kMaxVariableElements) {
        ReportError(L"Too many elements in a state variable... ignoring it", -1);
        return;
    }
    SimulationStateVariable* state = new SimulationStateVariable(address, count);
    if (stateVariables.Add(state) < 0) delete state;
}

void Simulator::ClearStateVariables() {
    stateVariables.DeleteAll();
}

int Simulator::AllocateStatesAndRates(int independent, int dependent, int algebraicLoop, int constraints) {
    const int result = continuousSystem->AllocateStates(independent, dependent, algebraicLoop, constraints);
    if (result && (dependent > 0 || constraints > 0))
        SelectCapableIntegrationMethod(*this, constraints > 0 ? 1 : 0);
    return result;
}

void Simulator::CondsToInitialValues() {
    continuousSystem->CondsToInitialValues();
    for (int i = 0; i < discreteSystems.GetCount(); ++i)
        if (discreteSystems[i]) discreteSystems[i]->CondsToInitialValues();
}

void Simulator::DeleteVariableRecords() {
    RecordsChanged();
    unsharedConstants.clear();
    sharedConstants.clear();
    std::vector<std::pair<const double*, SimulationVariable*>>().swap(sharedReferences);
    grownStorage.clear();
    constants.DeleteAll();
    variables.DeleteAll();
    references.DeleteAll();
    stateVariables.DeleteAll();
    scalarBlocks.clear();
    scalarBlockSize = 0;
    scalarBlockUsed = 0;
}

void Simulator::GetOperandLists(OperandLists& lists) {
    lists[OperandLists::kVariables].RemoveAll();
    lists[OperandLists::kVariables].AppendArray(variables);
    lists[OperandLists::kLiterals].RemoveAll();
    lists[OperandLists::kLiterals].AppendArray(constants);
    lists[OperandLists::kStrings].RemoveAll();
    for (int i = 0; i < constants.GetCount(); ++i) {
        if (constants[i] && constants[i]->isString) lists[OperandLists::kStrings].Add(constants[i]);
    }
}
