// The sensitivity analysis result dialog.

#include "multirun/MulrunSensitivityAnalysisDialog.h"

#include <memory>
#include <vector>

#include "MulrunWizardTexts.h"
#include "app/DialogPlacement.h"
#include "base/SimulatorResources.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "multirun/MultipleRun.h"
#include "multirun/MultipleRunResultsDialog.h"
#include "platform/format.h"
#include "platform/modules.h"
#include "platform/winapi.h"

namespace {

// The module that holds this code, found from an address within it. The dialog icon is loaded from
// there, which need not be the program's main module.
HINSTANCE LibraryModule() { return platform::ModuleOfAddress(&platform::kThisModuleAnchor); }

std::wstring Number(double value) { return platform::FormatW(L"%.13lg", value); }
// The doubled sign prints one percent sign, so 5 becomes "5(%)". The value must already be in
// percent.
std::wstring Percent(double value) { return platform::FormatW(L"%.13lg(%%)", value); }

}  // namespace

BEGIN_MESSAGE_MAP(CMulrunSensitivityAnalysisDialog, CDialog)
    ON_BN_CLICKED(CMulrunSensitivityAnalysisDialog::kHelpButton, &CMulrunSensitivityAnalysisDialog::OnHelp)
    ON_NOTIFY(NM_CLICK, CMulrunSensitivityAnalysisDialog::kResultList, &CMulrunSensitivityAnalysisDialog::OnClickResultList)
    ON_WM_SIZE()
    ON_BN_CLICKED(CMulrunSensitivityAnalysisDialog::kShowResultsButton, &CMulrunSensitivityAnalysisDialog::OnShowResults)
END_MESSAGE_MAP()

CMulrunSensitivityAnalysisDialog::CMulrunSensitivityAnalysisDialog(CMultipleRun* run, Model* model, CWnd* parent)
    : CDialog(IDD, parent), multipleRun(run), model(model) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

CMulrunSensitivityAnalysisDialog::~CMulrunSensitivityAnalysisDialog() = default;

void CMulrunSensitivityAnalysisDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kResultList, resultList);
    DDX_Text(dx, kYText, yText);
}

// Sets the dialog up in an order that matters: the result text is read, the controls are attached,
// the size is restored, and the table is filled last.
BOOL CMulrunSensitivityAnalysisDialog::OnInitDialog() {
    // The result line keeps the template's text until the table is filled.
    GetDlgItemText(kYText, yText);
    // The base call writes yText to its control through DoDataExchange. Without the read above, it
    // would replace the template's text with an empty one.
    CDialog::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    icon = ::LoadIconW(LibraryModule(), MAKEINTRESOURCEW(CMultipleRunResultsDialog::kIcon));
    if (icon) SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    resultList.ModifyStyle(0, LVS_SHOWSELALWAYS);
    // Comes after the controls are attached, because a new size leads to OnSize, which leaves the
    // layout alone while the list has no window.
    RestoreDialogPlacement(*this, kPlacementName, PlacementRule::kScaled);
    // Without usable results the dialog still opens, and a yText already composed by FillTable is
    // not shown.
    if (!FillTable()) return TRUE;
    UpdateData(FALSE);
    return TRUE;
}

