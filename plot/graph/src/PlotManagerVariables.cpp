// The plot manager's registered logged variables.
#include "plot/PlotManager.h"

#include <cwchar>

void PlotManager::IndexVariables() const {
    variableIndex.clear();
    // The first of equal names is the one found, as a search in list order finds it.
    for (int i = 0; i < variableData.GetCount(); ++i)
        if (variableData[i] && variableData[i]->GetName()) variableIndex.emplace(variableData[i]->GetName(), variableData[i]);
    indexedVariables = variableData.GetCount();
}

VariableData* PlotManager::FindExact(const wchar_t* name) const {
    if (!name) return nullptr;
    if (indexedVariables != variableData.GetCount()) IndexVariables();
    auto found = variableIndex.find(name);
    return found == variableIndex.end() ? nullptr : found->second;
}

VariableData* PlotManager::RegisterVariable(const wchar_t* name, double* valuePointer,
                                            const UnitConversion& conversion) {
    if (!name || !*name) return nullptr;
    if (VariableData* known = FindExact(name)) {
        if (valuePointer) {
            known->SetValuePointer(valuePointer);
            known->SetConversion(conversion);
        }
        return known;
    }
    // A new variable keeps no conversion whatever conversion was given.
    VariableData* data = new VariableData(name, valuePointer);
    data->AddRef();
    if (variableData.Add(data) < 0) {
        data->Release();
        return nullptr;
    }
    if (indexedVariables == variableData.GetCount() - 1) {
        variableIndex.emplace(name, data);
        indexedVariables = variableData.GetCount();
    }
    return data;
}

VariableData* PlotManager::FindVariableData(const wchar_t* name) const {
    if (!name) return nullptr;
    if (VariableData* found = FindExact(name)) return found;
    MyString copy(name);
    if (copy.ReplaceChar(L'.', L'\\') > 0) {
        if (VariableData* found = FindExact(copy.GetString())) return found;
    }
    int last = copy.FindLastChar(L'\\');
    if (last < 0) return nullptr;
    copy.SetAt(last, L'.');
    return FindExact(copy.GetString());
}

double* PlotManager::GetMemoryPointer(const wchar_t* name) const {
    VariableData* found = FindVariableData(name);
    return found ? found->GetValuePointer() : nullptr;
}

int PlotManager::SetUnit(const wchar_t* name, const wchar_t* unit, double factor) {
    VariableData* found = FindVariableData(name);
    // A factor of 0 would make every shown value 0 and none convert back.
    if (!found || !unit || factor == 0.0) return 0;
    found->SetUnit(unit);
    found->SetConversion(UnitConversion(factor));
    return 1;
}

int PlotManager::AddRefVariableData(const wchar_t* name) {
    if (!name || !*name) return 0;
    VariableData* data = FindVariableData(name);
    if (!data) return 0;
    data->AddRef();
    return 1;
}

int PlotManager::ReleaseVariableData(const wchar_t* name) {
    if (!name || !*name) return 0;
    VariableData* data = FindVariableData(name);
    if (!data) return 0;
    // The manager's own reference is never given back here.
    if (data->GetReferenceCount() <= 1) return 1;
    data->Release();
    return 1;
}

int PlotManager::RemoveVariableData(const wchar_t* name) {
    if (!name) return 0;
    VariableData* data = FindVariableData(name);
    if (!data) return 0;
    if (data->GetReferenceCount() != 1) return 1;
    auto indexed = variableIndex.find(data->GetName());
    if (indexed != variableIndex.end() && indexed->second == data) variableIndex.erase(indexed);
    // Searched from both ends at once: variables are mostly let go of in the
    // reverse order of their registration (a shape's bound values are deleted
    // last first) or in that order (a plot's curves removed first to last).
    // The list holds each variable once.
    int at = -1;
    for (int low = 0, high = variableData.GetCount() - 1; low <= high && at < 0; ++low, --high) {
        ++listVisits;
        if (variableData[high] == data) at = high;
        else if (variableData[low] == data) at = low;
    }
    variableData.RemoveAt(at);
    if (indexedVariables == variableData.GetCount() + 1) indexedVariables = variableData.GetCount();
    data->Release();
    return 1;
}

void PlotManager::TransferDataArray(const wchar_t* name, MyArray<double>& values) {
    for (int i = 0; i < variableData.GetCount(); ++i)
        if (variableData[i]->TransferDataArray(name, values)) return;
}

int PlotManager::HasPlotData() const {
    for (int i = 0; i < variableData.GetCount(); ++i)
        if (variableData[i]->HasValues()) return 1;
    return 0;
}

void PlotManager::AddCurrentValues() {
    for (int i = 0; i < variableData.GetCount(); ++i) variableData[i]->AddCurrentValue();
}

int PlotManager::ResampleNewestRun(int count, const MyArray<double>* positions, int asNewRun) {
    for (int i = 0; i < variableData.GetCount(); ++i)
        if (!variableData[i]->ResampleNewestRun(count, positions, asNewRun)) return 0;
    return 1;
}

void PlotManager::ReplaceNamePrefix(const wchar_t* oldFolder, const wchar_t* newFolder) {
    for (int i = 0; i < variableData.GetCount(); ++i) variableData[i]->ReplaceNamePrefix(oldFolder, newFolder);
    IndexVariables();
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i]) plots[i]->RenameVariables(oldFolder, newFolder);
}
