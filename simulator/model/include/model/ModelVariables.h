// A model's variables: the lists of each letter (they own their variables),
// the simulator vectors of default storage, the favourite and probe entries,
// the names and display units a reload keeps, the initial values read ahead
// of their variables, and the trees of them the dialogs show. The model
// holds one (Model::Variables). The lists change under the simulation lock;
// look-ups resume at the last hit, kept under a mutex of their own.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "model/VariableLookup.h"
#include "model/VariableNameIndex.h"
#include "platform/export.h"

class Model;
class TModel;
class TVariable;
class Variable;
struct VariableStructure;

// The model's variable lists. Look-ups by name search the first fifteen, in
// this order; the U and L lists are not searched.
enum ModelVariableList {
    kListVariables,
    kListIndependentStates,
    kListIndependentRates,
    kListDependentStates,
    kListDependentRates,
    kListAlgebraicLoopInputs,
    kListAlgebraicLoopOutputs,
    kListConstraintInputs,
    kListConstraintOutputs,
    kListExportVariables,
    kListImportVariables,
    kListParameters,
    kListInitials,
    kListConstants,
    kListAutoAdded,
    kListU,
    kListL,
    kVariableListCount
};
constexpr int kSearchedListCount = kListAutoAdded + 1;


// The model's lists of picked variables: entries that stand for one element
// of a model variable each.
enum ModelEntryList {
    kFavoriteVariables,
    kFavoriteParameters,
    kInputProbes,
    kOutputProbes,
    kEntryListCount
};

// The simulator's vectors in which variables get their default storage.
enum SimulatorVector {
    kVectorIndependentStates,
    kVectorIndependentRates,
    kVectorDependentStates,
    kVectorDependentRates,
    kVectorAlgebraicLoopInputs,
    kVectorAlgebraicLoopOutputs,
    kVectorConstraintInputs,
    kVectorConstraintOutputs,
    kVectorInitialStates,
    kSimulatorVectorCount,
    kNoVector = -1
};

class VELTRA_EXPORT ModelVariables {
public:
    explicit ModelVariables(Model& model);
    ModelVariables(const ModelVariables&) = delete;
    ModelVariables& operator=(const ModelVariables&) = delete;

    // ---- Declaring and finding ----
    // Declares a variable (simulation lock, 1000 ms, only when idle) and
    // returns the storage bound to it: the caller's, else the next free
    // elements (rows x columns of them) of its letter's simulator vector,
    // else none (null). The twenty letters s D R N S r A a C c I B P k V E e
    // F U L are taken; any other, a busy model, a lock not had, or a
    // declaration that does not fit its vector adds nothing and gives null.
    // A unit text is looked up by name, then by symbol.
    double* AddVariable(const MyString& name, char letter, int arithmeticType, int interesting, double* storage,
                        const MyString& unit, const MyString& description, int rows = 1, int columns = 1);
    // Declares a variable from the host's record (VariableStructure.h) under
    // the same rules, with the record's shape and attributes; a record
    // without storage gets the next free elements of its letter's vector,
    // written back into it. When it still has none, the error
    // "NoMemoryPerhapsDiscreteVarQuestion" is logged and nothing is added.
    void AddVariableStructure(VariableStructure* record);
    // Sizes the simulator's continuous vectors (simulation lock, 1000 ms,
    // only when idle) and takes their addresses for default storage; the
    // old addresses are forgotten first. 1 when done, else 0.
    int ModelAllocateStatesAndRates(int independentStates, int dependentStates, int algebraicLoopVariables,
                                    int constraintVariables);
    // Sizes one discrete system's vectors (same lock); 1 when done.
    int ModelAllocateDiscreteStatesAndRates(int discreteIndex, int count);
    // Takes the simulator's vector addresses and lengths (after the host
    // sized the vectors).
    void FetchSimulatorVectors();
    const VariableList& GetVariableList(int list) const;
    // The list a letter selects and its simulator vector; -1 for a letter
    // outside the table.
    static int ListOfLetter(char letter, int* vector);
    // The variable a name (plain, hierarchical, element, alias, or with '`'
    // standing for '\\') selects, with the element's row and column (plain
    // names: 0, 0 with `zeroDefaults`, else -1, -1); null when none.
    Variable* FindVariable(const MyString& name, int* row, int* column, int zeroDefaults);
    // The same under the simulation lock (1000 ms), only when idle.
    Variable* FindVariableWhenIdle(const MyString& name, int* row, int* column, int zeroDefaults);
    Variable* FindVariableInList(const VariableList& list, const MyString& name, int* row, int* column,
                                 int zeroDefaults);
    // The address of the value or element a name selects, and the variable's
    // display conversion (factor and offset; none when not found).
    double* FindValuePointer(const MyString& name, UnitConversion* conversion);
    // The same under the simulation lock (1000 ms), only when idle.
    double* GetMemorySpace(const MyString& name, UnitConversion* conversion);

