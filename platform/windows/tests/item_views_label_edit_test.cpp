// In-place label editing and the start of dragging in trees, driven as a
// person does it.
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/listctrl.h"
#include "platform/treectrl.h"
#include "platform/uidriver.h"
#include "platform/wnd.h"

namespace user = platform::user;

namespace {

// Label edits and drags are run against a live tree and a live report list, each owned by a host
// window whose message map routes the control's notifications to handlers. A handler appends one
// line to the host's log and, for edits, sets the result that tells the control whether to go on.
// Each test then compares label text, the open editor and the whole log, so the number and order
// of notifications count as much as the final labels. Routing depends on the id passed to the
// control's Create being the one named in the message map.
constexpr UINT IDC_OBJECTS = 300;

// The window that owns the tree and answers its notifications.
class TreeHost : public CWnd {
public:
    CTreeCtrl tree;
    std::vector<std::wstring> log;
    // The two edit notifications read their result in opposite senses: nonzero at the beginning
    // stops the edit, nonzero at the end accepts the new text.
    bool refuseBegin = false;
    bool acceptEnd = true;
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
        auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
        log.push_back(L"begin " + std::wstring(info->item.pszText));
        *result = refuseBegin ? 1 : 0;
    }
    // A null text means the edit was cancelled, while an empty string means an empty name was
    // confirmed. The log keeps them apart as "end cancelled" and "end ", and the null test must
    // come before the text is dereferenced.
    void OnEndLabelEdit(NMHDR* header, LRESULT* result) {
        auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
        log.push_back(info->item.pszText ? L"end " + std::wstring(info->item.pszText) : L"end cancelled");
        *result = acceptEnd && info->item.pszText && *info->item.pszText ? 1 : 0;  // empty names are refused
    }
    void OnBeginDrag(NMHDR* header, LRESULT*) {
        auto* nm = reinterpret_cast<NMTREEVIEWW*>(header);
        UINT flags = 0;
        // ptDrag is already in the tree's client coordinates, which HitTest expects, so no
        // conversion is made.
        HTREEITEM hit = tree.HitTest(CPoint(nm->ptDrag), &flags);
        // The label is read back from the tree by its handle; the notification is used only for
        // the handle, the item data and the point.
        log.push_back(L"drag " + std::wstring(tree.GetItemText(nm->itemNew.hItem)) + L" data " +
                      std::to_wstring(nm->itemNew.lParam) + (hit == nm->itemNew.hItem ? L" hit" : L" miss"));
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TreeHost, CWnd)
    ON_NOTIFY(TVN_BEGINLABELEDITW, IDC_OBJECTS, &TreeHost::OnBeginLabelEdit)
    ON_NOTIFY(TVN_ENDLABELEDITW, IDC_OBJECTS, &TreeHost::OnEndLabelEdit)
    ON_NOTIFY(TVN_BEGINDRAGW, IDC_OBJECTS, &TreeHost::OnBeginDrag)
END_MESSAGE_MAP()

}  // namespace

TEST(LabelEdit, TreeLabelsAreEditedInPlaceAndTheParentDecides) {
    TreeHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Objects", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
    ASSERT_TRUE(host.tree.Create(WS_CHILD | WS_VISIBLE | TVS_EDITLABELS | TVS_HASBUTTONS, CRect(0, 0, 280, 280), &host,
                                 IDC_OBJECTS));
    HTREEITEM scene = host.tree.InsertItem(L"Scene");
    HTREEITEM body = host.tree.InsertItem(L"Body", scene);
    host.tree.SetItemData(body, 17);
    host.tree.Expand(scene, TVE_EXPAND);
    HWND d = host.GetSafeHwnd();

    // Typed and confirmed: the parent accepts, the label changes.
    EXPECT_TRUE(user::EditTreeLabel(d, IDC_OBJECTS, body, L"Arm"));
    EXPECT_EQ(L"Arm", host.tree.GetItemText(body));
    EXPECT_EQ(nullptr, host.tree.GetEditControl());
    // Escape: the parent hears of the cancel, nothing changes.
    EXPECT_TRUE(user::EditTreeLabel(d, IDC_OBJECTS, body, L"Leg", false));
    EXPECT_EQ(L"Arm", host.tree.GetItemText(body));
    // The parent refuses the new text.
    EXPECT_TRUE(user::EditTreeLabel(d, IDC_OBJECTS, body, L""));
    EXPECT_EQ(L"Arm", host.tree.GetItemText(body));
    // The parent refuses to start.
    host.refuseBegin = true;
    EXPECT_FALSE(user::EditTreeLabel(d, IDC_OBJECTS, body, L"Leg"));
    // The refused start leaves a "begin Arm" with no "end" after it, which is why the list closes
    // on a begin. From the second edit on, the begin text is "Arm" because the first rename took
    // effect.
    EXPECT_EQ((std::vector<std::wstring>{L"begin Body", L"end Arm", L"begin Arm", L"end cancelled", L"begin Arm",
                                         L"end ", L"begin Arm"}),
              host.log);
    // Without this reset the EditLabel call below would be refused as well.
    host.refuseBegin = false;

    // Editing by code: the edit holds the label; deleting the item ends it quietly.
    CEdit* edit = host.tree.EditLabel(scene);
    ASSERT_NE(nullptr, edit);
    // Window handles are compared, so the check does not depend on both calls returning the same
    // CEdit object.
    EXPECT_EQ(edit->GetSafeHwnd(), host.tree.GetEditControl()->GetSafeHwnd());
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(L"Scene", text);
    // EditLabel has just logged "begin Scene"; clearing it lets the empty log further down prove
    // that the deletion and the forced end notify nobody.
    host.log.clear();
    // The raw handle is copied while the edit is open, so the later IsWindow check need not go
    // through the CEdit.
    HWND editHandle = edit->GetSafeHwnd();
    host.tree.DeleteItem(scene);
    // The edit still counts as open after its item is gone: this first call returns TRUE, and the
    // second one, below, returns FALSE.
    EXPECT_TRUE(host.tree.EndEditLabelNow(FALSE));
    EXPECT_FALSE(::IsWindow(editHandle));
    EXPECT_TRUE(host.log.empty());
    EXPECT_FALSE(host.tree.EndEditLabelNow(FALSE));  // nothing being edited
    EXPECT_EQ(nullptr, host.tree.EditLabel(nullptr));
    host.DestroyWindow();
}