// Builds the columns, the result line and one row for each varied variable. Variable i owns the
// runs 2 * i and 2 * i + 1, so the rows depend on that order of the results. Returns 1 when the
// rows were made and 0 when there were no settings or too few results.
int CMulrunSensitivityAnalysisDialog::FillTable() {
    struct Column {
        std::wstring header;
        int width;
    };
    const Column columns[] = {
        {L"x = " + MulrunText(L"Parameter", L"Parameter"), 100},
        {MulrunText(L"NominalValueX", L"Nominal Value x"), 125},
        {L"dx(%)", 70},
        {L"dy", 125},
        {L"dy(%)", 135},
        {L"dy/dx " + MulrunText(L"Sensitivity", L"Sensitivity") + L" (%)", 135},
    };
    // The columns come before the checks below, so an analysis without results still shows its
    // headings.
    for (int c = 0; c < static_cast<int>(std::size(columns)); ++c)
        resultList.InsertColumn(c, columns[c].header.c_str(), LVCFMT_RIGHT, columns[c].width);
    const MulrunSettings* settings = multipleRun ? multipleRun->GetSettings() : nullptr;
    if (!settings) return 0;
    if (settings->resultVariable) {
        MyString label(settings->OptimizationVariable);
        MyString unit;
        // The unit is added only when the variable reports one; otherwise the label stays the bare
        // name, without a trailing space.
        if (settings->resultVariable->AppendUnitText(unit)) {
            label.AppendChar(L' ');
            label.Append(unit);
        }
        if (!settings->CompareVariable.IsEmpty()) {
            label.AppendWide(L" - ");
            label.Append(settings->CompareVariable);
        }
        yText = (L"y = " + MulrunText(L"CriteriumResult", L"Criterium Result") + L" = " + label.Text()).c_str();
    }
    const int n = settings->GetVariableCount();
    const std::vector<double> results = multipleRun->GetResults();
    const int count = static_cast<int>(results.size());
    // Three variables need at least six results; further ones are ignored. The test for 0 is
    // needed on its own, since without variables 2 * n is 0 as well.
    if (count == 0 || count < 2 * n) return 0;
    const double y0 = multipleRun->GetNominalResult();
    const std::wstring cannot = MulrunText(L"CannotDetermineRelativeResult", L"Cannot determine relative result");
    for (int i = 0; i < n; ++i) {
        const MulrunVar& varied = *settings->GetVariable(i);
        // The copy belongs to this function and is freed at the end of each pass.
        std::unique_ptr<MyArray<double>> values(varied.CopyValues());
        // x0 in the display unit, as dx is: their ratio is then the same in
        // any unit.
        const double x0 = varied.GetNominalDisplay();
        // Half the difference between the variable's two runs: results of 9.8 and 10.4 give dy =
        // 0.3.
        const double dy = (results[2 * i + 1] - results[2 * i]) * 0.5;
        // Half the difference of the two values that the variable had in those same runs. If the
        // values do not reach that far, dx is 0 and the last column shows the "cannot determine"
        // text.
        const double dx = values->GetCount() > 2 * i + 1 ? ((*values)[2 * i + 1] - (*values)[2 * i]) * 0.5 : 0.0;
        resultList.InsertItem(i, MulrunVariableHeader(varied).Text());
        resultList.SetItemText(i, 1, Number(varied.GetNominal()).c_str());
        resultList.SetItemText(i, 2, Percent(varied.GetTolerancePercentage()).c_str());
        resultList.SetItemText(i, 3, Number(dy).c_str());
        // Relative to the nominal result: dy = 0.3 with y0 = 10 shows 3(%). A nominal result of 0
        // has no relative change, so text takes its place.
        resultList.SetItemText(i, 4, y0 != 0.0 ? Percent(dy / y0 * 100.0).c_str() : cannot.c_str());
        // The relative change of y over that of x. With dy / y0 = 0.03, dx = 0.5 and x0 = 5 this
        // is 0.03 / 0.1 * 100 = 30 percent. Each of the three divisors is tested, as a single zero
        // makes the figure meaningless.
        resultList.SetItemText(i, 5,
                               dx != 0.0 && y0 != 0.0 && x0 != 0.0 ? Percent((dy / y0) / (dx / x0) * 100.0).c_str()
                                                                    : cannot.c_str());
    }
    return 1;
}

BOOL CMulrunSensitivityAnalysisDialog::DestroyWindow() {
    // The placement is saved while the window still exists, under the name that OnInitDialog
    // restores it from. Without a window there is no rectangle to save.
    if (m_hWnd) {
        RECT rect{};
        GetWindowRect(&rect);
        SaveDialogPlacement(kPlacementName, rect);
    }
    icon = nullptr;  // a shared resource icon: nothing to free
    return CDialog::DestroyWindow();
}

void CMulrunSensitivityAnalysisDialog::OnHelp() { ShowMulrunResultsHelp(multipleRun, 1); }

void CMulrunSensitivityAnalysisDialog::OnClickResultList(NMHDR* header, LRESULT* result) {
    SelectRowBesideClick(resultList, header);
    *result = 0;
}

// Lays the controls out from the new client size: the list fills the middle, help and close stand
// at the lower right, and the results button at the lower left. The buttons keep their own sizes.
void CMulrunSensitivityAnalysisDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive while the dialog is being created, before the list is attached.
    if (!resultList.GetSafeHwnd()) return;
    auto sizeOf = [this](int id) {
        CRect rect;
        if (CWnd* item = GetDlgItem(id)) item->GetWindowRect(&rect);
        // The rectangle is in screen coordinates, so just its width and height may be used for the
        // moves below.
        return rect;
    };
    const CRect help = sizeOf(kHelpButton), close = sizeOf(IDOK), values = sizeOf(kShowResultsButton);
    // Positions are worked out from the right edge with gaps of 10: for cx = 600 and buttons 80
    // wide, help starts at 510 and close at 420.
    const int helpLeft = cx - 10 - help.Width();
    if (CWnd* item = GetDlgItem(kHelpButton)) item->MoveWindow(helpLeft, cy - 10 - help.Height(), help.Width(), help.Height());
    if (CWnd* item = GetDlgItem(IDOK))
        item->MoveWindow(helpLeft - 10 - close.Width(), cy - 10 - close.Height(), close.Width(), close.Height());
    // Leaves 30 above for the result line and 40 below for the buttons: with cy = 400 the list is
    // 330 high and ends at 360.
    resultList.MoveWindow(10, 30, cx - 20, cy - 40 - 30);
    if (CWnd* item = GetDlgItem(kShowResultsButton))
        item->MoveWindow(10, cy - 10 - values.Height(), values.Width(), values.Height());
    for (int id : {kHelpButton, static_cast<int>(IDOK), kResultList, kShowResultsButton})
        if (CWnd* item = GetDlgItem(id)) item->Invalidate();
}

void CMulrunSensitivityAnalysisDialog::OnShowResults() {
    CMultipleRunResultsDialog dialog(multipleRun, model, this);
    dialog.DoModal();
}
