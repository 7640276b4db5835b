// The plot properties sheet.

#include "properties/PlotPropertiesSheet.h"

#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/resources.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"

namespace {

const platform::DialogItemTemplate kAxisAndCurveItems[] = {
    {CAxisAndCurvePage::kCurveList, L"", WC_LISTBOX, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
     0, 7, 7, 200, 120, L""},
};
const platform::DialogTemplate kAxisAndCurve = {
    CAxisAndCurvePage::IDD, L"IDD_AXIS_CURVE_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 214, 134, L"Axis and Curves", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kAxisAndCurveItems)};
const platform::ResourceEntry kAxisAndCurveResources[] = {PLATFORM_DIALOG(kAxisAndCurve)};
PLATFORM_MODULE_RESOURCES(kAxisAndCurveResources);

}  // namespace

CAxisAndCurvePage::CAxisAndCurvePage() : CPropertyPage(IDD) { m_lpDialogTemplate = SimulatorDialogTemplate(IDD); }

void CAxisAndCurvePage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kCurveList, list);
}

BOOL CAxisAndCurvePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    FillList();
    return TRUE;
}

void CAxisAndCurvePage::SetPlot(Plot* shown) {
    plot = shown;
    FillList();
}

void CAxisAndCurvePage::FillList() {
    if (!list.GetSafeHwnd()) return;
    list.ResetContent();
    if (GraphPlot* graph = ToGraphPlot(plot)) {
        MyArray<Curve*>& curves = graph->GetCurves();
        for (int i = 0; i < curves.GetCount(); ++i) {
            MyString name;
            CurveData* y = curves[i] ? curves[i]->GetYData() : nullptr;
            if (y) y->GetName(name);
            list.AddString(y ? name.GetString() : L"Unknown Curve");
        }
    }
    if (selectedCurve >= 0) list.SetCurSel(selectedCurve);
}

void CAxisAndCurvePage::SelectCurve(int curve, int) {
    selectedCurve = curve;
    if (list.GetSafeHwnd()) list.SetCurSel(curve);
}

CPlotPropertiesSheet::CPlotPropertiesSheet(LPCWSTR title, CWnd* parent, UINT firstPage)
    : CPropertySheet(title, parent, firstPage) {
    AddPage(&axisAndCurve);
}

void CPlotPropertiesSheet::SetPlot(Plot* shown, int index) {
    plot = shown;
    modelIndex = index;
    axisAndCurve.SetPlot(shown);
}

void CPlotPropertiesSheet::SelectCurve(int curve, int chooseVariable) {
    SetActivePage(&axisAndCurve);
    axisAndCurve.SelectCurve(curve, chooseVariable);
}
