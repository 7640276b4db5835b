// The additional ports dialog's template, list and commands.

#include "multibody/AdditionalPortsDialog.h"

#include <string>

#include "multibody/AddAdditionalPortDialog.h"
#include "multibody/ExternalPort.h"
#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/format.h"
#include "platform/winapi.h"

namespace {

using PortsDlg = CAdditionalPortsDialog;

const platform::DialogItemTemplate kPortsItems[] = {
    {PortsDlg::kPortsLabel, L"IDC_PORTS_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 60, 8, L"Ports:"},
    {PortsDlg::kList, L"IDC_PORT_LIST", WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
     0, 7, 18, 300, 128, L""},
    {PortsDlg::kAdd, L"IDC_ADD_PORT_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 314, 18, 50, 14, L"Add"},
    {PortsDlg::kEdit, L"IDC_EDIT_PORT_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 314, 36, 50, 14, L"Edit"},
    {PortsDlg::kDelete, L"IDC_DELETE_PORT_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 314, 54, 50, 14, L"Delete"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 260, 154, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 314, 154, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kPortsTemplate = {
    PortsDlg::IDD, L"IDD_ADDITIONAL_PORTS_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 371, 175,
    L"Additional Ports", 8, L"MS Shell Dlg", PLATFORM_ITEMS(kPortsItems)};
const platform::ResourceEntry kPortsResources[] = {PLATFORM_DIALOG(kPortsTemplate)};
PLATFORM_MODULE_RESOURCES(kPortsResources);

const wchar_t* const kPortsColumns[] = {L"Name", L"Type", L"Enum Type", L"Direction", L"Size (rows x columns)",
                                   L"Causality"};

// The port takes the dialog's values; the causality only when it names an
// entry.
void WritePortFromDialog(const CAddAdditionalPortDialog& dialog, ExternalPort& port) {
    port.SetName(MyString(dialog.name.GetString()));
    port.SetPortType(dialog.kindIndex);
    port.SetEnumType(dialog.arithmeticIndex);
    port.SetIsInput(dialog.orientationIndex == 0 ? 1 : 0);
    port.SetSize(dialog.rows, dialog.columns);
    if (dialog.causalityIndex >= 0 && dialog.causalityIndex <= 4) port.SetPortCausality(dialog.causalityIndex);
}

}  // namespace

const wchar_t* PortKindText(int kind) {
    switch (kind) {
        case 0: return L"Signal";
        case 1: return L"Iconic Diagram";
        case 2: return L"Bond Graph";
        default: return L"";
    }
}

const wchar_t* PortEnumTypeText(int type) {
    switch (type) {
        case 0: return L"real";
        case 1: return L"integer";
        case 2: return L"boolean";
        case 3: return L"string";
        default: return L"";
    }
}

const wchar_t* PortCausalityText(int causality) {
    switch (causality) {
        case 1: return L"Fixed Effort Out";
        case 2: return L"Fixed Flow Out";
        case 3: return L"Preferred Effort Out";
        case 4: return L"Preferred Flow Out";
        default: return L"Indifferent";
    }
}

BEGIN_MESSAGE_MAP(CAdditionalPortsDialog, CDialog)
    ON_BN_CLICKED(CAdditionalPortsDialog::kAdd, &CAdditionalPortsDialog::OnAddPort)
    ON_BN_CLICKED(CAdditionalPortsDialog::kEdit, &CAdditionalPortsDialog::OnEditPort)
    ON_BN_CLICKED(CAdditionalPortsDialog::kDelete, &CAdditionalPortsDialog::OnDeletePort)
END_MESSAGE_MAP()

CAdditionalPortsDialog::CAdditionalPortsDialog(const MyArray<ExternalPort*>& given, CWnd* parent)
    : CDialog(IDD, parent) {
    m_lpDialogTemplate = &kPortsTemplate;
    for (int i = 0; i < given.GetCount(); ++i) {
        if (!given[i]) continue;
        auto* copy = new ExternalPort();
        copy->Assign(*given[i]);
        if (ports.Add(copy) < 0) delete copy;
    }
}

CAdditionalPortsDialog::~CAdditionalPortsDialog() {
    for (int i = ports.GetCount() - 1; i >= 0; --i) delete ports[i];
    ports.RemoveAll();
}

void CAdditionalPortsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kList, portList);
}

BOOL CAdditionalPortsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int column = 0; column < 6; ++column) portList.InsertColumn(column, kPortsColumns[column], LVCFMT_LEFT, 120);
    portList.SetExtendedStyle(portList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    FillPortList();
    return TRUE;
}

void CAdditionalPortsDialog::FillPortList() {
    int selected = portList.GetNextItem(-1, LVNI_SELECTED);
    portList.DeleteAllItems();
    for (int i = 0; i < ports.GetCount(); ++i) {
        const ExternalPort& port = *ports[i];
        const int row = portList.InsertItem(i, port.GetName().Text());
        portList.SetItemText(row, 1, PortKindText(port.GetPortType()));
        portList.SetItemText(row, 2, PortEnumTypeText(port.GetEnumType()));
        portList.SetItemText(row, 3, port.GetIsInput() ? L"Input" : L"Output");
        const int rows = port.GetNrRows(), columns = port.GetNrColumns();
        std::wstring size = L"1";
        if (static_cast<long long>(rows) * columns != 1)
            size = columns == 1 ? platform::FormatW(L"%d", rows) : platform::FormatW(L"%dx%d", rows, columns);
        portList.SetItemText(row, 4, size.c_str());
        portList.SetItemText(row, 5, port.GetPortType() == 0 ? L"" : PortCausalityText(port.GetPortCausality()));
    }
    for (int column = 0; column < 6; ++column) portList.SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
    const int count = portList.GetItemCount();
    if (selected == -1 && count > 0) selected = 0;
    if (selected >= count) selected = count - 1;
    if (selected >= 0) portList.SetItemState(selected, LVIS_SELECTED, LVIS_SELECTED);
}

void CAdditionalPortsDialog::OnAddPort() {
    MyArray<MyString*> names;
    for (int i = 0; i < ports.GetCount(); ++i) names.Add(new MyString(ports[i]->GetName()));
    CAddAdditionalPortDialog dialog;
    dialog.look = look;
    dialog.SetUsedNames(names);
    for (int i = names.GetCount() - 1; i >= 0; --i) delete names[i];
    if (dialog.DoModal() != IDOK) return;
    auto* port = new ExternalPort();
    WritePortFromDialog(dialog, *port);
    if (ports.Add(port) < 0) {
        delete port;
        return;
    }
    FillPortList();
    const int last = portList.GetItemCount() - 1;
    for (int row = 0; row <= last; ++row) portList.SetItemState(row, row == last ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

void CAdditionalPortsDialog::OnEditPort() {
    const int selected = portList.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0 || selected >= ports.GetCount()) return;
    ExternalPort& port = *ports[selected];
    MyArray<MyString*> names;
    for (int i = 0; i < ports.GetCount(); ++i)
        if (i != selected) names.Add(new MyString(ports[i]->GetName()));
    CAddAdditionalPortDialog dialog;
    dialog.look = look;
    dialog.SetUsedNames(names);
    for (int i = names.GetCount() - 1; i >= 0; --i) delete names[i];
    dialog.name = port.GetName().Text();
    const int kind = port.GetPortType(), type = port.GetEnumType(), causality = port.GetPortCausality();
    dialog.kindIndex = kind == 1 || kind == 2 ? kind : 0;
    dialog.arithmeticIndex = type >= 1 && type <= 3 ? type : 0;
    dialog.orientationIndex = port.GetIsInput() ? 0 : 1;
    dialog.rows = port.GetNrRows();
    dialog.columns = port.GetNrColumns();
    dialog.causalityIndex = causality >= 0 && causality <= 4 ? causality : 0;
    if (dialog.DoModal() != IDOK) return;
    WritePortFromDialog(dialog, port);
    FillPortList();
}

void CAdditionalPortsDialog::OnDeletePort() {
    const int selected = portList.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0 || selected >= ports.GetCount()) return;
    ExternalPort* port = ports[selected];
    ports.RemoveAt(selected);
    delete port;
    FillPortList();
    const int count = portList.GetItemCount();
    const int row = selected < count ? selected : count - 1;
    for (int i = 0; i < count; ++i) portList.SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
}
