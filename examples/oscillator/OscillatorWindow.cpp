// The oscillator's plot panel in a frame of its own.

#include "OscillatorWindow.h"

#include "host/ModelTable.h"
#include "host/PlotWindowExports.h"
#include "model/Model.h"
#include "model/ModelPlots.h"
#include "platform/paint.h"
#include "platform/winapi.h"
#include "platform/winconst.h"

namespace oscillator {

namespace {

const wchar_t kFrameClass[] = L"VeltraOscillatorFrame";

// The model and panel a frame shows; the frame's user data.
struct FrameShows {
    int model = -1;
    int panel = -1;
};

// The frame: the panel fills its client area; closing it ends the program's
// message loop.
LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* shows = reinterpret_cast<FrameShows*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
        case WM_SIZE:
            if (shows && shows->panel >= 0)
                PlotPanelSetBounds(shows->model, shows->panel, 0, 0, LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            delete shows;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

OscillatorWindow::OscillatorWindow() = default;

OscillatorWindow::~OscillatorWindow() {
    if (host && panel >= 0) RegisterWindowHandleForPlotPanel(host->Index(), panel, nullptr);
    if (frame && IsWindow(frame)) DestroyWindow(frame);
    // The quit message of the frame's end is not this object's to leave.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

bool OscillatorWindow::Open(const Parameters& p, int width, int height, std::wstring* error) {
    host = std::make_unique<host::HostModel>(L"oscillator");
    builder = std::make_unique<host::ModelBuilder>(*host);
    DeclaredStates states;
    if (!DeclareThroughModel(*host, *builder, "RungeKutta4", p, true, &states, error)) return false;
    Model* model = GetModelFromIndex(host->Index()).get();
    // The states over time in a panel of their own, filled by the run.
    const int plot = model ? model->Plots().PlotInterestingVariables(-1) : -1;
    for (int n = 0; plot >= 0 && panel < 0; ++n) {
        const int id = model->Plots().GetNthPlotPanelId(n, 0);
        if (id < 0) break;
        if (GetNthPlotFromPlotPanel(host->Index(), id, 0) == plot) panel = id;
    }
    if (panel < 0) {
        *error = L"the model cannot make its plot panel";
        return false;
    }
    if (host->Run(60000) != 0 || host->RunState() != 3) {
        *error = host->Simulator().LastError();
        if (error->empty()) *error = L"the run did not finish";
        return false;
    }

    static const bool registered = [] {
        WNDCLASSW cls{};
        cls.lpfnWndProc = &FrameProc;
        cls.lpszClassName = kFrameClass;
        return RegisterClassW(&cls) != 0;
    }();
    (void)registered;
    frame = CreateWindowExW(0, kFrameClass, L"Oscillator", WS_OVERLAPPEDWINDOW, 40, 40, width, height, nullptr,
                            nullptr, nullptr, nullptr);
    if (!frame) {
        *error = L"the frame cannot be made";
        return false;
    }
    SetWindowLongPtrW(frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new FrameShows{host->Index(), panel}));
    RegisterWindowHandleForPlotPanel(host->Index(), panel, frame);
    RECT client;
    GetClientRect(frame, &client);
    PlotPanelSetBounds(host->Index(), panel, 0, 0, client.right, client.bottom);
    return true;
}

bool OscillatorWindow::SavePng(const std::string& path, std::string* error) const {
    // Shown (without a display nothing appears), the frame is active and its
    // panel's tree has the keyboard, as on the screen.
    ShowWindow(frame, SW_SHOW);
    return platform::SaveWindowPng(frame, path, error);
}

void OscillatorWindow::ShowUntilClosed() {
    ShowWindow(frame, SW_SHOW);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    frame = IsWindow(frame) ? frame : nullptr;
}

}  // namespace oscillator
