// The smaller helpers of dialogs: button and radio helpers, tab and group
// walks, resource names of controls, list-box, slider and scroll-bar data
// exchange, list-box, static and focus notifications through message maps,
// and the rich edit.
#include <gtest/gtest.h>

#include <functional>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/format.h"
#include "platform/listctrl.h"
#include "platform/paint.h"
#include "platform/treectrl.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/ProcessLocale.h"

namespace user = platform::user;

namespace {

// The ids count up from 1201, so the radio buttons are 1205 to 1207. They must stay next to each
// other: the radio calls and the counting loop treat first to last as a range.
enum {
    IDD_HELPERS = 700,
    IDC_H_STATIC = 1201,
    IDC_H_EDIT,
    IDC_H_DISABLED,
    IDC_H_CHECK,
    IDC_H_RADIO1,
    IDC_H_RADIO2,
    IDC_H_RADIO3,
    IDC_H_LIST,
    IDC_H_HIDDEN,
    IDC_H_SLIDER,
    IDC_H_SCROLL,
    IDC_H_RICH,
    IDC_H_LISTVIEW,
    IDC_H_TREE,
};

// The list box sorts these, so its indexes are alpha 0, beta 1 and gamma 2, whatever the order
// here.
const LPCWSTR kPicks[] = {L"gamma", L"alpha", L"beta"};

// The order of the items is the tab order, and the walk test depends on it. WS_GROUP on the first
// radio button and on the list box bounds the radio group. The disabled edit, the disabled second
// radio button, the hidden button and the scroll bar without WS_TABSTOP are the items the walks
// must pass over.
const platform::DialogItemTemplate kHelperItems[] = {
    {IDC_H_STATIC, L"IDC_H_STATIC", WC_STATIC, SS_LEFT | SS_NOTIFY, 0, 7, 7, 40, 8, L"&Pick :"},
    {IDC_H_EDIT, L"IDC_H_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 50, 7, 60, 14, L""},
    {IDC_H_DISABLED, L"IDC_H_DISABLED", WC_EDIT, WS_BORDER | WS_TABSTOP | WS_DISABLED, 0, 50, 25, 60, 14, L""},
    {IDC_H_CHECK, L"IDC_H_CHECK", WC_BUTTON, BS_AUTO3STATE | WS_TABSTOP, 0, 7, 45, 60, 10, L"&Three"},
    {IDC_H_RADIO1, L"IDC_H_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 7, 60, 50, 10, L"&One"},
    {IDC_H_RADIO2, L"IDC_H_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON | WS_DISABLED, 0, 7, 72, 50, 10, L"T&wo"},
    {IDC_H_RADIO3, L"IDC_H_RADIO3", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 7, 84, 50, 10, L"Th&ree"},
    {IDC_H_LIST, L"IDC_H_LIST", WC_LISTBOX, LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_TABSTOP | WS_GROUP, 0, 120, 7, 60,
     40, L"", kPicks, 3},
    {IDC_H_HIDDEN, L"IDC_H_HIDDEN", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 120, 50, 50, 14,
     L"Hidden"},
    {IDC_H_SLIDER, L"IDC_H_SLIDER", TRACKBAR_CLASS, TBS_HORZ | WS_TABSTOP, 0, 120, 70, 60, 15, L""},
    {IDC_H_SCROLL, L"IDC_H_SCROLL", WC_SCROLLBAR, SBS_HORZ, 0, 120, 90, 60, 10, L""},
    {IDC_H_RICH, L"IDC_H_RICH", RICHEDIT_CLASS, ES_MULTILINE | WS_BORDER | WS_TABSTOP, 0, 190, 7, 80, 40, L""},
    {IDC_H_LISTVIEW, L"IDC_H_LISTVIEW", WC_LISTVIEW, LVS_REPORT | WS_BORDER | WS_TABSTOP, 0, 190, 50, 80, 40, L""},
    {IDC_H_TREE, L"IDC_H_TREE", WC_TREEVIEW, WS_BORDER | WS_TABSTOP, 0, 190, 95, 80, 40, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 220, 140, 50, 14, L"OK"},
};

const platform::DialogTemplate kHelpers = {IDD_HELPERS, L"IDD_HELPERS", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0,
                                           280, 160, L"Helpers", 8, L"MS Sans Serif", PLATFORM_ITEMS(kHelperItems)};
const platform::ResourceEntry kResources[] = {PLATFORM_DIALOG(kHelpers)};
// Makes the template known to the module, so that the dialog can be created from its id alone.
PLATFORM_MODULE_RESOURCES(kResources);

// Holds the values exchanged with the controls and a log of notifications. Each handler adds one
// line to the log, so a test can read from it which notifications came and in what order.
class CHelpersDialog : public CDialog {
public:
    CHelpersDialog() : CDialog(IDD_HELPERS) {}
    CString m_pick = L"be";  // a prefix selects the first item it starts
    int m_level = 70;        // beyond the slider's range
    int m_offset = 12;
    std::vector<std::wstring> log;

    // The ranges have to be set before the base call, because that call loads the members into the
    // controls. With the range 0 to 50 in place, the level 70 lands on 50.
    BOOL OnInitDialog() override {
        auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_H_SLIDER));
        slider->SetRange(0, 50);
        auto* bar = static_cast<CScrollBar*>(GetDlgItem(IDC_H_SCROLL));
        bar->SetScrollRange(0, 20, FALSE);
        return CDialog::OnInitDialog();
    }
    // Serves both directions: dx tells whether the members are loaded into the controls or saved
    // from them. A control added here is therefore covered by both forms of UpdateData.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_LBString(dx, IDC_H_LIST, m_pick);
        DDX_Slider(dx, IDC_H_SLIDER, m_level);
        DDX_Scroll(dx, IDC_H_SCROLL, m_offset);
    }

protected:
    void OnListSelChange() {
        CString text;
        auto* list = static_cast<CListBox*>(GetDlgItem(IDC_H_LIST));
        // Reads the selection at the time of the notification, so the logged text shows that the
        // new item was already selected when the parent was told.
        list->GetText(list->GetCurSel(), text);
        log.push_back(L"list selchange " + std::wstring(text.GetString()));
    }
    void OnListDblClk() { log.push_back(L"list dblclk"); }
    // A scroll bar moves when its parent moves it.
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
        // Sliders send this message as well, so the id check keeps them out, and bar is null when
        // the message comes from a window's own scroll bar. Without this handler a person's move
        // would not stick, and saving would read the old position.
        if (bar && bar->GetDlgCtrlID() == IDC_H_SCROLL && code == SB_THUMBPOSITION) bar->SetScrollPos(static_cast<int>(pos));
    }
    void OnListSetFocus() { log.push_back(L"list setfocus"); }
    void OnListKillFocus() { log.push_back(L"list killfocus"); }
    void OnStaticClicked() { log.push_back(L"static clicked"); }
    void OnStaticDblClk() { log.push_back(L"static dblclk"); }
    // Shared by the four handlers below. Notification handlers of this kind get no control id, so
    // each one passes its own. A code other than NM_SETFOCUS is logged as a lost focus, which
    // holds because the map routes only the two focus codes here.
    void OnFocusNotify(UINT id, NMHDR* header, LRESULT*) {
        std::wstring who = id == IDC_H_LISTVIEW ? L"listview " : L"tree ";
        log.push_back(who + (header->code == NM_SETFOCUS ? L"setfocus" : L"killfocus"));
    }
    void OnListViewSet(NMHDR* h, LRESULT* r) { OnFocusNotify(IDC_H_LISTVIEW, h, r); }
    void OnListViewKill(NMHDR* h, LRESULT* r) { OnFocusNotify(IDC_H_LISTVIEW, h, r); }
    void OnTreeSet(NMHDR* h, LRESULT* r) { OnFocusNotify(IDC_H_TREE, h, r); }
    void OnTreeKill(NMHDR* h, LRESULT* r) { OnFocusNotify(IDC_H_TREE, h, r); }

