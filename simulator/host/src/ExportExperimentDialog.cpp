// The "Export Experiment" dialog.

#include "host/ExportExperimentDialog.h"

#include "app/DialogRows.h"
#include "app/HelpTopics.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/resources.h"

namespace {

using Dialog = CExportExperimentDialog;

const platform::DialogItemTemplate kExportExperimentItems[] = {
    {Dialog::kExperimentGroup, L"IDC_EXP_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 150, 142, L"Experiment"},
    {Dialog::kParameters, L"IDC_PARAMETERS", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 16, 20, 130, 10,
     L"&Parameters"},
    {Dialog::kInitialValues, L"IDC_INITIAL_VALUES", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 16, 34, 130, 10,
     L"&Initial Values"},
    {Dialog::kConstants, L"IDC_CONSTANTS", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 16, 48, 130, 10, L"Constants"},
    {Dialog::kPlotSpecifications, L"IDC_PLOTSPECS", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 16, 62, 130, 10,
     L"P&lot Specifications"},
    {Dialog::kRunSpecifications, L"IDC_RUN_SPECS", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 16, 76, 130, 10,
     L"&Run Specifications"},
    {Dialog::kFrequencyAnalysis, L"IDC_FREQUENCY_ANAL", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 16, 90, 130, 10,
     L"&Frequency Analysis"},
    {Dialog::kMultipleRunSpecifications, L"IDC_MULRUN_SPECS", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 16, 104,
     130, 10, L"&Multiple Run Specifications"},
    {Dialog::kExportDataSpecifications, L"IDC_EXPORT_SPECS", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 16, 118, 130,
     10, L"&Export Data Specifications"},
    {Dialog::kBreakPoints, L"IDC_BREAK_POINTS", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 16, 132, 130, 10,
     L"&BreakPoints"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 7, 156, 46, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 59, 156, 46, 14, L"Cancel"},
    {Dialog::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 111, 156, 46, 14, L"&Help"},
};
const platform::DialogTemplate kExportExperiment = {
    Dialog::IDD, L"IDD_EXPORT_EXPERIMENT", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 164, 177,
    L"Export Experiment", 8, L"MS Sans Serif", PLATFORM_ITEMS(kExportExperimentItems)};
const platform::ResourceEntry kExportExperimentResources[] = {PLATFORM_DIALOG(kExportExperiment)};
PLATFORM_MODULE_RESOURCES(kExportExperimentResources);

// The check boxes and the sections they choose.
constexpr DialogRowKind kExportCheck = DialogRowKind::kCheck;
const DialogRow<Dialog> kExportExperimentRows[] = {
    {Dialog::kBreakPoints, kExportCheck, &Dialog::breakPoints},
    {Dialog::kExportDataSpecifications, kExportCheck, &Dialog::exportDataSpecifications},
    {Dialog::kMultipleRunSpecifications, kExportCheck, &Dialog::multipleRunSpecifications},
    {Dialog::kParameters, kExportCheck, &Dialog::parameters},
    {Dialog::kPlotSpecifications, kExportCheck, &Dialog::plotSpecifications},
    {Dialog::kRunSpecifications, kExportCheck, &Dialog::runSpecifications},
    {Dialog::kInitialValues, kExportCheck, &Dialog::initialValues},
    {Dialog::kFrequencyAnalysis, kExportCheck, &Dialog::frequencyAnalysis},
    {Dialog::kConstants, kExportCheck, &Dialog::constants},
};

}  // namespace

BEGIN_MESSAGE_MAP(CExportExperimentDialog, CDialog)
    ON_BN_CLICKED(CExportExperimentDialog::kHelpButton, &CExportExperimentDialog::OnHelp)
END_MESSAGE_MAP()

CExportExperimentDialog::CExportExperimentDialog(CWnd* parent) : CDialog(IDD, parent) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

void CExportExperimentDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    ExchangeDialogRows(dx, *this, kExportExperimentRows);
}

BOOL CExportExperimentDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

void CExportExperimentDialog::OnHelp() {
    ShowHelpTopic(L"Simulator/Running/Exporting_Simulations.htm", 1);
}
