// The host's stand-in for the hand-over tests: it owns a platform window,
// prints its handle and the callback message it gives the editor, and for
// each callback message prints the two parameters and what the profile
// section "InterCommunication" names (each file with whether it exists).
// It ends when its standard input ends.
#include <sys/stat.h>

#include <iostream>
#include <string>
#include <thread>

#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/sync.h"
#include "platform/text.h"
#include "platform/winapi.h"

namespace {

UINT g_callback = 0;

void Say(const std::string& line) { std::cout << line << std::endl; }

std::string Entry(const wchar_t* name) {
    platform::AppProfile profile(L"Gyrant Editor");
    profile.SetRegistryKey(L"Veltra");
    std::string value = platform::WideToUtf8(profile.GetProfileString(L"InterCommunication", name, L""));
    struct stat info {};
    const bool exists = !value.empty() && ::stat(value.c_str(), &info) == 0;
    return value + (exists ? " exists" : " missing");
}

LRESULT HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == g_callback && g_callback) {
        Say("callback " + std::to_string(wParam) + " " + std::to_string(lParam));
        Say("SubmodelName " + Entry(L"SubmodelName"));
        Say("VeltraModelFile " + Entry(L"VeltraModelFile"));
        Say("VeltraSceneryFile " + Entry(L"VeltraSceneryFile"));
        return 1;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main() {
    g_callback = RegisterWindowMessageW(L"HostStandInCallback");
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &HostProcedure;
    windowClass.lpszClassName = L"HostStandIn";
    if (!g_callback || !RegisterClassW(&windowClass)) return 2;
    HWND window = CreateWindowExW(0, L"HostStandIn", L"Host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                  nullptr, nullptr);
    if (!window) return 3;
    const DWORD mainThread = GetCurrentThreadId();
    std::thread reader([mainThread] {
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        PostThreadMessageW(mainThread, WM_QUIT, 0, 0);
    });
    Say(std::to_string(reinterpret_cast<uintptr_t>(window)) + " " + std::to_string(g_callback));
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    reader.join();
    DestroyWindow(window);
    return 0;
}
