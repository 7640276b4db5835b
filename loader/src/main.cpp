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
    const std::vector<std::string> arguments = platform::CommandLineArgumentBytes();
    // Help is given only for a sole argument; beside others the word goes on to the start.
    if (arguments.size() == 2 && (arguments[1] == "--help" || arguments[1] == "-h")) {
        std::fputs(platform::WideToUtf8(loader::LoaderUsage()).c_str(), stdout);
        return 0;
    }
    // The result is FALSE for good and bad starts alike, so the exit status comes from
    // LoaderStartFailed.
    theApp.InitInstance();
    if (loader::LoaderStartFailed()) {
        std::fputs(platform::WideToUtf8(loader::LoaderStartFailureText()).c_str(), stderr);
        return 1;
    }
    return 0;
}
