// The simulator page of the model properties.

#include "properties/SimulatorModelPropertyPage.h"

#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "model/Model.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "properties/ModelPropertiesSheet.h"

namespace {

using SimulatorModelIds = CSimulatorModelPropertyPage;

// The order matters for the radio buttons: WS_GROUP on Zero starts the group and WS_GROUP on the
// hold check box ends it. DDX_Radio therefore counts Zero as 0 and NaN as 1, which are the values
// of fill.
const platform::DialogItemTemplate kSimulatorModelItems[] = {
    {SimulatorModelIds::kInitialize, L"IDC_INITIALIZE_VARS_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 14,
     170, 10, L"Initialize variables at start of simulation:"},
    {SimulatorModelIds::kOnLabel, L"IDC_ON_STATIC", WC_STATIC, SS_LEFT, 0, 28, 30, 20, 8, L"On:"},
    {SimulatorModelIds::kZero, L"IDC_ZERO_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 52, 29, 50,
     10, L"Zero"},
    {SimulatorModelIds::kNaN, L"IDC_NAN_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 106, 29, 50, 10, L"NaN"},
    {SimulatorModelIds::kHold, L"IDC_HOLD_INSTRUCTIONS_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 0, 14,
     50, 200, 10, L"Calculate Hold Instruction During Initialization"},
    {SimulatorModelIds::kRestoreDefault, L"IDC_RESTORE_DEFAULT_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 7,
     290, 70, 14, L"Restore Default"},
    {SimulatorModelIds::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 208, 290, 50, 14, L"Help"},
};
const platform::DialogTemplate kSimulatorModelTemplate = {
    SimulatorModelIds::IDD, L"IDD_SIMULATOR_MODEL_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 265, 311, L"Simulator", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kSimulatorModelItems)};
const platform::ResourceEntry kSimulatorModelResources[] = {PLATFORM_DIALOG(kSimulatorModelTemplate)};
PLATFORM_MODULE_RESOURCES(kSimulatorModelResources);

constexpr const wchar_t* kRunSettingsSection = L"VazOviProps";
// The entry folds two controls into one number: 0 initializes with NaN, 1 initializes with zero,
// and 2 does not initialize.
constexpr const wchar_t* kClearVarsEntry = L"ClearVarsAtStart";

}  // namespace

BEGIN_MESSAGE_MAP(CSimulatorModelPropertyPage, CPropertyPage)
    ON_BN_CLICKED(CSimulatorModelPropertyPage::kInitialize, &CSimulatorModelPropertyPage::OnInitializeCheck)
    ON_BN_CLICKED(CSimulatorModelPropertyPage::kHold, &CSimulatorModelPropertyPage::OnInitializeCheck)
    ON_BN_CLICKED(CSimulatorModelPropertyPage::kRestoreDefault, &CSimulatorModelPropertyPage::OnRestoreDefault)
    ON_BN_CLICKED(CSimulatorModelPropertyPage::kHelp, &CSimulatorModelPropertyPage::OnHelp)
END_MESSAGE_MAP()

CSimulatorModelPropertyPage::CSimulatorModelPropertyPage() : CPropertyPage(IDD) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

// Keeps the pointer without taking ownership, so the model must outlive its use by the page. With
// a null model the page still works but loads and stores nothing.
void CSimulatorModelPropertyPage::SetModel(Model* edited) {
    model = edited;
    SetModelPropertyPageTitle(*this, IDD, L"Simulator", title);
}

void CSimulatorModelPropertyPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, kInitialize, initialize);
    DDX_Check(dx, kHold, hold);
    DDX_Radio(dx, kZero, fill);
}

BOOL CSimulatorModelPropertyPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    if (model) {
        const int clear = model->Properties().GetModelSettingsInt(kRunSettingsSection, kClearVarsEntry);
        // The number 2 says nothing about the fill, so NaN is chosen for when the user ticks the
        // box again.
        if (clear == 2) {
            initialize = 0;
            fill = 1;
        } else {
            initialize = 1;
            // A number other than 0, 1 or 2 counts as initializing and leaves fill at its former
            // value.
            if (clear == 0) fill = 1;
            if (clear == 1) fill = 0;
        }
        ::WithSimulator(model->GetSimulatorIndex(), [&](Simulator& simulator) { hold = simulator.GetUpdateHoldInstructions(); });
    }
    // The base OnInitDialog has already filled the controls, but before the model was read, so
    // they are filled again here. Reading them back makes the members agree with what is shown
    // before the enabling is decided.
    UpdateData(FALSE);
    UpdateData(TRUE);
    UpdateEnabled();
    return TRUE;
}

// The label and the two radio buttons matter only while initializing is ticked. The hold check box
// does not depend on it and stays as it is.
void CSimulatorModelPropertyPage::UpdateEnabled() {
    for (int id : {kOnLabel, kZero, kNaN})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(initialize == 1);
}

// Serves both check boxes; reading the window first is needed because UpdateEnabled looks at the
// member and not at the control.
void CSimulatorModelPropertyPage::OnInitializeCheck() {
    UpdateData(TRUE);
    UpdateEnabled();
}

// Ticks both boxes and chooses NaN on the page alone. The model and its simulator receive the
// values in OnOK, so cancelling the sheet still drops them.
void CSimulatorModelPropertyPage::OnRestoreDefault() {
    initialize = 1;
    fill = 1;
    hold = 1;
    UpdateData(FALSE);
    UpdateData(TRUE);
    UpdateEnabled();
}

void CSimulatorModelPropertyPage::OnOK() {
    UpdateData(TRUE);
    if (model) {
        // Reverses the mapping of OnInitDialog: ticked with Zero (fill 0) gives 1, ticked with NaN
        // (fill 1) gives 0, and unticked gives 2. The radio choice is lost in the last case, and
        // the next opening shows NaN.
        const int value = initialize == 1 ? (fill == 0 ? 1 : 0) : 2;
        model->Properties().SetModelSettingsInt(kRunSettingsSection, kClearVarsEntry, value);
        ::WithSimulator(model->GetSimulatorIndex(), [&](Simulator& simulator) { simulator.SetUpdateHoldInstructions(hold); });
    }
    CPropertyPage::OnOK();
}

void CSimulatorModelPropertyPage::OnHelp() { ModelPropertiesHelp(); }
