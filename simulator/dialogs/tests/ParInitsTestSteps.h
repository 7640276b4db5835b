// What the parameters editor's tests read and do through the UI driver: the
// rows of its lists, an in-place edit of a Value cell, the selected tree
// item, and a wait that pumps the calling thread.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/ParInitsDlg.h"
#include "platform/sync.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/MessagePump.h"
#include "testing/VariableChooserSteps.h"

namespace parinits_steps {

namespace user = platform::user;

inline int ListId(int list) {
    return list == CParInitsDlg::kParameters       ? CParInitsDlg::kParameterList
           : list == CParInitsDlg::kInitialValues ? CParInitsDlg::kInitialValueList
                                                   : CParInitsDlg::kConstantList;
}

inline std::vector<std::wstring> Names(HWND d, int list) {
    std::vector<std::wstring> names;
    for (int row = 0; row < user::ListRowCount(d, ListId(list)); ++row)
        names.push_back(user::ListItemText(d, ListId(list), row, CParInitsDlg::kNameColumn));
    return names;
}

// The row of the name; -1 when there is none.
inline int RowOf(HWND d, int list, const std::wstring& name) {
    const std::vector<std::wstring> names = Names(d, list);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

inline std::wstring Cell(HWND d, int list, const std::wstring& name, int column) {
    const int row = RowOf(d, list, name);
    return row < 0 ? L"(no row)" : user::ListItemText(d, ListId(list), row, column);
}

inline int SelectedRow(HWND d, int list) {
    return static_cast<int>(
        SendMessageW(user::Control(d, ListId(list)), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Clicks the row (which opens its Value cell), types the text and ends the
// edit as Enter in the edit box does; whether an edit box was open.
inline bool Edit(HWND d, int list, const std::wstring& name, const std::wstring& typed) {
    const int row = RowOf(d, list, name);
    if (row < 0 || !user::ClickListItem(d, ListId(list), row, CParInitsDlg::kNameColumn)) return false;
    HWND listWindow = user::Control(d, ListId(list));
    HWND box = reinterpret_cast<HWND>(SendMessageW(listWindow, LVM_GETEDITCONTROL, 0, 0));
    if (!box) return false;
    SetWindowTextW(box, typed.c_str());
    SendMessageW(listWindow, LVM_PLATFORM_ENDEDITLABEL, 0, 0);
    return true;
}

inline std::wstring SelectedTreeText(HWND d) {
    HWND treeWindow = user::Control(d, CParInitsDlg::kTree);
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(treeWindow, TVM_GETNEXTITEM, TVGN_CARET, 0));
    return item ? chooser_steps::TreeItemText(treeWindow, item) : L"(none)";
}

// Waits until the condition holds (at most 5 s), pumping the calling
// thread's queue meanwhile.
inline bool WaitFor(const std::function<bool()>& condition) {
    return testing_support::WaitFor(condition, std::chrono::seconds(5));
}

}  // namespace parinits_steps