    DECLARE_MESSAGE_MAP()
};

// Ties a control id and a notification code to a handler; a notification with no entry leaves no
// trace in the log. The scroll entry names no method because it binds to OnHScroll by that name.
BEGIN_MESSAGE_MAP(CHelpersDialog, CDialog)
    ON_LBN_SELCHANGE(IDC_H_LIST, &CHelpersDialog::OnListSelChange)
    ON_LBN_DBLCLK(IDC_H_LIST, &CHelpersDialog::OnListDblClk)
    ON_LBN_SETFOCUS(IDC_H_LIST, &CHelpersDialog::OnListSetFocus)
    ON_LBN_KILLFOCUS(IDC_H_LIST, &CHelpersDialog::OnListKillFocus)
    ON_WM_HSCROLL()
    ON_STN_CLICKED(IDC_H_STATIC, &CHelpersDialog::OnStaticClicked)
    ON_STN_DBLCLK(IDC_H_STATIC, &CHelpersDialog::OnStaticDblClk)
    ON_NOTIFY(NM_SETFOCUS, IDC_H_LISTVIEW, &CHelpersDialog::OnListViewSet)
    ON_NOTIFY(NM_KILLFOCUS, IDC_H_LISTVIEW, &CHelpersDialog::OnListViewKill)
    ON_NOTIFY(NM_SETFOCUS, IDC_H_TREE, &CHelpersDialog::OnTreeSet)
    ON_NOTIFY(NM_KILLFOCUS, IDC_H_TREE, &CHelpersDialog::OnTreeKill)
