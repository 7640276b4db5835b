// The UI driver hook: installing a driver and asking it from modal loops.
#include "platform/uidriver.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/commctrl.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "winapi_impl.h"

namespace platform {

namespace {

std::atomic<UiDriver*> g_driver{nullptr};
// The message-box hook that was there before a driver was installed; guarded by the mutex.
std::mutex g_hookMutex;
MessageBoxHook g_previousHook;
bool g_hookInstalled = false;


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
    if (driver && !g_hookInstalled) {
        g_previousHook = SetMessageBoxHook([](HWND owner, const std::wstring& text, const std::wstring& caption,
                                              UINT type) -> int {
            if (UiDriver* d = g_driver.load()) return d->OnMessageBox(owner, text, caption, type);
            return MessageBoxDefaultButton(type);
        });
        g_hookInstalled = true;
    } else if (!driver && g_hookInstalled) {
        SetMessageBoxHook(g_previousHook);
        g_previousHook = nullptr;
        g_hookInstalled = false;
    }
    return old;
}

UiDriver* GetUiDriver() { return g_driver.load(); }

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
    UiDriver* driver = GetUiDriver();
    if (!driver && g_display.personDrives && g_display.personDrives()) return DriveResult::WaitForPerson;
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
