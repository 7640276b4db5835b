// The histogram page of the plot properties sheet.
#include "properties/HistogramPage.h"

#include "app/HelpTopics.h"
#include "base/SimulatorProfile.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/resources.h"
#include "plot/Histogram.h"

namespace {

using HistogramIds = CHistogramPage;

// Positions and sizes are in dialog units. The spin has UDS_SETBUDDYINT but no UDS_AUTOBUDDY, so
// it writes into the bar count edit only after OnInitDialog names that edit as its buddy. The two
// swatches are BS_OWNERDRAW: Windows paints nothing for them, and the CColorButton members
// attached in DoDataExchange do the drawing.
const platform::DialogItemTemplate kHistogramItems[] = {
    {HistogramIds::kBarsLabel, L"IDC_BUCKETS_STATIC", WC_STATIC, SS_LEFT, 0, 14, 17, 60, 8, L"Number of Bars :"},
    {HistogramIds::kBars, L"", WC_EDIT, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 78, 14, 42, 15, L""},
    {HistogramIds::kBarsSpin, L"", UPDOWN_CLASS, UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 0, 120, 14, 10, 15,
     L""},
    {HistogramIds::kColorGroup, L"IDC_COLOR_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 40, 180, 78, L"Color"},
    {HistogramIds::kBarLabel, L"IDC_BAR_STATIC", WC_STATIC, SS_LEFT, 0, 16, 58, 30, 8, L"Bar:"},
    {HistogramIds::kBarSwatchFrame, L"", WC_BUTTON, BS_GROUPBOX, 0, 50, 50, 44, 22, L""},
    {HistogramIds::kBarSwatch, L"", WC_BUTTON, BS_OWNERDRAW, 0, 54, 56, 36, 12, L"Clr"},
    {HistogramIds::kBarColorButton, L"IDC_HIST_COLOR_BUT", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 104, 55, 50, 14,
     L"&Color"},
    {HistogramIds::kFrameLabel, L"IDC_LINE_COLOR_STATIC", WC_STATIC, SS_LEFT, 0, 16, 90, 30, 8, L"Frame:"},
    {HistogramIds::kFrameSwatchFrame, L"", WC_BUTTON, BS_GROUPBOX, 0, 50, 82, 44, 22, L""},
    {HistogramIds::kFrameSwatch, L"", WC_BUTTON, BS_OWNERDRAW, 0, 54, 88, 36, 12, L"Clr"},
    {HistogramIds::kFrameColorButton, L"IDC_HIST_LINE_COLOR_BUT", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 104, 87, 50,
     14, L"&Color"},
    {HistogramIds::kSetAsDefault, L"IDC_SET_DEFAULT", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 130, 100, 10,
     L"Set As &Default"},
    {HistogramIds::kHelpButton, L"IDC_HELP_BUT", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 272, 234, 50, 14, L"&Help"},
};
// A property sheet takes the tab's text from the template's title, here "Histogram".
const platform::DialogTemplate kHistogram = {
    HistogramIds::IDD, L"IDD_HISTOGRAM_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 329, 255, L"Histogram", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kHistogramItems)};
const platform::ResourceEntry kHistogramResources[] = {PLATFORM_DIALOG(kHistogram)};
PLATFORM_MODULE_RESOURCES(kHistogramResources);

// The stored Set As Default choice.
constexpr const wchar_t* kDialogSection = L"DialogProps";
// SetHistogram reads this entry and ApplyToHistogram writes it, so both have to go on using the
// same section and key.
constexpr const wchar_t* kSetAsDefaultKey = L"HistogramSetAsDefault";

// A swatch has no window until the page is first shown, while its colour may be set earlier. The
// handle test lets SetHistogram run at either time.
void RepaintSwatch(CColorButton& button) {
    if (button.GetSafeHwnd()) button.Invalidate();
}

}  // namespace

BEGIN_MESSAGE_MAP(CHistogramPage, CPropertyPage)
    ON_BN_CLICKED(CHistogramPage::kBarColorButton, &CHistogramPage::OnBarColor)
    ON_BN_CLICKED(CHistogramPage::kFrameColorButton, &CHistogramPage::OnFrameColor)
    ON_BN_CLICKED(CHistogramPage::kHelpButton, &CHistogramPage::OnHelp)
END_MESSAGE_MAP()

CHistogramPage::CHistogramPage() : CPropertyPage(IDD) { m_lpDialogTemplate = SimulatorDialogTemplate(IDD); }

// DDV_MinMaxInt has to follow the DDX_Text of the same edit directly, because MFC returns the
// focus to the control exchanged last. A count out of range throws out of this method when saving,
// so the check box below is then not read and m_setAsDefault keeps its former value.
void CHistogramPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kFrameSwatch, m_frameColorButton);
    DDX_Control(dx, kBarSwatch, m_barColorButton);
    DDX_Control(dx, kBarsSpin, m_spin);
    DDX_Text(dx, kBars, m_numberOfBars);
    DDV_MinMaxInt(dx, m_numberOfBars, kMinimumBars, kMaximumBars);
    DDX_Check(dx, kSetAsDefault, m_setAsDefault);
}

BOOL CHistogramPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    // The base OnInitDialog has run the exchange by now, which attached m_spin to its window;
    // before that these two calls would have no control to work on. Without a range an up-down
    // control runs from 100 down to 0, and its up arrow counts downwards.
    m_spin.SetBuddy(GetDlgItem(kBars));
    m_spin.SetRange(0, 10000);
    return TRUE;
}

// Copies the histogram's values into the members; the edit and the check box receive them through
// the exchange when the page is created.
void CHistogramPage::SetHistogram(CPropertySheet* owner, Histogram* histogram) {
    if (!histogram) return;
    m_owner = owner;
    m_barColorButton.m_color = histogram->barColor;
    RepaintSwatch(m_barColorButton);
    m_frameColorButton.m_color = histogram->lineColor;
    RepaintSwatch(m_frameColorButton);
    m_numberOfBars = histogram->GetNumberOfBars();
    // The present member value is the fallback, so a profile without this entry leaves the choice
    // as it was.
    m_setAsDefault = SimulatorProfile().GetProfileInt(kDialogSection, kSetAsDefaultKey, m_setAsDefault);
}

void CHistogramPage::ApplyToHistogram(Histogram* histogram) {
    // A page that was never opened has no window to read, and its members still hold what
    // SetHistogram put there. Applying then writes the same values back.
    if (GetSafeHwnd()) UpdateData(TRUE);
    if (!histogram) return;
    histogram->barColor = m_barColorButton.m_color;
    histogram->lineColor = m_frameColorButton.m_color;
    histogram->SetNumberOfBars(m_numberOfBars);
    SimulatorProfile().WriteProfileInt(kDialogSection, kSetAsDefaultKey, m_setAsDefault);
    // Comes after the setters above, so the histogram already carries the new colours and bar
    // count when it writes its defaults.
    if (m_setAsDefault == 1) histogram->WriteDefaultSettings();
}

// Only the swatch's colour is involved here; the histogram receives it in ApplyToHistogram.
void CHistogramPage::OnBarColor() { m_barColorButton.PickColor(); }

void CHistogramPage::OnFrameColor() { m_frameColorButton.PickColor(); }

void CHistogramPage::OnHelp() { ShowHelpTopic(L"Toolboxes/variationanalysis.htm", 0); }