END_MESSAGE_MAP()

// A modeless helpers dialog for one test.
struct Open {
    CHelpersDialog dialog;
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed
    // creation is reported but the test goes on.
    Open() { EXPECT_TRUE(dialog.Create(IDD_HELPERS)); }
    // Destroys the window while the dialog object still exists; the member itself goes only after
    // this body.
    ~Open() { dialog.DestroyWindow(); }
    HWND h() const { return dialog.m_hWnd; }
    HWND item(int id) const { return ::GetDlgItem(dialog.m_hWnd, id); }
};

}  // namespace

TEST(DialogHelpers, ButtonHelpersRadioGroupsAndResourceNames) {
    Open o;
    CHelpersDialog& d = o.dialog;
    // Check states through the dialog's helpers, for each state a 3-state box has.
    for (UINT state : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
        // Each state is set through the dialog and read back in two ways, by the dialog's helper
        // and by the call that sees the box as a person does.
        d.CheckDlgButton(IDC_H_CHECK, state);
        EXPECT_EQ(state, d.IsDlgButtonChecked(IDC_H_CHECK)) << state;
        EXPECT_EQ(static_cast<int>(state), user::Checked(o.h(), IDC_H_CHECK));
    }
    EXPECT_FALSE(::CheckDlgButton(o.h(), 9999, BST_CHECKED));  // no such control
    EXPECT_EQ(0u, ::IsDlgButtonChecked(o.h(), 9999));

    // One radio button of the range checked; the others cleared.
    EXPECT_EQ(0, d.GetCheckedRadioButton(IDC_H_RADIO1, IDC_H_RADIO3));
    struct RadioCase {
        int check;
        int expected;
    };
    // The second button is disabled and can still be checked from code; being disabled only
    // matters to the walks below.
    for (auto c : {RadioCase{IDC_H_RADIO3, IDC_H_RADIO3}, RadioCase{IDC_H_RADIO1, IDC_H_RADIO1},
                   RadioCase{IDC_H_RADIO2, IDC_H_RADIO2}}) {
        d.CheckRadioButton(IDC_H_RADIO1, IDC_H_RADIO3, c.check);
        EXPECT_EQ(c.expected, d.GetCheckedRadioButton(IDC_H_RADIO1, IDC_H_RADIO3));
        int checked = 0;
        // Adds 1 for each checked button of the range, so a sum of 1 proves that the earlier
        // choice was cleared.
        for (int id = IDC_H_RADIO1; id <= IDC_H_RADIO3; ++id) checked += d.IsDlgButtonChecked(id) == BST_CHECKED;
        EXPECT_EQ(1, checked);
    }
    // The id 0 lies outside the range, so all three are cleared and none is checked.
    d.CheckRadioButton(IDC_H_RADIO1, IDC_H_RADIO3, 0);
    EXPECT_EQ(0, d.GetCheckedRadioButton(IDC_H_RADIO1, IDC_H_RADIO3));

    // Tab walks skip disabled, hidden and non-tab-stop controls and wrap;
    // group walks stay in the group, skip disabled members and wrap.
    struct Walk {
        bool group;
        int from;  // 0: none
        BOOL previous;
        int expected;
    };
    // From the check box's neighbour, the edit, the walk passes the disabled edit. From the list
    // box it passes the hidden button, and from the slider the scroll bar. From OK it wraps past
    // the static text to the edit. In the group, the first radio button passes the disabled second
    // to the third, which wraps to the first because the list box starts a new group.
    const Walk walks[] = {
        {false, 0, FALSE, IDC_H_EDIT},           {false, 0, TRUE, IDOK},
        {false, IDC_H_EDIT, FALSE, IDC_H_CHECK}, {false, IDC_H_CHECK, TRUE, IDC_H_EDIT},
        {false, IDC_H_LIST, FALSE, IDC_H_SLIDER}, {false, IDC_H_SLIDER, FALSE, IDC_H_RICH},
        {false, IDOK, FALSE, IDC_H_EDIT},        {false, IDC_H_EDIT, TRUE, IDOK},
        {true, IDC_H_RADIO1, FALSE, IDC_H_RADIO3}, {true, IDC_H_RADIO3, FALSE, IDC_H_RADIO1},
        {true, IDC_H_RADIO1, TRUE, IDC_H_RADIO3}, {true, IDC_H_RADIO3, TRUE, IDC_H_RADIO1},
    };
    for (const Walk& w : walks) {
        CWnd* from = w.from ? d.GetDlgItem(w.from) : nullptr;
        CWnd* next = w.group ? d.GetNextDlgGroupItem(from, w.previous) : d.GetNextDlgTabItem(from, w.previous);
        ASSERT_NE(nullptr, next) << w.from;
        EXPECT_EQ(w.expected, next->GetDlgCtrlID()) << (w.group ? "group from " : "tab from ") << w.from
                                                    << (w.previous ? " back" : "");
    }

    // Controls made from the template carry their resource names; others do not.
    EXPECT_EQ(L"IDC_H_LIST", platform::ControlResourceName(o.item(IDC_H_LIST)));
    EXPECT_EQ(L"IDOK", platform::ControlResourceName(o.item(IDOK)));
    CButton extra;
    ASSERT_TRUE(extra.Create(L"Extra", BS_PUSHBUTTON | WS_CHILD, CRect(0, 0, 10, 10), &d, 1300));
    EXPECT_EQ(L"", platform::ControlResourceName(extra.m_hWnd));
    // Copied first because DestroyWindow clears the member; the old handle must then give an empty
    // name, not a stale one.
    HWND gone = extra.m_hWnd;
    extra.DestroyWindow();
    EXPECT_EQ(L"", platform::ControlResourceName(gone));
}

