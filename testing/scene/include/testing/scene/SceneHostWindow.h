// A host window on the test display, for the GL windows with render threads.
#pragma once

#include "platform/dlgres.h"
#include "platform/winapi.h"
#include "platform/winconst.h"

namespace scene_test {

struct HostWindow {
    HostWindow(int width, int height) {
        handle = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    ~HostWindow() { DestroyWindow(handle); }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    HWND handle;
};

}  // namespace scene_test
