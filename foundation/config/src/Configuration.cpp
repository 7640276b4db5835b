// Program, installation and configuration locations; libraries, exports,
// built-in XML texts and error texts.
#include "foundation/Configuration.h"

#include <cstring>
#include <string>

#include <wx/string.h>

#include "foundation/PathHelpers.h"
#include "platform/files.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace {

// The full path of the module that carries this code.
std::wstring OwnModulePath() {
    HMODULE self = platform::ModuleOfAddress(reinterpret_cast<const void*>(&OwnModulePath));
    return platform::FileNameToWide(platform::ModulePath(self));
}

bool ProgramFolder(MyString& out) {
    std::wstring path = OwnModulePath();
    int i = FindLastPathSeparator(path.c_str());
    if (i < 0) return false;
    path.resize(i == 0 ? 1 : (size_t)i);
    out.AssignWide(path.c_str());
    return true;
}

void ToWx(const MyString& from, wxString& to) { to = wxString(from.GetString()); }

}  // namespace

int GetExecutableDirectory(MyString& out) { return ProgramFolder(out) ? 1 : 0; }

int GetExecutableDirectoryWx(wxString& out) {
    MyString folder;
    if (!ProgramFolder(folder)) return 0;
    ToWx(folder, out);
    return 1;
}

int InstallationDirectoryOf(const wchar_t* programFolder, MyString& out) {
    if (!programFolder) return 0;
    size_t len = std::wcslen(programFolder);
    if (len < 4) return 0;
    const wchar_t* tail = programFolder + len - 4;
    if (!IsPathSeparator(tail[0]) || std::wcscmp(tail + 1, L"bin") != 0) return 0;
    std::wstring parent(programFolder, len - 4);
    if (parent.empty()) parent = tail[0];  // "/bin": the root
    out.AssignWide(parent.c_str());
    return 1;
}

int GetInstallationDirectory(MyString& out) {
    MyString folder;
    if (!ProgramFolder(folder)) return 0;
    return InstallationDirectoryOf(folder.GetString(), out);
}

int GetInstallationDirectoryWx(wxString& out) {
    MyString folder;
    if (!GetInstallationDirectory(folder)) return 0;
    ToWx(folder, out);
    return 1;
}

int GetExecutableFileName(MyString& out) {
    std::wstring path = OwnModulePath();
    int i = FindLastPathSeparator(path.c_str());
    out.AssignWide(path.c_str() + i + 1);
    return 1;
}

int GetExecutableFileName(wxString& out) {
    MyString name;
    GetExecutableFileName(name);
    ToWx(name, out);
    return 1;
}

int GetWindowsDirectoryText(MyString&) { return 0; }

int GetConfigFileNames(MyString& userFile, MyString& systemFile, const MyString& maker, const MyString& product,
                       const MyString& version) {
    MyString folder;
    if (ProgramFolder(folder)) {
        systemFile.Assign(folder);
        systemFile.AppendChar(L'/');
        systemFile.AppendWide(CONFIG_FILE_NAME);
    } else {
        systemFile.AssignWide(L"");
    }

    bool defaults = maker.IsEmpty();
    std::string base = platform::ConfigurationFolder();
    if (base.empty()) {
        userFile.AssignWide(L"");
        return 1;
    }
    userFile.AssignWide(platform::FileNameToWide(base).c_str());
    const wchar_t* parts[] = {
        defaults ? CONFIG_DEFAULT_MAKER : maker.GetString(),
        defaults ? CONFIG_DEFAULT_PRODUCT : product.GetString(),
        defaults ? CONFIG_DEFAULT_VERSION : version.GetString(),
        CONFIG_FILE_NAME,
    };
    for (const wchar_t* part : parts) {
        userFile.AppendChar(L'/');
        userFile.AppendWide(part ? part : L"");
    }
    return 1;
}

HMODULE LoadLibraryInItsDirectory(const wchar_t* path) {
    if (!path) return nullptr;
    return LoadLibraryW(path);
}

void* GetProcAddressUnderscored(HMODULE module, const char* name) {
    if (!name) return nullptr;
    if (FARPROC found = GetProcAddress(module, name)) return reinterpret_cast<void*>(found);
    std::string underscored = "_" + std::string(name, strnlen(name, 254));
    return reinterpret_cast<void*>(GetProcAddress(module, underscored.c_str()));
}

int LoadXmlDataResource(int number, MyString& out) {
    HMODULE self = platform::ModuleOfAddress(reinterpret_cast<const void*>(&LoadXmlDataResource));
    HRSRC resource = FindResourceW(self, MAKEINTRESOURCE(number), L"XML_DATA");
    if (!resource) return 0;
    HGLOBAL data = LoadResource(self, resource);
    const char* bytes = static_cast<const char*>(LockResource(data));
    if (!bytes) return 0;
    DWORD size = SizeofResource(self, resource);
    std::string text(bytes, strnlen(bytes, size));
    out.AssignNarrow(text.c_str());
    return 1;
}

int GetLastErrorText(MyString& out) {
    DWORD code = GetLastError();
    if (code == ERROR_MOD_NOT_FOUND || code == ERROR_PROC_NOT_FOUND || code == ERROR_BAD_EXE_FORMAT ||
        code == ERROR_INVALID_HANDLE) {
        std::string text = platform::LastModuleError();
        if (!text.empty()) out.AssignWide(platform::Utf8ToWide(text).c_str());
    }
    return 1;
}