    // ---- Favourites, probes and alias names ----
    // Each finds the variable by name (simulation lock, 1000 ms, only when
    // idle) and changes the model's lists under that lock; a busy model, a
    // lock not had or an unknown name change nothing.
    // Gives the named variable one more name.
    void AddAliasVariableName(const MyString& name, const MyString& alias, int flag);
    // Adds the variable, or the element of an "x[r]"/"x[r,c]" name (element
    // (0, 0) for a plain name), to the favourite parameters when its letter
    // is 'P', else to the favourite variables.
    void AddVariableToFavorites(const MyString& name);
    void AddVariableToInputProbes(const MyString& name);
    void AddVariableToOutputProbes(const MyString& name);
    // Adds entries for the element (row, column) of the variable to a list
    // (the caller holds the lock or the model is idle). Row or column -1: the
    // element of the name's suffix, or every element (rows outer) when the
    // name has none. An entry with the same base name and element is not
    // added twice. Every new entry is also appended to `added` when given.
    void AddVariableToList(int list, Variable* variable, const MyString& name, int row, int column,
                           std::vector<Variable*>* added = nullptr);
    // Removes the first entry of the name's base and element; 1 when one was
    // removed. Favourites are looked for in the variables, then the
    // parameters.
    int RemoveVariableFromList(int list, const MyString& name);
    void RemoveFromFavorites(const MyString& name);
    int RemoveFromInputProbes(const MyString& name);
    int RemoveFromOutputProbes(const MyString& name);
    const VariableList& GetEntryList(int list) const;
    // The name (without element index) of the n-th entry of a list; 0 with
    // out empty when there is none.
    int GetEntryName(int list, int n, MyString& out);

    // ---- Saved information ----
    // Clears the variables for a reload (simulation lock, 1000 ms, only when
    // idle, taken twice), keeping what ReconnectSavedInformation binds to
    // the variables declared next. Refused: nothing happens.
    void ClearModelVariables();
    // Binds the names of favourites and probes saved by a reload to the
    // current variables (names no variable has are dropped) and applies the
    // saved display units (pairs whose variable is missing wait for a later
    // reconnection).
    void ReconnectSavedInformation();
    // The saved names of a list of favourites or probes.
    std::vector<MyString> GetSavedNames(int list) const;
    // The display units of the variables as an "UNIT_INFO" XML text, saved
    // by a reload; empty when none was saved.
    MyString GetUnitInfo() const;
    // Keeps an initial value read for a variable that is not declared yet;
    // the model owns it. Declaring an initial value ('I') of one of its names
    // takes the values over.
    void AddCachedInitialValue(Variable* variable);
    int GetCachedInitialValueCount() const;
    // Moves the cached initial values of the variable's names (whole, or
    // element by element for "name[r]"/"name[r,c]") into it.
    void ApplyCachedInitialValues(Variable& variable);

    // ---- Variable trees ----
    // Each takes the simulation lock (1000 ms, only when idle) and gives a
    // tree the caller owns, null when refused. Names are split at the
    // model's separator into submodel nodes and a leaf; every name of a
    // variable gives a leaf (after the first with the alias flag; the first
    // of several names with the first-of-several flag).
    // The full tree (all != 0; parameters, initial values and constants only
    // with `withParameters`) or the parameter tree (all == 0), rooted at the
    // model name.
    TModel* CreateVariableTree(int all, int withParameters);
    // Trees of the favourites and probes; null also for an empty list.
    TModel* CreateFavoritesTree();
    TModel* CreateFavoriteParametersTree();
    TModel* CreateInputProbesTree();
    TModel* CreateOutputProbesTree();
    void AddListToTree(TModel* tree, const VariableList& list);
    TVariable* AddVariableToTree(TModel* tree, Variable* variable, const std::vector<MyString>& parts, int alias,
                                 int firstOfSeveral);
    // Splits a name at the separator; a trailing separator gives an empty
    // last part.
    void SplitName(const MyString& name, std::vector<MyString>& parts) const;

    // ---- Small services ----
    // The parameter (then initial value, then constant) of a name, with the
    // element's row and column; null when none.
    Variable* FindParameter(const MyString& name, int* row, int* column, int zeroDefaults);
    // The same under the simulation lock (1000 ms), only when idle.
    Variable* FindParameterWhenIdle(const MyString& name, int* row, int* column, int zeroDefaults);
    // Appends every parameter, then every initial value, all of whose names
    // contain the text.
    void CollectMatchingInputs(const MyString& text, std::vector<Variable*>& out);
    // The n-th favourite variable or parameter's name; 1, or 0 leaving the
    // name unchanged.
    int GetNthFavoriteVariable(int n, MyString& name);
    int GetNthFavoriteParameter(int n, MyString& name);

