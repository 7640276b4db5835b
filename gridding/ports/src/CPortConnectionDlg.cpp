// The "Port Connection" dialog: its lists and the pair it returns.
#include "gridding/CPortConnectionDlg.h"

#include "gridding/ModelPortList.h"
#include "gridding/PortConnectionResources.h"

BEGIN_MESSAGE_MAP(CPortConnectionDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_PORT_CONNECTION_FREE, &CPortConnectionDlg::OnFreePortChanged)
END_MESSAGE_MAP()

CPortConnectionDlg::CPortConnectionDlg(const MyArray<PortDescription*>& freePorts, CWnd* parent)
    : CDialog(IDD_PORT_CONNECTION, parent) {
    freePorts_.CopyAt(&freePorts, 0);
}

void CPortConnectionDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PORT_CONNECTION_FREE, freeList_);
    DDX_Control(dx, IDC_PORT_CONNECTION_ADJACENT, adjacentList_);
}

BOOL CPortConnectionDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; i < freePorts_.GetCount(); ++i) freeList_.AddString(freePorts_[i]->name.Text());
    if (freePorts_.GetCount() > 0) freeList_.SetCurSel(0);
    FillAdjacentPorts();
    return TRUE;
}

void CPortConnectionDlg::FillAdjacentPorts() {
    adjacentList_.ResetContent();
    const int selected = freeList_.GetCurSel();
    if (selected < 0 || selected >= freePorts_.GetCount()) return;
    const PortDescription* reference = freePorts_[selected];
    for (int i = 0; i < freePorts_.GetCount(); ++i) {
        if (!ModelPortList::IsCompatiblePort(freePorts_[i], reference)) continue;
        const int item = adjacentList_.AddString(freePorts_[i]->name.Text());
        if (item >= 0) adjacentList_.SetItemData(item, static_cast<DWORD_PTR>(i));
    }
}

void CPortConnectionDlg::OnFreePortChanged() {
    FillAdjacentPorts();
    if (adjacentList_.GetCount() > 0) adjacentList_.SetCurSel(0);
}

void CPortConnectionDlg::OnOK() {
    const int selected = freeList_.GetCurSel();
    first_ = selected >= 0 && selected < freePorts_.GetCount() ? freePorts_[selected] : nullptr;
    second_ = nullptr;
    const int adjacent = adjacentList_.GetCurSel();
    if (adjacent >= 0) {
        const DWORD_PTR index = adjacentList_.GetItemData(adjacent);
        if (index < static_cast<DWORD_PTR>(freePorts_.GetCount())) second_ = freePorts_[static_cast<int>(index)];
    }
    CDialog::OnOK();
}
