// The rows of the object pages' dialog templates: one function a kind of
// control, whose height is the kind's (labels 8, edit boxes 12, radio
// buttons 10, push buttons 14 dialog units), and a label with its edit box
// in one row of the table.
#pragma once

#include "platform/ctrlconst.h"
#include "platform/dlgres.h"

namespace page_items {

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
// A radio group starts at a button with WS_GROUP and ends before the next
// item that has it.
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;

constexpr platform::DialogItemTemplate Label(UINT id, short x, short y, short width, LPCWSTR text) {
    return {id, L"", WC_STATIC, SS_LEFT, 0, x, y, width, 8, text};
}
constexpr platform::DialogItemTemplate Edit(UINT id, short x, short y, short width) {
    return {id, L"", WC_EDIT, kEdit, 0, x, y, width, 12, L""};
}
constexpr platform::DialogItemTemplate Radio(UINT id, DWORD style, short x, short y, short width,
                                             LPCWSTR text) {
    return {id, L"", WC_BUTTON, style, 0, x, y, width, 10, text};
}
constexpr platform::DialogItemTemplate Push(UINT id, short x, short y, short width, LPCWSTR text) {
    return {id, L"", WC_BUTTON, kPush, 0, x, y, width, 14, text};
}
constexpr platform::DialogItemTemplate Group(UINT id, short x, short y, short width, short height,
                                             LPCWSTR text) {
    return {id, L"", WC_BUTTON, BS_GROUPBOX, 0, x, y, width, height, text};
}

} // namespace page_items

// A label and its edit box beside it, the label 2 units below the box's top.
#define PAGE_LABELED_EDIT(label, edit, x, top, labelWidth, editX, editWidth, text)                           \
    page_items::Label(label, x, (top) + 2, labelWidth, text), page_items::Edit(edit, editX, top, editWidth)
// A label and its edit box under it, 10 units lower.
#define PAGE_LABEL_OVER_EDIT(label, edit, x, top, labelWidth, editWidth, text)                               \
    page_items::Label(label, x, top, labelWidth, text), page_items::Edit(edit, x, (top) + 10, editWidth)
