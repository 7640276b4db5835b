// The "Copy Variables Attributes" dialog.

#include "dialogs/CopyVariablesAttributes.h"

#include "app/DialogRows.h"
#include "app/HelpTopics.h"
#include "base/SimulatorProfile.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

using CopyDialog = CCopyVariablesAttributes;

// OnInitDialog reads and OnOK writes under this one section name, so a changed name would leave
// the options stored so far unread.
constexpr wchar_t kCopyOptionsSection[] = L"DialogProps";

// The order of the items is part of the behaviour: WS_GROUP on the Tab button opens a radio group
// and WS_GROUP on OK ends it, so Tab and comma switch each other off. Positions are dialog units:
// the separation box ends at 7 + 218 = 225, as does Cancel at 175 + 50, which leaves a margin of 7
// in the width of 232.
const platform::DialogItemTemplate kCopyOptionsItems[] = {
    {CopyDialog::kName, L"IDC_NAME_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 0, 14, 14, 90, 10, L"Name"},
    {CopyDialog::kValue, L"IDC_VALUES_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 30, 60, 10, L"Value"},
    {CopyDialog::kValueWithUnit, L"IDC_VALUE_WITH_UNIT_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 80, 30, 70, 10,
     L"With Abbr. Unit"},
    {CopyDialog::kAllowPrefix, L"IDC_VALUE_WITH_PREFIX", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 156, 30, 62, 10,
     L"Allow Prefix"},
    {CopyDialog::kUnit, L"IDC_UNIT_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 46, 90, 10, L"Unit"},
    {CopyDialog::kQuantity, L"IDC_QUANTITY_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 62, 90, 10,
     L"Quantity"},
    {CopyDialog::kDescription, L"IDC_DESCRIPTION", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 78, 90, 10,
     L"Description"},
    {CopyDialog::kArithmeticType, L"IDC_ARITH_TYPE_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 94, 90, 10,
     L"Arithmetic Type"},
    {CopyDialog::kKind, L"IDC_KIND_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 110, 90, 10, L"Kind"},
    {CopyDialog::kBinaryDump, nullptr, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 14, 126, 90, 10,
     L"Binary Dump"},
    {CopyDialog::kSeparationTab, L"IDC_SEPARATION_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 0, 20,
     154, 80, 10, L"Tab"},
    {CopyDialog::kSeparationComma, L"IDC_SEPARATION_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 110, 154, 80, 10,
     L"comma (,)"},
    {CopyDialog::kSeparationGroup, L"IDC_SEPARATION_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 142, 218, 26, L"Separation"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 120, 178, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 175, 178, 50, 14, L"Cancel"},
    {CopyDialog::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 7, 178, 50,
     14, L"Help"},
};
// The buttons end at 178 + 14 = 192, so the height of 199 leaves 7 units below them; a further row
// of controls needs the buttons moved down and this height raised.
const platform::DialogTemplate kCopyOptionsTemplate = {
    CopyDialog::IDD, L"IDD_COPY_VARS_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 232, 199,
    L"Copy Variables Attributes", 8, L"MS Sans Serif", PLATFORM_ITEMS(kCopyOptionsItems)};
const platform::ResourceEntry kCopyOptionsResources[] = {PLATFORM_DIALOG(kCopyOptionsTemplate)};
PLATFORM_MODULE_RESOURCES(kCopyOptionsResources);

// The controls and the options they show.
constexpr DialogRowKind kCopyCheck = DialogRowKind::kCheck;
// DoDataExchange walks this table in both directions. The two separation buttons share one row,
// which names the first button of their group. The binary dump has a row here but no key in
// kCopyOptionsStored, so it is exchanged with its check box and not kept in the profile.
const DialogRow<CopyDialog> kCopyOptionsRows[] = {
    {CopyDialog::kDescription, kCopyCheck, &CopyDialog::description},
    {CopyDialog::kArithmeticType, kCopyCheck, &CopyDialog::arithmeticType},
    {CopyDialog::kKind, kCopyCheck, &CopyDialog::kind},
    {CopyDialog::kName, kCopyCheck, &CopyDialog::name},
    {CopyDialog::kQuantity, kCopyCheck, &CopyDialog::quantity},
    {CopyDialog::kUnit, kCopyCheck, &CopyDialog::unit},
    {CopyDialog::kValue, kCopyCheck, &CopyDialog::value},
    {CopyDialog::kSeparationTab, DialogRowKind::kRadio, &CopyDialog::separation},
    {CopyDialog::kValueWithUnit, kCopyCheck, &CopyDialog::valueWithUnit},
    {CopyDialog::kAllowPrefix, kCopyCheck, &CopyDialog::allowPrefix},
    {CopyDialog::kBinaryDump, kCopyCheck, &CopyDialog::binaryDump},
};

// The stored options in the order they are read and written.
struct CopyOption {
    const wchar_t* key;
    // A pointer to member, so that one loop can read or write every listed option of whichever
    // dialog object is at hand.
    int CopyDialog::*option;
};
// The keys must stay letter for letter as they are: under a changed key OnInitDialog finds no
// stored value and falls back to the member's own.
constexpr CopyOption kCopyOptionsStored[] = {
    {L"CopyVarAttrName", &CopyDialog::name},
    {L"CopyVarAttrValue", &CopyDialog::value},
    {L"CopyVarAttrShowUnitWithName", &CopyDialog::valueWithUnit},
    {L"CopyVarAttrAllowPrefix", &CopyDialog::allowPrefix},
    {L"CopyVarAttrUnit", &CopyDialog::unit},
    {L"CopyVarAttrQuantity", &CopyDialog::quantity},
    {L"CopyVarAttrDescription", &CopyDialog::description},
    {L"CopyVarAttrArithmetic", &CopyDialog::arithmeticType},
    {L"CopyVarAttrKind", &CopyDialog::kind},
    {L"CopyVarAttrSeperationChar", &CopyDialog::separation},
};

}  // namespace

BEGIN_MESSAGE_MAP(CCopyVariablesAttributes, CDialog)
    ON_BN_CLICKED(CCopyVariablesAttributes::kHelpButton, &CCopyVariablesAttributes::OnHelp)
END_MESSAGE_MAP()

CCopyVariablesAttributes::CCopyVariablesAttributes(CWnd* parent) : CDialog(IDD, parent) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

// Called through UpdateData, whose argument sets the direction: FALSE fills the controls from the
// members, TRUE reads them back.
void CCopyVariablesAttributes::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    ExchangeDialogRows(dx, *this, kCopyOptionsRows);
}

BOOL CCopyVariablesAttributes::OnInitDialog() {
    // The base call already fills the controls once, with the values the members have before the
    // profile is read.
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    platform::AppProfile& profile = SimulatorProfile();
    // The member's present value is passed as the default, so an option that was never stored
    // keeps what it had.
    for (const CopyOption& stored : kCopyOptionsStored)
        this->*stored.option = static_cast<int>(profile.GetProfileInt(kCopyOptionsSection, stored.key, this->*stored.option));
    // Cleared before the exchange below, so the hidden check box starts unchecked whatever the
    // member held.
    binaryDump = 0;
    // This second exchange is needed because the members changed after the base class filled the
    // controls.
    UpdateData(FALSE);
    if (CWnd* dump = GetDlgItem(kBinaryDump)) dump->ShowWindow(SW_HIDE);
    // Keeps the dialog above ordinary windows; the flags leave its position, its size and the
    // order of its owner as they were.
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
    return TRUE;
}

void CCopyVariablesAttributes::OnOK() {
    // The members must be read from the controls before the loop, or the profile would get the
    // values from when the dialog opened.
    UpdateData(TRUE);
    platform::AppProfile& profile = SimulatorProfile();
    for (const CopyOption& stored : kCopyOptionsStored) profile.WriteProfileInt(kCopyOptionsSection, stored.key, this->*stored.option);
    CDialog::OnOK();
    // Comes after the base call, because CDialog::OnOK exchanges the data once more and would set
    // the member from its check box again.
    binaryDump = 0;
}

void CCopyVariablesAttributes::OnHelp() { ShowHelpTopic(L"Simulator/Running/CopyVariables.htm", 0); }
