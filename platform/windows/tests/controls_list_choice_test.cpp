// How a person chooses in list boxes and drop-down lists: clicks with Shift
// and Ctrl, the arrows, the page keys, Home, End, Space and typed letters,
// in lists of one choice, of several toggled ones and of ranges from an
// anchor; what the parent hears; the messages of the caret, the anchor and
// ranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"

namespace user = platform::user;

namespace {

// What the parent of the lists heard: the notification codes of WM_COMMAND,
// and what it answers to WM_VKEYTOITEM (-1: the list does as ever).
std::vector<int> g_choiceHeard;
LRESULT g_choiceKeyAnswer = -1;
std::vector<int> g_choiceKeysAsked;

LRESULT CALLBACK ChoiceParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && lParam) g_choiceHeard.push_back(HIWORD(wParam));
    if (message == WM_VKEYTOITEM) {
        g_choiceKeysAsked.push_back(LOWORD(wParam));
        return g_choiceKeyAnswer;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

const wchar_t* const kChoiceItems[] = {L"alpha", L"apple",  L"bravo",    L"charlie", L"cobalt", L"delta",  L"echo",
                                       L"foxtrot", L"golf", L"hotel",    L"india",   L"juliet", L"kilo",   L"lima",
                                       L"mike",  L"november", L"oscar",  L"papa",    L"quebec", L"romeo"};
constexpr int kChoiceCount = 20;
constexpr int kChoiceRowHeight = 13;  // a list box's row
constexpr int kChoiceRowsShown = 5;

// A parent holding a list box of the 20 items that shows 5 rows whole.
class ListChoice : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW cls{};
        cls.lpfnWndProc = ChoiceParentProc;
        cls.lpszClassName = L"ListChoiceParent";
        RegisterClassW(&cls);
        parent = CreateWindowExW(0, L"ListChoiceParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_TRUE(parent);
        g_choiceHeard.clear();
        g_choiceKeysAsked.clear();
        g_choiceKeyAnswer = -1;
    }
    void TearDown() override {
        platform::SetKeyDown(VK_SHIFT, false);
        platform::SetKeyDown(VK_CONTROL, false);
        DestroyWindow(parent);
    }
    HWND MakeList(DWORD style) {
        HWND list = CreateWindowExW(0, L"ListBox", L"",
                                    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | style,
                                    10, 10, 150, kChoiceRowsShown * kChoiceRowHeight + 2, parent,
                                    reinterpret_cast<HMENU>(7), nullptr, nullptr);
        for (const wchar_t* item : kChoiceItems) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SetFocus(list);
        return list;
    }
    HWND parent = nullptr;
};

// One act of a person: a click on a row (of the list, scrolled as it is),
// a key pressed, Shift and Ctrl held or not.
struct ChoiceAct {
    enum Kind { Click, Key } kind;
    int what;  // the row clicked, or the key
    bool shift = false, control = false;
};
ChoiceAct ClickRow(int row) { return {ChoiceAct::Click, row}; }
ChoiceAct ShiftClick(int row) { return {ChoiceAct::Click, row, true, false}; }
ChoiceAct CtrlClick(int row) { return {ChoiceAct::Click, row, false, true}; }
ChoiceAct CtrlShiftClick(int row) { return {ChoiceAct::Click, row, true, true}; }
ChoiceAct Press(int key) { return {ChoiceAct::Key, key}; }
ChoiceAct ShiftPress(int key) { return {ChoiceAct::Key, key, true, false}; }
ChoiceAct CtrlPress(int key) { return {ChoiceAct::Key, key, false, true}; }

// Does `act` to `list` as a person: the click through the window's point.
void Act(HWND parent, HWND list, const ChoiceAct& act) {
    platform::SetKeyDown(VK_SHIFT, act.shift);
    platform::SetKeyDown(VK_CONTROL, act.control);
    if (act.kind == ChoiceAct::Click) {
        const int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
        POINT at{20, (act.what - top) * kChoiceRowHeight + kChoiceRowHeight / 2};
        ClientToScreen(list, &at);
        RECT window;
        GetWindowRect(list, &window);
        EXPECT_TRUE(user::ClickWindowPoint(list, POINT{at.x - window.left, at.y - window.top}));
    } else {
        EXPECT_TRUE(user::PressKey(parent, static_cast<UINT>(act.what)));
    }
    platform::SetKeyDown(VK_SHIFT, false);
    platform::SetKeyDown(VK_CONTROL, false);
}

