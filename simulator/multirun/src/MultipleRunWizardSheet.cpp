// The multiple-run wizard sheet and its opener.

#include "multirun/MultipleRunWizardSheet.h"

#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "multirun/MultipleRun.h"
#include "platform/winapi.h"

namespace {

// The start modes 1 to 7: the run type written and the first page.
struct MulrunStartMode {
    // At -1 the run type copied from the model's settings stays as it is.
    int runType;
    int firstPage;
};
// The position is the start mode, so a new entry belongs at the end. Entry 0 keeps the stored run
// type and opens the type page; it also serves every mode outside the table. Mode 3, for example,
// writes CurveFit and opens the optimization page.
constexpr MulrunStartMode kMulrunStartModes[] = {
    {-1, CMultipleRunWizardSheet::kTypePage},
    {static_cast<int>(MulrunType::MultipleRun), CMultipleRunWizardSheet::kParsInitsPage},
    {static_cast<int>(MulrunType::Optimization), CMultipleRunWizardSheet::kOptimizationPage},
    {static_cast<int>(MulrunType::CurveFit), CMultipleRunWizardSheet::kOptimizationPage},
    {static_cast<int>(MulrunType::Sensitivity), CMultipleRunWizardSheet::kParsInitsPage},
    {static_cast<int>(MulrunType::ToleranceMonteCarlo), CMultipleRunWizardSheet::kParsInitsPage},
    {static_cast<int>(MulrunType::ToleranceVarianceAnalysis), CMultipleRunWizardSheet::kParsInitsPage},
    {static_cast<int>(MulrunType::DLL), CMultipleRunWizardSheet::kDllPage},
};

constexpr const wchar_t* kMulrunOverviewTopic = L"Toolboxes/Time_Domain_Toolbox/time_domain_toolbox.htm";

}  // namespace

IMPLEMENT_DYNAMIC(CMultipleRunWizardSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CMultipleRunWizardSheet, CPropertySheet)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CMultipleRunWizardSheet::CMultipleRunWizardSheet(LPCWSTR caption) : CPropertySheet(caption, nullptr, 0) {
    pageHistory.SetGrowBy(1);
}

CMultipleRunWizardSheet::~CMultipleRunWizardSheet() {
    // The sheet owns the working copy that Initialize allocates.
    delete workingSettings;
    workingSettings = nullptr;
}

// Call this before DoModal. Without a run or its settings it returns before adding a page or
// touching the working copy.
void CMultipleRunWizardSheet::Initialize(CMultipleRun* run, int startMode) {
    multipleRun = run;
    if (!run || !run->GetSettings()) return;
    // A repeated call refills the copy it already has, so nothing leaks and the pointer stays the
    // same.
    if (workingSettings) workingSettings->CopyFrom(*run->GetSettings());
    else workingSettings = new MulrunSettings(*run->GetSettings());
    while (GetPageCount() > 0) RemovePage(GetPageCount() - 1);
    // This is the page order of the sheet. The pages are lent by address, not handed over.
    CMulrunWizardPage* const pages[] = {&typePage,      &optimizationPage, &propertiesPage, &dllPage,
                                        &parsInitsPage, &tolerancePage,    &criteriumPage,  &finishPage};
    for (CMulrunWizardPage* page : pages) AddPage(page);
    for (CMulrunWizardPage* page : pages) page->sheet = this;
    SetWizardMode();
    const MulrunStartMode mode =
        startMode >= 0 && startMode < static_cast<int>(std::size(kMulrunStartModes)) ? kMulrunStartModes[startMode]
                                                                                       : kMulrunStartModes[0];
    if (mode.runType >= 0) workingSettings->RunType = mode.runType;
    // The first page is found by its dialog template id, so reordering the pages above does not
    // upset the start modes.
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i)->m_nTemplateId == static_cast<UINT>(mode.firstPage)) SetActivePage(i);
}

void CMultipleRunWizardSheet::PushPage(int id) { pageHistory.Add(id); }

// Takes back the latest pushed id: after pushing A and B it gives B, then A, then the type page
// for the empty history.
int CMultipleRunWizardSheet::PopPage() {
    const int count = pageHistory.GetCount();
    if (count == 0) return kTypePage;
    const int id = pageHistory[count - 1];
    pageHistory.RemoveAt(count - 1);
    return id;
}

// Copies the edits into the model's settings, which Initialize only reads. The result is 1 even
// when there was nothing to copy.
int CMultipleRunWizardSheet::ApplySettings() {
    if (workingSettings && multipleRun && multipleRun->GetSettings()) multipleRun->GetSettings()->CopyFrom(*workingSettings);
    return 1;
}

const wchar_t* CMultipleRunWizardSheet::RunTypeHelpTopic(int runType) {
    // A number that matches no case, such as -1, gets the overview topic.
    switch (static_cast<MulrunType>(runType)) {
        case MulrunType::MultipleRun: return L"Toolboxes/Time_Domain_Toolbox/ParameterSweep.htm";
        case MulrunType::Optimization: return L"Toolboxes/Time_Domain_Toolbox/Optimization.htm";
        case MulrunType::CurveFit: return L"Toolboxes/Time_Domain_Toolbox/CurveFitting.htm";
        case MulrunType::MonteCarlo:
        case MulrunType::ToleranceMonteCarlo: return L"Toolboxes/Time_Domain_Toolbox/MonteCarloAnalysis.htm";
        case MulrunType::DLL: return L"Toolboxes/Time_Domain_Toolbox/ExternalDLL.htm";
        case MulrunType::Sensitivity: return L"Toolboxes/Time_Domain_Toolbox/Sensitivity_Analysis.htm";
        case MulrunType::ToleranceVarianceAnalysis: return L"Toolboxes/Time_Domain_Toolbox/VariationAnalysis.htm";
        default: return kMulrunOverviewTopic;
    }
}

void CMultipleRunWizardSheet::ShowRunTypeHelp(const MulrunSettings& settings) {
    ShowHelpTopic(RunTypeHelpTopic(settings.RunType), 12);
}

int CMultipleRunWizardSheet::OnCreate(LPCREATESTRUCT create) {
    if (CPropertySheet::OnCreate(create) == -1) return -1;
    // The zeros are ignored because of the no-move and no-size flags; just the stacking order
    // changes. The window must exist first, hence the base call above.
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
    return 0;
}

// Does nothing without a model or its run. The result of DoModal is not used and nothing is copied
// back here; that is the job of ApplySettings while the sheet is open.
void RunMultipleRunWizard(Model* model, int startMode) {
    CMultipleRun* run = model ? model->GetMultipleRun() : nullptr;
    if (!run) return;
    const std::wstring caption = SimulatorMessage(L"IDS_MULRUN_WIZARD_STRING", L"Multiple Run Wizard");
    CMultipleRunWizardSheet sheet(caption.c_str());
    sheet.Initialize(run, startMode);
    sheet.DoModal();
}
