// The working folder, temporary folders and files, and shortcut targets.

#include <cerrno>
#include <cwchar>
#include <string>
#include <vector>

#include "foundation/FileHelpers.h"
#include "foundation/PathLists.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/FileExports.h"
#include "support/SupportFrame.h"

namespace {

// The buffers are the host thread's; nothing here locks.
std::wstring& RecoveryName() {
    // A function-local static outlives the call, so the pointer handed to the host stays good
    // until the next call assigns a new name.
    static std::wstring name;
    return name;
}

std::wstring& ResolvedShortcut() {
    static std::wstring target;
    return target;
}

const wchar_t* SharedText(const std::wstring& text) {
    MyString& result = SupportResultText();
    result.AssignWide(text.c_str());
    return result.GetString() ? result.GetString() : L"";
}

// The working folder, or false when it cannot be read.
bool WorkingFolder(std::wstring* folder) {
    const std::string current = platform::CurrentFolder();
    if (current.empty()) return false;
    *folder = platform::FileNameToWide(current);
    return true;
}

}  // namespace

int ChangeDirectory(const wchar_t* folder) {
    if (!folder) return -1;
    return ChangeWorkingDirectory(folder);
}

const wchar_t* GetDirectory(wchar_t* buffer, int size) {
    std::wstring folder;
    if (!WorkingFolder(&folder)) return SupportResultText().GetString();
    if (buffer) {
        // The size is tested for zero and below first, because a negative int cast to size_t would
        // become huge and pass the second test. The comparison keeps room for the NUL: a folder of
        // 20 characters needs a size of 21, and 20 is refused.
        if (size <= 0 || folder.size() >= static_cast<size_t>(size)) return SupportResultText().GetString();
        std::wmemcpy(buffer, folder.c_str(), folder.size() + 1);
    }
    return SharedText(folder);
}

const wchar_t* CreateTempDirectory() {
    return SharedText(platform::FileNameToWide(platform::CreateTemporaryFolder("qr")));
}

const wchar_t* GetAutoRecoveryFileName() {
    MyString name;
    // Both failures leave before RecoveryName is assigned, so a name given out earlier keeps its
    // text.
    if (!MakeTempFileName(name, MyString(L"Vel")) || !name.GetString()) return nullptr;
    RecoveryName() = name.GetString();
    return RecoveryName().c_str();
}

const wchar_t* ResolveIt(const wchar_t* path) {
    // A null path is looked up as the empty text, and the answer is stored before its pointer is
    // given out.
    ResolvedShortcut() = SupportApp().ResolveShortcut(path ? path : L"");
    return ResolvedShortcut().c_str();
}
