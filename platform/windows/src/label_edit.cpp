// In-place label editors shared by list views and trees.
#include <algorithm>

#include "platform/commctrl.h"
#include "window_impl.h"

namespace platform::ui {

namespace {

// The editor is an edit control that wants every key (so that a dialog does
// not take Enter and Escape): Enter ends editing with the typed text, Escape
// cancels it. Its owner, a tree or a list view, ends the edit.
LRESULT CALLBACK EditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowClass* edit = FindClass(WC_EDIT);
    WNDPROC base = edit ? edit->proc : nullptr;
    switch (message) {
        case WM_GETDLGCODE: return CallWindowProcW(base, hwnd, message, wParam, lParam) | DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
                HWND owner = GetParent(hwnd);
                WPARAM cancel = wParam == VK_ESCAPE ? TRUE : FALSE;
                // The owner destroys the editor: nothing of it is used afterwards.
                if (WindowClassName(owner) == WC_TREEVIEW) SendMessageW(owner, TVM_ENDEDITLABELNOW, cancel, 0);
                else SendMessageW(owner, LVM_PLATFORM_ENDEDITLABEL, cancel, 0);
                return 0;
            }
            break;
        default: break;
    }
    return CallWindowProcW(base, hwnd, message, wParam, lParam);
}

}  // namespace

HWND OpenLabelEditor(HWND owner, const std::wstring& text, RECT rect, int minWidth) {
    if (rect.right - rect.left < minWidth) rect.right = rect.left + minWidth;
    HWND editor = CreateWindowExW(0, WC_EDIT, text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect.left,
                                  rect.top, rect.right - rect.left, rect.bottom - rect.top, owner, nullptr, nullptr, nullptr);
    if (editor) SetWindowLongPtrW(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditorProc));
    return editor;
}

std::wstring CloseLabelEditor(HWND owner, HWND editor) {
    std::wstring text(static_cast<size_t>(std::max(0, GetWindowTextLengthW(editor))) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(editor, text.data(), static_cast<int>(text.size()))));
    if (GetFocus() == editor) SetFocus(owner);
    DestroyWindow(editor);
    return text;
}

}  // namespace platform::ui
