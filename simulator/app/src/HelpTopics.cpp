#include "app/HelpTopics.h"

#include "platform/modules.h"
#include "platform/shellapi.h"
#include "platform/text.h"
#include "platform/winconst.h"

namespace {

// The folder of the module that holds this code (the library), without a
// trailing separator.
std::wstring LibraryFolder() {
    static const char anchor = 0;
    const std::wstring path = platform::Utf8ToWide(platform::ModulePath(platform::ModuleOfAddress(&anchor)));
    const size_t slash = path.rfind(L'/');
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

}  // namespace

std::wstring HelpTopicLocation(const wchar_t* topic, int kind) {
    std::wstring flat = topic ? topic : L"";
    for (wchar_t& c : flat)
        if (c == L'\\' || c == L'/' || c == L' ') c = L'_';
    const wchar_t* file = kind == 7 ? L"GettingStarted.chm" : L"veltra.chm";
    return LibraryFolder() + L"/../Help/" + file + L"::/" + flat;
}

int ShowHelpTopic(const wchar_t* topic, int kind) {
    const std::wstring location = HelpTopicLocation(topic, kind);
    ShellExecuteW(nullptr, L"open", location.c_str(), nullptr, nullptr, SW_SHOW);
    return 1;
}

int OpenDocumentationFile(const wchar_t* path) {
    ShellExecuteW(nullptr, L"open", path ? path : L"", nullptr, nullptr, SW_SHOW);
    return 1;
}
