// The exported functions: the block registrations, the conversions, the
// clipboard calls and the two file dialogs.
#include <cwchar>
#include <string>

#include "Metafile.h"
#include "MetafileLibrary.h"
#include "platform/clipboard.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/text.h"
#include "platform/wnd.h"

namespace {

using metafile::Library;

// Marks the library busy for one call; a call that finds it busy (asked
// for from inside a block or a dialog of the library) does nothing.
class MetafileCall {
public:
    // The old flag is read before it is raised, so the outermost call enters, and a call made
    // while it runs finds the flag up and stays out.
    MetafileCall() : entered_(!Library().busy) {
        if (entered_) Library().busy = true;
    }
    ~MetafileCall() {
        // Only the call that raised the flag lowers it. A refused inner call leaves it up on its
        // way out, so the rest of the outer call stays guarded.
        if (entered_) Library().busy = false;
    }
    explicit operator bool() const { return entered_; }

private:
    bool entered_;
};

// Shared by the metafile dialogs and FileOpenDialog; FileSaveDialog passes its own set, which adds
// the overwrite question.
constexpr DWORD kMetafileDialogFlags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;

}  // namespace

// The value of the assignment is the block just stored, not the one it replaces. These setters do
// not look at the busy flag.
MetafileRectangleBlock SetRectangleBlock(MetafileRectangleBlock block) { return Library().blocks.rectangle = block; }
MetafileEllipseBlock SetEllipseBlock(MetafileEllipseBlock block) { return Library().blocks.ellipse = block; }
MetafileArcBlock SetArcBlock(MetafileArcBlock block) { return Library().blocks.arc = block; }
MetafileLineBlock SetLineBlock(MetafileLineBlock block) { return Library().blocks.line = block; }
MetafilePolylineBlock SetPolylineBlock(MetafilePolylineBlock block) { return Library().blocks.polyline = block; }
MetafileBezierBlock SetBezierBlock(MetafileBezierBlock block) { return Library().blocks.bezier = block; }
MetafileDrawStyleBlock SetDrawStyleBlock(MetafileDrawStyleBlock block) { return Library().blocks.drawStyle = block; }
MetafileTextBlock SetTextBlock(MetafileTextBlock block) { return Library().blocks.text = block; }
MetafileTextBlock2 SetTextBlock2(MetafileTextBlock2 block) { return Library().blocks.text2 = block; }

int MakeMetaFile(void) {
    // The guard has to be a named local: it lives until the return value is computed, so the flag
    // stays up through the whole conversion.
    MetafileCall call;
    if (!call) return 0;
    return metafile::Convert(nullptr);
}

int MakeMetaFileFromFile(void) {
    MetafileCall call;
    if (!call) return 0;
    // The file need not exist: a name that cannot be opened is reported by
    // the conversion.
    CFileDialog dialog(TRUE, nullptr, L"", kMetafileDialogFlags, L"Meta files (*.emf)|*.emf|All files (*.*)|*.*||",
                       nullptr);
    dialog.m_ofn.lpstrTitle = L"Open a metafile from disk";
    // From here a path returned by an earlier dialog is no longer valid, and after a cancel the
    // stored path stays empty.
    Library().path.clear();
    if (dialog.DoModal() != IDOK) return 0;
    Library().path = dialog.GetPathName().str();
    // The conversion gets its own copy, so the name it reports does not depend on the shared
    // string.
    const std::wstring path = Library().path;
    return metafile::Convert(&path);
}

int HasMetaFileOnClipboard(void) {
    const UINT format = metafile::EmfClipboardFormat();
    // Reads as (format && available) ? 1 : 0. There is no busy guard, so this also answers from
    // inside a block.
    return format && IsClipboardFormatAvailable(format) ? 1 : 0;
}