std::vector<int> Chosen(HWND list) {
    std::vector<int> rows;
    for (int i = 0; i < kChoiceCount; ++i)
        if (SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) rows.push_back(i);
    return rows;
}

int SelChanges() {
    int n = 0;
    for (int code : g_choiceHeard) n += code == LBN_SELCHANGE;
    return n;
}

}  // namespace

// Each case: the list's style, whether all items are chosen first, what a
// person does, then the rows chosen, the caret, the anchor, the first row
// shown and how often the parent heard LBN_SELCHANGE.
TEST_F(ListChoice, ClicksAndKeysChooseAsTheListsStyleSays) {
    constexpr int kPage = kChoiceRowsShown - 1;  // what a page key moves
    struct Case {
        const char* name;
        DWORD style;
        bool allChosen;
        std::vector<ChoiceAct> acts;
        std::vector<int> chosen;
        int caret, anchor, top, selChanges;
    };
    const Case cases[] = {
        {"ranges: a plain click chooses its row alone", LBS_EXTENDEDSEL, true, {ClickRow(3)}, {3}, 3, 3, 0, 1},
        {"ranges: Shift+click chooses from the anchor to the row, either way",
         LBS_EXTENDEDSEL,
         false,
         {ClickRow(2), ShiftClick(4), ShiftClick(0)},
         {0, 1, 2},
         0,
         2,
         0,
         3},
        {"ranges: Ctrl+click toggles a row and moves the anchor; Shift+click then starts there",
         LBS_EXTENDEDSEL,
         false,
         {ClickRow(1), CtrlClick(3), CtrlClick(4), CtrlClick(3), ShiftClick(2)},
         {2, 3},
         2,
         3,
         0,
         5},
        {"ranges: Ctrl+Shift+click adds the range to what is chosen",
         LBS_EXTENDEDSEL,
         false,
         {ClickRow(0), CtrlClick(2), CtrlShiftClick(4)},
         {0, 2, 3, 4},
         4,
         2,
         0,
         3},
        {"ranges: an arrow chooses the caret's row alone, Shift+arrow stretches from the anchor",
         LBS_EXTENDEDSEL,
         true,
         {ClickRow(2), Press(VK_DOWN), Press(VK_DOWN), ShiftPress(VK_UP), ShiftPress(VK_UP), ShiftPress(VK_UP)},
         {1, 2, 3, 4},
         1,
         4,
         0,
         6},
        {"ranges: Ctrl+arrow takes the caret alone, Ctrl+Space toggles its row",
         LBS_EXTENDEDSEL,
         false,
         {ClickRow(1), CtrlPress(VK_DOWN), CtrlPress(VK_DOWN), CtrlPress(VK_SPACE), Press(VK_SPACE)},
         {3},
         3,
         3,
         0,
         5},
        {"ranges: End, then Shift+Page Up",
         LBS_EXTENDEDSEL,
         false,
         {Press(VK_END), ShiftPress(VK_PRIOR)},
         {kChoiceCount - 1 - kPage, 16, 17, 18, kChoiceCount - 1},
         kChoiceCount - 1 - kPage,
         kChoiceCount - 1,
         kChoiceCount - kChoiceRowsShown,
         2},
        {"ranges: Page Down stretches with Shift, and scrolls",
         LBS_EXTENDEDSEL,
         false,
         {ClickRow(1), ShiftPress(VK_NEXT), ShiftPress(VK_NEXT)},
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         1 + 2 * kPage,
         1,
         1 + 2 * kPage - kChoiceRowsShown + 1,
         3},
        {"ranges: a typed letter chooses the next row it starts, alone",
         LBS_EXTENDEDSEL,
         true,
         {ClickRow(0), Press('C'), Press('C'), Press('C'), Press('Z')},
         {3},
         3,
         3,
         0,
         4},
        {"toggled: clicks toggle rows; arrows take the caret alone; Space toggles its row",
         LBS_MULTIPLESEL,
         false,
         {ClickRow(1), ClickRow(3), ClickRow(1), Press(VK_DOWN), Press(VK_DOWN), Press(VK_DOWN), Press(VK_DOWN),
          Press(VK_SPACE), Press(VK_SPACE), Press(VK_SPACE)},
         {3, 5},
         5,
         5,
         1,
         10},
        {"toggled: Home, End and the page keys move the caret and scroll; a letter too",
         LBS_MULTIPLESEL,
         false,
         {Press(VK_NEXT), Press(VK_NEXT), Press(VK_END), Press(VK_PRIOR), Press('M')},
         {},
         14,
         14,
         14,
         5},
        {"one: the page keys move a page of the rows shown, Home and End to the ends",
         0,
         false,
         {ClickRow(0), Press(VK_NEXT), Press(VK_NEXT), Press(VK_PRIOR), Press(VK_END), Press(VK_NEXT), Press(VK_HOME),
          Press(VK_PRIOR)},
         {0},
         0,
         0,
         0,
         6},
        {"one: a typed letter selects the next row it starts, wrapping; the same again goes on",
         0,
         false,
         {Press('A'), Press('A'), Press('A'), Press('D'), Press('Q'), Press('Z'), Press('E')},
         {6},
         6,
         6,
         6,
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND list = MakeList(c.style);
        if (c.allChosen) SendMessageW(list, LB_SETSEL, TRUE, -1);
        g_choiceHeard.clear();
        for (const ChoiceAct& act : c.acts) Act(parent, list, act);
        EXPECT_EQ(Chosen(list), c.chosen);
        EXPECT_EQ(SendMessageW(list, LB_GETCARETINDEX, 0, 0), c.caret);
        if (c.style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) {
            EXPECT_EQ(SendMessageW(list, LB_GETANCHORINDEX, 0, 0), c.anchor);
            std::vector<int> items(kChoiceCount, -1);
            const LRESULT n = SendMessageW(list, LB_GETSELITEMS, kChoiceCount, reinterpret_cast<LPARAM>(items.data()));
            items.resize(static_cast<size_t>(n));
            EXPECT_EQ(items, c.chosen);
        } else {
            EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), c.caret);
        }
        EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), c.top);
        EXPECT_EQ(SelChanges(), c.selChanges);
        DestroyWindow(list);
    }
}

