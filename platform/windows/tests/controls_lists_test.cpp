// The items of list boxes and combo boxes against a plain model of what a
// list holds: every index the messages answer, through long runs of
// additions (sorted and at positions), removals, searches and selections;
// what a list box scrolled down shows once its items go.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/paint.h"
#include "platform/text.h"
#include "platform/winapi.h"

namespace {

// The messages of one kind of list.
struct SortedListKind {
    const char* name;
    const wchar_t* className;
    DWORD style;
    UINT add, insert, remove, reset, count, text, textLength, find, findExact, select, getData, setData, getSel,
        setSel;
};

const SortedListKind kSortedListKinds[] = {
    {"list box", L"ListBox", WS_VSCROLL | LBS_SORT, LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
     LB_GETCOUNT, LB_GETTEXT, LB_GETTEXTLEN, LB_FINDSTRING, LB_FINDSTRINGEXACT, LB_SELECTSTRING, LB_GETITEMDATA,
     LB_SETITEMDATA, LB_GETCURSEL, LB_SETCURSEL},
    {"combo box", L"ComboBox", CBS_DROPDOWNLIST | CBS_SORT, CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING,
     CB_RESETCONTENT, CB_GETCOUNT, CB_GETLBTEXT, CB_GETLBTEXTLEN, CB_FINDSTRING, CB_FINDSTRINGEXACT, CB_SELECTSTRING,
     CB_GETITEMDATA, CB_SETITEMDATA, CB_GETCURSEL, CB_SETCURSEL},
};

// What a sorted list holds, kept the plain way: its items in order and the
// selected one. An added item goes after every item that sorts before it
// or as it does (by the rule without case); the selection stays on its item.
struct SortedListModel {
    struct Item {
        std::wstring text;
        LPARAM data = 0;
    };
    std::vector<Item> items;
    int current = -1;

