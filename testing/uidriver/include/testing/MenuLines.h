// A popup menu as the UI driver recorded it, one line per item, for tests
// to compare with a table: "id text", "> text" for a submenu (its items
// indented by two blanks), "-" for a separator, followed by " grey",
// " tick" and " image" where they apply. A non-breaking space shows as '_',
// other characters beyond ASCII as '?'.
#pragma once

#include <string>
#include <vector>

#include "platform/menu.h"

namespace testing_support {

inline void AppendMenuLines(const std::vector<platform::MenuItemInfo>& items, const std::string& indent,
                            std::vector<std::string>& out) {
    for (const auto& item : items) {
        std::string text;
        for (wchar_t c : item.text) text.push_back(c == 0xA0 ? '_' : c < 128 ? static_cast<char>(c) : '?');
        std::string line = indent + ((item.flags & MF_SEPARATOR) ? "-"
                                     : (item.flags & MF_POPUP)   ? "> " + text
                                                                 : std::to_string(item.id) + " " + text);
        if (item.flags & (MF_GRAYED | MF_DISABLED)) line += " grey";
        if (item.flags & MF_CHECKED) line += " tick";
        if (item.hasBitmap) line += " image";
        out.push_back(line);
        if (item.flags & MF_POPUP) AppendMenuLines(item.submenu, indent + "  ", out);
    }
}

}  // namespace testing_support
