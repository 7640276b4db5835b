// File checks, the shared GUI library and the units editor for the host.

#include "host/HostStrings.h"

#include <string>

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "host/SharedGuiLibrary.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/modules.h"
#include "platform/sync.h"

namespace {

// The native path without trailing separators (a lone separator stays).
std::string PathWithoutTrailingSeparators(const wchar_t* path) {
    std::string native = ToNativePath(path ? path : L"");
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    return native;
}

int Accessible(const wchar_t* path, int mode) {
    std::string native = PathWithoutTrailingSeparators(path);
    if (native.empty()) return 0;
    return platform::FileAccessible(native, mode) ? 1 : 0;
}

}  // namespace

int MyFileExists(const wchar_t* path) { return FileExists(path ? path : L""); }

int MyDirectoryExists(const wchar_t* path) { return DirectoryExists(path ? path : L""); }

int MyFileOrDirectoryExists(const wchar_t* path) { return Accessible(path, platform::kFileExists); }

int MyFileIsReadable(const wchar_t* path) { return Accessible(path, platform::kFileReadable); }

int MyFileIsWritable(const wchar_t* path) { return Accessible(path, platform::kFileWritable); }

int CheckForUpdates(void) {
    auto check = reinterpret_cast<int32_t (*)(int)>(SharedGuiEntry(kSharedGuiCheckForUpdates));
    if (!check) return 0;
    return check(1) == kSharedGuiFalseCode ? 0 : 1;
}

int GetIsUpdateAvailable(void) {
    auto available = reinterpret_cast<int32_t (*)()>(SharedGuiEntry(kSharedGuiIsUpdateAvailable));
    if (!available) return 0;
    return available() == kSharedGuiTrueCode ? 1 : 0;
}

int ShowQuantsUnitDialog(void) {
    // The editor library, loaded from this library's folder at the first
    // call; its export is bound by name and its result handed back as it is.
    static std::string whyMissing;
    static auto show = []() -> int (*)() {
        HMODULE library = ::LoadLibraryW(L"Haldor.dll");
        if (!library) {
            whyMissing = "the units editor library Haldor cannot be loaded: " + platform::LastModuleError();
            return nullptr;
        }
        auto entry = reinterpret_cast<int (*)()>(::GetProcAddress(library, "ShowQuantitiesUnitDialog"));
        if (!entry) whyMissing = "the units editor library Haldor has no ShowQuantitiesUnitDialog";
        return entry;
    }();
    if (!show) {
        platform::Log(platform::LogLevel::Warning, whyMissing);
        return 0;
    }
    return show();
}

void PrintTraceMessage(void) { ::Sleep(10); }
