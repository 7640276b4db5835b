// A model's favourites and probes, and alias names of its variables.

#include <climits>
#include <cwchar>
#include <mutex>
#include <string>

#include "model/Model.h"
#include "model/ModelVariables.h"
#include "model/Variable.h"

namespace {

// An entry name: the base before the first '[' and the 0-based element of
// an "[r]"/"[r,c]" suffix; (0, 0) without suffix or when the row is no
// number. 1 when the name has a suffix.
int SplitEntryName(const MyString& name, MyString& base, int& row, int& column) {
    const std::wstring text = name.Text();
    const size_t open = text.find(L'[');
    row = 0;
    column = 0;
    if (open == std::wstring::npos) {
        base.Assign(name);
        // Callers tell "x" from "x[1]" by this result alone, as both give element (0, 0).
        return 0;
    }
    base.AssignWide(text.substr(0, open).c_str());
    size_t i = open + 1;
    int r = 0;
    bool digits = true;
    for (; i < text.size() && text[i] != L']' && text[i] != L','; ++i) {
        if (text[i] < L'0' || text[i] > L'9') {
            digits = false;
            break;
        }
        r = r * 10 + (text[i] - L'0');
        if (r > 1000000000) r = 1000000000;
    }
    // A row such as in "x[a]" still counts as a suffix but leaves the element at (0, 0).
    if (!digits) return 1;
    int c = 1;
    if (i < text.size() && text[i] == L',') {
        // A column past the range of int lies outside every variable.
        const long number = std::wcstol(text.c_str() + i + 1, nullptr, 10);
        // The lower bound is INT_MIN + 1 so that the subtraction of 1 below cannot overflow.
        c = number > INT_MAX ? INT_MAX : number < INT_MIN + 1 ? INT_MIN + 1 : static_cast<int>(number);
    }
    // Names count from 1, elements from 0: "x[2,3]" gives (1, 2), and "x[4]" gives (3, 0) because
    // c starts at 1. An empty row, as in "x[]", leaves r at 0 and gives row -1.
    row = r - 1;
    column = c - 1;
    return 1;
}

}  // namespace

const VariableList& ModelVariables::GetEntryList(int list) const {
    // A static list lets the function return a reference even for a list number out of range.
    static const MyArray<Variable*> kEmpty;
    return list >= 0 && list < kEntryListCount ? entryLists[list] : kEmpty;
}

int ModelVariables::GetEntryName(int list, int n, MyString& out) {
    // Emptied before the lock is tried, so each failure leaves an empty name and not the caller's
    // old text.
    out.Empty();
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit)) return 0;
    const VariableList& entries = GetEntryList(list);
    if (n < 0 || n >= entries.GetCount()) return 0;
    entries[n]->GetName(out);
    return 1;
}

void ModelVariables::AddAliasVariableName(const MyString& name, const MyString& alias, int flag) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    // The element found is not used: the alias belongs to the whole variable, even if the name had
    // a suffix.
    int row = 0, column = 0;
    if (Variable* variable = FindVariable(name, &row, &column, 1)) variable->AddAliasName(alias, flag);
}

void ModelVariables::AddNamedVariableToList(int list, const MyString& name, bool favorites) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    int row = 0, column = 0;
    Variable* variable = FindVariable(name, &row, &column, 1);
    if (!variable) return;
    // For favourites the list passed in is overridden by the variable's type: 'P' goes to the
    // parameters, everything else to the variables.
    if (favorites) list = variable->GetVariableType() == 'P' ? kFavoriteParameters : kFavoriteVariables;
    AddVariableToList(list, variable, name, row, column);
}

void ModelVariables::AddVariableToFavorites(const MyString& name) { AddNamedVariableToList(kFavoriteVariables, name, true); }

void ModelVariables::AddVariableToInputProbes(const MyString& name) { AddNamedVariableToList(kInputProbes, name, false); }

