// In-place label editors shared by list views and trees.
#include <algorithm>

#include "platform/commctrl.h"
#include "window_impl.h"

namespace platform::ui {

HWND OpenLabelEditor(HWND owner, const std::wstring& text, RECT rect, int minWidth) {
    if (rect.right - rect.left < minWidth) rect.right = rect.left + minWidth;
    return CreateWindowExW(0, WC_EDIT, text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect.left,
                           rect.top, rect.right - rect.left, rect.bottom - rect.top, owner, nullptr, nullptr, nullptr);
}

std::wstring CloseLabelEditor(HWND owner, HWND editor) {
    std::wstring text(static_cast<size_t>(std::max(0, GetWindowTextLengthW(editor))) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(editor, text.data(), static_cast<int>(text.size()))));
    if (GetFocus() == editor) SetFocus(owner);
    DestroyWindow(editor);
    return text;
}

}  // namespace platform::ui
