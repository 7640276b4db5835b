// What list boxes (controls_listbox.cpp) and combo boxes (controls_lists.cpp)
// share: their items, the search of an item by its text and the tail of their
// window procedures. Private to the platform library.
#pragma once

#include <string>

#include "block_list.h"
#include "winapi_impl.h"

namespace platform::ui {

struct ListItem {
    std::wstring text;
    LPARAM data = 0;
    bool selected = false;
};
using ListItems = BlockList<ListItem>;

// The items of a list box or of a combo box's list, and its selected item
// (of a single-selection list).
struct ItemListData : ControlData {
    ListItems items;
    int current = -1;
    // What the kind does besides clearing the items (LB_/CB_RESETCONTENT),
    // when a search selects item i (LB_/CB_SELECTSTRING), after item i was
    // put in (LB_/CB_ADDSTRING, LB_/CB_INSERTSTRING) and after item i was
    // taken out (LB_/CB_DELETESTRING); under the lock.
    virtual void Reset(HWND hwnd) = 0;
    virtual void Select(HWND hwnd, int i) = 0;
    virtual void Inserted(HWND, int) {}
    virtual void Removed(HWND, int) {}
};

enum class ItemListKind { ListBox, ComboBox };

// Finds from the item after `start` on, wrapping around: the item whose text
// is `text` (`exact`, case-insensitive) or starts with it; -1 when none does.
int FindItem(const ListItems& items, int start, const std::wstring& text, bool exact);

// The end of both window procedures: the messages both answer alike (items,
// texts, searches, item data); the rest goes to DefWindowProcW.
LRESULT ItemListProcTail(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, ItemListKind kind);

void RegisterListBoxClass();

}  // namespace platform::ui