TEST(LabelEdit, DraggingATreeItemStartsWithItsItemAndPoint) {
    TreeHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Library", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
    ASSERT_TRUE(host.tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 280), &host, IDC_OBJECTS));
    HTREEITEM folder = host.tree.InsertItem(L"Joints");
    HTREEITEM hinge = host.tree.InsertItem(L"Hinge", folder);
    host.tree.SetItemData(hinge, 42);
    HWND d = host.GetSafeHwnd();
    EXPECT_FALSE(user::DragTreeItem(d, IDC_OBJECTS, hinge));  // hidden in a collapsed folder
    host.tree.Expand(folder, TVE_EXPAND);
    EXPECT_TRUE(user::DragTreeItem(d, IDC_OBJECTS, hinge));
    EXPECT_FALSE(user::DragTreeItem(d, IDC_OBJECTS, nullptr));
    // Three drags were tried but one entry is expected: the hidden item and the null item must
    // fail without notifying the host.
    EXPECT_EQ(std::vector<std::wstring>{L"drag Hinge data 42 hit"}, host.log);
    host.DestroyWindow();
}

namespace {

constexpr UINT IDC_RUNS = 301;

// Rows are known by index here, not by handle. The host refuses an edit by the row's item data,
// and at the end it accepts any text that is not null, an empty one included.
class ListHost : public CWnd {
public:
    CListCtrl list;
    std::vector<std::wstring> log;
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        log.push_back(L"begin " + std::to_wstring(info->item.iItem));
        *result = info->item.lParam == 99 ? 1 : 0;  // a locked row
    }
    void OnEndLabelEdit(NMHDR* header, LRESULT* result) {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        log.push_back(info->item.pszText ? L"end " + std::wstring(info->item.pszText) : L"end cancelled");
        *result = info->item.pszText != nullptr;
    }
    void OnBeginDrag(NMHDR* header, LRESULT*) {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
        log.push_back(L"drag " + std::to_wstring(nm->iItem) + L" data " + std::to_wstring(nm->lParam) +
                      (list.HitTest(CPoint(nm->ptAction)) == nm->iItem ? L" hit" : L" miss"));
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ListHost, CWnd)
    ON_NOTIFY(LVN_BEGINLABELEDITW, IDC_RUNS, &ListHost::OnBeginLabelEdit)
    ON_NOTIFY(LVN_ENDLABELEDITW, IDC_RUNS, &ListHost::OnEndLabelEdit)
    ON_NOTIFY(LVN_BEGINDRAG, IDC_RUNS, &ListHost::OnBeginDrag)
END_MESSAGE_MAP()

}  // namespace

