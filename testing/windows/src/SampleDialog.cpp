#include "testing/SampleDialog.h"

#include "platform/format.h"
#include "platform/menu.h"

namespace {

const LPCWSTR kConditions[] = {L"<", L"<=", L"==", L">=", L">"};
const LPCWSTR kUnits[] = {L"m", L"mm", L"km"};
const LPCWSTR kChoices[] = {L"red", L"green", L"blue"};

const platform::DialogItemTemplate kSampleItems[] = {
    {IDC_NAME_STATIC, L"IDC_NAME_STATIC", WC_STATIC, SS_LEFT, 0, 7, 9, 40, 8, L"&Name :"},
    {IDC_NAME_EDIT, L"IDC_NAME_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 50, 7, 100, 14, L""},
    {IDC_COUNT_EDIT, L"IDC_COUNT_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 50, 25, 45, 14, L""},
    {IDC_SIZE_EDIT, L"IDC_SIZE_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 105, 25, 45, 14, L""},
    {IDC_VALUE_EDIT, L"IDC_VALUE_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 50, 43, 45, 14, L""},
    {IDC_SCALE_EDIT, L"IDC_SCALE_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 105, 43, 45, 14, L""},
    {IDC_LONG_EDIT, L"IDC_LONG_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 50, 61, 45, 14, L""},
    {IDC_LABEL_EDIT, L"IDC_LABEL_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 105, 61, 45, 14, L""},
    {IDC_ACTIVE_CHECK, L"IDC_ACTIVE_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 82, 60, 10, L"&Active"},
    {IDC_ONCE_RADIO, L"IDC_ONCE_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, 0, 172, 18, 50, 10, L"&Once"},
    {IDC_ALWAYS_RADIO, L"IDC_ALWAYS_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 172, 30, 50, 10, L"A&lways"},
    {IDC_NEVER_RADIO, L"IDC_NEVER_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 172, 42, 50, 10, L"&Never"},
    {IDC_WHEN_GROUP, L"IDC_WHEN_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 162, 5, 70, 52, L"When"},
    {IDC_CONDITION_COMBO, L"IDC_CONDITION_COMBO", WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP,
     0, 172, 62, 40, 70, L"", kConditions, 5},
    {IDC_UNIT_COMBO, L"IDC_UNIT_COMBO", WC_COMBOBOX, CBS_DROPDOWN | WS_TABSTOP, 0, 172, 80, 40, 60, L"", kUnits, 3},
    {IDC_CHOICE_LIST, L"IDC_CHOICE_LIST", WC_LISTBOX, LBS_NOTIFY | WS_BORDER | WS_TABSTOP, 0, 240, 7, 60, 40, L"",
     kChoices, 3},
    {IDC_ITEMS_LIST, L"IDC_ITEMS_LIST", WC_LISTVIEW,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0, 7, 100, 150, 60, L""},
    {IDC_TREE, L"IDC_TREE", WC_TREEVIEW, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER | WS_TABSTOP, 0,
     162, 100, 70, 60, L""},
    {IDC_SKIP_EDIT, L"IDC_SKIP_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 240, 55, 40, 14, L""},
    {IDC_SKIP_SPIN, L"IDC_SKIP_SPIN", UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 280, 55, 10,
     14, L""},
    {IDC_SLIDER, L"IDC_SLIDER", TRACKBAR_CLASS, TBS_HORZ | TBS_AUTOTICKS | WS_TABSTOP, 0, 240, 75, 60, 15, L""},
    {IDC_PROGRESS, L"IDC_PROGRESS", PROGRESS_CLASS, WS_BORDER, 0, 240, 95, 60, 8, L""},
    {IDC_TABS, L"IDC_TABS", WC_TABCONTROL, WS_TABSTOP, 0, 240, 108, 60, 52, L""},
    {IDC_HIDDEN_BUTTON, L"IDC_HIDDEN_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 7, 168,
     50, 14, L"&Hidden"},
    {IDC_ADD_BUTTON, L"IDC_ADD_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 7, 168, 50, 14, L"&Add..."},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 196, 168, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 250, 168, 50, 14, L"Cancel"},
};

const platform::DialogTemplate kSample = {IDD_SAMPLE,
                                          L"IDD_SAMPLE",
                                          DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                          0,
                                          0,
                                          0,
                                          310,
                                          189,
                                          L"Sample Settings",
                                          8,
                                          L"MS Sans Serif",
                                          PLATFORM_ITEMS(kSampleItems)};

const platform::MenuItemTemplate kSampleMenuItems[] = {
    {0, MF_POPUP, 0, L"&ListMenu"},
    {1, 0, 32813, L"&Add To Favorites"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32817, L"&Copy Value"},
    {1, MF_GRAYED, 32818, L"Copy With &Unit"},
};
const platform::MenuTemplate kSampleMenu = {211, L"IDR_SAMPLE_MENU", PLATFORM_ITEMS(kSampleMenuItems)};

const platform::ResourceEntry kResources[] = {PLATFORM_DIALOG(kSample), PLATFORM_MENU(kSampleMenu)};
PLATFORM_MODULE_RESOURCES(kResources);

}  // namespace

BEGIN_MESSAGE_MAP(CSampleDialog, CDialog)
    ON_BN_CLICKED(IDC_ADD_BUTTON, &CSampleDialog::OnAdd)
    ON_BN_CLICKED(IDC_ACTIVE_CHECK, &CSampleDialog::OnActive)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ONCE_RADIO, IDC_NEVER_RADIO, &CSampleDialog::OnWhen)
    ON_EN_KILLFOCUS(IDC_NAME_EDIT, &CSampleDialog::OnNameKillFocus)
    ON_CBN_SELCHANGE(IDC_CONDITION_COMBO, &CSampleDialog::OnConditionChange)
    ON_NOTIFY(NM_CLICK, IDC_ITEMS_LIST, &CSampleDialog::OnClickList)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_ITEMS_LIST, &CSampleDialog::OnItemChanged)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_ITEMS_LIST, &CSampleDialog::OnColumnClick)
    ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, &CSampleDialog::OnTreeSelChanged)
    ON_NOTIFY(UDN_DELTAPOS, IDC_SKIP_SPIN, &CSampleDialog::OnSpin)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, &CSampleDialog::OnTabChange)
    ON_WM_HSCROLL()
    ON_WM_CONTEXTMENU()
    ON_COMMAND_RANGE(32813, 32818, &CSampleDialog::OnCommandFromMenu)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CSampleDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_spin.SetBuddy(GetDlgItem(IDC_SKIP_EDIT));
    m_spin.SetRange32(0, 5);
    m_spin.SetPos32(2);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 80);
    m_list.InsertColumn(1, L"Value", LVCFMT_LEFT, 60);
    static const wchar_t* names[] = {L"alpha", L"beta", L"gamma"};
    for (int i = 0; i < 3; ++i) {
        m_list.InsertItem(i, names[i]);
        m_list.SetItemText(i, 1, platform::FormatW(L"%d", (i + 1) * 10).c_str());
        m_list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
    }
    HTREEITEM root = m_tree.InsertItem(L"model");
    HTREEITEM sub = m_tree.InsertItem(L"sub", root);
    m_tree.InsertItem(L"p", sub);
    m_tree.InsertItem(L"other", root);
    m_tree.Expand(root, TVE_EXPAND);
    auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER));
    slider->SetRange(0, 100);
    slider->SetPos(25);
    auto* progress = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS));
    progress->SetRange32(0, 100);
    progress->SetPos(60);
    auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(IDC_TABS));
    tabs->InsertItem(0, L"One");
    tabs->InsertItem(1, L"Two");
    return TRUE;
}

void CSampleDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ITEMS_LIST, m_list);
    DDX_Control(dx, IDC_TREE, m_tree);
    DDX_Control(dx, IDC_SKIP_SPIN, m_spin);
    DDX_Text(dx, IDC_NAME_EDIT, m_name);
    DDV_MaxChars(dx, m_name, 10);
    DDX_Text(dx, IDC_COUNT_EDIT, m_count);
    DDV_MinMaxInt(dx, m_count, 0, 2147483647);
    DDX_Text(dx, IDC_SIZE_EDIT, m_size);
    DDV_MinMaxUInt(dx, m_size, 1, 100);
    DDX_Text(dx, IDC_VALUE_EDIT, m_value);
    DDV_MinMaxDouble(dx, m_value, 0, 1e308);
    DDX_Text(dx, IDC_SCALE_EDIT, m_scale);
    DDV_MinMaxFloat(dx, m_scale, 0.5f, 2.5f);
    DDX_Text(dx, IDC_LONG_EDIT, m_long);
    DDV_MinMaxLong(dx, m_long, -100, 100);
    DDX_Text(dx, IDC_LABEL_EDIT, m_label);
    DDX_Check(dx, IDC_ACTIVE_CHECK, m_active);
    DDX_Radio(dx, IDC_ONCE_RADIO, m_when);
    DDX_CBIndex(dx, IDC_CONDITION_COMBO, m_condition);
    DDX_CBString(dx, IDC_UNIT_COMBO, m_unit);
    DDX_LBIndex(dx, IDC_CHOICE_LIST, m_choice);
}

