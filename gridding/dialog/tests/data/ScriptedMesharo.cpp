// Mesharo's dialog under a scripted driver, run as a program by the tests
// from a folder of their choice: it chooses the model file named by its
// argument (answering any message with OK), prints the message boxes it saw
// ("caption: text" a line) and the number of ports it got, and closes.
#include <cstdio>

#include "gridding/CMesharoDlg.h"
#include "gridding/MesharoResources.h"
#include "platform/files.h"
#include "platform/text.h"
#include "testing/ScriptedUiDriver.h"

int main() {
    const std::vector<std::wstring> arguments = platform::CommandLineArguments();
    if (arguments.size() != 2) return 2;
    namespace user = platform::user;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Mesharo", {[](HWND d) { user::Click(d, IDC_MESHARO_CHOOSE_MODEL); },
                               [](HWND d) { user::Close(d); }});
    driver.File(arguments[1]).MessageBox(IDOK);
    CMesharoDlg dialog;
    {
        platform::UiDriverScope scope(&driver);
        dialog.DoModal();
    }
    for (const platform::UiEvent& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::MessageBox)
            std::printf("%s: %s\n", platform::WideToUtf8(e.caption).c_str(), platform::WideToUtf8(e.text).c_str());
    std::printf("ports %d\n", dialog.GetPortList().GetPortCount());
    return 0;
}
