// The motor database: its motors, the list of them, keys and search.

#include "torvane/MyMotorManagement.h"

#include <algorithm>

#include "platform/listctrl.h"
#include "torvane/MotorCurves.h"
#include "torvane/MotorSheet.h"
#include "torvane/MotorTemplates.h"

MyMotorManagement::MyMotorManagement() : fileName(L"Torvane.csv"), filePath(L"Torvane.csv") {}

MyMotorManagement::~MyMotorManagement() { Clear(); }

void MyMotorManagement::Clear() {
    motors.DeleteAll();
    columnNames.DeleteAll();
    units.DeleteAll();
    linearNames.DeleteAll();
    linearUnits.DeleteAll();
    descriptions.DeleteAll();
}

int MyMotorManagement::LoadReplacing(const wchar_t* path) {
    MyMotorManagement loaded;
    if (!loaded.Load(path)) return 0;
    Clear();
    MyArray<MyString*>* mine[] = {&columnNames, &units, &linearNames, &linearUnits, &descriptions};
    MyArray<MyString*>* theirs[] = {&loaded.columnNames, &loaded.units, &loaded.linearNames, &loaded.linearUnits,
                                    &loaded.descriptions};
    for (int i = 0; i < 5; ++i) {
        mine[i]->AppendArray(*theirs[i]);
        theirs[i]->RemoveAll();
    }
    motors.AppendArray(loaded.motors);
    loaded.motors.RemoveAll();
    fileName.Assign(loaded.fileName);
    filePath.Assign(loaded.filePath);
    return 1;
}

MyMotor* MyMotorManagement::FindMotorInModelText(const MyString& text) {
    MyMotor* first = GetMotorAt(0);
    if (!first) return nullptr;
    MyParameter* key = first->FindParameter(L"Keyname");
    if (!key) return nullptr;
    int start = 0, end = 0;
    if (!torvane::FindValueInText(*first, key, text, start, end)) return nullptr;
    MyString value;
    text.Mid(start, end - start + 1, value);
    return FindMotorByKey(value);
}

MyMotor* MyMotorManagement::GetSelectedMotor(CListCtrl* list) {
    if (!list) return nullptr;
    const int item = list->GetNextItem(-1, LVNI_SELECTED);
    if (item < 0) return nullptr;
    return reinterpret_cast<MyMotor*>(list->GetItemData(item));
}

MyMotor* MyMotorManagement::GetMotorAt(int index) {
    if (index < 0 || index >= motors.GetCount()) return nullptr;
    return motors[index];
}

void MyMotorManagement::FillList(CListCtrl* list) {
    if (!list) return;
    const bool visible = (list->GetStyle() & WS_VISIBLE) != 0;
    if (visible) list->ModifyStyle(WS_VISIBLE, 0);
    const int columns = list->GetHeaderCtrl() ? list->GetHeaderCtrl()->GetItemCount() : 0;
    for (int i = columns - 1; i >= 0; --i) list->DeleteColumn(i);
    list->DeleteAllItems();
    for (int i = 0; i < columnNames.GetCount(); ++i)
        list->InsertColumn(i, columnNames[i] ? columnNames[i]->Text() : L"", LVCFMT_LEFT);
    for (int i = 0; i < columnNames.GetCount(); ++i) list->SetColumnWidth(i, LVSCW_AUTOSIZE_USEHEADER);
    MyString name;
    for (int i = 0; i < motors.GetCount(); ++i) {
        motors[i]->GetName(name);
        const int item = list->InsertItem(i, name.Text());
        list->SetItemData(item, reinterpret_cast<DWORD_PTR>(motors[i]));
        motors[i]->FillListRow(item, list);
    }
    if (visible) list->ModifyStyle(0, WS_VISIBLE);
}

void MyMotorManagement::GenerateSelectedModel(CListCtrl* list, MyString& text) {
    if (MyMotor* motor = GetSelectedMotor(list)) torvane::GetSubmodelText(*motor, text, filePath);
}

void MyMotorManagement::ShowSelectedInGrid(CListCtrl* list, MyGridCtrl* grid) {
    if (MyMotor* motor = GetSelectedMotor(list)) torvane::FillDataSheet(*motor, grid, fileName);
}

