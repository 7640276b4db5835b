// veltra-host: plays the host for model files and serves scripts.

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "host/HostProgram.h"
#include "platform/files.h"
#include "platform/text.h"

// Turns the command line into host options, answers bad arguments and a call for help itself, and
// otherwise exits with what RunHost returns for those options and a folder.
int main() {
    std::vector<std::wstring> arguments = platform::CommandLineArguments();
    if (!arguments.empty()) arguments.erase(arguments.begin());
    host::HostOptions options;
    std::wstring error;
    if (!host::ReadHostOptions(arguments, options, error)) {
        std::fprintf(stderr, "veltra-host: %s\n%s", platform::WideToUtf8(error).c_str(),
                     platform::WideToUtf8(host::HostUsage()).c_str());
        return host::kHostExitBadInput;
    }
    if (options.help) {
        std::fputs(platform::WideToUtf8(host::HostUsage()).c_str(), stdout);
        return host::kHostExitClosed;
    }
    std::error_code code;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", code);
    // The folder is the executable's own, or the working folder when the link could not be read.
    return host::RunHost(options, code ? std::wstring(L".") : platform::FileNameToWide(self.parent_path().string()));
}