    int Add(const std::wstring& text, bool sorted, int at) {
        int index = static_cast<int>(items.size());
        if (sorted) {
            index = 0;
            while (index < static_cast<int>(items.size()) &&
                   platform::CompareNoCase(items[static_cast<size_t>(index)].text, text) <= 0)
                ++index;
        } else if (at >= 0 && at <= static_cast<int>(items.size())) {
            index = at;
        }
        items.insert(items.begin() + index, Item{text, 0});
        if (current >= index) ++current;
        return index;
    }
    void Remove(int i) {
        items.erase(items.begin() + i);
        if (current == i) current = -1;
        else if (current > i) --current;
    }
    // The first item after `start` (wrapping around) whose text is `text`,
    // or starts so, without case; -1 for none.
    int Find(int start, const std::wstring& text, bool exact) const {
        const int n = static_cast<int>(items.size());
        const int first = start < 0 || start >= n ? 0 : start + 1;
        for (int k = 0; k < n; ++k) {
            const int i = (first + k) % n;
            const std::wstring& t = items[static_cast<size_t>(i)].text;
            const std::wstring head = t.substr(0, exact ? t.size() : text.size());
            if ((exact || t.size() >= text.size()) && platform::CompareNoCase(head, text) == 0) return i;
        }
        return -1;
    }
};

std::wstring SortedListText(HWND list, const SortedListKind& kind, int i) {
    const LRESULT length = SendMessageW(list, kind.textLength, static_cast<WPARAM>(i), 0);
    if (length < 0) return L"<error>";
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(list, kind.text, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// Every item's text and data, in order, as the list answers them.
void ExpectSortedListHolds(HWND list, const SortedListKind& kind, const SortedListModel& model) {
    ASSERT_EQ(SendMessageW(list, kind.count, 0, 0), static_cast<LRESULT>(model.items.size()));
    for (size_t i = 0; i < model.items.size(); ++i) {
        ASSERT_EQ(SortedListText(list, kind, static_cast<int>(i)), model.items[i].text) << "item " << i;
        ASSERT_EQ(SendMessageW(list, kind.getData, i, 0), model.items[i].data) << "item " << i;
    }
    EXPECT_EQ(SendMessageW(list, kind.getSel, 0, 0), model.current);
}

}  // namespace

// Thousands of steps on a sorted list box and combo box, each answer checked
// against the model: additions of texts that sort alike but for case (and
// empty ones) by LB_/CB_ADDSTRING, insertions at positions inside and outside
// the list, removals (also outside it), prefix and exact searches from
// anywhere, selections by search and by index, item data following its item;
// then a list filled in reverse order and emptied from its front, each
// index answered as the model's.
TEST(SortedLists, EveryIndexAnsweredIsThatOfAPlainSortedModel) {
    HWND parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, nullptr, nullptr, nullptr,
                                  nullptr);
    ASSERT_TRUE(parent);
    for (const SortedListKind& kind : kSortedListKinds) {
        SCOPED_TRACE(kind.name);
        HWND list = CreateWindowExW(0, kind.className, L"", WS_CHILD | WS_VISIBLE | kind.style, 0, 0, 200, 200, parent,
                                    nullptr, nullptr, nullptr);
        ASSERT_TRUE(list);
        SortedListModel model;
        std::mt19937 random(7);
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        const auto someText = [&] {
            if (pick(40) == 0) return std::wstring();
            std::wstring text = (pick(2) ? L"Var" : L"var") + std::to_wstring(pick(700));
            if (pick(3) == 0) text += L".Out";
            return text;
        };
        LPARAM nextData = 1;
        for (int step = 0; step < 9000; ++step) {
            SCOPED_TRACE(step);
            const int n = static_cast<int>(model.items.size());
            const int what = pick(100);
            if (what < 50 || (what < 60 && step < 3000)) {
                const std::wstring text = someText();
                const int index = model.Add(text, true, -1);
                ASSERT_EQ(SendMessageW(list, kind.add, 0, reinterpret_cast<LPARAM>(text.c_str())), index) << "add";
                model.items[static_cast<size_t>(index)].data = nextData;
                ASSERT_EQ(SendMessageW(list, kind.setData, static_cast<WPARAM>(index), nextData++), 0);
            } else if (what < 60) {
                // At a position, the text of the item there (of the last
                // one at the end) in another case, so that the items stay
                // in order.
                const int at = pick(n + 3) - 1;  // -1 and n + 1: the end
                std::wstring text = n == 0 ? someText() : model.items[static_cast<size_t>(at >= 0 && at < n ? at : n - 1)].text;
                if (!text.empty()) text[0] = text[0] == L'v' ? L'V' : L'v';
                const int index = model.Add(text, false, at);
                ASSERT_EQ(SendMessageW(list, kind.insert, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.c_str())),
                          index)
                    << "insert at " << at;
                model.items[static_cast<size_t>(index)].data = nextData;
                ASSERT_EQ(SendMessageW(list, kind.setData, static_cast<WPARAM>(index), nextData++), 0);
            } else if (what < 85) {
                const int i = pick(n + 2) - 1;
                const bool inList = i >= 0 && i < n;
                if (inList) model.Remove(i);
                ASSERT_EQ(SendMessageW(list, kind.remove, static_cast<WPARAM>(i), 0),
                          inList ? static_cast<LRESULT>(model.items.size()) : LB_ERR)
                    << "remove " << i;
            } else if (what < 97) {
                const int start = pick(n + 2) - 1;
                std::wstring text = someText();
                if (pick(2) == 0) text.resize(std::min<size_t>(text.size(), 4));
                const int op = pick(3);
                const int found = model.Find(start, text, op == 1);
                const UINT message = op == 0 ? kind.find : op == 1 ? kind.findExact : kind.select;
                ASSERT_EQ(SendMessageW(list, message, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text.c_str())),
                          found)
                    << "find from " << start;
                if (op == 2 && found >= 0) model.current = found;
            } else {
                const int i = pick(n + 1);
                if (i < n) model.current = i;
                SendMessageW(list, kind.setSel, static_cast<WPARAM>(i < n ? i : -1), 0);
                if (i == n) model.current = -1;
            }
            ASSERT_EQ(SendMessageW(list, kind.count, 0, 0), static_cast<LRESULT>(model.items.size()));
            ASSERT_EQ(SendMessageW(list, kind.getSel, 0, 0), model.current);
        }
        ASSERT_GT(model.items.size(), 1500u);
        ExpectSortedListHolds(list, kind, model);

