// The settings of a multiple run: copies, renames and the binding of the
// result, compare and varied variables by their names.

#include "model/Model.h"
#include "model/Variable.h"
#include "multirun/MulrunSettings.h"

namespace {

// A lookup's row or column: -1 (a plain name) counts as element 0.
int MulrunElementIndex(int index) { return index < 0 ? 0 : index; }

}  // namespace

MulrunSettings::MulrunSettings(Model* owner) : model(owner) { Variables.SetGrowBy(1); }

// Takes the model from the other settings and leaves the rest to CopyFrom. The mutex is not taken
// over; the owner of the copy sets one with SetValuesMutex.
MulrunSettings::MulrunSettings(const MulrunSettings& other) : model(other.model) {
    Variables.SetGrowBy(1);
    // Binding the other's variables again changes only its bindings.
    CopyFrom(const_cast<MulrunSettings&>(other));
}

MulrunSettings::~MulrunSettings() { DeleteVariables(); }

// The list owns its variables, so they are deleted here and the pointers dropped afterwards. No
// lock is taken; ClearVariables is the variant that holds the values mutex.
void MulrunSettings::DeleteVariables() {
    for (int i = Variables.GetCount() - 1; i >= 0; --i) delete Variables[i];
    Variables.RemoveAll();
}

void MulrunSettings::RenameSubmodel(const MyString& oldPath, const MyString& newPath) {
    if (resultVariable) resultVariable->ReplaceNamePrefix(oldPath, newPath);
    if (compareVariable) compareVariable->ReplaceNamePrefix(oldPath, newPath);
    for (int i = 0; i < Variables.GetCount(); ++i) Variables[i]->RenameSubmodel(oldPath, newPath);
}

// Makes a deep copy: the varied variables are new objects, while the model variables they point to
// are shared. The model and the mutex of this object stay as they are.
void MulrunSettings::CopyFrom(MulrunSettings& other) {
    // Copying onto itself would delete the varied variables before they are read.
    if (&other == this) return;
    // Renews the other's bindings from its names first, so that the pointers, rows and columns
    // copied below match the model as it is now.
    other.BindVariables(true);
    RunType = other.RunType;
    OptimizationMethod = other.OptimizationMethod;
    resultVariable = other.resultVariable;
    OptimizationVariable.Assign(other.OptimizationVariable);
    compareVariable = other.compareVariable;
    CompareVariable.Assign(other.CompareVariable);
    resultRow = other.resultRow;
    resultColumn = other.resultColumn;
    compareRow = other.compareRow;
    compareColumn = other.compareColumn;
    ResultVarUsage = other.ResultVarUsage;
    BandwidthBelow = other.BandwidthBelow;
    BandwidthAbove = other.BandwidthAbove;
    ActionBeforeOptimization = other.ActionBeforeOptimization;
    CompareValue = other.CompareValue;
    UseCompareValue = other.UseCompareValue;
    DeleteVariables();
    for (int i = 0; i < other.Variables.GetCount(); ++i) {
        const MulrunVar& from = *other.Variables[i];
        auto* copy = new MulrunVar(from.variable, from.Name, from.row, from.column);
        // The values are copied field by field, so each arrives as it was, without one being
        // derived from another.
        copy->Minimum = from.Minimum;
        copy->Maximum = from.Maximum;
        copy->rangeLow = from.rangeLow;
        copy->rangeHigh = from.rangeHigh;
        copy->Mean = from.Mean;
        copy->Deviation = from.Deviation;
        copy->TolerancePercentage = from.TolerancePercentage;
        copy->Nominal = from.Nominal;
        copy->Distribution = from.Distribution;
        copy->savedValue = from.savedValue;
        copy->SweepMethod = from.SweepMethod;
        // Adding through AddVariable gives the copy this object's mutex, not the one of the
        // settings it came from.
        AddVariable(copy);
    }
    Minimize = other.Minimize;
    DrawDuringSimulation = other.DrawDuringSimulation;
    ClearAfterRun = other.ClearAfterRun;
    RedrawAfterRun = other.RedrawAfterRun;
    Tolerance = other.Tolerance;
    CopyFromStates = other.CopyFromStates;
    Steps = other.Steps;
    JoinParameterVariation = other.JoinParameterVariation;
    DllName.Assign(other.DllName);
    DllSettings.Assign(other.DllSettings);
}

// Sets the name of the result variable and binds it in one step. The name is kept even when
// nothing is found, so that a later BindVariables can try again; an empty name removes the
// binding.
void MulrunSettings::SetResultVariableName(const MyString& name) {
    int r = 0, c = 0;
    Variable* found = model && !name.IsEmpty() ? model->Variables().FindVariableWhenIdle(name, &r, &c, 0) : nullptr;
    // An empty lock holds nothing, so without a mutex the assignments run unlocked. The lookup
    // above is done beforehand and does not hold the values mutex.
    std::unique_lock<std::mutex> lock;
    if (valuesMutex) lock = std::unique_lock<std::mutex>(*valuesMutex);
    resultVariable = found;
    resultRow = found ? MulrunElementIndex(r) : 0;
    resultColumn = found ? MulrunElementIndex(c) : 0;
    OptimizationVariable.Assign(name);
}

