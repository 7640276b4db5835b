// The tab captions of a property sheet as shown, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/propsheet.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"

namespace testing_support {

// Asks the sheet's tab control for its captions by window messages, so a bare HWND is enough; a
// sheet without that control gives an empty list. Each caption is read into a fresh 128-character
// buffer, so a longer one cannot come back whole.
inline std::vector<std::wstring> SheetTabTexts(HWND sheet) {
    std::vector<std::wstring> tabs;
    HWND tab = platform::user::Control(sheet, AFX_IDC_TAB_CONTROL);
    const int count = tab ? static_cast<int>(::SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 128;
        ::SendMessageW(tab, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        tabs.emplace_back(text);
    }
    return tabs;
}

}  // namespace testing_support
