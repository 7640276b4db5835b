// veltra: the program the user starts.
#include <cstdio>

#include "loader/LoaderApp.h"
#include "loader/LoaderStart.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {
loader::CLoaderveltraApp theApp;
}

int main() {
    const std::vector<std::wstring> arguments = platform::CommandLineArguments();
    if (arguments.size() == 2 && (arguments[1] == L"--help" || arguments[1] == L"-h")) {
        std::fputs(platform::WideToUtf8(loader::LoaderUsage()).c_str(), stdout);
        return 0;
    }
    theApp.InitInstance();
    if (loader::LoaderStartFailed()) {
        std::fputs(platform::WideToUtf8(loader::LoaderStartFailureText()).c_str(), stderr);
        return 1;
    }
    return 0;
}
