// A model's variables: declaring them and finding them by name.

#include <new>
#include <string>
#include <unordered_set>

#include "base/QuantitiesAndUnits.h"
#include "base/SimulatorLanguage.h"
#include "engine/ContinuousSystem.h"
#include "engine/Simulator.h"
#include "foundation/PathLists.h"
#include "model/Model.h"
#include "model/ModelVariables.h"
#include "model/Variable.h"
#include "model/VariableStructure.h"

namespace {

// Keeps a model's variables in lists chosen by a type letter, gives them storage in the
// simulator's vectors and finds them again by name. The simulator's vectors are allocated first;
// each declaration then takes the next free elements of the vector that belongs to its list.
// Searches go through name indexes and a cache guarded by one mutex, while declarations also need
// the simulation lock and an idle model. Favourite and probe entries refer to variables, so they
// are deleted before them, and a deletion has to be followed or preceded by a reset of the lookup
// state.
struct LetterRow {
    char letter;
    int list;
    int vector;
};

// Upper and lower case are different letters: 's' is an independent state and 'S' a dependent one.
// Two letters may share a list while only one of them draws on a vector, as 's' and 'D' do; a 'D'
// variable gets only the storage its caller brings.
const LetterRow kLetters[] = {
    {'s', kListIndependentStates, kVectorIndependentStates},
    {'D', kListIndependentStates, kNoVector},
    {'R', kListIndependentRates, kVectorIndependentRates},
    {'N', kListIndependentRates, kNoVector},
    {'S', kListDependentStates, kVectorDependentStates},
    {'r', kListDependentRates, kVectorDependentRates},
    {'A', kListAlgebraicLoopInputs, kVectorAlgebraicLoopInputs},
    {'a', kListAlgebraicLoopOutputs, kVectorAlgebraicLoopOutputs},
    {'C', kListConstraintInputs, kVectorConstraintInputs},
    {'c', kListConstraintOutputs, kVectorConstraintOutputs},
    {'I', kListInitials, kVectorInitialStates},
    {'B', kListInitials, kNoVector},
    {'P', kListParameters, kNoVector},
    {'k', kListConstants, kNoVector},
    {'V', kListVariables, kNoVector},
    {'E', kListExportVariables, kNoVector},
    {'e', kListImportVariables, kNoVector},
    {'F', kListAutoAdded, kNoVector},
    {'U', kListU, kNoVector},
    {'L', kListL, kNoVector},
};

// The name with every backquote turned into a backslash; false when it has
// none.
bool UnquoteBackquotes(const MyString& name, MyString& out) {
    std::wstring text = name.Text();
    // The false result also ends the recursion of the searches below: a converted name has no
    // backquote left, so it is searched once more and no further.
    if (text.find(L'`') == std::wstring::npos) return false;
    for (wchar_t& c : text) {
        if (c == L'`') c = L'\\';
    }
    out.AssignWide(text.c_str());
    return true;
}

}  // namespace

// The indexes are given the addresses of this object's own lists, so the lists must stay where
// they are. The searched lists are the first kSearchedListCount ones, and their number in the
// index equals their list number.
ModelVariables::ModelVariables(Model& model) : model(model) {
    const VariableList* searched[kSearchedListCount];
    for (int list = 0; list < kSearchedListCount; ++list) searched[list] = &variableLists[list];
    nameIndex = std::make_unique<VariableNameIndex>(searched, kSearchedListCount);
    const VariableList* entries[kEntryListCount];
    for (int list = 0; list < kEntryListCount; ++list) entries[list] = &entryLists[list];
    entryIndex = std::make_unique<VariableNameIndex>(entries, kEntryListCount);
}

// An unknown letter gives -1 and also sets the vector to kNoVector, so the caller never reads an
// old value. The vector may be null when it isn't wanted.
int ModelVariables::ListOfLetter(char letter, int* vector) {
    for (const LetterRow& row : kLetters) {
        if (row.letter == letter) {
            if (vector) *vector = row.vector;
            return row.list;
        }
    }
    if (vector) *vector = kNoVector;
    return -1;
}

const VariableList& ModelVariables::GetVariableList(int list) const {
    // An unknown list number yields this shared empty list, so callers can loop over the result
    // without a test.
    static const MyArray<Variable*> kEmpty;
    return list >= 0 && list < kVariableListCount ? variableLists[list] : kEmpty;
}

