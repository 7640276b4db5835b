// The UI driver hook: installing a driver and asking it from modal loops.
#include "platform/uidriver.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/commctrl.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "uidriver_desktop.h"
#include "winapi_impl.h"

namespace platform {

namespace {

std::atomic<UiDriver*> g_driver{nullptr};
// The message-box hook that was there before a driver was installed; guarded by the mutex.
std::mutex g_hookMutex;
MessageBoxHook g_previousHook;
bool g_hookInstalled = false;
// The desktop's person answers boxes of threads without a driver: the hook
// stays when the driver goes.
bool g_hookForPerson = false;

// Installs the hook that hands boxes to the acting driver. Under g_hookMutex.
void InstallHookLocked() {
    if (g_hookInstalled) return;
    g_previousHook = SetMessageBoxHook([](HWND owner, const std::wstring& text, const std::wstring& caption,
                                          UINT type) -> int {
        if (UiDriver* d = ui::ActingDriver()) return d->OnMessageBox(owner, text, caption, type);
        return MessageBoxDefaultButton(type);
    });
    g_hookInstalled = true;
}


}  // namespace

UiDriver::~UiDriver() = default;

DWORD UiDriver::OnDragDrop(const DragRequest& request) {
    Log(LogLevel::Warning, L"drag of " + std::to_wstring(request.formats.size()) +
                               L" format(s) cancelled: the UI driver does not drop");
    return 0;
}

bool UiDriver::OnShellOpen(const std::wstring& verb, const std::wstring& file) {
    Log(LogLevel::Warning, L"open request (" + verb + L") for \"" + file + L"\" refused: the UI driver does not open files");
    return false;
}

UiDriver* SetUiDriver(UiDriver* driver) {
    UiDriver* old = g_driver.exchange(driver);
    std::lock_guard<std::mutex> lock(g_hookMutex);
    if (driver) {
        InstallHookLocked();
    } else if (g_hookInstalled && !g_hookForPerson) {
        SetMessageBoxHook(g_previousHook);
        g_previousHook = nullptr;
        g_hookInstalled = false;
    }
    return old;
}

UiDriver* GetUiDriver() { return g_driver.load(); }

namespace ui {
void PersonAtDesktop() {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hookForPerson = true;
    InstallHookLocked();
}
}  // namespace ui

UiEvent DescribeDialog(HWND dialog) {
    UiEvent e;
    e.kind = UiEvent::Kind::Dialog;
    e.window = dialog;
    e.caption = WindowText(dialog);
    std::function<void(HWND)> walk = [&](HWND parent) {
        for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            int id = GetDlgCtrlID(c);
            std::wstring cls = WindowClassName(c);
            if (cls == WC_DIALOG) {
                if (IsWindowVisible(c)) walk(c);
                continue;
            }
            e.controls.emplace_back(id, ui::ShownText(c));
            DWORD type = static_cast<DWORD>(GetWindowLongPtrW(c, GWL_STYLE)) & BS_TYPEMASK;
            if (cls == WC_BUTTON && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) && IsWindowVisible(c))
                e.buttons.push_back(WindowText(c));
        }
    };
    walk(dialog);
    return e;
}

}  // namespace platform

namespace platform::ui {

// A window's text as its window procedure gives it (a combo box shows its
// selected item, for example).
std::wstring ShownText(HWND h) {
    int n = GetWindowTextLengthW(h);
    std::wstring text(static_cast<size_t>(std::max(0, n)) + 1, L'\0');
    int got = GetWindowTextW(h, text.data(), n + 1);
    text.resize(static_cast<size_t>(std::max(0, got)));
    return text;
}


DriveResult DriveModal(HWND hwnd) {
    UiDriver* driver = ActingDriver();
    if (!driver) {
        Log(LogLevel::Warning, L"modal dialog \"" + WindowText(hwnd) + L"\" cancelled: no UI driver is installed");
        return DriveResult::Close;
    }
    switch (driver->OnModalIdle(hwnd)) {
        case ModalAction::Again: return DriveResult::Again;
        case ModalAction::Wait: return DriveResult::Wait;
        case ModalAction::WaitForPerson: return DriveResult::WaitForPerson;
        default: return DriveResult::Close;
    }
}

}  // namespace platform::ui
