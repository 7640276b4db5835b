// What list views and trees share (item_views.cpp): image lists, the in-place
// label editor and the tail of their window procedures. Private to the
// platform library.
#pragma once

#include <string>

#include "platform/commctrl.h"
#include "winapi_impl.h"

namespace platform::ui {

// The state both kinds keep beside their items.
struct ItemViewData : ControlData {
    HIMAGELIST images[3] = {nullptr, nullptr, nullptr};  // LVSIL_ / TVSIL_ kinds
    HWND edit = nullptr;                                  // the label editor, while a label is edited
};

// In-place label editors. Opening makes a child edit over `rect` (at least
// `minWidth` wide) holding `text`; closing returns its text, gives the focus
// back to the owner when the editor had it, and destroys the editor.
HWND OpenLabelEditor(HWND owner, const std::wstring& text, RECT rect, int minWidth);
std::wstring CloseLabelEditor(HWND owner, HWND editor);

// An item's check box (LVS_EX_CHECKBOXES, TVS_CHECKBOXES), a square of
// kItemCheckBoxSize pixels at (left, top), ticked when `checked`.
constexpr int kItemCheckBoxSize = 13;
void DrawItemCheckBox(CDC& dc, int left, int top, bool checked);

// The messages and calls of one kind of item view.
struct ItemViewKind {
    UINT setImageList, getImageList;  // LVM_ / TVM_ SETIMAGELIST and GETIMAGELIST
    UINT editLabel;                   // LVM_ / TVM_ EDITLABELW
    UINT getEditControl;              // LVM_ / TVM_ GETEDITCONTROL
    UINT endEditLabel;                // LVM_PLATFORM_ENDEDITLABEL / TVM_ENDEDITLABELNOW (wParam: cancel)
    UINT keyDownCode;                 // LVN_KEYDOWN / TVN_KEYDOWN
    // Starts editing the label of the item an EDITLABEL message names; the editor or null.
    HWND (*beginEdit)(HWND hwnd, WPARAM wParam, LPARAM lParam);
    // Ends editing (the parent is told; a cancelled edit keeps the label).
    BOOL (*endEdit)(HWND hwnd, bool cancel);
    // What a key does after the parent saw it (`used`: the parent answered nonzero).
    void (*keyDown)(HWND hwnd, UINT key, bool used);
    void (*paint)(HWND hwnd);
};

// Answers the messages that both kinds answer alike: image lists, the label
// editor, keys (the parent is told first), focus, dialog codes and painting;
// other messages go to DefWindowProcW. A window procedure of an item view
// ends with it.
LRESULT ItemViewProcTail(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, const ItemViewKind& kind);

}  // namespace platform::ui
