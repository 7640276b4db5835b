// Timing of sorted lists: a list box with LBS_SORT and a combo box with
// CBS_SORT get n items one by one (LB_ADDSTRING, CB_ADDSTRING), in reverse
// order and in a random order, as a list of a model's variables is filled.
// Prints the seconds of each fill for each n, and checks that the items
// stand in order.
//
//   veltra-bench-sorted-list [n ...]   (defaults 10000 40000 100000)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/winapi.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The name of variable i: the names sort as their numbers do.
std::wstring Name(int i) {
    wchar_t text[40];
    std::swprintf(text, 40, L"model.block%07d.output", i);
    return text;
}

// Fills a sorted list of `kind` with the variables in `order`; the seconds,
// or a negative number when the list does not hold them in order.
double Fill(HWND parent, bool combo, const std::vector<int>& order) {
    HWND list = combo ? CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, 0, 0,
                                        200, 300, parent, nullptr, nullptr, nullptr)
                      : CreateWindowExW(0, L"ListBox", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_SORT, 0, 0, 200,
                                        300, parent, nullptr, nullptr, nullptr);
    if (!list) return -1;
    const UINT add = combo ? CB_ADDSTRING : LB_ADDSTRING;
    const UINT text = combo ? CB_GETLBTEXT : LB_GETTEXT;
    const auto start = Clock::now();
    for (const int i : order) {
        const std::wstring name = Name(i);
        SendMessageW(list, add, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    const double seconds = Seconds(start);
    const int n = static_cast<int>(order.size());
    for (const int at : {0, n / 3, n / 2, n - 1}) {
        wchar_t got[40] = {};
        SendMessageW(list, text, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(got));
        if (Name(at) != got) return -1;
    }
    DestroyWindow(list);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    for (int k = 1; k < argc; ++k) counts.push_back(std::atoi(argv[k]));
    if (counts.empty()) counts = {10000, 40000, 100000};
    HWND top = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, nullptr, nullptr, nullptr,
                               nullptr);
    std::printf("%8s %14s %14s %14s %14s\n", "items", "list reverse", "list random", "combo reverse", "combo random");
    for (const int n : counts) {
        std::vector<int> reverse(static_cast<size_t>(n));
        std::iota(reverse.rbegin(), reverse.rend(), 0);
        std::vector<int> random = reverse;
        std::shuffle(random.begin(), random.end(), std::mt19937(1));
        std::printf("%8d", n);
        for (const bool combo : {false, true})
            for (const auto* order : {&reverse, &random}) {
                const double seconds = Fill(top, combo, *order);
                if (seconds < 0) return 1;
                std::printf(" %12.3f s", seconds);
                std::fflush(stdout);
            }
        std::printf("\n");
    }
    DestroyWindow(top);
    return 0;
}