void ModelVariables::AddVariableToOutputProbes(const MyString& name) { AddNamedVariableToList(kOutputProbes, name, false); }

void ModelVariables::AddVariableToList(int list, Variable* variable, const MyString& name, int row, int column,
                              std::vector<Variable*>* added) {
    // Adds one element as an entry of its own, or each element of the variable when row or column
    // is -1 and the name has no suffix.
    if (!variable || list < 0 || list >= kEntryListCount) return;
    MyString base;
    int suffixRow = 0, suffixColumn = 0;
    const int hasSuffix = SplitEntryName(name, base, suffixRow, suffixColumn);
    if (row == -1 || column == -1) {
        if (!hasSuffix) {
            // A 2 by 3 variable yields six entries, row by row. The nested calls carry real
            // indices, so they do not come back into this branch.
            for (int r = 0; r < variable->rows; ++r) {
                for (int c = 0; c < variable->columns; ++c) AddVariableToList(list, variable, name, r, c, added);
            }
            return;
        }
        row = suffixRow;
        column = suffixColumn;
    }
    // Elements outside the variable's shape are dropped silently; this also catches the -1 that a
    // suffix like "x[0]" produces.
    if (row < 0 || column < 0 || row >= variable->rows || column >= variable->columns) return;

    MyDeepDeleteArray<Variable*>& entries = entryLists[list];
    {
        // An entry of the name and element is there already.
        std::lock_guard<std::mutex> lock(lookupMutex);
        const auto sameElement = [&](Variable& entry) {
            return entry.GetRowIndex() == row && entry.GetColumnIndex() == column;
        };
        // The comparison uses the base name, so "x" and "x[1]" count as the same entry for element
        // (0, 0).
        if (entryIndex->FindWhere(list, base, sameElement) >= 0) return;
    }
    // The entry is built on the address of the variable's first element and takes over its shape;
    // SetElement below then picks the element it stands for.
    auto* entry = new Variable(entries.GetCount(), variable->GetValuePointer(0, 0), variable->GetArithmeticType(),
                               variable->GetVariableType(), 0);
    entry->AddAliasName(base);
    entry->rows = variable->rows;
    entry->columns = variable->columns;
    if (variable->rows * variable->columns > 1) {
        entry->SetElement(row, column);
    }
    MyString description;
    variable->GetDescription(description);
    entry->SetDescription(description);
    entry->SetRootVariable(variable);
    // Before this succeeds the entry belongs to this function, afterwards to the list.
    if (entries.Add(entry) < 0) {
        delete entry;
        return;
    }
    // The caller's vector gets only entries made by this call, not ones that were already there,
    // and does not own them.
    if (added) added->push_back(entry);
}

int ModelVariables::RemoveVariableFromList(int list, const MyString& name) {
    if (list < 0 || list >= kEntryListCount) return 0;
    MyString base;
    int row = 0, column = 0;
    // A name without a suffix means element (0, 0), so removing "x" takes out a single entry and
    // leaves the other elements of a matrix.
    SplitEntryName(name, base, row, column);
    MyDeepDeleteArray<Variable*>& entries = entryLists[list];
    for (int i = 0; i < entries.GetCount(); ++i) {
        Variable* entry = entries[i];
        if (entry->GetRowIndex() == row && entry->GetColumnIndex() == column && entry->HasName(base)) {
            entries.RemoveAt(i);
            delete entry;
            return 1;
        }
    }
    return 0;
}

void ModelVariables::RemoveFromFavorites(const MyString& name) {
    // The parameters are searched only if the variables held no such entry, so one call removes at
    // most one.
    if (!RemoveVariableFromList(kFavoriteVariables, name)) RemoveVariableFromList(kFavoriteParameters, name);
}

int ModelVariables::RemoveFromInputProbes(const MyString& name) { return RemoveVariableFromList(kInputProbes, name); }

int ModelVariables::RemoveFromOutputProbes(const MyString& name) { return RemoveVariableFromList(kOutputProbes, name); }
