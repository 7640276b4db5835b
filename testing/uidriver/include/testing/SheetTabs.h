// What a shown property sheet's tab control holds: the tab texts in order.
#pragma once

#include <string>
#include <vector>

#include "platform/propsheet.h"

namespace testing_support {

inline std::vector<std::wstring> TabTexts(CPropertySheet& sheet) {
    std::vector<std::wstring> texts;
    CTabCtrl* tabs = sheet.GetTabControl();
    for (int i = 0; tabs && i < tabs->GetItemCount(); ++i) {
        wchar_t text[128] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 128;
        tabs->GetItem(i, &item);
        texts.push_back(text);
    }
    return texts;
}

}  // namespace testing_support
