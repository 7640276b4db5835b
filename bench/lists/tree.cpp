// Timing of a tree's sibling walks for doubling item counts: n items under
// the top level and n under one item, each list walked from its first to its
// last item (GetNextSiblingItem) and back (GetPrevSiblingItem), then the
// tree cleared; then a tree of n items of two children each, sorted item by
// item (the top level, then each item's children) as the model trees are.
// Prints the seconds of each count and the growth from the previous one
// (about 2 is linear, 4 quadratic). Then, for doubling n from 1000, a tree of
// n items of one child each has every item expanded in turn (as a tree of
// many loose bodies is shown) and the Down key pressed 100 times in it.
// Last, for doubling n from 25 000, a tree of n items (each with a child, the
// children of every tenth shown) is painted 20 times shown from its top and
// 20 times scrolled to its last item (milliseconds a paint).
//
//   veltra-bench-tree-walk [largest n] [smallest n] [largest n expanded]
//                          [largest n painted]
//   (defaults 32000, 2000, 8000, 200000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/paint.h"
#include "platform/treectrl.h"
#include "platform/winapi.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 32000;
    const int smallest = argc > 2 ? std::atoi(argv[2]) : 2000;
    std::printf("%8s %10s %7s %10s %7s\n", "items", "seconds", "growth", "sort", "growth");
    double last = 0, lastSort = 0;
    for (int n = smallest; n <= largest; n *= 2) {
        HWND top = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP, 0, 0, 300, 400, nullptr, nullptr, nullptr, nullptr);
        CTreeCtrl tree;
        if (!top || !tree.Create(WS_CHILD, CRect(0, 0, 300, 400), CWnd::FromHandle(top), 1)) return 1;
        const auto start = Clock::now();
        HTREEITEM holder = tree.InsertItem(L"holder");
        for (int i = 0; i < n; ++i) {
            const std::wstring text = L"curve " + std::to_wstring(i);
            tree.InsertItem(text.c_str());
            tree.InsertItem(text.c_str(), holder);
        }
        long seen = 0;
        for (HTREEITEM parent : {static_cast<HTREEITEM>(nullptr), holder}) {
            HTREEITEM end = nullptr;
            for (HTREEITEM i = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); i; i = tree.GetNextSiblingItem(i))
                end = i, ++seen;
            for (HTREEITEM i = end; i; i = tree.GetPrevSiblingItem(i)) ++seen;
        }
        tree.DeleteAllItems();
        const double seconds = Seconds(start);
        if (seen != 4L * n + 2 || tree.GetCount() != 0) return 1;
        std::vector<HTREEITEM> items;
        for (int i = 0; i < n; ++i) {
            const std::wstring text = L"block " + std::to_wstring(n - i);
            items.push_back(tree.InsertItem(text.c_str()));
            tree.InsertItem(L"y", items.back());
            tree.InsertItem(L"x", items.back());
        }
        const auto sortStart = Clock::now();
        tree.SortChildren(TVI_ROOT);
        for (HTREEITEM item : items) tree.SortChildren(item);
        const double sortSeconds = Seconds(sortStart);
        if (tree.GetItemText(tree.GetChildItem(items.front())) != L"x") return 1;
        tree.DeleteAllItems();
        auto growth = [](double now, double before) {
            return before > 0 ? "x" + std::to_string(now / before).substr(0, 4) : std::string();
        };
        std::printf("%8d %8.3f s %7s %8.3f s %7s\n", n, seconds, growth(seconds, last).c_str(), sortSeconds,
                    growth(sortSeconds, lastSort).c_str());
        last = seconds, lastSort = sortSeconds;
        tree.DestroyWindow();
        DestroyWindow(top);
    }
    const int largestExpanded = argc > 3 ? std::atoi(argv[3]) : 8000;
    std::printf("%8s %10s %7s %10s %7s\n", "items", "expand", "growth", "Down", "growth");
    double lastExpand = 0, lastKeys = 0;
    for (int n = 1000; n <= largestExpanded; n *= 2) {
        HWND top = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP, 0, 0, 300, 400, nullptr, nullptr, nullptr, nullptr);
        CTreeCtrl tree;
        if (!top || !tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 300, 400), CWnd::FromHandle(top), 1))
            return 1;
        std::vector<HTREEITEM> items;
        for (int i = 0; i < n; ++i) {
            items.push_back(tree.InsertItem((L"body " + std::to_wstring(i)).c_str()));
            tree.InsertItem(L"joint", items.back());
        }
        const auto expandStart = Clock::now();
        for (HTREEITEM item : items) tree.Expand(item, TVE_EXPAND);
        const double expandSeconds = Seconds(expandStart);
        tree.SelectItem(items.front());
        const auto keysStart = Clock::now();
        for (int k = 0; k < 100; ++k) tree.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
        const double keysSeconds = Seconds(keysStart);
        if (tree.GetSelectedItem() != items[50]) return 1;
        auto growth = [](double now, double before) {
            return before > 0 ? "x" + std::to_string(now / before).substr(0, 4) : std::string();
        };
        std::printf("%8d %8.3f s %7s %8.3f s %7s\n", n, expandSeconds, growth(expandSeconds, lastExpand).c_str(),
                    keysSeconds, growth(keysSeconds, lastKeys).c_str());
        lastExpand = expandSeconds, lastKeys = keysSeconds;
        tree.DestroyWindow();
        DestroyWindow(top);
    }
    const int largestPainted = argc > 4 ? std::atoi(argv[4]) : 200000;
    std::printf("%8s %12s %7s %12s %7s\n", "items", "paint top", "growth", "paint end", "growth");
    double lastTop = 0, lastEnd = 0;
    for (int n = 25000; n <= largestPainted; n *= 2) {
        HWND top = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr, nullptr, nullptr,
                                   nullptr);
        CTreeCtrl tree;
        if (!top || !tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                                 CRect(0, 0, 300, 400), CWnd::FromHandle(top), 1))
            return 1;
        HTREEITEM last = nullptr;
        for (int i = 0; i < n; ++i) {
            HTREEITEM item = tree.InsertItem((L"variable " + std::to_wstring(i)).c_str());
            last = tree.InsertItem(L"value", item);
            if (i % 10 == 0) tree.Expand(item, TVE_EXPAND);
        }
        CBitmap image;
        auto paint = [&] {
            const auto start = Clock::now();
            for (int k = 0; k < 20; ++k)
                if (!platform::RenderWindow(tree.GetSafeHwnd(), &image)) std::exit(1);
            return Seconds(start) * 1000.0 / 20;
        };
        const double topMs = paint();
        tree.EnsureVisible(tree.GetParentItem(last));
        const double endMs = paint();
        auto growth = [](double now, double before) {
            return before > 0 ? "x" + std::to_string(now / before).substr(0, 4) : std::string();
        };
        std::printf("%8d %9.2f ms %7s %9.2f ms %7s\n", n, topMs, growth(topMs, lastTop).c_str(), endMs,
                    growth(endMs, lastEnd).c_str());
        lastTop = topMs, lastEnd = endMs;
        tree.DestroyWindow();
        DestroyWindow(top);
    }
    return 0;
}