// Finds the model variables anew from the stored names. With whenIdle the model's "WhenIdle"
// lookups are used, otherwise the plain ones. A name that is empty or not found ends up as a null
// variable with row and column 0, which clears an old binding.
void MulrunSettings::BindVariables(bool whenIdle) {
    struct Binding {
        Variable* variable = nullptr;
        int row = 0;
        int column = 0;
    };
    auto lookUp = [&](const MyString& name) {
        Binding found;
        if (name.IsEmpty() || !model) return found;
        int r = 0, c = 0;
        found.variable = whenIdle ? model->Variables().FindVariableWhenIdle(name, &r, &c, 0) : model->Variables().FindVariable(name, &r, &c, 0);
        if (found.variable) {
            found.row = MulrunElementIndex(r);
            found.column = MulrunElementIndex(c);
        }
        return found;
    };
    const Binding result = lookUp(OptimizationVariable);
    const Binding compare = lookUp(CompareVariable);
    {
        // Both results are ready before the lock is taken and are stored under it together, so a
        // reader holding the mutex never sees a new variable with an old row or column.
        std::unique_lock<std::mutex> lock;
        if (valuesMutex) lock = std::unique_lock<std::mutex>(*valuesMutex);
        resultVariable = result.variable;
        resultRow = result.row;
        resultColumn = result.column;
        compareVariable = compare.variable;
        compareRow = compare.row;
        compareColumn = compare.column;
    }
    BindVariedVariables(whenIdle);
}

// Binds by parameter lookup, unlike the result and compare variables, which may be any variable
// found by name.
void MulrunSettings::BindVariedVariables(bool whenIdle) {
    for (int i = 0; i < Variables.GetCount(); ++i) {
        MulrunVar& varied = *Variables[i];
        int foundRow = 0, foundColumn = 0;
        Variable* found = !model ? nullptr
                          : whenIdle ? model->Variables().FindParameterWhenIdle(varied.Name, &foundRow, &foundColumn, 0)
                                     : model->Variables().FindParameter(varied.Name, &foundRow, &foundColumn, 0);
        // Locked anew for each variable and released at the end of the pass, so the next lookup
        // runs without the mutex.
        std::unique_lock<std::mutex> lock;
        if (valuesMutex) lock = std::unique_lock<std::mutex>(*valuesMutex);
        varied.variable = found;
        varied.row = found ? MulrunElementIndex(foundRow) : 0;
        varied.column = found ? MulrunElementIndex(foundColumn) : 0;
    }
}

// Deletes under the values mutex, so that code holding it cannot meet a variable that is already
// gone.
void MulrunSettings::ClearVariables() {
    std::unique_lock<std::mutex> lock;
    if (valuesMutex) lock = std::unique_lock<std::mutex>(*valuesMutex);
    DeleteVariables();
}

// The shared core of the two setters below. Row and column are stored as given, so a caller turns
// -1 into 0 beforehand; a null variable resets both to 0.
void MulrunSettings::SetBinding(Variable*& slot, int& slotRow, int& slotColumn, Variable* variable, int row,
                                int column) {
    std::unique_lock<std::mutex> lock;
    if (valuesMutex) lock = std::unique_lock<std::mutex>(*valuesMutex);
    slot = variable;
    slotRow = variable ? row : 0;
    slotColumn = variable ? column : 0;
}

// Changes the binding alone. The stored name is the caller's to set, and it is what the next
// BindVariables goes by.
void MulrunSettings::SetResultBinding(Variable* variable, int row, int column) {
    SetBinding(resultVariable, resultRow, resultColumn, variable, row, column);
}

void MulrunSettings::SetCompareBinding(Variable* variable, int row, int column) {
    SetBinding(compareVariable, compareRow, compareColumn, variable, row, column);
}

// Takes ownership of the variable, which must come from new and is deleted with the list. Null is
// ignored.
void MulrunSettings::AddVariable(MulrunVar* variable) {
    if (!variable) return;
    variable->SetValuesMutex(valuesMutex);
    Variables.Add(variable);
}

// Hands the mutex to the variables already in the list; those added later get it in AddVariable.
// Null turns the locking in this class off.
void MulrunSettings::SetValuesMutex(std::mutex* mutex) {
    valuesMutex = mutex;
    for (int i = 0; i < Variables.GetCount(); ++i) Variables[i]->SetValuesMutex(mutex);
}
