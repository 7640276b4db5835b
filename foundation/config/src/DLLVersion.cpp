// Module version information.
#include "foundation/DLLVersion.h"

#include <cstdint>
#include <string>

#include "foundation/StringHelpers.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace {

// The record a library's "DllGetVersion" fills; cbSize is 20.
struct DllVersionRecord {
    DWORD cbSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformID;
};
typedef int32_t (*DllGetVersionFunction)(DllVersionRecord*);

constexpr size_t kLongestVersionText = 256;
constexpr size_t kCutVersionText = 250;

}  // namespace

CDLLVersion::CDLLVersion(const wchar_t* fileName) {
    valid = GetDLLVersion(fileName, major, minor, build, revision);
}

int CDLLVersion::GetDLLVersion(const wchar_t* fileName, DWORD& outMajor, DWORD& outMinor, DWORD& outBuild,
                               DWORD& outRevision) {
    if (!fileName || !*fileName) return 0;
    if (HMODULE module = LoadLibraryW(fileName)) {
        auto function = reinterpret_cast<DllGetVersionFunction>(
            reinterpret_cast<void*>(GetProcAddress(module, "DllGetVersion")));
        bool found = false;
        if (function) {
            DllVersionRecord record = {sizeof(DllVersionRecord), 0, 0, 0, 0};
            if (function(&record) >= 0) {
                outMajor = record.dwMajorVersion;
                outMinor = record.dwMinorVersion;
                outBuild = record.dwBuildNumber;
                found = true;
            }
        }
        FreeLibrary(module);
        if (found) return 1;
    }
    for (int place = 0; place <= 3; ++place) {
        MyString name(fileName);
        if (GetFileVersionInfoNumbers(name, place, outMajor, outMinor, outBuild, outRevision)) return 1;
    }
    return 0;
}

int CDLLVersion::GetFileVersionInfoNumbers(MyString& fileName, int place, DWORD& outMajor, DWORD& outMinor,
                                           DWORD& outBuild, DWORD& outRevision) {
    switch (place) {
        case 0:
            break;
        case 3: {
            const std::string cwd = platform::CurrentFolder();
            if (cwd.empty()) return 0;
            MyString full(platform::Utf8ToWide(cwd).c_str());
            full.AppendChar(L'/');
            full.Append(fileName);
            fileName.Assign(full);
            break;
        }
        default:
            return 0;  // no Windows or system folder
    }
    if (fileName.IsEmpty()) return 0;

    platform::VersionInfo info;
    if (!platform::ReadVersionInfo(std::wstring(fileName.GetString()), &info)) return 0;

    std::wstring text = info.String(L"FileVersion");
    if (text.size() >= kLongestVersionText) text.resize(kCutVersionText);
    versionText.AssignWide(text.c_str());

    MyDeepDeleteArray<MyString*> pieces;
    SplitAtSeparators(text.c_str(), pieces, L".,");
    DWORD numbers[4] = {0, 0, 0, 0};
    int found = 0;
    for (int i = 0; i < pieces.GetSize() && found < 4; ++i) {
        if (pieces[i]->IsEmpty()) continue;
        numbers[found++] = (DWORD)platform::StrToInt(pieces[i]->GetString());
    }
    if (found < 3) return 0;
    outMajor = numbers[0];
    outMinor = numbers[1];
    outBuild = numbers[2];
    if (found > 3) outRevision = numbers[3];
    return 1;
}

int GetProgramVersionText(wchar_t* buffer, size_t size) {
    if (!buffer || size == 0) return 0;
    platform::VersionInfo info;
    const bool found = platform::ReadVersionInfo(static_cast<HMODULE>(nullptr), &info);
    const std::wstring text = platform::FormatW(L"%d.%d.%d.%d", (int)info.fileVersion[0], (int)info.fileVersion[1],
                                                (int)info.fileVersion[2], (int)info.fileVersion[3]);
    const size_t length = text.size() < size ? text.size() : size - 1;
    text.copy(buffer, length);
    buffer[length] = L'\0';
    return found ? 1 : 0;
}
