// Keyboard navigation inside list views and trees: keys pressed on the
// focused control reach the parent first, then move the selection, toggle
// check boxes, expand and collapse, and start label editing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/listctrl.h"
#include "platform/treectrl.h"
#include "platform/uidriver.h"
#include "platform/wnd.h"

namespace user = platform::user;

namespace {

// Both ids are used twice, when SetUp creates the controls and in Host's message map. The map
// matches on the id, so a control created with a different one would log nothing.
constexpr UINT IDC_ROWS = 400;
constexpr UINT IDC_NODES = 401;

// Owns a list view and a tree and writes down what they tell it.
class Host : public CWnd {
public:
    CListCtrl list;
    CTreeCtrl tree;
    // Entries stand in the order the notifications arrive, and the tests compare the whole vector,
    // so a missing, extra or reordered notification fails them.
    std::vector<std::wstring> log;
    // OnTreeKey hands this back as the result of each tree key notification. Zero leaves the key
    // to the tree.
    LRESULT treeKeyAnswer = 0;

    // The virtual key code is written in decimal, so VK_DOWN (0x28) gives "key 40".
    void OnListKey(NMHDR* header, LRESULT*) {
        log.push_back(L"key " + std::to_wstring(reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey));
    }
    void OnListChanged(NMHDR* header, LRESULT*) {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
        // XOR leaves only the bits that differ. A row losing selection and focus goes from 3 to 0;
        // the difference 3 contains LVIS_SELECTED (2), and since the new state lacks it, the entry
        // is "sel-". A change of focus alone logs nothing.
        UINT changed = nm->uNewState ^ nm->uOldState;
        if (changed & LVIS_SELECTED)
            log.push_back(std::wstring(nm->uNewState & LVIS_SELECTED ? L"sel+ " : L"sel- ") + std::to_wstring(nm->iItem));
        // The state image bits hold the check box: 0x1000 is unchecked and 0x2000 checked. The
        // entry names the row but not the direction, so a test must ask GetCheck for that.
        if (changed & LVIS_STATEIMAGEMASK) log.push_back(L"check " + std::to_wstring(nm->iItem));
    }
    // A zero result lets editing begin; a nonzero one would refuse it.
    void OnListBeginEdit(NMHDR* header, LRESULT* result) {
        log.push_back(L"edit " + std::to_wstring(reinterpret_cast<NMLVDISPINFOW*>(header)->item.iItem));
        *result = 0;
    }
    // A null text means the edit was cancelled, so it must be tested before a string is built from
    // it. The nonzero result for real text makes the list keep the new label.
    void OnListEndEdit(NMHDR* header, LRESULT* result) {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        log.push_back(info->item.pszText ? L"end " + std::wstring(info->item.pszText) : L"end cancelled");
        *result = info->item.pszText != nullptr;
    }
    void OnTreeKey(NMHDR* header, LRESULT* result) {
        log.push_back(L"key " + std::to_wstring(reinterpret_cast<NMTVKEYDOWN*>(header)->wVKey));
        *result = treeKeyAnswer;
    }
    // The action tells what moved the selection: 2 is TVC_BYKEYBOARD, hence "by 2" in the expected
    // logs. The label is fetched from the tree through the item handle.
    void OnTreeSelChanged(NMHDR* header, LRESULT*) {
        auto* nm = reinterpret_cast<NMTREEVIEWW*>(header);
        log.push_back(L"sel " + std::wstring(tree.GetItemText(nm->itemNew.hItem)) + L" by " + std::to_wstring(nm->action));
    }
    void OnTreeExpanding(NMHDR* header, LRESULT*) { Expansion(L"expanding ", header); }
    void OnTreeExpanded(NMHDR* header, LRESULT*) { Expansion(L"", header); }
    void OnTreeBeginEdit(NMHDR* header, LRESULT* result) {
        log.push_back(L"edit " + std::wstring(reinterpret_cast<NMTVDISPINFOW*>(header)->item.pszText));
        *result = 0;
    }
    void OnTreeEndEdit(NMHDR* header, LRESULT* result) {
        auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
        log.push_back(info->item.pszText ? L"end " + std::wstring(info->item.pszText) : L"end cancelled");
        *result = info->item.pszText != nullptr;
    }

private:
    // Serves both notifications of one change: opening Joints logs "expanding expand Joints"
    // before it and "expand Joints" after it. Any action other than exactly TVE_EXPAND is written
    // as a collapse.
    void Expansion(const std::wstring& prefix, NMHDR* header) {
        auto* nm = reinterpret_cast<NMTREEVIEWW*>(header);
        log.push_back(prefix + (nm->action == TVE_EXPAND ? L"expand " : L"collapse ") +
                      std::wstring(tree.GetItemText(nm->itemNew.hItem)));
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Host, CWnd)
    ON_NOTIFY(LVN_KEYDOWN, IDC_ROWS, &Host::OnListKey)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_ROWS, &Host::OnListChanged)
    ON_NOTIFY(LVN_BEGINLABELEDITW, IDC_ROWS, &Host::OnListBeginEdit)
    ON_NOTIFY(LVN_ENDLABELEDITW, IDC_ROWS, &Host::OnListEndEdit)
    ON_NOTIFY(TVN_KEYDOWN, IDC_NODES, &Host::OnTreeKey)
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_NODES, &Host::OnTreeSelChanged)
    ON_NOTIFY(TVN_ITEMEXPANDINGW, IDC_NODES, &Host::OnTreeExpanding)
    ON_NOTIFY(TVN_ITEMEXPANDEDW, IDC_NODES, &Host::OnTreeExpanded)
    ON_NOTIFY(TVN_BEGINLABELEDITW, IDC_NODES, &Host::OnTreeBeginEdit)
    ON_NOTIFY(TVN_ENDLABELEDITW, IDC_NODES, &Host::OnTreeEndEdit)
