// Value rows of the 3D dialogs.

#include "animation/ValueGroups.h"

#include "foundation/MyString.h"
#include "legacy_scene/D3DValue.h"
#include "platform/wnd.h"

// Handles dialog rows whose value is either a variable, kind 0, or a number, kind 1.
// ReadBoundValue splits a stored value into kind, name and number, ShowValueGroup enables the
// controls that fit the kind, and MakeBoundValue builds a new value from the choice made.
void ShowValueGroup(CWnd& dialog, int show, int kind, const ValueGroupIds& ids) {
    const int all[] = {ids.group, ids.variableRadio, ids.valueRadio, ids.nameBox, ids.numberBox, ids.spin,
                       ids.chooseButton};
    for (int id : all)
        if (CWnd* control = dialog.GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    auto enable = [&](int id, bool on) {
        if (CWnd* control = dialog.GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    enable(ids.nameBox, kind == 0);
    enable(ids.chooseButton, kind == 0);
    enable(ids.numberBox, kind == 1);
    enable(ids.spin, kind == 1);
}

// A null value reads as the number 0. For a variable, number is filled as well, with what GetValue
// returns.
void ReadBoundValue(const D3DValue* value, int& kind, MyString& name, float& number) {
    name.Empty();
    if (!value) {
        kind = 1;
        number = 0.0f;
        return;
    }
    if (value->IsVariable()) {
        kind = 0;
        value->GetVariableName(name);
    } else {
        kind = 1;
    }
    number = value->GetValue();
}

// Any kind other than 0 makes a constant. The caller receives a raw pointer from new.
D3DValue* MakeBoundValue(int kind, const MyString& name, float number, PlotManager* manager) {
    if (kind != 0) return new D3DValue(number);
    auto* variable = new D3DVariable(manager, name);
    variable->UpdateToLastPoint();
    return variable;
}