// The messages of the caret, the anchor and ranges, as the window system
// documents them, and a Shift+click after LB_SETANCHORINDEX starting there.
TEST_F(ListChoice, TheCaretAnchorAndRangeMessagesOfAListOfSeveralChoices) {
    HWND list = MakeList(LBS_EXTENDEDSEL);
    EXPECT_EQ(SendMessageW(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(6, 2)), 0);  // either way round
    EXPECT_EQ(SendMessageW(list, LB_SELITEMRANGE, FALSE, MAKELPARAM(4, 4)), 0);
    EXPECT_EQ(SendMessageW(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(18, 40)), 0);  // as far as the list reaches
    EXPECT_EQ(SendMessageW(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(25, 30)), LB_ERR);
    EXPECT_EQ(Chosen(list), (std::vector<int>{2, 3, 5, 6, 18, 19}));
    int items[3] = {-1, -1, -1};
    EXPECT_EQ(SendMessageW(list, LB_GETSELITEMS, 3, reinterpret_cast<LPARAM>(items)), 3);  // as many as room
    EXPECT_EQ(items[2], 5);
    EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 6);
    // The caret set far down is scrolled into view; the choice stays.
    EXPECT_EQ(SendMessageW(list, LB_SETCARETINDEX, 12, 0), 0);
    EXPECT_EQ(SendMessageW(list, LB_GETCARETINDEX, 0, 0), 12);
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 12 - kChoiceRowsShown + 1);
    EXPECT_EQ(SendMessageW(list, LB_SETCARETINDEX, kChoiceCount, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_SETANCHORINDEX, 10, 0), 0);
    EXPECT_EQ(SendMessageW(list, LB_GETANCHORINDEX, 0, 0), 10);
    EXPECT_EQ(SendMessageW(list, LB_SETANCHORINDEX, kChoiceCount, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_GETANCHORINDEX, 0, 0), 10);
    EXPECT_EQ(Chosen(list), (std::vector<int>{2, 3, 5, 6, 18, 19}));
    Act(parent, list, ShiftClick(12));
    EXPECT_EQ(Chosen(list), (std::vector<int>{10, 11, 12}));
    // Items taken out before the anchor move it with its item.
    SendMessageW(list, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETANCHORINDEX, 0, 0), 9);
    DestroyWindow(list);
    // A list of one choice has no ranges.
    HWND one = MakeList(0);
    EXPECT_EQ(SendMessageW(one, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 3)), LB_ERR);
    EXPECT_EQ(SendMessageW(one, LB_GETSELITEMS, 3, reinterpret_cast<LPARAM>(items)), LB_ERR);
    EXPECT_EQ(SendMessageW(one, LB_GETCURSEL, 0, 0), LB_ERR);
    DestroyWindow(one);
}

