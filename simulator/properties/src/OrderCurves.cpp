// The curve order dialog.

#include "properties/OrderCurves.h"

#include "app/OrderDialogLayout.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/resources.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"

namespace {

// Lets the user reorder the curves of a plot with Up and Down in a list box. Each row keeps its
// curve's index as item data, so a moved row still tells which curve it stands for. A move that
// succeeds goes straight to ApplyOrder, which reads the indexes from top to bottom, hands them to
// the graph, redraws it and numbers the rows afresh. OnOK applies once more before closing.
const platform::DialogItemTemplate kOrderCurvesItems[] = {
    {COrderCurves::kCurvesLabel, L"IDC_CURVES_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 57, 8, L"Curves:"},
    {COrderCurves::kCurveList, L"", WC_LISTBOX, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
     0, 7, 16, 159, 81, L""},
    {COrderCurves::kUpButton, L"IDC_UP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 171, 63, 40, 14, L"Up"},
    {COrderCurves::kDownButton, L"IDC_DOWN_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 171, 83, 40, 14, L"Down"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 117, 104, 50, 14, L"Close"},
};
const platform::DialogTemplate kOrderCurves = {
    COrderCurves::IDD, L"IDD_ORDER_CURVES_DIALOG", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, 0, 0, 218, 124,
    L"Order Curves", 8, L"MS Sans Serif", PLATFORM_ITEMS(kOrderCurvesItems)};
const platform::ResourceEntry kOrderCurvesResources[] = {PLATFORM_DIALOG(kOrderCurves)};
PLATFORM_MODULE_RESOURCES(kOrderCurvesResources);

}  // namespace

BEGIN_MESSAGE_MAP(COrderCurves, CDialog)
    ON_BN_CLICKED(COrderCurves::kUpButton, &COrderCurves::OnUp)
    ON_BN_CLICKED(COrderCurves::kDownButton, &COrderCurves::OnDown)
END_MESSAGE_MAP()

COrderCurves::COrderCurves(Plot* plot, CWnd* parent) : CDialog(IDD, parent), plot(plot) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

void COrderCurves::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kCurveList, list);
}

BOOL COrderCurves::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    LayOutOrderDialog(layout, this, kCurvesLabel, kCurveList, kUpButton, kDownButton);
    GraphPlot* graph = ToGraphPlot(plot);
    if (graph) {
        MyArray<Curve*>& curves = graph->GetCurves();
        for (int i = 0; i < curves.GetCount(); ++i) {
            MyString name;
            CurveData* y = curves[i] ? curves[i]->GetYData() : nullptr;
            if (y) y->GetName(name);
            // The list style has no LBS_SORT, so AddString appends and the rows start in curve
            // order. A null curve or one without Y data still gets a row, which keeps one row per
            // curve.
            int row = list.AddString(y ? name.GetString() : L"Unknown Curve");
            list.SetItemData(row, static_cast<DWORD_PTR>(i));
        }
    }
    if (list.GetCount() > 0) list.SetCurSel(0);
    return TRUE;
}

bool COrderCurves::MoveSelection(int step) {
    const int selected = list.GetCurSel();
    const int target = selected + step;
    if (selected < 0 || target < 0 || target >= list.GetCount()) return false;
    const DWORD_PTR data = list.GetItemData(selected);
    CString text;
    list.GetText(selected, text);
    // Text and data are read beforehand because deleting the row discards both. The target needs
    // no correction after the removal: moving B down in A, B, C deletes row 1 and inserts at 2,
    // giving A, C, B.
    list.DeleteString(static_cast<UINT>(selected));
    list.InsertString(target, text);
    list.SetItemData(target, data);
    list.SetCurSel(target);
    return true;
}

void COrderCurves::OnUp() {
    if (MoveSelection(-1)) ApplyOrder();
}

void COrderCurves::OnDown() {
    if (MoveSelection(1)) ApplyOrder();
}

void COrderCurves::ApplyOrder() {
    MyArray<int> order;
    for (int i = 0; i < list.GetCount(); ++i) order.Add(static_cast<int>(list.GetItemData(i)));
    if (GraphPlot* graph = ToGraphPlot(plot)) {
        graph->SetCurveOrder(order);
        graph->DrawToWindow(1);
    }
    // With rows A, B, C and C moved up, the order sent is 0, 2, 1. The rows then count 0, 1, 2
    // again, so the next order is relative to the arrangement just applied.
    for (int i = 0; i < list.GetCount(); ++i) list.SetItemData(i, static_cast<DWORD_PTR>(i));
}

void COrderCurves::OnOK() {
    ApplyOrder();
    CDialog::OnOK();
}
