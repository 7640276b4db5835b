// The plot-order dialog.

#include "dialogs/OrderPlotsDialog.h"

#include "app/OrderDialogLayout.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "foundation/MyArray.h"
#include "platform/resources.h"
#include "plot/Plot.h"
#include "plot/PlotPanel.h"

namespace {

const platform::DialogItemTemplate kOrderPlotsItems[] = {
    {COrderPlotsDialog::kPlotsLabel, L"", WC_STATIC, SS_LEFT, 0, 7, 7, 60, 8, L"Plots:"},
    {COrderPlotsDialog::kPlotList, L"", WC_LISTBOX, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
     0, 7, 18, 130, 90, L""},
    {COrderPlotsDialog::kUpButton, L"", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 144, 60, 50, 14, L"Up"},
    {COrderPlotsDialog::kDownButton, L"", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 144, 78, 50, 14, L"Down"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 144, 114, 50, 14, L"Close"},
};
const platform::DialogTemplate kOrderPlots = {
    COrderPlotsDialog::IDD, L"IDD_ORDER_PLOTS_DIALOG", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0, 200,
    134, L"Order Plots", 8, L"MS Sans Serif", PLATFORM_ITEMS(kOrderPlotsItems)};
const platform::ResourceEntry kOrderPlotsResources[] = {PLATFORM_DIALOG(kOrderPlots)};
PLATFORM_MODULE_RESOURCES(kOrderPlotsResources);

}  // namespace

BEGIN_MESSAGE_MAP(COrderPlotsDialog, CDialog)
    ON_BN_CLICKED(COrderPlotsDialog::kUpButton, &COrderPlotsDialog::OnUp)
    ON_BN_CLICKED(COrderPlotsDialog::kDownButton, &COrderPlotsDialog::OnDown)
    ON_BN_CLICKED(IDOK, &COrderPlotsDialog::OnClose)
END_MESSAGE_MAP()

COrderPlotsDialog::COrderPlotsDialog(PlotPanel* panel, CWnd* parent) : CDialog(IDD, parent), panel(panel) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

void COrderPlotsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kPlotList, list);
}

BOOL COrderPlotsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    LayOutOrderDialog(layout, this, kPlotsLabel, kPlotList, kUpButton, kDownButton);
    if (!panel) return TRUE;
    for (int n = 0;; ++n) {
        Plot* plot = panel->GetNthPlotOfType(n, kAnyPlotType, 0);
        if (!plot) break;
        MyString title;
        plot->GetTitle(title);
        const int item = list.AddString(title.IsEmpty() ? L"Unknown Plot" : title.GetString());
        list.SetItemData(item, static_cast<DWORD_PTR>(n));
    }
    if (list.GetCount() > 0) list.SetCurSel(0);
    return TRUE;
}

// The selected item goes to another place with its index; the order is
// applied at once.
void COrderPlotsDialog::Move(int from, int to) {
    CString text;
    list.GetText(from, text);
    const DWORD_PTR index = list.GetItemData(from);
    list.DeleteString(from);
    const int item = list.InsertString(to, text.GetString());
    list.SetItemData(item, index);
    list.SetCurSel(item);
    ApplyOrder();
}

void COrderPlotsDialog::OnUp() {
    const int selected = list.GetCurSel();
    if (selected > 0) Move(selected, selected - 1);
}

void COrderPlotsDialog::OnDown() {
    const int selected = list.GetCurSel();
    if (selected >= 0 && selected < list.GetCount() - 1) Move(selected, selected + 1);
}

void COrderPlotsDialog::ApplyOrder() {
    if (!panel) return;
    MyArray<int> order;
    for (int i = 0; i < list.GetCount(); ++i) order.Add(static_cast<int>(list.GetItemData(i)));
    panel->ReorderPlots(order);
    panel->SetTiling(panel->GetTiling(), 1);
    panel->Draw();
    for (int i = 0; i < list.GetCount(); ++i) list.SetItemData(i, static_cast<DWORD_PTR>(i));
}

void COrderPlotsDialog::OnClose() {
    ApplyOrder();
    EndDialog(IDOK);
}