void CSampleDialog::OnAdd() { log.push_back(L"add"); }
void CSampleDialog::OnActive() { log.push_back(platform::FormatW(L"active %d", IsDlgButtonChecked(IDC_ACTIVE_CHECK))); }
void CSampleDialog::OnWhen(UINT id) { log.push_back(platform::FormatW(L"when %u", id)); }
void CSampleDialog::OnNameKillFocus() { log.push_back(L"name killfocus"); }

void CSampleDialog::OnConditionChange() {
    log.push_back(platform::FormatW(L"condition %d", static_cast<int>(SendDlgItemMessage(IDC_CONDITION_COMBO, CB_GETCURSEL))));
}

void CSampleDialog::OnClickList(NMHDR* header, LRESULT* result) {
    auto* nm = reinterpret_cast<NMITEMACTIVATE*>(header);
    log.push_back(platform::FormatW(L"click %d selected %d", nm->iItem, m_list.GetNextItem(-1, LVNI_SELECTED)));
    *result = 0;
}

void CSampleDialog::OnItemChanged(NMHDR* header, LRESULT*) {
    auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    if (ListViewItemBecameSelected(nm))
        log.push_back(platform::FormatW(L"selected %d data %d", nm->iItem, static_cast<int>(nm->lParam)));
}

void CSampleDialog::OnColumnClick(NMHDR* header, LRESULT*) {
    log.push_back(platform::FormatW(L"column %d", reinterpret_cast<NMLISTVIEW*>(header)->iSubItem));
}

