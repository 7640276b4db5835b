// What a model keeps across a reload of its variables: the names of its
// favourites and probes, the display units and the cached initial values,
// and how they are bound to the variables declared next.

#include <string>
#include <utility>

#include "base/QuantitiesAndUnits.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "model/Model.h"
#include "model/ModelVariables.h"
#include "model/Variable.h"

namespace {

// The symbol takes precedence: a text that is one unit's symbol and another's name gives the
// former. Null when neither is known.
Unit* UnitOfText(const MyString& text) {
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    Unit* unit = units.FindUnitBySymbol(text);
    return unit ? unit : units.FindUnitByName(text);
}

}  // namespace

// Must run while the variables still exist, since it reads their names and units.
// ReconnectSavedInformation later consumes the names, and ApplyUnitInfo reads the units.
void ModelVariables::SaveNamesAndUnitInfo() {
    for (int list = 0; list < kEntryListCount; ++list) {
        const MyDeepDeleteArray<Variable*>& entries = entryLists[list];
        // An empty list leaves its earlier saved names alone, so saving again after the entries
        // are gone does not wipe what waits to be reconnected.
        if (entries.GetCount() == 0) continue;
        savedNames[list].clear();
        for (int i = 0; i < entries.GetCount(); ++i) {
            MyString name;
            entries[i]->GetName(name, 1);
            savedNames[list].push_back(name);
        }
    }
    MyString lines;
    for (const auto& list : variableLists) {
        for (int i = 0; i < list.GetCount(); ++i) {
            int depth = 0;
            list[i]->WriteUnitInfoXML(lines, depth);
        }
    }
    // For the same reason, no unit lines means the former unit information is kept rather than
    // replaced by an empty section.
    if (lines.IsEmpty()) return;
    MyString text;
    int depth = 0;
    // ApplyUnitInfo looks for this section name, so the two must change together.
    AppendXmlStartTag(text, L"UNIT_INFO", depth);
    text.Append(lines);
    AppendXmlEndTag(text, L"UNIT_INFO", depth);
    unitInfo.Assign(text);
}

void ModelVariables::ClearModelVariables() {
    {
        SimulationLock first;
        if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, first)) return;
    }
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    // The held lock is passed on to Clear, so the model can't become busy between the check and
    // the clearing.
    model.Clear(&lock, 1);
}

// To be called once the new variables are declared, as names are resolved by look-up. The saved
// names are used up: one that finds no variable now is dropped, not kept for a later reload.
// Display units behave differently, as ApplyUnitInfo keeps those it can't place.
void ModelVariables::ReconnectSavedInformation() {
    std::vector<MyString> names[kEntryListCount];
    {
        SimulationLock lock;
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit)) return;
        // Swapping empties the members while the lock is held, so the loop below can work on its
        // own copy and lock anew for each name.
        for (int list = 0; list < kEntryListCount; ++list) names[list].swap(savedNames[list]);
    }
    for (int list = 0; list < kEntryListCount; ++list) {
        const bool favorites = list == kFavoriteVariables || list == kFavoriteParameters;
        for (const MyString& name : names[list]) {
            // Look-up and addition under one lock, so that a concurrent
            // clearing never leaves an entry on a deleted variable.
            SimulationLock lock;
            if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) continue;
            int row = 0, column = 0;
            // A saved name may mean a single element; row and column receive its position and go
            // into the new entry.
            Variable* variable = FindVariable(name, &row, &column, 1);
            if (!variable) continue;
            int target = list;
            // The model may have changed a variable's kind in the meantime. A favourite is sorted
            // by its present type, so one saved among the variables that is now of type 'P' goes
            // to the favourite parameters. Other lists keep their entries.
            if (favorites) target = variable->GetVariableType() == 'P' ? kFavoriteParameters : kFavoriteVariables;
            AddVariableToList(target, variable, name, row, column);
        }
    }
    // Takes its own lock, hence the call before the one below is acquired.
    ApplyUnitInfo();
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    model.Plots().RestoreDefaultPlot();
    model.Scripting().GetLoggedVariables().RebindAddresses();
}

