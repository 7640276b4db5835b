// Timing of a log window for doubling line counts: a list box of 400 x 300
// pixels, as an editor's message log holds its lines, gets n lines one by
// one; each is selected and the list painted (rendered into an image) after
// it. Prints the seconds of each count and the growth from the previous one
// (about 2 is linear, 4 quadratic). Then, for doubling n from 25 000, a list
// view of n rows (two columns) and the open list of a combo box of n items
// are painted 20 times each, scrolled to their middle (milliseconds a paint).
//
//   veltra-bench-list-log [largest n] [largest n painted]   (defaults 16000, 200000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/listctrl.h"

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
    const int largestPainted = argc > 2 ? std::atoi(argv[2]) : 200000;
    std::printf("%8s %12s %7s %12s %7s\n", "rows", "list view", "growth", "combo", "growth");
    double lastList = 0, lastCombo = 0;
    for (int n = 25000; n <= largestPainted; n *= 2) {
        HWND top = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, nullptr, nullptr, nullptr,
                                   nullptr);
        CListCtrl list;
        if (!list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 300), CWnd::FromHandle(top), 1)) return 1;
        list.InsertColumn(0, L"Name", LVCFMT_LEFT, 200);
        list.InsertColumn(1, L"Value", LVCFMT_LEFT, 150);
        HWND combo = CreateWindowExW(0, WC_COMBOBOX, L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 200, 300, top,
                                     nullptr, nullptr, nullptr);
        for (int i = 0; i < n; ++i) {
            const std::wstring name = L"model.block" + std::to_wstring(i) + L".output";
            const int row = list.InsertItem(i, name.c_str());
            list.SetItemText(row, 1, std::to_wstring(i * 0.5).c_str());
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        }
        list.EnsureVisible(n / 2, FALSE);
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(n / 2), 0);
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        CBitmap image;
        auto paint = [&](HWND window) {
            const auto start = Clock::now();
            for (int k = 0; k < 20; ++k)
                if (!platform::RenderWindow(window, &image)) std::exit(1);
            return Seconds(start) * 1000.0 / 20;
        };
        const double listMs = paint(list.GetSafeHwnd()), comboMs = paint(combo);
        auto growth = [](double now, double before) {
            return before > 0 ? "x" + std::to_string(now / before).substr(0, 4) : std::string();
        };
        std::printf("%8d %9.2f ms %7s %9.2f ms %7s\n", n, listMs, growth(listMs, lastList).c_str(), comboMs,
                    growth(comboMs, lastCombo).c_str());
        lastList = listMs, lastCombo = comboMs;
        list.DestroyWindow();
        DestroyWindow(top);
    }
    return 0;
}