void CSampleDialog::OnTreeSelChanged(NMHDR* header, LRESULT*) {
    auto* nm = reinterpret_cast<NMTREEVIEW*>(header);
    log.push_back(L"tree " + std::wstring(m_tree.GetItemText(nm->itemNew.hItem).GetString()));
}

void CSampleDialog::OnSpin(NMHDR* header, LRESULT* result) {
    auto* nm = reinterpret_cast<NMUPDOWN*>(header);
    log.push_back(platform::FormatW(L"spin %d %+d", nm->iPos, nm->iDelta));
    *result = 0;
}

void CSampleDialog::OnTabChange(NMHDR*, LRESULT*) {
    log.push_back(platform::FormatW(L"tab %d", static_cast<CTabCtrl*>(GetDlgItem(IDC_TABS))->GetCurSel()));
}

void CSampleDialog::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (bar && bar->GetDlgCtrlID() == IDC_SLIDER && code == TB_THUMBPOSITION)
        log.push_back(platform::FormatW(L"slider %u", pos));
}

void CSampleDialog::OnContextMenu(CWnd* wnd, CPoint point) {
    if (!wnd || wnd->GetDlgCtrlID() != IDC_ITEMS_LIST) return;
    CMenu menu;
    if (!menu.LoadMenu(211)) return;
    CMenu* popup = menu.GetSubMenu(0);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CSampleDialog::OnCommandFromMenu(UINT id) { log.push_back(platform::FormatW(L"command %u", id)); }

void CSampleDialog::OnDestroy() {
    log.push_back(L"destroy");
    CDialog::OnDestroy();
}
