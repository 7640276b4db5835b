// The test-file list of the host's automatic tests, folder choice and file
// names relative to a model file.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DirectoryEnumeration.h"
#include "foundation/PathLists.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/FileExports.h"

namespace {

// The list and the result buffers are the host thread's; nothing here locks.
struct AutomaticTesting {
    std::vector<std::wstring> files;
    std::wstring handedOut;       // the last entry GetNthTestFile gave
    std::wstring chosenFolder;    // SelectFolder's answer
    MyString resolvedName;        // GetFileNameWithModelFileName's answer
};

AutomaticTesting& Tester() {
    static AutomaticTesting tester;
    return tester;
}

std::wstring Text(const MyString& s) { return s.GetString() ? std::wstring(s.GetString()) : std::wstring(); }

}  // namespace

void ClearTestFileList() { Tester().files.clear(); }

int InitializeTestFileListForDirectory(const wchar_t* folder) {
    AutomaticTesting& tester = Tester();
    tester.files.clear();
    MyString chosen(folder ? folder : L"");
    if (chosen.IsEmpty() && !BrowseForFolder(chosen, MyString(L""), MyString(L""))) return 0;

    CFilesAndDirList walk;
    walk.Build(chosen.GetString(), L"*.vm", 0);
    for (int i = 0; i < walk.files.GetSize(); ++i) {
        std::wstring path = Text(*walk.files[i]);
        // Only files the host can open as models: a named pipe would hold
        // its test run forever, a link to nothing fails it.
        if (path.empty() || platform::StatusOfPath(platform::NativePath(std::wstring_view(path))).kind !=
                                platform::FileStatus::kFile)
            continue;
        tester.files.push_back(std::move(path));
    }
    // The walk's order is the file system's; the host gets them by name.
    std::stable_sort(tester.files.begin(), tester.files.end(), [](const std::wstring& a, const std::wstring& b) {
        return platform::CompareNoCase(a, b) < 0;
    });
    return 1;
}

const wchar_t* GetNthTestFile(int index) {
    AutomaticTesting& tester = Tester();
    if (index < 0 || static_cast<size_t>(index) >= tester.files.size()) return nullptr;
    tester.handedOut = tester.files[static_cast<size_t>(index)];
    return tester.handedOut.c_str();
}

const wchar_t* SelectFolder(const wchar_t* startFolder) {
    MyString chosen;
    if (!BrowseForFolder(chosen, MyString(startFolder ? startFolder : L""), MyString(L"Select a Folder"))) return nullptr;
    Tester().chosenFolder = Text(chosen);
    return Tester().chosenFolder.c_str();
}

const wchar_t* GetFileNameWithModelFileName(const wchar_t* fileName, const wchar_t* modelFileName) {
    MyString path(fileName ? fileName : L"");
    ResolveFilePathInDirectoryOf(path, MyString(modelFileName ? modelFileName : L""));
    MyString& result = Tester().resolvedName;
    result = path;
    return result.GetString() ? result.GetString() : L"";
}