END_MESSAGE_MAP()

// A list of 20 rows with five shown at a time, and the tree
//   Scene / Bodies (expanded) / Arm, Leg;  Scene / Joints (collapsed) / Hinge;  Library
class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.CreateEx(0, nullptr, L"Keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
        // The height is 20 + 5 * 17 = 105, and the expected top rows depend on five rows fitting:
        // with row 19 at the bottom, row 15 is at the top. Changing the height means reworking the
        // case table.
        ASSERT_TRUE(host.list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_EDITLABELS,
                                     CRect(0, 0, 200, 20 + 5 * 17), &host, IDC_ROWS));
        host.list.SetExtendedStyle(LVS_EX_CHECKBOXES);
        host.list.InsertColumn(0, L"Run", LVCFMT_LEFT, 150);
        for (int i = 0; i < 20; ++i) host.list.InsertItem(i, (L"run " + std::to_wstring(i)).c_str());
        ASSERT_TRUE(host.tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_EDITLABELS | TVS_CHECKBOXES,
                                     CRect(250, 0, 500, 300), &host, IDC_NODES));
        // Handles are stored by label, and parents go in first because each child needs its
        // parent's handle. A misspelt label in a lookup would quietly add a null handle to the
        // map.
        items[L"Scene"] = host.tree.InsertItem(L"Scene");
        items[L"Bodies"] = host.tree.InsertItem(L"Bodies", items[L"Scene"]);
        items[L"Arm"] = host.tree.InsertItem(L"Arm", items[L"Bodies"]);
        items[L"Leg"] = host.tree.InsertItem(L"Leg", items[L"Bodies"]);
        items[L"Joints"] = host.tree.InsertItem(L"Joints", items[L"Scene"]);
        items[L"Hinge"] = host.tree.InsertItem(L"Hinge", items[L"Joints"]);
        items[L"Library"] = host.tree.InsertItem(L"Library");
        // Expanding comes after the inserts because an item without children has nothing to open.
        // Joints stays closed so that moving down has a hidden Hinge to skip.
        host.tree.Expand(items[L"Scene"], TVE_EXPAND);
        host.tree.Expand(items[L"Bodies"], TVE_EXPAND);
    }
    void TearDown() override { host.DestroyWindow(); }

    HWND Dialog() const { return host.GetSafeHwnd(); }
    std::wstring TreeSelection() const {
        HTREEITEM selected = host.tree.GetSelectedItem();
        return selected ? std::wstring(host.tree.GetItemText(selected)) : L"(none)";
    }

    // The fixture is built anew for each test, so the log and the key answer start at their
    // defaults.
    Host host;
    std::map<std::wstring, HTREEITEM> items;
};

}  // namespace