// An item chosen by the program (LB_SETCURSEL, LB_SELECTSTRING) shows: the
// list scrolls the least that brings it into view, as a person's choice
// does. Each row: the style, the message and its argument, then the first row
// shown. LB_SETCURSEL answers the item chosen; -1 and an index past the
// list clear the selection and answer LB_ERR.
TEST_F(ListChoice, AnItemChosenByTheProgramIsScrolledIntoView) {
    struct Row {
        DWORD style;
        UINT message;
        int index;  // LB_SETCURSEL's; LB_SELECTSTRING searches kChoiceItems[index]
        int top;
    };
    const Row rows[] = {
        {0, LB_SETCURSEL, 12, 12 - kChoiceRowsShown + 1}, {0, LB_SETCURSEL, 10, 8},
        {0, LB_SETCURSEL, 3, 3},                            {0, LB_SELECTSTRING, 19, kChoiceCount - kChoiceRowsShown},
        {0, LB_SETCURSEL, -1, kChoiceCount - kChoiceRowsShown},
        {0, LB_SETCURSEL, 5, 5},                            {0, LB_SETCURSEL, kChoiceCount, 5},
        {LBS_EXTENDEDSEL, LB_SELECTSTRING, 14, 14 - kChoiceRowsShown + 1},
    };
    HWND lists[2] = {MakeList(0), MakeList(LBS_EXTENDEDSEL)};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.message << " " << row.index);
        HWND list = lists[row.style ? 1 : 0];
        if (row.message == LB_SETCURSEL) {
            const bool inList = row.index >= 0 && row.index < kChoiceCount;
            EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row.index), 0), inList ? row.index : LB_ERR);
            EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), inList ? row.index : LB_ERR);
        } else
            EXPECT_EQ(SendMessageW(list, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(kChoiceItems[row.index])),
                      row.index);
        EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), row.top);
    }
    for (HWND list : lists) DestroyWindow(list);
}

// A focused list of several choices shows its caret, the row Space
// toggles, in the focus rectangle: the picture with the focus differs from
// the one without it in the caret's row alone. A list of one choice shows
// its choice as ever.
TEST_F(ListChoice, AFocusedListOfSeveralChoicesShowsItsCaret) {
    struct Case {
        DWORD style;
        ChoiceAct move;  // the caret from row 1 to row 2, the choice staying
        bool shown;
    };
    const Case cases[] = {{LBS_MULTIPLESEL, Press(VK_DOWN), true},
                          {LBS_EXTENDEDSEL, CtrlPress(VK_DOWN), true},
                          {0, Press(VK_DOWN), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        HWND list = MakeList(c.style);
        Act(parent, list, ClickRow(1));
        Act(parent, list, c.move);
        ASSERT_EQ(SendMessageW(list, LB_GETCARETINDEX, 0, 0), 2);
        CBitmap focused, unfocused;
        ASSERT_TRUE(platform::RenderWindow(list, &focused));
        SetFocus(parent);
        ASSERT_TRUE(platform::RenderWindow(list, &unfocused));
        ASSERT_EQ(focused.GetSize(), unfocused.GetSize());
        RECT client{}, window{};
        GetClientRect(list, &client);
        POINT origin{0, 0};
        ClientToScreen(list, &origin);
        GetWindowRect(list, &window);
        const int rowTop = static_cast<int>(origin.y - window.top) + 2 * kChoiceRowHeight;
        int inRow = 0, elsewhere = 0;
        for (int y = 0; y < focused.GetSize().cy; ++y)
            for (int x = 0; x < focused.GetSize().cx; ++x) {
                if (focused.GetPixel(x, y) == unfocused.GetPixel(x, y)) continue;
                (y >= rowTop && y < rowTop + kChoiceRowHeight ? inRow : elsewhere) += 1;
            }
        EXPECT_EQ(elsewhere, 0);
        if (c.shown) EXPECT_GT(inRow, static_cast<int>(client.right));  // its dotted edges
        else EXPECT_EQ(inRow, 0);
        DestroyWindow(list);
    }
}

// LBS_WANTKEYBOARDINPUT: the parent hears each key with the caret first
// (WM_VKEYTOITEM) and answers -2 (it took the key), a row (the caret goes
// there as the key would move it) or -1 (the list does as ever).
TEST_F(ListChoice, AListThatWantsKeysAsksItsParentFirst) {
    HWND list = MakeList(LBS_WANTKEYBOARDINPUT);
    SendMessageW(list, LB_SETCURSEL, 2, 0);
    g_choiceKeyAnswer = -2;
    Act(parent, list, Press(VK_DOWN));
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    g_choiceKeyAnswer = 9;
    Act(parent, list, Press(VK_DOWN));
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 9);
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 9 - kChoiceRowsShown + 1);
    g_choiceKeyAnswer = -1;
    Act(parent, list, Press(VK_DOWN));
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 10);
    EXPECT_EQ(g_choiceKeysAsked, (std::vector<int>{VK_DOWN, VK_DOWN, VK_DOWN}));
    EXPECT_EQ(SelChanges(), 2);
    DestroyWindow(list);
}

