// Gyrant: the multibody editor. Without a batch command it runs the
// application object: its start-up, its message loop while the main frame
// lives, its shut-down; a batch command ("/Generate", "/Check") runs
// without windows.
#include <iostream>
#include <string>
#include <vector>

#include "multibody/BodyEditorApplication.h"
#include "multibody/BodyEditorBatch.h"
#include "platform/display.h"
#include "platform/files.h"

namespace {
CBodyEditorApplicationApp theApp;
}

int main() {
    std::vector<std::wstring> arguments = platform::CommandLineArguments();
    if (!arguments.empty()) arguments.erase(arguments.begin());
    if (multibody::IsBodyEditorBatch(arguments)) {
        platform::ChooseDisplay(platform::DisplayKind::Headless);
        return multibody::RunBodyEditorBatch(arguments, std::cout, std::cerr);
    }
    if (!theApp.InitInstance()) return theApp.ExitInstance();
    return theApp.Run();
}
