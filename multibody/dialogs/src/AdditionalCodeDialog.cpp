// The additional code dialog's template, layout, sections and ports.

#include "multibody/AdditionalCodeDialog.h"

#include "foundation/LanguageToggle.h"
#include "foundation/StringHelpers.h"
#include "multibody/AdditionalCodeData.h"
#include "multibody/AdditionalPortsDialog.h"
#include "multibody/ExternalPort.h"
#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

using CodeDlg = CAdditionalCodeDialog;

constexpr DWORD kCodeBoxStyle =
    ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;

const platform::DialogItemTemplate kCodeItems[] = {
    {CodeDlg::kPortsGroup, L"IDC_PORTS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 266, 92, L"Ports"},
    {CodeDlg::kList, L"IDC_PORT_LIST", WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
     0, 14, 17, 196, 74, L""},
    {CodeDlg::kEditPorts, L"IDC_EDIT_PORTS_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 216, 77, 50, 14, L"Edit"},
    {CodeDlg::kCodeGroup, L"IDC_MODEL_TEXT_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 103, 266, 190, L"Code"},
    {CodeDlg::kVariables, L"IDC_VARIABLES_EDIT", WC_EDIT, kCodeBoxStyle, 0, 21, 131, 238, 147, L""},
    {CodeDlg::kParameters, L"IDC_PARAMETERS_EDIT", WC_EDIT, kCodeBoxStyle, PLATFORM_ITEM_HIDDEN, 21, 131, 238, 147, L""},
    {CodeDlg::kInitialCode, L"IDC_INITIAL_CODE_EDIT", WC_EDIT, kCodeBoxStyle, PLATFORM_ITEM_HIDDEN, 21, 131, 238, 147, L""},
    {CodeDlg::kNormalCode, L"IDC_NORMAL_CODE_EDIT", WC_EDIT, kCodeBoxStyle, PLATFORM_ITEM_HIDDEN, 21, 131, 238, 147, L""},
    {CodeDlg::kFinalCode, L"IDC_FINAL_CODE_EDIT", WC_EDIT, kCodeBoxStyle, PLATFORM_ITEM_HIDDEN, 21, 131, 238, 147, L""},
    // The tab control lies below the boxes it holds.
    {CodeDlg::kTabs, L"IDC_CODE_TAB", WC_TABCONTROL, WS_TABSTOP, 0, 14, 113, 252, 172, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 169, 299, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 223, 299, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kCodeTemplate = {
    CodeDlg::IDD, L"IDD_ADDITIONAL_CODE", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0, 280, 320, L"", 8,
    L"MS Shell Dlg", PLATFORM_ITEMS(kCodeItems)};
const platform::ResourceEntry kCodeResources[] = {PLATFORM_DIALOG(kCodeTemplate)};
PLATFORM_MODULE_RESOURCES(kCodeResources);

// The sections: tab text, box tool tip, record text.
struct CodeSection {
    const wchar_t* tab;
    const wchar_t* tip;
    MyString AdditionalCodeData::*text;
};
const CodeSection kCodeSections[CodeDlg::kSectionCount] = {
    {L"Variables", L"Variable Declarations", &AdditionalCodeData::variables},
    {L"Parameters", L"Parameter Declarations", &AdditionalCodeData::parameters},
    {L"Initial Code", L"Initial Code", &AdditionalCodeData::initialCode},
    {L"Normal Code", L"Normal Code", &AdditionalCodeData::normalCode},
    {L"Final Code", L"Final Code", &AdditionalCodeData::finalCode},
};

// The rules that keep the controls placed: (control, edges, type, offset,
// reference); reference 0 is the dialog's client area.
struct CodeConstraint {
    UINT id;
    int sides, type, offset;
    UINT reference;
};
const CodeConstraint kCodeConstraints[] = {
    {IDCANCEL, OX_LMS_RIGHT, OX_LMT_SAME, -10, 0},
    {IDCANCEL, OX_LMS_BOTTOM, OX_LMT_SAME, -10, 0},
    {IDOK, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -10, IDCANCEL},
    {IDOK, OX_LMS_BOTTOM, OX_LMT_SAME, 0, IDCANCEL},
    {CodeDlg::kCodeGroup, OX_LMS_TOP, OX_LMT_POSITION, 30, 0},
    {CodeDlg::kCodeGroup, OX_LMS_LEFT, OX_LMT_SAME, 10, 0},
    {CodeDlg::kCodeGroup, OX_LMS_RIGHT, OX_LMT_SAME, -10, 0},
    {CodeDlg::kCodeGroup, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, IDCANCEL},
    {CodeDlg::kPortsGroup, OX_LMS_LEFT, OX_LMT_SAME, 10, 0},
    {CodeDlg::kPortsGroup, OX_LMS_TOP, OX_LMT_SAME, 10, 0},
    {CodeDlg::kPortsGroup, OX_LMS_RIGHT, OX_LMT_SAME, -10, 0},
    {CodeDlg::kPortsGroup, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, CodeDlg::kCodeGroup},
    {CodeDlg::kEditPorts, OX_LMS_RIGHT, OX_LMT_SAME, -10, CodeDlg::kPortsGroup},
    {CodeDlg::kEditPorts, OX_LMS_BOTTOM, OX_LMT_SAME, -10, CodeDlg::kPortsGroup},
    {CodeDlg::kList, OX_LMS_LEFT, OX_LMT_SAME, 10, CodeDlg::kPortsGroup},
    {CodeDlg::kList, OX_LMS_TOP, OX_LMT_SAME, 15, CodeDlg::kPortsGroup},
    {CodeDlg::kList, OX_LMS_BOTTOM, OX_LMT_SAME, -10, CodeDlg::kPortsGroup},
    {CodeDlg::kList, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -10, CodeDlg::kEditPorts},
    {CodeDlg::kTabs, OX_LMS_LEFT, OX_LMT_SAME, 10, CodeDlg::kCodeGroup},
    {CodeDlg::kTabs, OX_LMS_TOP, OX_LMT_SAME, 15, CodeDlg::kCodeGroup},
    {CodeDlg::kTabs, OX_LMS_RIGHT, OX_LMT_SAME, -10, CodeDlg::kCodeGroup},
    {CodeDlg::kTabs, OX_LMS_BOTTOM, OX_LMT_SAME, -10, CodeDlg::kCodeGroup},
};

HINSTANCE CodeDialogModule() { return platform::ModuleOfAddress(&platform::kThisModuleAnchor); }

}  // namespace

BEGIN_MESSAGE_MAP(CAdditionalCodeDialog, CDialog)
    ON_BN_CLICKED(CAdditionalCodeDialog::kEditPorts, &CAdditionalCodeDialog::OnEditPorts)
    ON_NOTIFY(TCN_SELCHANGE, CAdditionalCodeDialog::kTabs, &CAdditionalCodeDialog::OnTabSelChange)
    ON_WM_GETMINMAXINFO()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CAdditionalCodeDialog::CAdditionalCodeDialog(AdditionalCodeData* edited, CWnd* parent)
    : CDialog(IDD, parent), record(edited) {
    m_lpDialogTemplate = &kCodeTemplate;
}

CAdditionalCodeDialog::~CAdditionalCodeDialog() = default;

const platform::DialogTemplate& CAdditionalCodeDialog::Template() { return kCodeTemplate; }

std::wstring CAdditionalCodeDialog::ShownText(const MyString& stored) {
    MyArray<MyString*> lines;
    SplitIntoLines(stored.Text(), lines, 1, 0);
    std::wstring shown;
    for (int i = 0; i < lines.GetCount(); ++i) {
        if (i > 0) shown += L"\r\n";
        shown += lines[i]->Text();
    }
    lines.DeleteAll();
    return shown;
}

MyString CAdditionalCodeDialog::StoredText(const std::wstring& shown) {
    // The box's whole text, split at its line ends; the last line (empty
    // after a final line end) counts too, as a box shows it.
    MyString stored;
    if (shown.empty()) return stored;
    std::wstring text;
    text.reserve(shown.size() + 1);
    for (size_t i = 0; i < shown.size(); ++i) {
        const wchar_t c = shown[i];
        if (c == L'\r') {
            text += L'\n';
            if (i + 1 < shown.size() && shown[i + 1] == L'\n') ++i;
        } else {
            text += c;
        }
    }
    text += L'\n';
    stored.AssignWide(text.c_str());
    return stored;
}

void CAdditionalCodeDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kTabs, tabs);
    for (int i = 0; i < kSectionCount; ++i) DDX_Control(dx, kSectionBoxes[i], boxes[i]);
    DDX_Control(dx, kList, portList);
}

BOOL CAdditionalCodeDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (look.translate) g_languageToggle.TranslateWindow(this, IDD);
    if (look.icon != 0) {
        icon = ::LoadIconW(CodeDialogModule(), MAKEINTRESOURCEW(look.icon));
        if (icon) SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    }

    layout.Attach(this);
    for (const CodeConstraint& c : kCodeConstraints) layout.SetConstraint(c.id, c.sides, c.type, c.offset, c.reference);
    for (int id : kSectionBoxes) {
        layout.SetConstraint(id, OX_LMS_TOP, OX_LMT_SAME, 30, kTabs);
        layout.SetConstraint(id, OX_LMS_LEFT, OX_LMT_SAME, 10, kTabs);
        layout.SetConstraint(id, OX_LMS_RIGHT, OX_LMT_SAME, -10, kTabs);
        layout.SetConstraint(id, OX_LMS_BOTTOM, OX_LMT_SAME, -10, kTabs);
    }
    layout.RedrawLayout();

    portList.InsertColumn(0, L"Name", LVCFMT_LEFT, 120);
    portList.InsertColumn(1, L"Kind", LVCFMT_LEFT, 120);
    portList.InsertColumn(2, L"Enumerate Type", LVCFMT_LEFT, 130);
    portList.ModifyStyle(0, LVS_SHOWSELALWAYS);
    portList.SetExtendedStyle(portList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);

    for (int i = 0; i < kSectionCount; ++i) {
        boxes[i].SetToolTipText(kCodeSections[i].tip);
        boxes[i].SetTextColor(RGB(0, 0, 255));
        boxes[i].RedrawWindow();
    }
    for (int i = 0; i < kSectionCount; ++i) tabs.InsertItem(i, kCodeSections[i].tab);
    for (int i = 0; i < kSectionCount; ++i) {
        const std::wstring shown = record ? ShownText(record->*kCodeSections[i].text) : std::wstring();
        boxes[i].SetWindowText(shown.c_str());
        boxes[i].SetSel(0, 0);
    }
    FillPortList();
    return TRUE;
}

void CAdditionalCodeDialog::OnTabSelChange(NMHDR*, LRESULT* result) {
    *result = 0;
    if (!UpdateData(TRUE)) return;
    const int selected = tabs.GetCurSel();
    for (int i = 0; i < kSectionCount; ++i) boxes[i].ShowWindow(i == selected ? SW_SHOW : SW_HIDE);
    layout.RedrawLayout();
}

void CAdditionalCodeDialog::OnEditPorts() {
    if (!record) return;
    CAdditionalPortsDialog dialog(record->ports, this);
    dialog.look = look;
    if (dialog.DoModal() != IDOK) return;
    record->ReplacePorts(dialog.GetPorts());
    FillPortList();
}

void CAdditionalCodeDialog::FillPortList() {
    int selected = portList.GetNextItem(-1, LVNI_SELECTED);
    portList.DeleteAllItems();
    const int count = record ? record->ports.GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const ExternalPort& port = *record->ports[i];
        const int row = portList.InsertItem(i, port.GetName().Text());
        portList.SetItemText(row, 1, PortKindText(port.GetPortType()));
        portList.SetItemText(row, 2, PortEnumTypeText(port.GetEnumType()));
    }
    const int rows = portList.GetItemCount();
    if (selected >= rows) selected = rows - 1;
    if (selected == -1 && rows > 0) selected = 0;
    if (selected >= 0) {
        portList.SetItemState(selected, LVIS_SELECTED, LVIS_SELECTED);
        portList.EnsureVisible(selected, TRUE);
    }
    for (int column = 0; column < 3; ++column) portList.SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
}

void CAdditionalCodeDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = kMinWidth;
    info->ptMinTrackSize.y = kMinHeight;
    CDialog::OnGetMinMaxInfo(info);
}

void CAdditionalCodeDialog::OnDestroy() {
    CDialog::OnDestroy();
    if (icon) {
        ::DestroyIcon(icon);
        icon = nullptr;
    }
}

void CAdditionalCodeDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (record) {
        for (int i = 0; i < kSectionCount; ++i) {
            CString shown;
            boxes[i].GetWindowText(shown);
            record->*kCodeSections[i].text = StoredText(shown.GetString());
        }
        if (record->ApplyToModel()) record->ClearPorts();
    }
    EndDialog(IDOK);
}
