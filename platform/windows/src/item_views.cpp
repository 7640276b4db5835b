// What list views and trees share: the in-place label editor and the tail of
// their window procedures.
#include "item_views.h"

#include <algorithm>

#include "platform/commctrl.h"

namespace platform::ui {

namespace {

// The editor is an edit control that wants every key (so that a dialog does
// not take Enter and Escape): Enter ends editing with the typed text, Escape
// cancels it, and the focus leaving it (a click on another control, a
// button such as OK) ends it with the typed text too. Its owner, a tree or a
// list view, ends the edit.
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
        case WM_KILLFOCUS: {
            const LRESULT result = CallWindowProcW(base, hwnd, message, wParam, lParam);
            // Only the owner's open editor: one the owner is closing is no
            // longer its editor.
            HWND owner = GetParent(hwnd);
            const bool tree = WindowClassName(owner) == WC_TREEVIEW;
            const auto open = reinterpret_cast<HWND>(SendMessageW(owner, tree ? TVM_GETEDITCONTROL : LVM_GETEDITCONTROL, 0, 0));
            if (open == hwnd) SendMessageW(owner, tree ? TVM_ENDEDITLABELNOW : LVM_PLATFORM_ENDEDITLABEL, FALSE, 0);
            return result;
        }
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

void DrawItemCheckBox(CDC& dc, int left, int top, bool checked) {
    const int box = kItemCheckBoxSize;
    dc.FillSolidRect(left, top, box, box, RGB(255, 255, 255));
    dc.Draw3dRect(left, top, box, box, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    if (!checked) return;
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen* op = dc.SelectObject(&pen);
    dc.MoveTo(left + 3, top + 6);
    dc.LineTo(left + 5, top + 9);
    dc.LineTo(left + 10, top + 3);
    dc.SelectObject(op);
}

LRESULT ItemViewProcTail(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, const ItemViewKind& kind) {
    using Lock = std::lock_guard<std::recursive_mutex>;
    if (message == kind.setImageList || message == kind.getImageList) {
        Lock lock(TreeLock());
        auto* d = DataOf<ItemViewData>(hwnd);
        if (!d || wParam > 2) return 0;
        HIMAGELIST old = d->images[wParam];
        if (message == kind.setImageList) {
            d->images[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
            Touch(hwnd);
        }
        return reinterpret_cast<LRESULT>(old);
    }
    if (message == kind.editLabel) return reinterpret_cast<LRESULT>(kind.beginEdit(hwnd, wParam, lParam));
    if (message == kind.getEditControl) {
        Lock lock(TreeLock());
        auto* d = DataOf<ItemViewData>(hwnd);
        return reinterpret_cast<LRESULT>(d ? d->edit : nullptr);
    }
    if (message == kind.endEditLabel) return kind.endEdit(hwnd, wParam != 0);
    switch (message) {
        case WM_KEYDOWN: {
            // NMLVKEYDOWN and NMTVKEYDOWN are alike.
            NMTVKEYDOWN nm{};
            nm.wVKey = static_cast<WORD>(wParam);
            bool used = NotifyParent(hwnd, kind.keyDownCode, &nm.hdr) != 0;
            if (IsWindow(hwnd)) kind.keyDown(hwnd, static_cast<UINT>(wParam), used);
            return 0;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            Touch(hwnd);
            NMHDR nm{};
            NotifyParent(hwnd, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &nm);
            return 0;
        }
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: kind.paint(hwnd); return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace platform::ui
