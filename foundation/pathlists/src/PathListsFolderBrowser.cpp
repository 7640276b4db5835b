// Choosing a folder.
#include <string>

#include "foundation/FileHelpers.h"
#include "foundation/LanguageToggle.h"
#include "foundation/PathLists.h"
#include "platform/log.h"
#include "platform/uidriver.h"

int BrowseForFolder(MyString& folder, const MyString& startFolder, const MyString& title) {
    // The dialog starts at no more than 260 characters of the start folder.
    std::wstring start = startFolder.GetString() ? startFolder.GetString() : L"";
    if (start.size() > 260) start.resize(260);
    std::wstring prompt = title.GetString() && !title.IsEmpty() ? std::wstring(title.GetString())
                                                                 : g_languageToggle.GetMessageOr(L"SelectFolder", L"Select a Folder");

    platform::UiDriver* driver = platform::GetUiDriver();
    if (!driver) {
        std::wstring caption = g_languageToggle.GetMessageOr(L"BrowseForFolder", L"Veltra Browse For Folder");
        platform::Log(platform::LogLevel::Info, L"folder dialog \"" + caption + L"\" (" + prompt +
                                                    L") cancelled: no UI driver");
        return 0;
    }
    std::wstring chosen;
    if (!driver->OnFolderDialog(nullptr, prompt, start, &chosen)) return 0;
    // Only folders of the file system can be chosen.
    if (chosen.empty() || !DirectoryExists(chosen.c_str())) return 0;
    folder.AssignWide(chosen.c_str());
    return 1;
}
