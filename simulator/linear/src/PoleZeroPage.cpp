// The pole-zero plot page.
#include "linear/PoleZeroPage.h"

#include "base/SimulatorProfile.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/resources.h"
#include "plot/PoleZeroPlot.h"

namespace {

// The spin control has no automatic buddy style, so OnInitDialog must attach it to the edit field
// before its arrows can change the number.
const platform::DialogItemTemplate kPoleZeroItems[] = {
    {CPoleZeroPage::kThicknessLabel, L"IDC_POLE_ZERO_THICKNESS_STATIC", WC_STATIC, SS_LEFT, 0, 7, 9, 80, 8,
     L"Pole/Zero thickness:"},
    {CPoleZeroPage::kThicknessEdit, L"", WC_EDIT, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 0, 90, 7, 30, 12,
     L""},
    {CPoleZeroPage::kThicknessSpin, L"", UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 120, 7, 10,
     12, L""},
    {CPoleZeroPage::kSetDefaultCheck, L"IDC_SET_DEFAULT", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 27, 100, 10,
     L"Set As &Default"},
};
const platform::DialogTemplate kPoleZero = {
    CPoleZeroPage::IDD, L"IDD_POLE_ZERO_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 214, 134, L"Pole Zero", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kPoleZeroItems)};
const platform::ResourceEntry kPoleZeroResources[] = {PLATFORM_DIALOG(kPoleZero)};
PLATFORM_MODULE_RESOURCES(kPoleZeroResources);

const wchar_t* const kDialogProps = L"DialogProps";
const wchar_t* const kSetAsDefaultKey = L"PoleZeroSetAsDefault";

}  // namespace

IMPLEMENT_DYNCREATE(CPoleZeroPage, CPropertyPage)

CPoleZeroPage::CPoleZeroPage() : CPropertyPage(IDD) { m_lpDialogTemplate = SimulatorDialogTemplate(IDD); }

void CPoleZeroPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kThicknessSpin, thicknessSpin);
    DDX_Text(dx, kThicknessEdit, thickness);
    // The range check applies to the control exchanged just before it, so it must directly follow
    // DDX_Text. A value outside 1 to 10 aborts the exchange before the check box is read.
    DDV_MinMaxInt(dx, thickness, 1, 10);
    DDX_Check(dx, kSetDefaultCheck, setAsDefault);
}

BOOL CPoleZeroPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    // Works only after the base call, whose data exchange attaches thicknessSpin to its control.
    // The range must match the one in DoDataExchange.
    thicknessSpin.SetBuddy(GetDlgItem(kThicknessEdit));
    thicknessSpin.SetRange(1, 10);
    return TRUE;
}

void CPoleZeroPage::Load(CPlotPropertiesSheet* owningSheet, PoleZeroPlot* plot) {
    if (!plot) return;
    sheet = owningSheet;
    thickness = plot->GetPoleZeroThickness();
    // The current value is the fallback when the profile has no entry. Nothing is pushed to the
    // controls here; they get the fields when the page's window is created.
    setAsDefault = static_cast<int>(SimulatorProfile().GetProfileInt(kDialogProps, kSetAsDefaultKey, setAsDefault));
}

void CPoleZeroPage::Save(PoleZeroPlot* plot) {
    // A page that was never opened has no window, and then the loaded values are written back.
    if (GetSafeHwnd()) UpdateData(TRUE);
    if (!plot) return;
    plot->SetPoleZeroThickness(thickness);
    SimulatorProfile().WriteProfileInt(kDialogProps, kSetAsDefaultKey, setAsDefault);
    // The check box state is remembered either way, but the plot's defaults are overwritten only
    // when it is set.
    if (setAsDefault) plot->WritePoleZeroDefaults();
}