        // Filled in reverse order, the selection on the first item added;
        // then emptied from its front.
        SendMessageW(list, kind.reset, 0, 0);
        model = SortedListModel{};
        for (int i = 3000; i > 0; --i) {
            const std::wstring text = L"w" + std::to_wstring(10000 + i);
            const int index = model.Add(text, true, -1);
            ASSERT_EQ(index, 0);
            ASSERT_EQ(SendMessageW(list, kind.add, 0, reinterpret_cast<LPARAM>(text.c_str())), index);
            model.items[0].data = i;
            SendMessageW(list, kind.setData, 0, i);
            if (i == 3000) {
                model.current = 0;
                SendMessageW(list, kind.setSel, 0, 0);
            }
        }
        ExpectSortedListHolds(list, kind, model);
        EXPECT_EQ(model.current, 2999);
        while (!model.items.empty()) {
            model.Remove(0);
            ASSERT_EQ(SendMessageW(list, kind.remove, 0, 0), static_cast<LRESULT>(model.items.size()));
            if (model.items.size() % 500 == 0) ExpectSortedListHolds(list, kind, model);
        }
        EXPECT_EQ(SendMessageW(list, kind.remove, 0, 0), LB_ERR);
        EXPECT_EQ(SendMessageW(list, kind.find, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"")), LB_ERR);
        DestroyWindow(list);
    }
    DestroyWindow(parent);
}

// Items taken out of a list box scrolled to its end: the caret stays on its
// item (on the last item where its own went), and the list shows its last
// page whole, as a list box holding the items left does, its bar too: taken
// from the front, with one selection and with several, and from the end.
TEST(ListBox, ItemsTakenOutFromUnderItsFirstRowLeaveItsLastPageShown) {
    struct Case {
        const char* name;
        DWORD style;
        int first, removed;  // the items taken out: `removed` from index `first` on
        int top, caret;      // afterwards
    };
    constexpr int kItems = 100;
    const Case cases[] = {
        {"from the front", 0, 0, 95, 0, 4},
        {"from the front, several chosen", LBS_MULTIPLESEL, 0, 95, 0, 4},
        {"from the end", 0, 90, 10, -1, 89},  // top -1: the last page
    };
    HWND parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, nullptr, nullptr, nullptr,
                                  nullptr);
    ASSERT_TRUE(parent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second beside the first: the pictures do not overlap.
        int at = 0;
        const auto make = [&](const std::vector<int>& numbers) {
            HWND list = CreateWindowExW(0, L"ListBox", L"",
                                        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | c.style,
                                        10 + at, 10, 200, 100, parent, nullptr, nullptr, nullptr);
            at += 205;
            for (const int i : numbers) {
                const std::wstring text = L"item " + std::to_wstring(i);
                SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            }
            return list;
        };
        std::vector<int> numbers(kItems);
        for (int i = 0; i < kItems; ++i) numbers[static_cast<size_t>(i)] = 1000 + i;
        HWND list = make(numbers);
        RECT client;
        GetClientRect(list, &client);
        const int shown = static_cast<int>(client.bottom / 13);  // the rows it shows whole
        ASSERT_GT(shown, 3);
        SendMessageW(list, LB_SETCARETINDEX, kItems - 1, 0);
        if (!(c.style & LBS_MULTIPLESEL)) SendMessageW(list, LB_SETCURSEL, kItems - 1, 0);
        SendMessageW(list, LB_SETTOPINDEX, kItems - shown, 0);
        CBitmap image;
        ASSERT_TRUE(platform::RenderWindow(list, &image));
        for (int k = 0; k < c.removed; ++k) SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(c.first), 0);
        numbers.erase(numbers.begin() + c.first, numbers.begin() + c.first + c.removed);
        const int count = static_cast<int>(numbers.size());
        const int top = c.top >= 0 ? c.top : count - shown;
        EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), top);
        EXPECT_EQ(SendMessageW(list, LB_GETCARETINDEX, 0, 0), c.caret);
        // The list holding the items left, scrolled there and its caret and
        // selection where they stand.
        HWND left = make(numbers);
        SendMessageW(left, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
        SendMessageW(left, LB_SETCARETINDEX, static_cast<WPARAM>(c.caret), 0);
        if (!(c.style & LBS_MULTIPLESEL))
            SendMessageW(left, LB_SETCURSEL, static_cast<WPARAM>(SendMessageW(list, LB_GETCURSEL, 0, 0)), 0);
        EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), SendMessageW(left, LB_GETCURSEL, 0, 0));
        CBitmap after, fresh;
        ASSERT_TRUE(platform::RenderWindow(list, &after));
        ASSERT_TRUE(platform::RenderWindow(left, &fresh));
        ASSERT_EQ(after.GetSize(), fresh.GetSize());
        int differing = 0, written = 0;
        for (int y = 0; y < after.GetSize().cy; ++y)
            for (int x = 0; x < after.GetSize().cx; ++x) {
                differing += after.GetPixel(x, y) != fresh.GetPixel(x, y);
                written += fresh.GetPixel(x, y) != GetSysColor(COLOR_WINDOW);
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(written, 300);  // the rows' texts are there
        DestroyWindow(left);
        DestroyWindow(list);
    }
    DestroyWindow(parent);
}

