// Loads the simulator library from the path given (a copy in a folder
// without the units editor library), calls its units editor export and
// writes "result N" and then each line the platform logged, one a line.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/modules.h"
#include "platform/text.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::vector<std::wstring> lines;
    platform::SetLogSink([&lines](platform::LogLevel, std::wstring_view text) { lines.emplace_back(text); });
    HMODULE simulator = LoadLibraryA(argv[1]);
    if (!simulator) {
        std::printf("cannot load %s: %s\n", argv[1], platform::LastModuleError().c_str());
        return 1;
    }
    auto show = reinterpret_cast<int (*)()>(GetProcAddress(simulator, "ShowQuantsUnitDialog"));
    if (!show) return 1;
    const int result = show();
    platform::SetLogSink({});
    std::printf("result %d\n", result);
    for (const std::wstring& line : lines) std::printf("%s\n", platform::WideToUtf8(line).c_str());
    std::fflush(stdout);
    return 0;
}
