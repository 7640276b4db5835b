// Steps that act on the variable chooser ("Variable Chooser", template 138)
// as a person does: a full name (submodels joined by a backslash, then the
// row's name, "M[2,1]" for an element) is found by opening the submodel's
// item below the model's top-level item, turning matrix expansion on for an
// element name and off for a plain one, and selecting the row.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/commctrl.h"
#include "platform/uidriver.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"

namespace chooser_steps {

constexpr int kTree = 1031;
constexpr int kList = 1036;
constexpr int kExpand = 1456;

inline std::wstring TreeItemText(HWND tree, HTREEITEM item) {
    wchar_t text[512] = {};
    TVITEMW tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = 512;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
    return text;
}

// The row of the chooser's list whose name is the text; -1 when none.
inline int RowNamed(HWND dialog, const std::wstring& name) {
    const int rows = platform::user::ListRowCount(dialog, kList);
    for (int row = 0; row < rows; ++row)
        if (platform::user::ListItemText(dialog, kList, row, 0) == name) return row;
    return -1;
}

inline void SelectRow(HWND dialog, int row, bool add) {
    HWND list = platform::user::Control(dialog, kList);
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    if (!add) SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
}

// Selects the variable of the full name; with `add` the rows selected
// before stay selected (they must lie in the same submodel).
inline platform::ScriptedUiDriver::Step Pick(std::wstring fullName, bool add = false) {
    return [fullName, add](HWND dialog) {
        std::vector<std::wstring> parts(1);
        for (wchar_t c : fullName) {
            if (c == L'\\')
                parts.emplace_back();
            else
                parts.back().push_back(c);
        }
        const std::wstring row = parts.back();
        parts.pop_back();
        HWND tree = platform::user::Control(dialog, kTree);
        auto top = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        ASSERT_NE(top, nullptr) << "the chooser shows no model";
        parts.insert(parts.begin(), TreeItemText(tree, top));
        HTREEITEM item = platform::user::FindTreeItem(dialog, kTree, parts);
        ASSERT_NE(item, nullptr) << "no submodel for " << platform::WideToUtf8(fullName);
        auto selected = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
        if (selected != item) {
            EXPECT_TRUE(platform::user::SelectTreeItem(dialog, kTree, item));
        }
        const int expand = row.find(L'[') != std::wstring::npos ? 1 : 0;
        if (platform::user::Checked(dialog, kExpand) != expand) {
            EXPECT_TRUE(platform::user::Click(dialog, kExpand));
        }
        const int found = RowNamed(dialog, row);
        ASSERT_GE(found, 0) << "no chooser row " << platform::WideToUtf8(row);
        if (add)
            SelectRow(dialog, found, true);
        else
            EXPECT_TRUE(platform::user::ClickListItem(dialog, kList, found));
    };
}

// No row selected.
inline platform::ScriptedUiDriver::Step DeselectAll() {
    return [](HWND dialog) {
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(platform::user::Control(dialog, kList), LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(&state));
    };
}

}  // namespace chooser_steps