// A key gives the control whose mnemonic is its letter in any case, under a
// Turkish locale too, where the capital of 'i' is a dotted one.
TEST(DialogHelpers, AMnemonicAnswersItsLetterInEveryLocale) {
    for (const char* locale : {"C", "tr_TR.UTF-8"}) {
        testing_support::ProcessLocale set(locale);
        // A machine without the locale records what is missing and goes on with the next one, so
        // the test does not fail there.
        if (!set.active()) {
            RecordProperty("skipped", set.missing());
            continue;
        }
        SCOPED_TRACE(locale);
        for (const wchar_t* label : {L"Th&is", L"&Into"}) {
            // A new dialog for each label, so neither label finds a state left by the other.
            Open o;
            ::SetDlgItemTextW(o.h(), IDC_H_CHECK, label);
            // From unchecked, one press takes a three-state box to checked. The focus goes to the
            // OK button first, since an edit control would take the letter as text.
            o.dialog.CheckDlgButton(IDC_H_CHECK, BST_UNCHECKED);
            ::SetFocus(o.item(IDOK));
            EXPECT_TRUE(user::PressKey(o.h(), 'I'));
            EXPECT_EQ(static_cast<UINT>(BST_CHECKED), o.dialog.IsDlgButtonChecked(IDC_H_CHECK))
                << platform::WideToUtf8(label);
        }
    }
}

