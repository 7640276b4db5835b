// veltra-host's plot windows on the desktop.

#include "host/PlotFrame.h"

#include "host/PlotWindowExports.h"
#include "platform/messages.h"
#include "platform/winapi.h"

namespace host {

namespace {

// Keeps a model's plot panel in a top-level window of its own. The constructor creates the window,
// stores the frame's address in the window's user data and starts the caption timer before it
// shows the panel; the window procedure reads that address back and passes resizes, closes and
// timer ticks to the frame. A frame whose window was not created keeps a null handle, on which
// Show, Hide and ToFront do nothing.
const wchar_t* const kClass = L"VeltraHostPlotFrame";
// How often the caption looks at the panel's name, in ms.
constexpr UINT kNameTimer = 1;
constexpr UINT kNameInterval = 250;
// The step between the places of frames made one after the other.
constexpr int kCascade = 30;

}  // namespace

PlotFrame::PlotFrame(int model, int panel, int order) : model(model), panel(panel) {
    static const bool registered = [] {
        WNDCLASSW cls{};
        cls.lpfnWndProc = &PlotFrame::Proc;
        cls.lpszClassName = kClass;
        return ::RegisterClassW(&cls) != 0;
    }();
    (void)registered;
    // Ten places, then round again: order 3 gives a step of 90 and the corner 130, 130; order 10
    // starts again at 40, 40.
    const int step = kCascade * (order % 10);
    handle = ::CreateWindowExW(0, kClass, L"", WS_OVERLAPPEDWINDOW, 40 + step, 40 + step, kWidth, kHeight, nullptr,
                               nullptr, nullptr, nullptr);
    if (!handle) return;
    ::SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetTimer(handle, kNameTimer, kNameInterval, nullptr);
    Show();
}

PlotFrame::~PlotFrame() {
    // The address is cleared before the window is destroyed, so messages sent during DestroyWindow
    // find no frame and go to DefWindowProcW.
    if (!handle || !::IsWindow(handle)) return;
    ::SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
    ::KillTimer(handle, kNameTimer);
    ::DestroyWindow(handle);
}

void PlotFrame::Show() {
    if (!handle) return;
    ::ShowWindow(handle, SW_SHOW);
    // A hidden plot window gave its panel window up: the panel is shown in
    // the frame again.
    RegisterWindowHandleForPlotPanel(model, panel, handle);
    FitPanel();
    FollowName();
}

void PlotFrame::Hide() {
    if (!handle) return;
    ::HidePlotPanel(model, panel);
    ::ShowWindow(handle, SW_HIDE);
}

void PlotFrame::ToFront() {
    if (!handle) return;
    if (!::IsWindowVisible(handle)) Show();
    ::SetForegroundWindow(handle);
}

void PlotFrame::FitPanel() {
    RECT client{};
    ::GetClientRect(handle, &client);
    PlotPanelSetBounds(model, panel, 0, 0, client.right, client.bottom);
}

void PlotFrame::FollowName() {
    const wchar_t* name = GetPlotPanelTitle(model, panel);
    const std::wstring now = name ? name : L"";
    if (now == caption) return;
    caption = now;
    ::SetWindowTextW(handle, caption.c_str());
}

LRESULT PlotFrame::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<PlotFrame*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self) {
        switch (message) {
            case WM_SIZE:
                // A resize while hidden is passed over; Show fits the panel once it has registered
                // the window again.
                if (::IsWindowVisible(window)) self->FitPanel();
                return 0;
            case WM_CLOSE:
                // DefWindowProcW would destroy the window; hiding it lets ToFront bring it back.
                self->Hide();
                return 0;
            case WM_TIMER:
                if (wParam == kNameTimer) {
                    self->FollowName();
                    return 0;
                }
                break;
            default: break;
        }
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace host
