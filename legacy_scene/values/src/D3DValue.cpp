// Animated numbers of the older scene kind: kinds, binding to logged data
// and updates from it.
#include "legacy_scene/D3DValue.h"

#include <string>

#include "foundation/PathLists.h"
#include "plot/PlotManager.h"
#include "plot/Run.h"
#include "plot/VariableData.h"

// Holds a number that is either constant or fed from logged data. The base class is the constant:
// it has no name, and updating or renaming leaves it alone. The variable registers its name with
// the plot manager, holds a reference to the data it gets and copies single samples into the
// inherited number. Binding, rebinding and destruction have to keep that reference balanced.
void D3DValue::GetVariableName(MyString& out) const { out.AssignWide(L""); }

// A constant holds at any index, so this reports success.
int D3DValue::UpdateAtIndex(int, int) { return 1; }

int D3DValue::CollectIfVariable(D3DValueList& list) {
    if (IsVariable() != 1 && IsLiveVariable() != 1) return 0;
    list.Add(this);
    return 1;
}

D3DValue* D3DValue::Clone() const { return new D3DValue(value); }

void D3DValue::RenameVariable(const MyString&, const MyString&) {}

D3DVariable::D3DVariable(PlotManager* manager, const MyString& name) : manager(manager), name(name) { Bind(); }

D3DVariable::~D3DVariable() {
    if (!data) return;
    // The name outlives the release, which may end the data.
    MyString dataName(data->GetName());
    data->Release();
    data = nullptr;
    if (manager) manager->RemoveVariableData(dataName.GetString());
}

// Overwrites the pointer without releasing it, so a caller that holds data must save the old
// pointer first, as Rebind does.
void D3DVariable::Bind() {
    data = nullptr;
    if (!manager) return;
    data = manager->RegisterVariable(name.GetString(), nullptr, 1.0);
    if (data) data->AddRef();
}

void D3DVariable::Rebind(PlotManager* newManager) {
    VariableData* oldData = data;
    MyString oldName;
    if (oldData) oldName.AssignWide(oldData->GetName());
    manager = newManager;
    // The new reference is taken before the old one is released, so data that serves both bindings
    // does not lose its last reference in between.
    Bind();
    if (!oldData) return;
    oldData->Release();
    if (manager) manager->RemoveVariableData(oldName.GetString());
}

void D3DVariable::GetVariableName(MyString& out) const {
    if (data)
        out.AssignWide(data->GetName());
    else
        out.Assign(name);
}

// Uses the last sample of run 0; without data or samples the number stays.
void D3DVariable::UpdateToLastPoint() {
    if (!data) return;
    const Run* run = data->GetRun(0);
    if (!run || run->GetCount() <= 0) return;
    value = static_cast<float>((*run)[run->GetCount() - 1]);
}

int D3DVariable::UpdateAtIndex(int run, int index) {
    if (!data) return 0;
    const Run* samples = data->GetRun(run);
    // A missing run or an index out of range returns 0 and keeps the previous number.
    if (!samples || index < 0 || index >= samples->GetCount()) return 0;
    value = static_cast<float>((*samples)[index]);
    return 1;
}

D3DValue* D3DVariable::Clone() const { return new D3DVariable(manager, name); }

void D3DVariable::RenameVariable(const MyString& from, const MyString& to) {
    // Only '\\' separates levels of a variable name: "sub/x" is no member of
    // "sub".
    std::wstring stored = name.GetString() ? name.GetString() : L"";
    std::wstring prefix = from.GetString() ? from.GetString() : L"";
    // With the prefix "sub", the names "sub" and "sub\x" match, while "sub2" fails because its
    // character at index 3 is '2'.
    bool member = stored == prefix ||
                  (stored.size() > prefix.size() && stored.compare(0, prefix.size(), prefix) == 0 &&
                   stored[prefix.size()] == L'\\');
    if (member) ReplacePathPrefix(from, to, name);
}
