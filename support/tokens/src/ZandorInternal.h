// Helpers shared by the engine's source files.
#pragma once

#include <string>

#include "foundation/MyString.h"

namespace zandor_internal {

inline std::wstring ToWide(const MyString& s) {
    const wchar_t* text = s.GetString();
    return text ? std::wstring(text, (size_t)s.GetLength()) : std::wstring();
}

inline void StoreWide(MyString& target, const std::wstring& text) {
    target.Empty();
    target.AssignWide(text.c_str());
}

} // namespace zandor_internal