void ModelVariables::FetchSimulatorVectors() {
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
    // The old addresses go first, so that without a simulator the vectors are left empty.
    ForgetVectors();
    model.WithSimulator([&](Simulator& simulator) {
        const ContinuousSystem& system = *simulator.GetContinuousSystem();
        const ContinuousSlices& slices = system.GetModelSlices();
        const ContinuousCounts& counts = system.GetModelCounts();
        // The dependent count comes from the working counts, the other counts from the model's.
        const int dependent = system.GetWorkingCounts().dependent;
        // The position in this array is the vector number used by the letter table, and the
        // lengths below follow the same order. An entry added to one array needs its partner in
        // the other.
        double* const bases[kSimulatorVectorCount] = {
            slices.independentStates, slices.independentRates,    slices.dependentStates,
            slices.dependentRates,    slices.algebraicLoopInputs, slices.algebraicLoopOutputs,
            slices.constraintInputs,  slices.constraintOutputs,   system.GetInitialValueVector(),
        };
        const int lengths[kSimulatorVectorCount] = {
            counts.independent, counts.independent,   dependent,
            dependent,          counts.algebraicLoop, counts.algebraicLoop,
            counts.constraint,  counts.constraint,    system.GetModelLength(),
        };
        for (int i = 0; i < kSimulatorVectorCount; ++i) {
            vectorBase[i] = bases[i];
            // A missing vector gets the length 0, whatever the counts say, so that no element can
            // be handed out from it.
            vectorLength[i] = bases[i] ? lengths[i] : 0;
        }
    });
}

// With a 2 x 2 and a 3 x 1 variable in the list, the next one starts at element 7. In a vector of
// 9 elements a 1 x 2 variable still fits, as 7 + 2 = 9, while a 1 x 3 one gets null.
double* ModelVariables::NextVectorStorage(int list, int vector, int rows, int columns) const {
    if (vector == kNoVector || !vectorBase[vector]) return nullptr;
    // Every variable of the list takes its rows x columns elements, in the
    // order of declaration; a declaration past the vector's end gets none.
    const long long offset = ListElements(list);
    // The product is formed in long long, so large dimensions can't overflow an int and slip past
    // the test.
    if (offset + static_cast<long long>(rows) * columns > vectorLength[vector]) return nullptr;
    return vectorBase[vector] + offset;
}

// Keeps a running total, so that declaring many variables one by one doesn't count the whole list
// each time. After two variables with 7 elements in all, a third of 1 x 2 adds only its 2. The
// stored count is checked against the last variable counted; a change further up the list goes
// unseen, so code that makes one must call ResetVariableLookup.
long long ModelVariables::ListElements(int list) const {
    const MyDeepDeleteArray<Variable*>& target = variableLists[list];
    ElementCount& count = listElements[list];
    const int variables = target.GetCount();
    // The order of these tests matters: count.last is dereferenced only after it has proved equal
    // to a pointer still in the list, as it may otherwise point to a deleted variable.
    const bool holdsTheCounted = count.variables > 0 && count.variables <= variables &&
                                 target[count.variables - 1] == count.last && count.last->rows == count.rows &&
                                 count.last->columns == count.columns;
    if (!holdsTheCounted) count = ElementCount{};
    for (int i = count.variables; i < variables; ++i)
        count.elements += static_cast<long long>(target[i]->rows) * target[i]->columns;
    if (variables > 0) {
        count.variables = variables;
        count.last = target[variables - 1];
        count.rows = count.last->rows;
        count.columns = count.last->columns;
    }
    return count.elements;
}

// The name is tried before the symbol. An empty or unknown unit leaves the variable as it was.
void ModelVariables::SetVariableUnit(Variable& variable, const MyString& unit) {
    if (unit.IsEmpty()) return;
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    Unit* found = units.FindUnitByName(unit);
    if (!found) found = units.FindUnitBySymbol(unit);
    if (found) variable.SetUnit(found);
}

