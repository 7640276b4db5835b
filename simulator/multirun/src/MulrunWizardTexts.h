// The texts and message boxes of the multiple-run wizard's pages: language
// texts with their English defaults, and boxes owned by a page with a
// caption from the language table.
#pragma once

#include <string>

#include "base/SimulatorLanguage.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"

// The language text of the key, else the English one.
inline std::wstring MulrunText(const wchar_t* key, const wchar_t* english, int unescape = 0) {
    return SimulatorLanguage().GetMessageOr(key, english, unescape);
}

// The text of the key with its first "%s" replaced by the argument; a
// translated text is never used as a format.
inline std::wstring MulrunTextWith(const wchar_t* key, const wchar_t* english, const std::wstring& argument,
                                   int unescape = 1) {
    std::wstring text = MulrunText(key, english, unescape);
    const size_t at = text.find(L"%s");
    if (at != std::wstring::npos) text.replace(at, 2, argument);
    return text;
}

inline std::wstring MulrunErrorCaption() { return MulrunText(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error"); }
inline std::wstring MulrunWarningCaption() { return MulrunText(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning"); }

// A message box owned by the page; its answer.
inline int MulrunMessageBox(CWnd* owner, const std::wstring& text, const std::wstring& caption, UINT type) {
    return ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text.c_str(), caption.c_str(), type);
}