    // ---- What the experiment's files and the model's own builders use ----
    // The caller holds the simulation lock.
    // The lists themselves (a ModelVariableList, a ModelEntryList).
    MyDeepDeleteArray<Variable*>& List(int list) { return variableLists[list]; }
    auto& AllLists() { return variableLists; }
    MyDeepDeleteArray<Variable*>& Entries(int list) { return entryLists[list]; }
    MyDeepDeleteArray<Variable*>& CachedInitialValues() { return cachedInitialValues; }
    // The cached initial values (read for initial values not declared yet).
    const VariableList& GetCachedInitialValues() const { return cachedInitialValues; }
    // Appends a variable to a list (ModelVariableList); the list owns it.
    // Null, and the variable deleted, when the list cannot grow.
    Variable* AppendVariable(int list, Variable* variable);
    // The simulator vector of default storage of a kind (SimulatorVector)
    // and its length; null and 0 before the vectors were fetched.
    double* GetVectorBase(int vector) const { return vectorBase[vector]; }
    int GetVectorLength(int vector) const { return vectorLength[vector]; }
    // The vector addresses are forgotten.
    void ForgetVectors();
    // Empties the lists for the model's Clear: mode 1 (a reload) saves the
    // entries' names and the display units first and keeps the cached
    // initial values, mode 0 forgets them all. The entries go before the
    // variables they stand for; look-ups start afresh and the vector
    // addresses are forgotten.
    void Clear(int mode);

    // Look-ups start afresh after the lists changed.
    void ResetVariableLookup();
    // A display unit waiting for its variable (bound by ReconnectSavedInformation).
    void AddPendingDisplayUnit(const MyString& name, const MyString& unit) { pendingDisplayUnits.emplace_back(name, unit); }
    void ClearUnitInfo() { unitInfo.Empty(); }
    // A reload's keeping of the entries' names and the display units.
    void SaveNamesAndUnitInfo();
    // The display units waiting for their variables.
    const std::vector<std::pair<MyString, MyString>>& PendingDisplayUnits() const { return pendingDisplayUnits; }
    // A submodel rename: the names of every variable and entry and the saved
    // entry names that begin with the old path.
    void ReplaceNamePrefix(const MyString& oldName, const MyString& newName);
    // Removes the first variable of the lists (in order) that matches, with
    // the favourite and probe entries standing for it; 1 when one was. With
    // `fromEnd` each list is searched from its last variable (for a match
    // that only one variable can be, so that removing a list's variables
    // newest first costs one comparison each).
    int RemoveVariableFromLists(std::initializer_list<int> lists, const std::function<bool(Variable&)>& matches,
                                bool fromEnd = false);
    // Empties a variable list, with the favourite and probe entries standing
    // for its variables (they go first, as they point into them); look-ups
    // start afresh.
    void DeleteListVariables(int list);

private:
    // Deletes the favourite and probe entries that stand for the variable.
    void DeleteEntriesOf(const Variable* variable);
    // The next free rows x columns elements of a letter's simulator vector
    // for its list; null without vector or when they do not fit.
    double* NextVectorStorage(int list, int vector, int rows, int columns) const;
    // The elements the variables of a list take, counted on from where the
    // previous count of the list ended while the list still holds the
    // variables counted then (its last one where it was, of the same
    // shape), so declaring n variables one after another costs time in line
    // with n; a list that lost variables is counted anew.
    long long ListElements(int list) const;
    static void SetVariableUnit(Variable& variable, const MyString& unit);
    TModel* CreateEntryTree(int list, const wchar_t* key, const wchar_t* english, int kind);
    // Finds the variable of a name under the lock (1000 ms, only when idle)
    // and adds its element to the list the letter chooses; `favorites`
    // sends 'P' variables to the favourite parameters.
    void AddNamedVariableToList(int list, const MyString& name, bool favorites);
    void ApplyUnitInfo();

    // The variable lists (own their variables) and the simulator vectors of
    // default storage; changed under the simulation lock.
    MyDeepDeleteArray<Variable*> variableLists[kVariableListCount];
    struct ElementCount {
        int variables = 0;
        const Variable* last = nullptr;
        int rows = 0;
        int columns = 0;
        long long elements = 0;
    };
    mutable ElementCount listElements[kVariableListCount];  // ListElements' counts so far
    double* vectorBase[kSimulatorVectorCount] = {};
    int vectorLength[kSimulatorVectorCount] = {};
    // Favourite and probe entries, their names saved by a reload, the saved
    // display units and pairs waiting for their variable, the cached initial
    // values: changed under the simulation lock like the variable lists.
    MyDeepDeleteArray<Variable*> entryLists[kEntryListCount];
    std::vector<MyString> savedNames[kEntryListCount];
    MyString unitInfo;
    std::vector<std::pair<MyString, MyString>> pendingDisplayUnits;
    MyDeepDeleteArray<Variable*> cachedInitialValues;
    std::mutex lookupMutex;  // guards lookupCache, nameIndex and entryIndex
    VariableLookupCache lookupCache;
    // The names of the searched lists (the first kSearchedListCount).
    std::unique_ptr<VariableNameIndex> nameIndex;
    // The names of the favourite and probe entries, so that an entry added
    // is checked against those there without a pass over the list.
    std::unique_ptr<VariableNameIndex> entryIndex;
    Model& model;
};
