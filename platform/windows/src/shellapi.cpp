// Open requests for the desktop's handler, answered by the UI driver.
#include "platform/shellapi.h"

#include <string>

#include "platform/log.h"
#include "platform/uidriver.h"

namespace {

HINSTANCE Result(INT_PTR value) { return reinterpret_cast<HINSTANCE>(value); }

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR, INT) {
    if (!file || !*file) return Result(SE_ERR_FNF);
    const std::wstring action = verb && *verb ? verb : L"open";
    platform::UiDriver* driver = platform::GetUiDriver();
    if (!driver) {
        platform::Log(platform::LogLevel::Info, L"open request (" + action + L") for \"" + std::wstring(file) +
                                                    L"\" not started: no desktop handler is installed");
        return Result(SE_ERR_NOASSOC);
    }
    return Result(driver->OnShellOpen(action, file) ? 42 : SE_ERR_NOASSOC);
}