// Collects name and unit pairs from the saved XML and from those still pending, then binds each to
// its variable. A pair with an unknown unit is dropped; one whose variable is not declared yet
// goes back to pending for the next call.
void ModelVariables::ApplyUnitInfo() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    std::vector<std::pair<MyString, MyString>> pairs;
    if (!unitInfo.IsEmpty()) {
        XMLDocument document;
        XMLSection* section = document.LoadString(unitInfo.GetString()) ? document.FindSection(L"UNIT_INFO") : nullptr;
        int position = 0;
        // With no section, because the text did not load or lacks it, the condition is null at
        // once and the loop is skipped.
        while (XMLSection* entry = section ? section->GetNextSectionByName(L"UnitInfo", position) : nullptr) {
            // Steps past the entry just found; otherwise the search would meet it again.
            ++position;
            MyString name, unit;
            if (entry->GetAttribute(L"varname", name) && entry->GetAttribute(L"unit", unit)) {
                pairs.emplace_back(name, unit);
            }
        }
    }
    // Pending pairs come after the saved ones, so where both name the same variable the pending
    // unit is set last and holds.
    for (auto& pending : pendingDisplayUnits) pairs.push_back(std::move(pending));
    // Cleared before the loop below, which adds the unplaced pairs to this same list again.
    pendingDisplayUnits.clear();
    for (auto& [name, unitText] : pairs) {
        Unit* unit = UnitOfText(unitText);
        if (!unit) continue;
        int row = 0, column = 0;
        Variable* variable = FindVariable(name, &row, &column, 1);
        if (variable) {
            variable->SetShowUnit(unit);
        } else {
            pendingDisplayUnits.emplace_back(std::move(name), std::move(unitText));
        }
    }
}

// Returns a copy, so the caller can use it after the lock is released. An index outside the entry
// lists gives an empty vector.
std::vector<MyString> ModelVariables::GetSavedNames(int list) const {
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
    return list >= 0 && list < kEntryListCount ? savedNames[list] : std::vector<MyString>();
}

MyString ModelVariables::GetUnitInfo() const {
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
    return MyString(unitInfo);
}

// Takes ownership of the variable: it is either kept until ApplyCachedInitialValues uses it up or,
// if the list does not accept it, deleted here. The caller must not use the pointer afterwards.
void ModelVariables::AddCachedInitialValue(Variable* variable) {
    if (!variable) return;
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
    if (cachedInitialValues.Add(variable) < 0) delete variable;
}

int ModelVariables::GetCachedInitialValueCount() const {
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
    int count = 0;
    // Used values leave a null slot behind, so the array's length would count too many.
    for (int i = 0; i < cachedInitialValues.GetCount(); ++i) count += cachedInitialValues[i] ? 1 : 0;
    return count;
}

// Hands cached values to a newly declared variable, as a whole or element by element, and deletes
// each one it matches. For each alias and each element the first matching cached variable is
// taken. If two aliases have cached values for the same element, the later alias overwrites the
// earlier.
void ModelVariables::ApplyCachedInitialValues(Variable& variable) {
    // The suffix counts from 1 as in the variable names, while row and column count from 0.
    struct Element {
        MyString suffix;
        int row, column;
    };
    std::vector<Element> elements;
    // A column vector has one index: with 3 rows, "[2]" stands for row 1, column 0. Anything with
    // two or more columns has two, even a single row: in a 2 by 3 matrix "[2,3]" stands for row 1,
    // column 2. A scalar gets one element with no suffix.
    if (variable.columns == 1 && variable.rows >= 2) {
        for (int r = 1; r <= variable.rows; ++r) {
            MyString suffix;
            suffix.Format(L"[%d]", r);
            elements.push_back({suffix, r - 1, 0});
        }
    } else if (variable.columns >= 2) {
        for (int r = 1; r <= variable.rows; ++r) {
            for (int c = 1; c <= variable.columns; ++c) {
                MyString suffix;
                suffix.Format(L"[%d,%d]", r, c);
                elements.push_back({suffix, r - 1, c - 1});
            }
        }
    } else {
        elements.push_back({MyString(), 0, 0});
    }
    for (const MyString& name : variable.GetAliasNames()) {
        for (const Element& element : elements) {
            MyString wanted(name);
            wanted.Append(element.suffix);
            for (int i = 0; i < cachedInitialValues.GetCount(); ++i) {
                Variable* cached = cachedInitialValues[i];
                // An element name also answers to a cached variable of the
                // whole name.
                if (!cached || !(cached->HasName(wanted) || (!element.suffix.IsEmpty() && cached->HasName(name)))) {
                    continue;
                }
                const double* from = cached->GetValueStorage();
                if (variable.GetValueStorage() && from) {
                    // A single value goes to the element whose name matched, so a cached "x[2]"
                    // sets only row 1 of x. A larger one is copied whole, and only if rows and
                    // columns both agree.
                    if (cached->GetSize() == 1) {
                        *variable.GetValuePointer(element.row, element.column) = from[0];
                    } else if (cached->rows == variable.rows && cached->columns == variable.columns) {
                        for (int k = 0; k < variable.GetSize(); ++k) variable.GetValueStorage()[k] = from[k];
                    }
                }
                // The match is used up even if nothing was copied, for want of storage or because
                // the shapes differ. The slot is emptied rather than removed, which keeps the
                // other indices in place and leaves no pointer to the deleted variable.
                cachedInitialValues[i] = nullptr;
                delete cached;
                break;
            }
        }
    }
}
