// Putting a text on the clipboard.
#include <cstring>

#include "foundation/LanguageToggle.h"
#include "foundation/PathLists.h"
#include "platform/clipboard.h"
#include "platform/memory.h"

namespace {

// The translated message of a key, else the English text. The caller's
// result buffers of the language service are left alone.
void SetError(MyString& error, const wchar_t* key, const wchar_t* english) {
    error.AssignWide(g_languageToggle.GetMessageOr(key, english).c_str());
}

}  // namespace

int CopyTextToClipboard(HWND owner, const MyString& text, MyString& error) {
    if (!OpenClipboard(owner)) {
        SetError(error, L"CannotOpenClipboard", L"Cannot open the Clipboard");
        return 0;
    }
    if (!EmptyClipboard()) {
        CloseClipboard();
        SetError(error, L"CannotEmptyClipboard", L"Cannot empty the Clipboard");
        return 0;
    }
    // A zeroed block of the characters and their terminator.
    size_t length = text.GetString() ? (size_t)text.GetLength() : 0;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (length + 1) * sizeof(wchar_t));
    bool placed = false;
    if (block) {
        if (void* data = GlobalLock(block)) {
            if (length) std::memcpy(data, text.GetString(), length * sizeof(wchar_t));
            GlobalUnlock(block);
            placed = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
        }
        if (!placed) GlobalFree(block);
    }
    CloseClipboard();
    if (!placed) {
        SetError(error, L"CannotSetClipboardData", L"Cannot put the text on the Clipboard");
        return 0;
    }
    return 1;
}
