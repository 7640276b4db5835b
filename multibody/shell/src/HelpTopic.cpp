// The editor's help: a topic of its help files opened in the help viewer
// through the desktop's open request.
#include "multibody/HelpTopic.h"

#include <string>

#include "platform/shellapi.h"

namespace {

// Any address of the editor: its folder holds the help's folder.
const char kEditorHelpAnchor = 0;

}  // namespace

int OpenHelpTopic(const wchar_t* topic, int kind) {
    const std::wstring address = platform::HelpTopicAddress(
        &kEditorHelpAnchor, kind == 1 ? L"GettingStarted.chm" : L"veltra.chm", topic, L"\\/- ");
    ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOW);
    return 1;
}
