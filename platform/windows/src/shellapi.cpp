// Open requests for the desktop's handler: answered by the UI driver, else
// handed to the desktop's opener (xdg-open) with the file as its one
// argument, never through a shell.
#include "platform/shellapi.h"

#include <string>

#include "platform/log.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/uidriver.h"

namespace {

HINSTANCE Result(INT_PTR value) { return reinterpret_cast<HINSTANCE>(value); }

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR, INT) {
    if (!file || !*file) return Result(SE_ERR_FNF);
    const std::wstring action = verb && *verb ? verb : L"open";
    platform::UiDriver* driver = platform::GetUiDriver();
    if (driver) return Result(driver->OnShellOpen(action, file) ? 42 : SE_ERR_NOASSOC);
    platform::ProcessOptions options;
    options.arguments = {"xdg-open", platform::WideToUtf8(file)};
    std::string reason;
    const int child = platform::StartDetached(options, &reason);
    const std::wstring request = L"open request (" + action + L") for \"" + std::wstring(file) + L"\"";
    if (!child) {
        platform::Log(platform::LogLevel::Info,
                      request + L" not started: no desktop handler (" + platform::Utf8ToWide(reason) + L")");
        return Result(SE_ERR_NOASSOC);
    }
    platform::Log(platform::LogLevel::Info, request + L" handed to xdg-open");
    return Result(42);
}