int CopyMetaFileFromClipboard(void) {
    MetafileCall call;
    if (!call) return 0;
    const UINT format = metafile::EmfClipboardFormat();
    if (!format || !OpenClipboard(nullptr)) return 0;
    // The handle stays the clipboard's: it is locked and unlocked here but not freed. Asking for
    // it before the dialog means that an empty clipboard brings up no dialog.
    HANDLE block = GetClipboardData(format);
    if (!block) {
        CloseClipboard();
        return 0;
    }
    // No question before a file is replaced; the clipboard stays open while
    // the dialog is shown.
    CFileDialog dialog(FALSE, nullptr, L"", kMetafileDialogFlags,
                       L"Enhanced Meta files (*.emf)|*.emf|All files (*.*)|*.*||", nullptr);
    dialog.m_ofn.lpstrTitle = L"Save clipboard contents to metafile";
    if (dialog.DoModal() != IDOK) {
        CloseClipboard();
        return 0;
    }
    Library().message = dialog.GetPathName().str();
    bool written = false;
    // A lock that fails leaves `written` false, and the answer is 0.
    if (const void* bytes = GlobalLock(block)) {
        written = platform::WriteFileAtomic(platform::WideToFileName(Library().message),
                                            std::string_view(static_cast<const char*>(bytes), GlobalSize(block)));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return written ? 1 : 0;
}

const wchar_t* FileOpenDialog(const wchar_t* title, const wchar_t* fileName, const wchar_t* initialFolder,
                              wchar_t* filter, int* filterIndex, HWND owner) {
    MetafileCall call;
    if (!call) return nullptr;
    std::wstring& path = Library().path;
    // The same string is the dialog's start name and later the result, so the previously returned
    // text ends here even when the user cancels.
    path = fileName ? fileName : L"";
    // The caller's filter becomes the NUL-separated list in place; the
    // dialog takes the '|' form.
    std::wstring pipes;
    if (filter) {
        // The copy must come before the loop. It keeps the '|' form and the full length, which
        // could not be measured once the first NUL is in: "A|*.a|" has n = 6, and positions 1 and
        // 5 become NUL.
        pipes = filter;
        for (size_t i = 0, n = pipes.size(); i < n; ++i)
            if (filter[i] == L'|') filter[i] = 0;
    }
    CFileDialog dialog(TRUE, nullptr, path.c_str(), kMetafileDialogFlags | OFN_FILEMUSTEXIST,
                       filter ? pipes.c_str() : nullptr, CWnd::FromHandle(owner));
    dialog.m_ofn.hwndOwner = owner;
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = initialFolder;
    dialog.m_ofn.nFilterIndex = filterIndex ? static_cast<DWORD>(*filterIndex) : 1;
    if (dialog.DoModal() != IDOK) return nullptr;
    // Reached only after OK, so a cancel leaves the caller's index as it was.
    if (filterIndex) *filterIndex = static_cast<int>(dialog.m_ofn.nFilterIndex);
    path = dialog.GetPathName().str();
    return path.c_str();
}

const wchar_t* FileSaveDialog(const wchar_t* title, const wchar_t* fileName, const wchar_t* initialFolder,
                              const wchar_t* defaultExtension, const wchar_t* filter, int* filterIndex, HWND owner) {
    MetafileCall call;
    if (!call) return nullptr;
    CFileDialog dialog(FALSE, defaultExtension, fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter,
                       CWnd::FromHandle(owner));
    dialog.m_ofn.hwndOwner = owner;
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = initialFolder;
    dialog.m_ofn.nFilterIndex = filterIndex ? static_cast<DWORD>(*filterIndex) : 1;
    if (dialog.DoModal() != IDOK) return nullptr;
    if (filterIndex) *filterIndex = static_cast<int>(dialog.m_ofn.nFilterIndex);
    // The shared path changes only after OK. Until then an earlier returned path stays readable,
    // even when it is passed in as `fileName`.
    Library().path = dialog.GetPathName().str();
    return Library().path.c_str();
}