// Returns the address of the variable's value. Null doesn't always mean failure: without given
// storage, and with a letter that has no vector or a vector not yet fetched, the variable is added
// and null returned.
double* ModelVariables::AddVariable(const MyString& name, char letter, int arithmeticType, int interesting, double* storage,
                           const MyString& unit, const MyString& description, int rows, int columns) {
    SimulationLock lock;
    // The lock is held until the method returns, so a run can't start between the idle test and
    // the change to the list.
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit) || model.IsBusy()) return nullptr;
    model.runState.store(kRunIdle);
    int vector = kNoVector;
    const int list = ListOfLetter(letter, &vector);
    if (list < 0 || rows < 1 || columns < 1) return nullptr;
    if ((letter == 'E' || letter == 'e') && model.Settings().GetScriptingEnabled()) model.Settings().StartScriptingServer();

    double* bound = storage;
    // Storage given by the caller wins. Otherwise a vector that exists must have room, and a full
    // one refuses the declaration.
    if (!bound && vector != kNoVector && vectorBase[vector]) {
        bound = NextVectorStorage(list, vector, rows, columns);
        if (!bound) return nullptr;
    }

    MyDeepDeleteArray<Variable*>& target = variableLists[list];
    // The variable's index is its position in its own list, taken before it is added.
    auto* variable = new Variable(target.GetCount(), bound, arithmeticType, letter, interesting);
    variable->rows = rows;
    variable->columns = columns;
    variable->AddAliasName(name);
    variable->SetDescription(description);
    // The name and shape are already set at this point, before cached values are applied. Letter
    // 'B', in the same list, takes no part.
    if (letter == 'I') ApplyCachedInitialValues(*variable);
    SetVariableUnit(*variable, unit);
    if (target.Add(variable) < 0) {
        delete variable;
        return nullptr;
    }
    return bound;
}

// Declares a variable from a record under the same conditions as AddVariable, but stricter about
// storage: a letter without a vector needs values in the record, or the declaration is logged as
// an error and dropped. Nothing is returned to tell the caller.
void ModelVariables::AddVariableStructure(VariableStructure* record) {
    if (!record) return;
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit) || model.IsBusy()) return;
    model.runState.store(kRunIdle);
    int vector = kNoVector;
    const int list = ListOfLetter(record->letter, &vector);
    if (list < 0 || record->rows < 1 || record->columns < 1) return;
    if ((record->letter == 'E' || record->letter == 'e') && model.Settings().GetScriptingEnabled()) {
        model.Settings().StartScriptingServer();
    }
    // The address is written into the caller's record, which is how the caller learns where the
    // value lives.
    if (!record->values) record->values = NextVectorStorage(list, vector, record->rows, record->columns);
    if (!record->values) {
        model.GetLog().LogError(SimulatorMessage(L"NoMemoryPerhapsDiscreteVarQuestion",
                                  L"No memory for variable: is it perhaps a discrete variable?")
                     .c_str());
        return;
    }

    MyDeepDeleteArray<Variable*>& target = variableLists[list];
    auto* variable = new Variable(target.GetCount(), *record);
    if (variable->GetVariableType() == 'I') ApplyCachedInitialValues(*variable);
    if (record->unit) SetVariableUnit(*variable, MyString(record->unit));
    if (target.Add(variable) < 0) delete variable;
}

int ModelVariables::ModelAllocateStatesAndRates(int independentStates, int dependentStates, int algebraicLoopVariables,
                                       int constraintVariables) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit) || model.IsBusy()) return 0;
    // The allocation may replace the vectors, so their addresses are dropped beforehand. If it
    // fails, they stay dropped and no storage is handed out from them.
    ForgetVectors();
    const int allocated = model.WithSimulator(0, [&](Simulator& simulator) {
        return simulator.AllocateStatesAndRates(independentStates, dependentStates, algebraicLoopVariables,
                                                constraintVariables);
    });
    if (!allocated) return 0;
    // This takes the simulation lock again while it is still held here, so the lock has to allow
    // nesting.
    FetchSimulatorVectors();
    return 1;
}

// Unlike the continuous allocation, this leaves the fetched vectors alone. Any nonzero result of
// the simulator becomes 1.
int ModelVariables::ModelAllocateDiscreteStatesAndRates(int discreteIndex, int count) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit) || model.IsBusy()) return 0;
    return model.WithSimulator(0,
                         [&](Simulator& simulator) {
                             return simulator.AllocateDiscreteStatesAndRates(discreteIndex, count);
                         })
               ? 1
               : 0;
}

// Takes lookupMutex, a std::mutex that can't be locked twice by one thread, so no caller may hold
// it already.
Variable* ModelVariables::FindVariableInList(const VariableList& list, const MyString& name, int* row, int* column,
                                    int zeroDefaults) {
    std::lock_guard<std::mutex> lock(lookupMutex);
    // The searched lists are found through their names' index.
    for (int searched = 0; searched < kSearchedListCount; ++searched) {
        // The list is recognised by its address. A copy of a searched list would miss the index
        // and go through the cache below.
        if (&list != &variableLists[searched]) continue;
        const int position = FindVariableInIndex(*nameIndex, searched, list, name, row, column, zeroDefaults);
        return position >= 0 ? list[position] : nullptr;
    }
    int position = FindVariableIndexInList(lookupCache, list, name, row, column, zeroDefaults);
    return position >= 0 ? list[position] : nullptr;
}