TEST(LabelEdit, ListLabelsAreEditedInPlaceAndRowsDragged) {
    ListHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Runs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
    ASSERT_TRUE(host.list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, CRect(0, 0, 280, 280), &host, IDC_RUNS));
    host.list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
    host.list.InsertItem(0, L"first");
    host.list.InsertItem(1, L"second");
    // This value makes row 1 the one OnBeginLabelEdit refuses.
    host.list.SetItemData(1, 99);
    HWND d = host.GetSafeHwnd();

    EXPECT_TRUE(user::EditListLabel(d, IDC_RUNS, 0, L"renamed"));
    EXPECT_EQ(L"renamed", host.list.GetItemText(0, 0));
    EXPECT_TRUE(user::EditListLabel(d, IDC_RUNS, 0, L"again", false));
    EXPECT_EQ(L"renamed", host.list.GetItemText(0, 0));
    EXPECT_FALSE(user::EditListLabel(d, IDC_RUNS, 1, L"x"));  // refused
    EXPECT_FALSE(user::EditListLabel(d, IDC_RUNS, 5, L"x"));  // no such row
    EXPECT_EQ(L"second", host.list.GetItemText(1, 0));

    // A row deleted while its label is edited ends the edit quietly.
    ASSERT_NE(nullptr, host.list.EditLabel(0));
    EXPECT_NE(nullptr, host.list.GetEditControl());
    // "second" moves up from row 1 to row 0 and takes its data with it, so the drag below logs
    // "drag 0 data 99". The value 99 blocks editing only, not dragging.
    host.list.DeleteItem(0);
    host.list.CancelEditLabel();
    EXPECT_EQ(nullptr, host.list.GetEditControl());

    EXPECT_TRUE(user::DragListItem(d, IDC_RUNS, 0));
    EXPECT_FALSE(user::DragListItem(d, IDC_RUNS, 3));
    // The refused row 1 leaves a lone "begin 1", and the missing rows 5 and 3 leave nothing. The
    // last "begin 0" has no end because its row was deleted during the edit.
    EXPECT_EQ((std::vector<std::wstring>{L"begin 0", L"end renamed", L"begin 0", L"end cancelled", L"begin 1",
                                         L"begin 0", L"drag 0 data 99 hit"}),
              host.log);
    host.DestroyWindow();
}

// The focus leaving an open editor (a click on a button, another control)
// ends the edit with the typed text, as Enter does; sorting the rows ends it
// first, on the row it was opened on.
TEST(LabelEdit, AnEditEndsWithItsTextWhenTheFocusLeavesOrTheRowsAreSorted) {
    ListHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Runs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
    ASSERT_TRUE(host.list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, CRect(0, 0, 280, 200), &host, IDC_RUNS));
    CButton button;
    ASSERT_TRUE(button.Create(L"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 210, 80, 240), &host, 302));
    host.list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
    host.list.InsertItem(0, L"b");
    host.list.InsertItem(1, L"c");
    // The item data serve as sort keys, since the SortItems callback receives them and not the row
    // indexes or texts.
    host.list.SetItemData(0, 2);
    host.list.SetItemData(1, 3);

    CEdit* edit = host.list.EditLabel(0);
    ASSERT_NE(nullptr, edit);
    edit->SetWindowText(L"bee");
    // SetFocus delivers the focus loss before it returns, so the editor and the label can be
    // checked at once.
    button.SetFocus();
    EXPECT_EQ(nullptr, host.list.GetEditControl());
    EXPECT_EQ(L"bee", host.list.GetItemText(0, 0));

    edit = host.list.EditLabel(1);
    ASSERT_NE(nullptr, edit);
    edit->SetWindowText(L"a");
    // The callback sorts in descending order: for keys 3 and 2 it returns -1, so the row with 3
    // moves from index 1 to index 0. The open edit has to be stored before the rows move; written
    // to index 1 afterwards, "a" would overwrite "bee".
    ASSERT_TRUE(host.list.SortItems([](LPARAM x, LPARAM y, LPARAM) -> int { return x > y ? -1 : x < y ? 1 : 0; }, 0));
    EXPECT_EQ(nullptr, host.list.GetEditControl());
    EXPECT_EQ(L"a", host.list.GetItemText(0, 0)) << "the edited row, sorted first";
    EXPECT_EQ(L"bee", host.list.GetItemText(1, 0));
    // The log is compared before the Escape step, which adds entries of its own.
    EXPECT_EQ((std::vector<std::wstring>{L"begin 0", L"end bee", L"begin 1", L"end a"}), host.log);

    // Escape still cancels, and the focus moving on then ends nothing more.
    ASSERT_TRUE(user::EditListLabel(host.GetSafeHwnd(), IDC_RUNS, 0, L"x", false));
    button.SetFocus();
    EXPECT_EQ(L"a", host.list.GetItemText(0, 0));
    host.DestroyWindow();
}

TEST(LabelEdit, ATreeEditEndsWithItsTextWhenTheFocusLeaves) {
    TreeHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Objects", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
    ASSERT_TRUE(host.tree.Create(WS_CHILD | WS_VISIBLE | TVS_EDITLABELS, CRect(0, 0, 280, 200), &host, IDC_OBJECTS));
    CButton button;
    ASSERT_TRUE(button.Create(L"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 210, 80, 240), &host, 302));
    HTREEITEM scene = host.tree.InsertItem(L"Scene");
    CEdit* edit = host.tree.EditLabel(scene);
    ASSERT_NE(nullptr, edit);
    edit->SetWindowText(L"World");
    button.SetFocus();
    EXPECT_EQ(nullptr, host.tree.GetEditControl());
    EXPECT_EQ(L"World", host.tree.GetItemText(scene));
    // A single "end World" also shows that closing the editor on focus loss does not report the
    // end twice.
    EXPECT_EQ((std::vector<std::wstring>{L"begin Scene", L"end World"}), host.log);
    host.DestroyWindow();
}
