// The host's open and save dialogs and the library browser.
#include <string>

#include "platform/commdlg.h"
#include "platform/msgbox.h"
#include "platform/shellapi.h"
#include "support/FileExports.h"
#include "support/SupportFrame.h"

namespace {

// Runs the dialog; after OK the path goes into the shared result text and the
// chosen filter's number through `filterNumber` (when given).
const wchar_t* RunFileDialog(bool open, const wchar_t* title, const wchar_t* fileName, const wchar_t* folder,
                             const wchar_t* defaultExtension, const wchar_t* filter, int* filterNumber,
                             bool preselect) {
    CFileDialog dialog(open ? TRUE : FALSE, defaultExtension, fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter,
                       nullptr);
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = folder;
    // Filter numbers start at 1, so 0 or a negative number leaves the dialog's own starting
    // filter. Only the save export passes `preselect` as true: with 3 in `filterNumber` it starts
    // at the third filter, while the open dialog ignores the 3 and uses the variable for output
    // alone.
    if (preselect && filterNumber && *filterNumber > 0) dialog.m_ofn.nFilterIndex = static_cast<DWORD>(*filterNumber);
    // Leaving here on Cancel keeps both the shared text and the caller's filter number as they
    // were, since both are written only below.
    if (dialog.DoModal() != IDOK) return nullptr;
    if (filterNumber) *filterNumber = static_cast<int>(dialog.m_ofn.nFilterIndex);
    MyString& result = SupportResultText();
    result.AssignWide(dialog.GetPathName().GetString());
    // An empty text stands in for a null string pointer, so a null answer always means that the
    // dialog was not confirmed.
    return result.GetString() ? result.GetString() : L"";
}

}  // namespace

const wchar_t* FileOpenDialog(const wchar_t* title, const wchar_t* fileName, const wchar_t* folder,
                              const wchar_t* defaultExtension, const wchar_t* filter, int* filterNumber) {
    return RunFileDialog(true, title, fileName, folder, defaultExtension, filter, filterNumber, false);
}

const wchar_t* FileSaveDialog(const wchar_t* title, const wchar_t* fileName, const wchar_t* folder,
                              const wchar_t* defaultExtension, const wchar_t* filter, int* filterNumber) {
    return RunFileDialog(false, title, fileName, folder, defaultExtension, filter, filterNumber, true);
}

int ShowLibraryBrowser(const void*, const void*, const void*, const void*, const void*, const wchar_t* folder) {
    const wchar_t* target = folder ? folder : L"";
    HINSTANCE started = ShellExecuteW(nullptr, L"explore", target, nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteW reports success with a value above 32 and an error with a smaller one; the
    // HINSTANCE is only a number here.
    if (reinterpret_cast<INT_PTR>(started) <= 32) MessageBox(nullptr, L"failed to start explorer", target, MB_OK);
    return 0;
}