// The first list with a match wins, so a name present in two lists gives the variable from the
// lower list number. Backquotes are tried only when the name as written isn't found: a`b is then
// searched as a\b.
Variable* ModelVariables::FindVariable(const MyString& name, int* row, int* column, int zeroDefaults) {
    for (int list = 0; list < kSearchedListCount; ++list) {
        if (variableLists[list].GetCount() == 0) continue;
        if (Variable* found = FindVariableInList(variableLists[list], name, row, column, zeroDefaults)) return found;
    }
    const VariableList& variables = variableLists[kListVariables];
    // The built-in time name gets one more chance against the first entry of the variables list.
    // It is a scalar, so row and column become 0, or -1 if the caller doesn't want zeros as
    // default.
    if (MyStringEquals(name, model.builtInNames[0]) && variables.GetCount() > 0 && variables[0]->HasName(name)) {
        if (row) *row = zeroDefaults ? 0 : -1;
        if (column) *column = zeroDefaults ? 0 : -1;
        return variables[0];
    }
    MyString unquoted;
    if (UnquoteBackquotes(name, unquoted)) return FindVariable(unquoted, row, column, zeroDefaults);
    return nullptr;
}

// Null means either that the variable wasn't found or that the model couldn't be had idle.
Variable* ModelVariables::FindVariableWhenIdle(const MyString& name, int* row, int* column, int zeroDefaults) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit) || model.IsBusy()) return nullptr;
    return FindVariable(name, row, column, zeroDefaults);
}

double* ModelVariables::FindValuePointer(const MyString& name, UnitConversion* conversion) {
    {
        std::lock_guard<std::mutex> lock(lookupMutex);
        for (int list = 0; list < kSearchedListCount; ++list) {
            if (variableLists[list].GetCount() == 0) continue;
            if (double* found = FindValuePointerInIndex(*nameIndex, list, variableLists[list], name, conversion))
                return found;
        }
    }
    MyString unquoted;
    if (UnquoteBackquotes(name, unquoted)) return FindValuePointer(unquoted, conversion);
    // A miss resets the conversion, so the caller isn't left with that of an earlier search.
    if (conversion) *conversion = UnitConversion();
    return nullptr;
}

// Offers FindValuePointer to callers that don't hold the simulation lock. The lock ends with the
// return, so it protects the search and not later use of the address.
double* ModelVariables::GetMemorySpace(const MyString& name, UnitConversion* conversion) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit) || model.IsBusy()) {
        if (conversion) *conversion = UnitConversion();
        return nullptr;
    }
    return FindValuePointer(name, conversion);
}

// Each constant is allocated by itself, so its address stays the same when ownedConstants grows.
// Running out of memory for the number gives null.
double* Model::AddOwnedConstant(double value) {
    auto* constant = new (std::nothrow) double(value);
    if (!constant) return nullptr;
    ownedConstants.emplace_back(constant);
    return constant;
}

// Takes ownership of the variable even on failure: a bad list number or a refused addition deletes
// it, and the caller must not touch it after a null result.
Variable* ModelVariables::AppendVariable(int list, Variable* variable) {
    if (!variable) return nullptr;
    if (list < 0 || list >= kVariableListCount || variableLists[list].Add(variable) < 0) {
        delete variable;
        return nullptr;
    }
    return variable;
}

// The lists are searched in this order, parameters, then initial values, then constants, and the
// first match is returned.
Variable* ModelVariables::FindParameter(const MyString& name, int* row, int* column, int zeroDefaults) {
    for (int list : {kListParameters, kListInitials, kListConstants}) {
        if (Variable* found = FindVariableInList(variableLists[list], name, row, column, zeroDefaults)) return found;
    }
    return nullptr;
}

Variable* ModelVariables::FindParameterWhenIdle(const MyString& name, int* row, int* column, int zeroDefaults) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return nullptr;
    return FindParameter(name, row, column, zeroDefaults);
}

// Appends to the output without clearing it, so a caller can gather several texts. Constants are
// left out, unlike in FindParameter.
void ModelVariables::CollectMatchingInputs(const MyString& text, std::vector<Variable*>& out) {
    for (int list : {kListParameters, kListInitials}) {
        for (int i = 0; i < variableLists[list].GetCount(); ++i) {
            if (variableLists[list][i]->AllNamesContain(text)) out.push_back(variableLists[list][i]);
        }
    }
}

int ModelVariables::GetNthFavoriteVariable(int n, MyString& name) {
    // The name goes through a local first, so the caller's text is unchanged when there is no
    // entry n.
    MyString found;
    if (!GetEntryName(kFavoriteVariables, n, found)) return 0;
    name.Assign(found);
    return 1;
}

