// The FFT settings page.
#include "properties/FFTPage.h"

#include "app/HelpTopics.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/controls.h"
#include "platform/resources.h"
#include "plot/FFTPlot.h"

namespace {

using FFTPageIds = CFFTPage;

const platform::DialogItemTemplate kFFTItems[] = {
    {FFTPageIds::kPlotGroup, L"IDC_PLOT_PROPERTIES_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 150, 40, L"Plot Properties"},
    {FFTPageIds::kPairWise, L"IDC_PAIR_WISE_SUBTRACT_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 18, 136, 10,
     L"&Pair-wise transfer function"},
    {FFTPageIds::kShowPeaks, L"IDC_SHOW_PEAKS_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 31, 136, 10,
     L"Show Peaks"},
    {FFTPageIds::kFrequencyGroup, L"IDC_FREQUENCY_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 164, 7, 90, 40, L"Frequency"},
    {FFTPageIds::kHertz, L"IDC_FREQUENCY_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 171, 18, 76, 10,
     L"Hertz"},
    {FFTPageIds::kRadPerSec, L"IDC_FREQUENCY_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 171, 31, 76, 10, L"rad/sec"},
    {FFTPageIds::kFilterGroup, L"IDC_FILTER_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 52, 150, 70, L"Filter"},
    {FFTPageIds::kCompensateMean, L"IDC_COMPENSATE_MEAN", WC_BUTTON, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 0, 14, 63, 136,
     10, L"Subtract &DC component"},
    {FFTPageIds::kIntegrateResult, L"IDC_INTEGRATE_RESULT", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 76, 136, 10,
     L"&Integrate Data"},
    {FFTPageIds::kWindowLabel, L"IDC_ANTI_ALIAS_WINDOW_STATIC", WC_STATIC, SS_LEFT, 0, 14, 91, 136, 8,
     L"Anti-Leakage Window:"},
    {FFTPageIds::kWindowList, L"", WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 14, 102, 136, 60, L""},
    {FFTPageIds::kMethodGroup, L"IDC_METHOD_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 164, 52, 90, 28, L"Method"},
    {FFTPageIds::kAccurate, L"IDC_FFT_METHOD_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 0, 171, 63, 76, 10,
     L"Accurate"},
    {FFTPageIds::kOutputGroup, L"IDC_OUTPUT_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 127, 247, 52, L"Output"},
    {FFTPageIds::kAmplitudeAndPhase, L"IDC_FFT_OUTPUT_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 14,
     138, 200, 10, L"Amplitude and Phase"},
    {FFTPageIds::kFrequencySpectrum, L"IDC_FFT_OUTPUT_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 14, 151, 200, 10,
     L"Frequency Spectrum"},
    {FFTPageIds::kPowerSpectralDensity, L"IDC_FFT_OUTPUT_RADIO3", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 14, 164, 200, 10,
     L"Power Spectral Density"},
    {FFTPageIds::kHelpButton, L"IDC_HELP", WC_BUTTON, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 0, 204, 186, 50, 14, L"&Help"},
};
const platform::DialogTemplate kFFT = {
    FFTPageIds::IDD, L"IDD_FFTPLOT_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 261, 207, L"FFT Settings", 8, L"MS Sans Serif",
    PLATFORM_ITEMS(kFFTItems)};
const platform::ResourceEntry kFFTResources[] = {PLATFORM_DIALOG(kFFT)};
PLATFORM_MODULE_RESOURCES(kFFTResources);

int FFTFlag(int value) { return value != 0 ? 1 : 0; }

}  // namespace

BEGIN_MESSAGE_MAP(CFFTPage, CPropertyPage)
    ON_BN_CLICKED(CFFTPage::kHelpButton, &CFFTPage::OnHelp)
END_MESSAGE_MAP()

CFFTPage::CFFTPage() : CPropertyPage(IDD) { m_lpDialogTemplate = SimulatorDialogTemplate(IDD); }

void CFFTPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, kPairWise, m_pairWise);
    DDX_Check(dx, kShowPeaks, m_showPeaks);
    DDX_Radio(dx, kHertz, m_frequency);
    DDX_Check(dx, kCompensateMean, m_compensateMean);
    DDX_Check(dx, kIntegrateResult, m_integrate);
    DDX_CBIndex(dx, kWindowList, m_window);
    DDX_Check(dx, kAccurate, m_accurate);
    DDX_Radio(dx, kAmplitudeAndPhase, m_output);
}

BOOL CFFTPage::OnInitDialog() {
    if (CWnd* list = GetDlgItem(kWindowList)) {
        for (const wchar_t* name : {L"None", L"Hamming", L"Hann", L"Quadratic"})
            list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    CPropertyPage::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    return TRUE;
}

void CFFTPage::SetPlot(CPlotPropertiesSheet* sheet, FFTPlot* plot) {
    m_sheet = sheet;
    if (!plot) return;
    m_pairWise = FFTFlag(plot->GetPairWiseSubtract());
    m_showPeaks = FFTFlag(plot->GetShowPeaks());
    m_frequency = plot->GetFrequencyType();
    m_compensateMean = FFTFlag(plot->GetCompensateMeanValue());
    m_integrate = FFTFlag(plot->GetIntegrateResult());
    m_window = plot->GetAntiAliasWindow();
    m_accurate = FFTFlag(plot->GetMethodAccurate());
    m_output = plot->GetFFTType();
}

void CFFTPage::ApplyToPlot(FFTPlot* plot) {
    if (!plot) return;
    plot->SetPairWiseSubtract(m_pairWise == 1);
    plot->SetShowPeaks(m_showPeaks == 1);
    plot->SetFrequencyType(m_frequency);
    plot->SetCompensateMeanValue(m_compensateMean == 1);
    plot->SetIntegrateResult(m_integrate == 1);
    plot->SetAntiAliasWindow(m_window);
    plot->SetMethodAccurate(m_accurate == 1);
    plot->SetFFTType(m_output);
}

void CFFTPage::OnHelp() { ShowHelpTopic(L"Toolboxes/Frequency_Domain_Toolbox/FFT_Analysis/FFTAnalysis.htm", 0); }
