// Value rows of the 3D dialogs.

#include "scene_dialogs/ValueGroups.h"

#include <cfloat>

#include "app/SpinStepValue.h"
#include "base/SimulatorLanguage.h"
#include "platform/commctrl.h"
#include "platform/cstring.h"
#include "platform/msgbox.h"
#include "scene_dialogs/SceneDialogModel.h"

#include "foundation/MyString.h"
#include "legacy_scene/D3DValue.h"
#include "platform/wnd.h"
#include "scene/GLValue.h"
#include "scene/GLVariable.h"

// Connects the value rows of the 3D dialogs with the scene's value objects. A row holds a kind, a
// name and a number, where kind 0 is bound to a variable and kind 1 is a plain number. The
// ReadBoundValue functions turn a value object into a row, and the MakeBoundValue functions build
// a new object from an edited row, for the older D3D values as well as the GL ones. The rest
// handles the controls: showing a row, choosing a variable for three rows at once, and stepping a
// number with a spin button.
void ShowValueGroup(CWnd& dialog, int show, int kind, const ValueGroupIds& ids) {
    const int all[] = {ids.group, ids.variableRadio, ids.valueRadio, ids.nameBox, ids.numberBox, ids.spin,
                       ids.chooseButton};
    for (int id : all)
        if (CWnd* control = dialog.GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    auto enable = [&](int id, bool on) {
        if (CWnd* control = dialog.GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    // The enabled state follows the kind even when the group is being hidden, so it is already
    // right when the group is shown again.
    enable(ids.nameBox, kind == 0);
    enable(ids.chooseButton, kind == 0);
    enable(ids.numberBox, kind == 1);
    enable(ids.spin, kind == 1);
}

// A null value reads as the plain number 0 with an empty name. A variable yields its current
// number as well as its name.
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

// The object comes from new and passes to the caller. A variable is brought to its last point
// first, so it does not start without a current number.
D3DValue* MakeBoundValue(int kind, const MyString& name, float number, PlotManager* manager) {
    if (kind != 0) return new D3DValue(number);
    auto* variable = new D3DVariable(manager, name);
    variable->UpdateToLastPoint();
    return variable;
}

bool IsGLValueReaderInstalled() { return GetGLValueReader() != nullptr; }

void BoundValueName(const GLValue* value, MyString& name) {
    name.Empty();
    if (!value) return;
    // The name text is preferred when there is one; a null text falls back to the value's own
    // GetVariableName.
    if (const wchar_t* text = value->GetVariableNameText()) name.AssignWide(text);
    else value->GetVariableName(name);
}

void ReadBoundValue(GLValue* value, ValueRow& row) {
    // Unlike the D3D version, a null value leaves the row as it was.
    if (!value) return;
    if (value->IsVariable() || value->IsLiveVariable()) {
        row.kind = 0;
        BoundValueName(value, row.name);
    } else {
        row.kind = 1;
        row.name.Empty();
    }
    row.number = value->GetValue();
}

namespace {

// The row's number becomes the new value's current number.
GLValue* TakeCurrentNumber(GLValue* value, ValueRow& row) {
    // The current number is written to both the row and the value, so the two agree. For a
    // variable this replaces the number that stood in the row.
    row.number = value->GetCurrentValue();
    value->SetValue(row.number);
    return value;
}

} // namespace

GLValue* MakeBoundValue(ValueRow& row, GLSceneWithPlotManager* scene) {
    // A variable needs a scene. Without one, a row of kind 0 still yields a plain value made from
    // its number.
    if (row.kind == 0 && scene) return TakeCurrentNumber(new GLVariable(scene, row.name), row);
    return TakeCurrentNumber(new GLValue(row.number), row);
}

GLValue* MakeBoundValuesArray(ValueRow& row, GLSceneWithPlotManager* scene) {
    if (row.kind == 0 && scene) return TakeCurrentNumber(new GLValuesArray(scene, row.name), row);
    return TakeCurrentNumber(new GLValue(row.number), row);
}

namespace {

// A page's row (kind, name, number) through one of the two makers above; the
// number becomes the new value's.
GLValue* MakeFromPageRow(GLValue* (*make)(ValueRow&, GLSceneWithPlotManager*), int kind, const wchar_t* name,
                         double& number, GLSceneWithPlotManager* scene) {
    ValueRow row;
    row.kind = kind;
    row.name.AssignWide(name ? name : L"");
    row.number = number;
    GLValue* value = make(row, scene);
    // The number goes in as the row's value and comes back as the new object's current one, so a
    // page can show it directly.
    number = row.number;
    return value;
}

} // namespace

GLValue* MakeBoundValue(int kind, const wchar_t* name, double& number, GLSceneWithPlotManager* scene) {
    // The parameter type of the helper selects the ValueRow overload here, so this function does
    // not call itself.
    return MakeFromPageRow(&MakeBoundValue, kind, name, number, scene);
}

GLValue* MakeBoundValuesArray(int kind, const wchar_t* name, double& number, GLSceneWithPlotManager* scene) {
    return MakeFromPageRow(&MakeBoundValuesArray, kind, name, number, scene);
}

ValueChoice ChooseIntoTriple(ValueTriple& triple, int pressed, const MyString& chosen, int rows, int columns) {
    // A choice without a size is a single value: just the pressed row takes the name, and its kind
    // stays as it was. A pressed index outside 0 to 2 changes nothing.
    if (rows <= 0 || columns <= 0) {
        if (pressed >= 0 && pressed < 3) triple.rows[pressed].name.AssignWide(chosen.GetString());
        return ValueChoice::kSingle;
    }
    if (rows != 3 && columns != 1) return ValueChoice::kRefused;
    static const wchar_t* const kElements[3] = {L"[1]", L"[2]", L"[3]"};
    // A chosen p of 3 rows and 1 column gives the names p[1], p[2] and p[3], and all three rows
    // become variables.
    for (int i = 0; i < 3; ++i) {
        triple.rows[i].name.AssignWide(chosen.GetString());
        triple.rows[i].name.AppendWide(kElements[i]);
        triple.rows[i].kind = 0;
    }
    return ValueChoice::kSpread;
}

bool ChooseVariableForRows(CWnd& page, Model* model, int pressed, int kinds[3], CString names[3],
                           ValueChoice* taken) {
    auto popup = GetSceneDialogModelCalls().popupVariablesDialog;
    if (!model || !popup || pressed < 0 || pressed > 2) return false;
    MyString chosen;
    double* values = nullptr;
    int rows = 0, columns = 0;
    if (!popup(model, MyString(names[pressed].GetString()), chosen, &values, &rows, &columns)) return false;
    // The work is done on a copy, so a refused choice leaves the caller's kinds and names
    // untouched.
    ValueTriple triple;
    for (int i = 0; i < 3; ++i) {
        triple.rows[i].kind = kinds[i];
        triple.rows[i].name.AssignWide(names[i].GetString());
    }
    const ValueChoice choice = ChooseIntoTriple(triple, pressed, chosen, rows, columns);
    // This is set before the refusal is handled, so a caller that gets false can tell a refused
    // size from a cancelled dialog, which leaves taken unwritten.
    if (taken) *taken = choice;
    if (choice == ValueChoice::kRefused) {
        page.MessageBox(SimulatorMessage(L"IDS_CANNOT_SELECT_MATRIX_INCO_SIZE",
                                         L"Cannot select matrix or vector of incorrect size")
                            .c_str(),
                        SimulatorMessage(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning").c_str(), MB_OK);
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        kinds[i] = triple.rows[i].kind;
        names[i] = triple.rows[i].name.GetString() ? triple.rows[i].name.GetString() : L"";
    }
    return true;
}

// With 3 rows, p is a column and gives p[1], p[2], p[3]. Any other count is treated as a single
// row and gives p[1,1], p[1,2], p[1,3]. The size is not checked here, so the caller must know that
// there are three elements.
void SpreadVectorOverRows(MyString* const names[3], int* const kinds[3], const MyString& chosen, int rows) {
    static const wchar_t* const kColumnSuffixes[3] = {L"[1]", L"[2]", L"[3]"};
    static const wchar_t* const kRowSuffixes[3] = {L"[1,1]", L"[1,2]", L"[1,3]"};
    for (int i = 0; i < 3; ++i) {
        names[i]->AssignWide(chosen.GetString());
        names[i]->AppendWide(rows == 3 ? kColumnSuffixes[i] : kRowSuffixes[i]);
        *kinds[i] = 0;
    }
}

void StepEditorNumber(double& number, const NMHDR* header, CSpinButtonCtrl* spin) {
    const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
    // The direction of the click counts, not its size: a delta of -3 gives 9 and a delta of 3
    // gives 11. No header or a zero delta gives the middle, 10. The header must come from an
    // up-down notification for the cast to hold.
    int position = !change || change->iDelta == 0 ? 10 : change->iDelta < 0 ? 9 : 11;
    SpinStepValue(number, position, spin, -DBL_MAX, DBL_MAX, 0.01, 1);
}