// Follows the values in both directions: first the loading done while the dialog opened, then
// saving after a person's changes, then loading again with new members.
TEST(DialogHelpers, ListBoxSliderAndScrollBarExchange) {
    Open o;
    CHelpersDialog& d = o.dialog;
    // Loading: the list box selects the first (sorted) item the text starts;
    // the slider holds the value in its range.
    EXPECT_EQ(1, static_cast<int>(SendMessageW(o.item(IDC_H_LIST), LB_GETCURSEL, 0, 0)));
    // The member starts at 70, and the slider stops it at its upper end of 50.
    EXPECT_EQ(50, static_cast<int>(SendMessageW(o.item(IDC_H_SLIDER), TBM_GETPOS, 0, 0)));
    EXPECT_EQ(12, static_cast<int>(SendMessageW(o.item(IDC_H_SCROLL), SBM_GETPOS, 0, 0)));
    // Saving reads what a person chose.
    EXPECT_TRUE(user::SelectListBoxItem(o.h(), IDC_H_LIST, 2));
    EXPECT_TRUE(user::SetSliderPos(o.h(), IDC_H_SLIDER, 33));
    // Works by way of the dialog's scroll handler, which moves the bar to 4; saving then reads the
    // bar's own position.
    EXPECT_TRUE(user::SetScrollPos(o.h(), IDC_H_SCROLL, 4));
    ASSERT_TRUE(d.UpdateData(TRUE));
    EXPECT_EQ(L"gamma", std::wstring(d.m_pick.GetString()));
    EXPECT_EQ(33, d.m_level);
    EXPECT_EQ(4, d.m_offset);
    // No selection saves an empty text; an exact text loads its item.
    SendMessageW(o.item(IDC_H_LIST), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // Without a selection the save must empty the member, which still held "gamma" from the save
    // before.
    ASSERT_TRUE(d.UpdateData(TRUE));
    EXPECT_TRUE(d.m_pick.IsEmpty());
    d.m_pick = L"alpha";
    d.m_offset = 25;  // beyond the bar's range
    // Loads all three members: "alpha" selects index 0 of the sorted list, and 25 is held at 20,
    // the end of the range set when the dialog opened.
    ASSERT_TRUE(d.UpdateData(FALSE));
    EXPECT_EQ(0, static_cast<int>(SendMessageW(o.item(IDC_H_LIST), LB_GETCURSEL, 0, 0)));
    EXPECT_EQ(20, static_cast<int>(SendMessageW(o.item(IDC_H_SCROLL), SBM_GETPOS, 0, 0)));
}

TEST(DialogHelpers, ListBoxStaticAndFocusNotificationsReachTheMessageMap) {
    Open o;
    HWND h = o.h();
    // An action and the log lines it alone must add, in order.
    struct Step {
        std::function<bool()> act;
        std::vector<std::wstring> adds;
    };
    // The steps share one dialog and build on each other, so their order matters. When the focus
    // moves, the control that loses it reports before the one that gains it. The last step shows
    // that the clicks on the static text left the focus on the tree, since the tree loses it only
    // there; the edit control has no entry in the map and logs nothing.
    const Step steps[] = {
        {[&] { return user::Focus(h, IDC_H_LIST); }, {L"list setfocus"}},
        {[&] { return user::SelectListBoxItem(h, IDC_H_LIST, 0); }, {L"list selchange alpha"}},
        {[&] { return user::DoubleClick(h, IDC_H_LIST); }, {L"list dblclk"}},
        {[&] { return user::Focus(h, IDC_H_LISTVIEW); }, {L"list killfocus", L"listview setfocus"}},
        {[&] { return user::Focus(h, IDC_H_TREE); }, {L"listview killfocus", L"tree setfocus"}},
        // A click on a static text notifies without taking the focus.
        {[&] { return user::Click(h, IDC_H_STATIC); }, {L"static clicked"}},
        {[&] { return user::DoubleClick(h, IDC_H_STATIC); }, {L"static clicked", L"static dblclk"}},
        {[&] { return user::Focus(h, IDC_H_EDIT); }, {L"tree killfocus"}},
    };
    // The number of log lines already checked. It starts at 0, so a line logged while the dialog
    // opened would make the first step fail.
    size_t seen = 0;
    int index = 0;
    for (const Step& s : steps) {
        // Stops the test on failure, because the later steps rely on the focus and selection this
        // one leaves.
        ASSERT_TRUE(s.act()) << "step " << index;
        // Takes only the lines added since the last step, so an extra notification fails at the
        // step that caused it.
        std::vector<std::wstring> added(o.dialog.log.begin() + static_cast<long>(seen), o.dialog.log.end());
        EXPECT_EQ(s.adds, added) << "step " << index;
        seen = o.dialog.log.size();
        ++index;
    }
}

TEST(DialogHelpers, RichEditTakesItsColourLimitAndStream) {
    Open o;
    CRichEditCtrl* rich = static_cast<CRichEditCtrl*>(o.dialog.GetDlgItem(IDC_H_RICH));
    ASSERT_NE(nullptr, dynamic_cast<CRichEditCtrl*>(rich));
    // The colour before is given back: the system's first, then the caller's.
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), rich->SetBackgroundColor(FALSE, RGB(255, 255, 200)));
    EXPECT_EQ(RGB(255, 255, 200), rich->SetBackgroundColor(FALSE, RGB(200, 230, 255)));
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(rich->m_hWnd, &image));
    CSize size = image.GetSize();
    // Five pixels in from the lower right corner is inside the border, and the control has no text
    // yet, so the pixel shows the plain background.
    EXPECT_EQ(RGB(200, 230, 255), image.GetPixel(size.cx - 5, size.cy - 5));
    // TRUE goes back to the system colour and the second argument does not count; the return value
    // is still the colour before.
    EXPECT_EQ(RGB(200, 230, 255), rich->SetBackgroundColor(TRUE, 0));
    // The image is a snapshot, so the control has to be drawn again before the new colour can be
    // seen.
    ASSERT_TRUE(platform::RenderWindow(rich->m_hWnd, &image));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), image.GetPixel(size.cx - 5, size.cy - 5));
    // The extended limit holds typing; streaming in is accepted and changes nothing.
    rich->LimitText(5);
    // Eight letters against a limit of 5: the first five stay and the call still succeeds.
    EXPECT_TRUE(user::SetText(o.h(), IDC_H_RICH, L"abcdefgh"));
    EXPECT_EQ(L"abcde", user::Text(o.h(), IDC_H_RICH));
    // The last argument is 0, so there is no stream to read from; the result is 0 and the text
    // stays.
    EXPECT_EQ(0, rich->SendMessage(EM_STREAMIN, 1, 0));
    EXPECT_EQ(L"abcde", user::Text(o.h(), IDC_H_RICH));
}
