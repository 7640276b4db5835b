// Timing of a log window for doubling line counts: a list box of 400 x 300
// pixels, as an editor's message log holds its lines, gets n lines one by
// one; each is selected and the list painted (rendered into an image) after
// it. Prints the seconds of each count and the growth from the previous one
// (about 2 is linear, 4 quadratic).
//
//   veltra-bench-list-log [largest n]   (default 16000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/paint.h"
#include "platform/winapi.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 16000;
    std::printf("%8s %10s %7s\n", "lines", "seconds", "growth");
    double last = 0;
    for (int n = 1000; n <= largest; n *= 2) {
        HWND top = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, nullptr, nullptr, nullptr,
                                   nullptr);
        HWND list = CreateWindowExW(0, WC_LISTBOX, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0,
                                    400, 300, top, nullptr, nullptr, nullptr);
        if (!list) return 1;
        CBitmap image;
        const auto start = Clock::now();
        for (int i = 0; i < n; ++i) {
            const std::wstring line = L"Token parser: line " + std::to_wstring(i) + L" of the log";
            const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
            SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
            if (!platform::RenderWindow(list, &image)) return 1;
        }
        const double seconds = Seconds(start);
        if (SendMessageW(list, LB_GETCOUNT, 0, 0) != n) return 1;
        std::printf("%8d %8.3f s %7s\n", n, seconds,
                    last > 0 ? ("x" + std::to_string(seconds / last).substr(0, 4)).c_str() : "");
        last = seconds;
        DestroyWindow(top);
    }
    return 0;
}
