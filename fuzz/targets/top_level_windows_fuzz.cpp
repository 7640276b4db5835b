// The table of the user's processes' top-level windows: the bytes become the
// table file, which is read for other processes' windows and then rewritten
// as this process publishes a window of its own. No other process lives
// here, so nothing is listed, and the rewritten table holds this process's
// one window alone.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/files.h"
#include "platform/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::PrivateHome();
    static const HWND window = platform::RegisterWindowHandle([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    const std::string path = platform::RuntimeFolder() + "/windows/top-level";
    if (!platform::WriteFileAtomic(path, std::string(reinterpret_cast<const char*>(data), size))) return 0;
    if (!platform::OtherProcessesTopLevelWindows().empty()) __builtin_trap();
    platform::PublishTopLevelWindow(window, L"Class", L"Caption\t%\n");
    std::string table;
    platform::ReadWholeFile(path, &table);
    const std::string own = std::to_string(reinterpret_cast<uintptr_t>(window)) + " Class\tCaption%09%25%0A\n";
    if (table != own) __builtin_trap();
    platform::WithdrawTopLevelWindow(window);
    platform::ReadWholeFile(path, &table);
    if (!table.empty()) __builtin_trap();
    return 0;
}
