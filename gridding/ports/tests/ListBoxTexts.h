// Reading a list box of a dialog as a person sees it, for the gridding
// tests: its lines and its selection.
#pragma once

#include <string>
#include <vector>

#include "platform/winapi.h"

namespace gridding_test {

inline std::vector<std::wstring> ListBoxTexts(HWND dialog, int id) {
    std::vector<std::wstring> texts;
    const int count = static_cast<int>(SendDlgItemMessageW(dialog, id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const int length = static_cast<int>(SendDlgItemMessageW(dialog, id, LB_GETTEXTLEN, i, 0));
        std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
        SendDlgItemMessageW(dialog, id, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(length > 0 ? length : 0));
        texts.push_back(text);
    }
    return texts;
}

inline int ListBoxSelection(HWND dialog, int id) {
    return static_cast<int>(SendDlgItemMessageW(dialog, id, LB_GETCURSEL, 0, 0));
}

}  // namespace gridding_test
