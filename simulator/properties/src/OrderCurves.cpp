// The curve order dialog.

#include "properties/OrderCurves.h"

#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/resources.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"

namespace {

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

// The window cannot be made smaller than this (pixels).
constexpr int kOrderCurvesMinimumWidth = 300;
constexpr int kOrderCurvesMinimumHeight = 200;
constexpr int kMargin = 10;

RECT ControlRect(CWnd* dialog, int id) {
    RECT r{};
    if (CWnd* control = dialog->GetDlgItem(id)) {
        control->GetWindowRect(&r);
        dialog->ScreenToClient(&r);
    }
    return r;
}

void Place(CWnd* dialog, int id, int left, int top, int right, int bottom) {
    if (CWnd* control = dialog->GetDlgItem(id)) control->MoveWindow(left, top, right - left, bottom - top);
}

}  // namespace

BEGIN_MESSAGE_MAP(COrderCurves, CDialog)
    ON_BN_CLICKED(COrderCurves::kUpButton, &COrderCurves::OnUp)
    ON_BN_CLICKED(COrderCurves::kDownButton, &COrderCurves::OnDown)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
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
    RECT client{};
    GetClientRect(&client);
    LayOut(client.right, client.bottom);
    GraphPlot* graph = ToGraphPlot(plot);
    if (graph) {
        MyArray<Curve*>& curves = graph->GetCurves();
        for (int i = 0; i < curves.GetCount(); ++i) {
            MyString name;
            CurveData* y = curves[i] ? curves[i]->GetYData() : nullptr;
            if (y) y->GetName(name);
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
    for (int i = 0; i < list.GetCount(); ++i) list.SetItemData(i, static_cast<DWORD_PTR>(i));
}

void COrderCurves::OnOK() {
    ApplyOrder();
    CDialog::OnOK();
}

void COrderCurves::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (!info) return;
    info->ptMinTrackSize.x = kOrderCurvesMinimumWidth;
    info->ptMinTrackSize.y = kOrderCurvesMinimumHeight;
}

void COrderCurves::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    LayOut(cx, cy);
}

// The list fills the dialog; Up and Down keep to the right edge just above
// Close, which keeps to the bottom, right-aligned with the list.
void COrderCurves::LayOut(int width, int height) {
    if (!list.GetSafeHwnd() || !GetDlgItem(IDOK)) return;
    const RECT close = ControlRect(this, IDOK), down = ControlRect(this, kDownButton), up = ControlRect(this, kUpButton);
    const RECT label = ControlRect(this, kCurvesLabel);
    const int closeWidth = close.right - close.left, closeHeight = close.bottom - close.top;
    const int buttonWidth = down.right - down.left, buttonHeight = down.bottom - down.top;
    const int closeTop = height - kMargin - closeHeight;
    const int downTop = closeTop - kMargin - buttonHeight;
    const int upTop = downTop - 5 - (up.bottom - up.top);
    const int buttonLeft = width - kMargin - buttonWidth;
    Place(this, kDownButton, buttonLeft, downTop, width - kMargin, downTop + buttonHeight);
    Place(this, kUpButton, buttonLeft, upTop, width - kMargin, upTop + (up.bottom - up.top));
    const int listRight = buttonLeft - kMargin;
    Place(this, kCurveList, kMargin, label.bottom + 5, listRight, closeTop - kMargin);
    Place(this, IDOK, listRight - closeWidth, closeTop, listRight, closeTop + closeHeight);
}