void MyMotorManagement::PlotSelected(CListCtrl* list, MyPlotCtrl* plot) {
    if (MyMotor* motor = GetSelectedMotor(list)) torvane::ShowCharacteristics(*motor, plot);
}

int MyMotorManagement::AddMotorFromModelText(CListCtrl* list, const MyString& text) {
    const int item = AddNewMotor(list);
    MyMotor* motor = GetMotorAt(item);
    if (!motor) return -1;
    torvane::ReadValuesFromText(*motor, text);
    motor->FillListRow(item, list);
    return item;
}

int MyMotorManagement::AppendListItem(CListCtrl* list, MyMotor* motor) {
    if (!list) return -1;
    const int item = list->InsertItem(list->GetItemCount(), L"");
    if (item < 0) return -1;
    list->SetItemData(item, reinterpret_cast<DWORD_PTR>(motor));
    motor->FillListRow(item, list);
    return item;
}

int MyMotorManagement::AddNewMotor(CListCtrl* list) {
    // Without header rows a motor would have no parameters at all.
    if (columnNames.GetCount() == 0) return -1;
    MyArray<MyString*> fields;
    for (int i = 0; i < columnNames.GetCount(); ++i) fields.Add(new MyString());
    auto* motor = new MyMotor();
    const int accepted = motor->ReadRecord(columnNames, units, linearNames, linearUnits, descriptions, fields);
    fields.DeleteAll();
    // A motor the header rows refuse is neither kept nor listed.
    if (!accepted || motors.Add(motor) < 0) {
        delete motor;
        return -1;
    }
    MyString key;
    for (int n = 1;; ++n) {
        key.Format(L"Motor%d", n);
        if (!FindMotorByKey(key)) break;
    }
    motor->SetText(L"Keyname", key.Text());
    return AppendListItem(list, motor);
}

int MyMotorManagement::CopySelectedMotor(CListCtrl* list) {
    MyMotor* selected = GetSelectedMotor(list);
    if (!selected) return -1;
    auto* motor = new MyMotor();
    if (motors.Add(motor) < 0) {
        delete motor;
        return -1;
    }
    motor->CopyFrom(selected);
    motor->SetText(L"Keyname", L"***");
    return AppendListItem(list, motor);
}

int MyMotorManagement::DeleteSelectedMotor(CListCtrl* list) {
    MyMotor* motor = GetSelectedMotor(list);
    if (!motor) return -2;
    if (motor->ConfirmEdit() != 0) return -1;
    const int item = list->GetNextItem(-1, LVNI_SELECTED);
    list->SetItemData(item, 0);
    list->DeleteItem(item);
    motors.RemoveAt(motors.Find(motor));
    delete motor;
    return std::max(0, std::min(item, motors.GetCount() - 1));
}

int MyMotorManagement::FindMatchingMotors(const MyArray<MyString*>& names, const MyArray<MyString*>& minimums,
                                          const MyArray<MyString*>& maximums, MyArray<MyMotor*>& out) {
    for (int i = 0; i < motors.GetCount(); ++i) {
        if (motors[i]->MatchesCriteria(names, minimums, maximums)) out.Add(motors[i]);
    }
    return out.GetCount();
}

MyMotor* MyMotorManagement::FindMotorByKey(const MyString& key) {
    MyString text;
    for (int i = 0; i < motors.GetCount(); ++i) {
        if (motors[i]->GetValueText(L"Keyname", text) && MyStringEquals(text, key)) return motors[i];
    }
    return nullptr;
}

int MyMotorManagement::GetListIndex(MyMotor* motor, CListCtrl* list) {
    if (!motor || !list) return -1;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        if (reinterpret_cast<MyMotor*>(list->GetItemData(i)) == motor) return i;
    }
    return -1;
}

int MyMotorManagement::GetSearchColumns(MyArray<MyString*>& names, MyArray<MyString*>& descriptionsOut) {
    for (int i = 0; i < columnNames.GetCount(); ++i) {
        MyString* name = columnNames[i];
        if (!name || name->IsEmpty() || name->GetAt(0) == L' ') continue;
        bool known = false;
        for (int j = 0; j < names.GetCount() && !known; ++j) known = names[j] && MyStringEquals(*names[j], *name);
        if (known) continue;
        names.Add(name);
        descriptionsOut.Add(i < descriptions.GetCount() && descriptions[i] ? descriptions[i] : &missingDescription);
    }
    return names.GetCount();
}
