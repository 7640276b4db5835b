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

namespace zandor_internal {

// '/' for every '\\'.
std::wstring WithSlashes(const std::wstring& path);
bool IsAbsolute(const std::wstring& path);
// The two parts with one '/' between them; empty parts and repeated
// separators are dropped.
std::wstring JoinPath(const std::wstring& a, const std::wstring& b);
// The path made absolute against the working folder, with a leading "~"
// (the home folder), "." and ".." resolved.
std::wstring MakeAbsolute(const std::wstring& path);
// The folder part of a path, without a trailing '/' ("/" for the root).
std::wstring FolderOf(const std::wstring& path);
// The name with extension.
std::wstring NameOf(const std::wstring& path);
// The path with a trailing '/'.
std::wstring WithTrailingSlash(const std::wstring& path);
std::string Native(const std::wstring& path);

} // namespace zandor_internal

class XMLSection;

namespace zandor_internal {

// The text of an element: its first text or CDATA child; empty without one.
std::wstring ElementText(const XMLSection* element);
// Reads a boolean: "true"/"on" and "false"/"off" in any case, or a text that
// is wholly a decimal number (true when not 0). False, with the value left
// alone, for any other text.
bool ReadBoolean(const std::wstring& text, bool& value);

} // namespace zandor_internal