TEST_F(KeyboardTest, ListKeysMoveTheSelectionAsAClickDoes) {
    struct Case {
        int start;     // -1: nothing selected
        int startTop;  // the first row shown
        UINT key;
        int selected, top;
        std::vector<std::wstring> log;
    };
    // With five rows shown from top 0, rows 0 to 4 are visible, so Down from 4 selects 5 and moves
    // the top to 1. Page Down from the last visible row moves by four: 4 + 4 = 8, leaving row 4 at
    // the top. The old row's "sel-" precedes the new row's "sel+".
    const Case cases[] = {
        {3, 0, VK_DOWN, 4, 0, {L"key 40", L"sel- 3", L"sel+ 4"}},
        {3, 0, VK_UP, 2, 0, {L"key 38", L"sel- 3", L"sel+ 2"}},
        {0, 0, VK_UP, 0, 0, {L"key 38"}},
        {19, 15, VK_DOWN, 19, 15, {L"key 40"}},
        {-1, 0, VK_DOWN, 0, 0, {L"key 40", L"sel+ 0"}},
        {4, 0, VK_DOWN, 5, 1, {L"key 40", L"sel- 4", L"sel+ 5"}},  // scrolled into view
        {12, 8, VK_HOME, 0, 0, {L"key 36", L"sel- 12", L"sel+ 0"}},
        {3, 0, VK_END, 19, 15, {L"key 35", L"sel- 3", L"sel+ 19"}},
        {1, 0, VK_NEXT, 4, 0, {L"key 34", L"sel- 1", L"sel+ 4"}},    // to the last row shown
        {4, 0, VK_NEXT, 8, 4, {L"key 34", L"sel- 4", L"sel+ 8"}},    // then a page on
        {10, 8, VK_PRIOR, 8, 8, {L"key 33", L"sel- 10", L"sel+ 8"}},  // to the first row shown
        {8, 8, VK_PRIOR, 4, 4, {L"key 33", L"sel- 8", L"sel+ 4"}},    // then a page back
        {2, 0, 'Q', 2, 0, {L"key 81"}},
        {2, 0, VK_SPACE, 2, 0, {L"key 32", L"check 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " key " << c.key);
        // PressKey names no control, so the list must have the focus first. That is why even the
        // case with no selection clicks row 0.
        ASSERT_TRUE(user::ClickListItem(Dialog(), IDC_ROWS, c.start >= 0 ? c.start : 0));
        // Index -1 addresses all rows, and a zero state under this mask clears both bits.
        if (c.start < 0) host.list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        // EnsureVisible scrolls only as far as needed, so going to the end first makes the next
        // call scroll up and stop with startTop as the first row. From top 4, row 8 would already
        // be visible and the top would stay 4; from top 15 it becomes 8.
        host.list.EnsureVisible(19, FALSE);
        host.list.EnsureVisible(c.startTop, FALSE);
        ASSERT_EQ(c.startTop, host.list.GetTopIndex());
        // Cleared only now, since the preparation sends notifications too.
        host.log.clear();
        ASSERT_TRUE(user::PressKey(Dialog(), c.key));
        EXPECT_EQ(c.log, host.log);
        EXPECT_EQ(c.selected, host.list.GetNextItem(-1, LVNI_SELECTED));
        // Focus has to travel with the selection, because the next key starts from the focused
        // row.
        EXPECT_EQ(c.selected, host.list.GetNextItem(-1, LVNI_FOCUSED));
        EXPECT_EQ(1u, host.list.GetSelectedCount());
        EXPECT_EQ(c.top, host.list.GetTopIndex());
    }
    // Space toggles, so this holds because just one case presses it on row 2; a second would clear
    // the box again.
    EXPECT_TRUE(host.list.GetCheck(2));  // Space checked it (the last case)
}

TEST_F(KeyboardTest, TreeKeysMoveExpandAndCollapse) {
    struct Case {
        const wchar_t* start;
        UINT key;
        const wchar_t* selected;
        std::vector<std::wstring> log;
    };
    // Right opens a closed item without moving, and on an open one steps to the first child. Left
    // closes an open item, and otherwise goes to the parent. Where neither applies, only the key
    // is logged.
    const Case cases[] = {
        {L"Arm", VK_DOWN, L"Leg", {L"key 40", L"sel Leg by 2"}},
        {L"Leg", VK_DOWN, L"Joints", {L"key 40", L"sel Joints by 2"}},
        {L"Joints", VK_DOWN, L"Library", {L"key 40", L"sel Library by 2"}},  // past the collapsed Hinge
        {L"Library", VK_DOWN, L"Library", {L"key 40"}},
        {L"Arm", VK_UP, L"Bodies", {L"key 38", L"sel Bodies by 2"}},
        {L"Leg", VK_HOME, L"Scene", {L"key 36", L"sel Scene by 2"}},
        {L"Arm", VK_END, L"Library", {L"key 35", L"sel Library by 2"}},
        {L"Joints", VK_RIGHT, L"Joints", {L"key 39", L"expanding expand Joints", L"expand Joints"}},
        {L"Bodies", VK_RIGHT, L"Arm", {L"key 39", L"sel Arm by 2"}},
        {L"Arm", VK_RIGHT, L"Arm", {L"key 39"}},
        {L"Bodies", VK_LEFT, L"Bodies", {L"key 37", L"expanding collapse Bodies", L"collapse Bodies"}},
        {L"Arm", VK_LEFT, L"Bodies", {L"key 37", L"sel Bodies by 2"}},
        {L"Library", VK_LEFT, L"Library", {L"key 37"}},
        {L"Joints", VK_ADD, L"Joints", {L"key 107", L"expanding expand Joints", L"expand Joints"}},
        {L"Bodies", VK_ADD, L"Bodies", {L"key 107"}},
        {L"Bodies", VK_SUBTRACT, L"Bodies", {L"key 109", L"expanding collapse Bodies", L"collapse Bodies"}},
        {L"Leg", VK_SUBTRACT, L"Leg", {L"key 109"}},
        // '*' expands the item and every item below it that is not yet.
        {L"Scene", VK_MULTIPLY, L"Scene", {L"key 106", L"expanding expand Joints", L"expand Joints"}},
        {L"Joints", VK_MULTIPLY, L"Joints", {L"key 106", L"expanding expand Joints", L"expand Joints"}},
        {L"Library", VK_MULTIPLY, L"Library", {L"key 106"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " key " << c.key);
        // Cases share one tree and some open Joints or close Bodies, so both are put back each
        // time. Scene needs no reset, as no case closes it.
        host.tree.Expand(items[L"Bodies"], TVE_EXPAND);
        host.tree.Expand(items[L"Joints"], TVE_COLLAPSE);
        ASSERT_TRUE(user::SelectTreeItem(Dialog(), IDC_NODES, items[c.start]));
        host.log.clear();
        ASSERT_TRUE(user::PressKey(Dialog(), c.key));
        EXPECT_EQ(c.log, host.log);
        EXPECT_EQ(c.selected, TreeSelection());
    }
    // '*' on the root expands a collapsed item deep below it.
    host.tree.Expand(items[L"Scene"], TVE_COLLAPSE);
    // Joints is already closed by the reset in the last loop pass, so now all three parents are
    // closed.
    host.tree.Expand(items[L"Bodies"], TVE_COLLAPSE);
    ASSERT_TRUE(user::SelectTreeItem(Dialog(), IDC_NODES, items[L"Scene"]));
    host.log.clear();
    ASSERT_TRUE(user::PressKey(Dialog(), VK_MULTIPLY));
    // Parents open before their children and siblings in order. Arm, Leg, Hinge and Library have
    // no children and add no entries.
    EXPECT_EQ((std::vector<std::wstring>{L"key 106", L"expanding expand Scene", L"expand Scene",
                                         L"expanding expand Bodies", L"expand Bodies", L"expanding expand Joints",
                                         L"expand Joints"}),
              host.log);
    // This leaves six visible items: Scene, Bodies, Arm, Leg, Joints, Library. The window is then
    // cut to 3 * 18 = 54 pixels, room for three, so End must bring Leg to the top. With Hinge
    // showing, it would be Joints.
    host.tree.Expand(items[L"Joints"], TVE_COLLAPSE);
    // The item moved to is scrolled into view.
    host.tree.SetWindowPos(nullptr, 0, 0, 250, 3 * 18, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(user::SelectTreeItem(Dialog(), IDC_NODES, items[L"Scene"]));
    ASSERT_TRUE(user::PressKey(Dialog(), VK_END));
    EXPECT_EQ(items[L"Leg"], host.tree.GetFirstVisibleItem());  // Leg, Joints, Library shown
}

TEST_F(KeyboardTest, TheParentHearsEveryTreeKeyAndMayKeepSpaceFromTheTree) {
    ASSERT_TRUE(user::SelectTreeItem(Dialog(), IDC_NODES, items[L"Arm"]));
    host.log.clear();
    host.treeKeyAnswer = 1;  // the parent uses the keys itself
    ASSERT_TRUE(user::PressKey(Dialog(), VK_DELETE));
    ASSERT_TRUE(user::PressKey(Dialog(), VK_SPACE));
    // The nonzero answer does not silence the notifications; it only stops Space from reaching the
    // check box.
    EXPECT_EQ((std::vector<std::wstring>{L"key 46", L"key 32"}), host.log);
    EXPECT_FALSE(host.tree.GetCheck(items[L"Arm"]));
    EXPECT_EQ(items[L"Arm"], host.tree.GetSelectedItem());
    // The same key on the same item now ticks the box, which shows that the answer made the
    // difference.
    host.treeKeyAnswer = 0;
    ASSERT_TRUE(user::PressKey(Dialog(), VK_SPACE));
    EXPECT_TRUE(host.tree.GetCheck(items[L"Arm"]));
}

TEST_F(KeyboardTest, F2StartsLabelEditingWhereTheStyleAllowsIt) {
    // List: F2, typing, Enter.
    ASSERT_TRUE(user::ClickListItem(Dialog(), IDC_ROWS, 1));
    host.log.clear();
    ASSERT_TRUE(user::PressKey(Dialog(), VK_F2));
    // The edit control exists only while a label is being edited, so this pointer must not be used
    // after Enter ends the edit.
    CEdit* edit = host.list.GetEditControl();
    ASSERT_NE(nullptr, edit);
    // The edit must hold the focus, or the Enter pressed below would go to the list instead.
    EXPECT_EQ(edit->GetSafeHwnd(), ::GetFocus());
    edit->SetWindowText(L"renamed");
    ASSERT_TRUE(user::PressKey(Dialog(), VK_RETURN));
    EXPECT_EQ(nullptr, host.list.GetEditControl());
    EXPECT_EQ(L"renamed", host.list.GetItemText(1, 0));
    EXPECT_EQ(host.list.GetSafeHwnd(), ::GetFocus());
    // There is no "key 13", because Enter went to the edit control and not to the list.
    EXPECT_EQ((std::vector<std::wstring>{L"key 113", L"edit 1", L"end renamed"}), host.log);

    // Tree: F2, typing, Escape.
    ASSERT_TRUE(user::SelectTreeItem(Dialog(), IDC_NODES, items[L"Leg"]));
    host.log.clear();
    ASSERT_TRUE(user::PressKey(Dialog(), VK_F2));
    ASSERT_NE(nullptr, host.tree.GetEditControl());
    host.tree.GetEditControl()->SetWindowText(L"Foot");
    ASSERT_TRUE(user::PressKey(Dialog(), VK_ESCAPE));
    EXPECT_EQ(nullptr, host.tree.GetEditControl());
    // Escape drops the typed text, so the handler sees a null text and the label stays as it was.
    EXPECT_EQ(L"Leg", host.tree.GetItemText(items[L"Leg"]));
    EXPECT_EQ((std::vector<std::wstring>{L"key 113", L"edit Leg", L"end cancelled"}), host.log);

    // Without the style F2 does nothing but reach the parent.
    host.list.ModifyStyle(LVS_EDITLABELS, 0);
    ASSERT_TRUE(user::ClickListItem(Dialog(), IDC_ROWS, 2));
    host.log.clear();
    ASSERT_TRUE(user::PressKey(Dialog(), VK_F2));
    EXPECT_EQ(nullptr, host.list.GetEditControl());
    // No "edit 2" follows the key, so the parent is not even asked whether editing may begin.
    EXPECT_EQ(std::vector<std::wstring>{L"key 113"}, host.log);
}
