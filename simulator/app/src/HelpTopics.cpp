#include "app/HelpTopics.h"

#include "platform/modules.h"
#include "platform/shellapi.h"
#include "platform/text.h"
#include "platform/winconst.h"

namespace {

// Any address of this library: its folder holds the help's folder.
const char kHelpTopicsAnchor = 0;

}  // namespace

std::wstring HelpTopicLocation(const wchar_t* topic, int kind) {
    return platform::HelpTopicAddress(&kHelpTopicsAnchor, kind == 7 ? L"GettingStarted.chm" : L"veltra.chm", topic,
                                      L"\\/ ");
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