// The open list of a combo box scrolled down to its last items shows the
// items it holds once some go or all are put in anew (as a parent that fills
// the list when it opens does): as the open list of a combo box holding only
// those items does.
TEST(ComboBox, AnOpenListScrolledDownShowsItsItemsOnceTheyGoOrComeAnew) {
    HWND parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, nullptr, nullptr, nullptr,
                                  nullptr);
    ASSERT_TRUE(parent);
    // Beside each other: the open lists do not overlap.
    const auto make = [&](int from, int to, int selected) {
        HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, from < 150 ? 0 : 210,
                                     0, 200, 150, parent, nullptr, nullptr, nullptr);
        for (int i = from; i < to; ++i) {
            const std::wstring text = L"item " + std::to_wstring(i);
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
        return combo;
    };
    for (const bool anew : {false, true}) {
        SCOPED_TRACE(anew ? "put in anew" : "taken out from the front");
        HWND combo = make(100, 200, 99);
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        CBitmap image;
        ASSERT_TRUE(platform::RenderWindow(combo, &image));
        if (anew) {
            SendMessageW(combo, CB_RESETCONTENT, 0, 0);
            for (int i = 195; i < 200; ++i) {
                const std::wstring text = L"item " + std::to_wstring(i);
                SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            }
        } else {
            for (int k = 0; k < 95; ++k) SendMessageW(combo, CB_DELETESTRING, 0, 0);
        }
        HWND few = make(195, 200, anew ? -1 : 4);
        SendMessageW(few, CB_SHOWDROPDOWN, TRUE, 0);
        CBitmap after, fresh;
        ASSERT_TRUE(platform::RenderWindow(combo, &after));
        ASSERT_TRUE(platform::RenderWindow(few, &fresh));
        ASSERT_EQ(after.GetSize(), fresh.GetSize());
        int differing = 0, written = 0;
        for (int y = 0; y < after.GetSize().cy; ++y)
            for (int x = 0; x < after.GetSize().cx; ++x) {
                differing += after.GetPixel(x, y) != fresh.GetPixel(x, y);
                written += y > 25 && fresh.GetPixel(x, y) != GetSysColor(COLOR_WINDOW);
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(written, 200);  // the open list's rows are there
        DestroyWindow(few);
        DestroyWindow(combo);
    }
    DestroyWindow(parent);
}