int ModelVariables::GetNthFavoriteParameter(int n, MyString& name) {
    MyString found;
    if (!GetEntryName(kFavoriteParameters, n, found)) return 0;
    name.Assign(found);
    return 1;
}

// Drops everything derived from the lists: the cache, both name indexes and the element counts.
// Since it takes lookupMutex, it must not be called from within a search.
void ModelVariables::ResetVariableLookup() {
    std::lock_guard<std::mutex> guard(lookupMutex);
    lookupCache = VariableLookupCache{};
    nameIndex->Invalidate();
    entryIndex->Invalidate();
    for (ElementCount& count : listElements) count = ElementCount{};
}

void ModelVariables::ForgetVectors() {
    for (int i = 0; i < kSimulatorVectorCount; ++i) {
        vectorBase[i] = nullptr;
        vectorLength[i] = 0;
    }
}

// Mode 1 keeps the names and unit details for a reload, other modes drop them. Mode 0 also drops
// the cached initial values and pending display units, which any other mode keeps.
void ModelVariables::Clear(int mode) {
    if (mode == 1) {
        // The names have to be saved before the lists are emptied below, as they come from the
        // variables.
        SaveNamesAndUnitInfo();
    } else {
        unitInfo.Empty();
        for (auto& names : savedNames) names.clear();
    }
    // Entries go before the variables they refer to.
    for (auto& list : entryLists) list.DeleteAll();
    for (auto& list : variableLists) list.DeleteAll();
    if (mode == 0) {
        cachedInitialValues.DeleteAll();
        pendingDisplayUnits.clear();
    }
    ResetVariableLookup();
    ForgetVectors();
}

void ModelVariables::DeleteEntriesOf(const Variable* variable) {
    for (auto& entries : entryLists) {
        // Running backwards keeps the loop right while entries are removed: taking out number 3
        // shifts only those after it, which have been handled. The lookup isn't reset here; the
        // caller does that.
        for (int e = entries.GetCount() - 1; e >= 0; --e) {
            if (entries[e]->GetRootVariable() == variable) {
                delete entries[e];
                entries.RemoveAt(e);
            }
        }
    }
}

void ModelVariables::DeleteListVariables(int list) {
    VariableList& variables = variableLists[list];
    // Collecting the variables in a set first lets one pass over the entries do, instead of one
    // pass for each variable.
    std::unordered_set<const Variable*> going;
    for (int i = 0; i < variables.GetCount(); ++i) going.insert(variables[i]);
    for (auto& entries : entryLists) {
        for (int e = entries.GetCount() - 1; e >= 0; --e) {
            if (going.count(entries[e]->GetRootVariable())) {
                delete entries[e];
                entries.RemoveAt(e);
            }
        }
    }
    // By now no entry refers to these variables any more. The reset follows at once, because the
    // indexes and counts still describe the old list.
    variables.DeleteAll();
    ResetVariableLookup();
}

// Removes at most one variable: the first match in the order of the given lists, with 1 for
// removed and 0 for no match. No lock is taken here, so the caller has to see to it that nobody
// else uses the lists.
int ModelVariables::RemoveVariableFromLists(std::initializer_list<int> lists, const std::function<bool(Variable&)>& matches,
                                            bool fromEnd) {
    for (int list : lists) {
        VariableList& variables = variableLists[list];
        const int count = variables.GetCount();
        for (int k = 0; k < count; ++k) {
            // With four variables, counting from the end visits 3, 2, 1, 0, so the variable
            // declared last is found first.
            const int i = fromEnd ? count - 1 - k : k;
            if (!matches(*variables[i])) continue;
            // Favourite and probe entries stand for the variable: they go first.
            DeleteEntriesOf(variables[i]);
            // The indexes and the cache are dropped while the variable still exists, and its
            // removal then shifts the positions of those after it.
            ResetVariableLookup();
            delete variables[i];
            variables.RemoveAt(i);
            return 1;
        }
    }
    return 0;
}

void ModelVariables::ReplaceNamePrefix(const MyString& oldName, const MyString& newName) {
    for (auto& list : variableLists)
        for (int i = 0; i < list.GetCount(); ++i) list[i]->ReplaceNamePrefix(oldName, newName);
    for (auto& list : entryLists)
        for (int i = 0; i < list.GetCount(); ++i) list[i]->ReplaceNamePrefix(oldName, newName);
    // The names saved by Clear are bare texts without a variable behind them, so they are changed
    // on their own; otherwise they would keep the old prefix.
    for (auto& names : savedNames)
        for (MyString& name : names) ReplacePathPrefix(oldName, newName, name);
}