// Items put in before the caret and the anchor leave them on their items:
// after a click on "delta" and an item added above it, Shift+click chooses
// from "delta" on, and the keys go on from the caret's item. Each row: the
// style, where the new item goes (LB_INSERTSTRING's index; -1: sorted in by
// LB_ADDSTRING), then the rows chosen after a Shift+click on row 8.
TEST_F(ListChoice, ItemsPutInBeforeTheCaretAndAnchorLeaveThemOnTheirItems) {
    struct Row {
        DWORD style;
        int at;
        std::vector<int> chosen;
    };
    const Row rows[] = {{LBS_EXTENDEDSEL, 0, {6, 7, 8}},
                        {LBS_EXTENDEDSEL, 5, {6, 7, 8}},  // just before "delta"
                        {LBS_EXTENDEDSEL, 9, {5, 6, 7, 8}},
                        {LBS_EXTENDEDSEL | LBS_SORT, -1, {6, 7, 8}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.at);
        HWND list = MakeList(row.style);
        SendMessageW(list, LB_SETTOPINDEX, 4, 0);  // rows 4 to 8 shown
        Act(parent, list, ClickRow(5));             // "delta"
        if (row.at >= 0)
            SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(row.at), reinterpret_cast<LPARAM>(L"new"));
        else
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"bee"));
        const int delta = row.at >= 0 && row.at > 5 ? 5 : 6;
        EXPECT_EQ(SendMessageW(list, LB_GETCARETINDEX, 0, 0), delta);
        EXPECT_EQ(SendMessageW(list, LB_GETANCHORINDEX, 0, 0), delta);
        EXPECT_EQ(Chosen(list), std::vector<int>{delta});
        Act(parent, list, ShiftClick(8));
        EXPECT_EQ(Chosen(list), row.chosen);
        DestroyWindow(list);
    }
    // The first item of an empty list takes the caret.
    HWND empty = CreateWindowExW(0, L"ListBox", L"", WS_CHILD | WS_VISIBLE | LBS_EXTENDEDSEL, 0, 0, 100, 60, parent,
                                 nullptr, nullptr, nullptr);
    SendMessageW(empty, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"one"));
    SendMessageW(empty, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"zero"));
    EXPECT_EQ(SendMessageW(empty, LB_GETCARETINDEX, 0, 0), 1);
    DestroyWindow(empty);
}

// A typed letter selects in a drop-down list, closed or open, as an arrow
// does (CBN_SELCHANGE once a move); a drop-down combo takes it as text.
TEST_F(ListChoice, ATypedLetterSelectsInADropDownList) {
    HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 10, 10,
                                 150, 120, parent, reinterpret_cast<HMENU>(8), nullptr, nullptr);
    for (const wchar_t* item : kChoiceItems) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SetFocus(combo);
    struct Row {
        UINT key;
        int selected;
    };
    const Row rows[] = {{'C', 3}, {'C', 4}, {'C', 3}, {'Z', 3}, {'A', 0}, {VK_F4, 0}, {'R', 19}, {'B', 2}};
    std::vector<int> selected;
    for (const Row& row : rows) {
        Act(parent, combo, Press(static_cast<int>(row.key)));
        selected.push_back(static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)));
    }
    std::vector<int> expected;
    for (const Row& row : rows) expected.push_back(row.selected);
    EXPECT_EQ(selected, expected);
    EXPECT_NE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), 0) << "the open list stays open";
    int changes = 0;
    for (int code : g_choiceHeard) changes += code == CBN_SELCHANGE;
    EXPECT_EQ(changes, 6);
    DestroyWindow(combo);
    HWND editable = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 10, 10,
                                    150, 120, parent, reinterpret_cast<HMENU>(9), nullptr, nullptr);
    for (const wchar_t* item : kChoiceItems) SendMessageW(editable, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SetFocus(editable);
    Act(parent, editable, Press('C'));
    EXPECT_EQ(SendMessageW(editable, CB_GETCURSEL, 0, 0), CB_ERR);
    wchar_t text[8] = {};
    GetWindowTextW(editable, text, 8);
    EXPECT_STREQ(text, L"C");
    DestroyWindow(editable);
}
