// The wizard sheet.

#include "wendrix/SignalGeneratorEditor.h"

#include "foundation/MyString.h"
#include "masks/MaskInterface.h"
#include "platform/ctrlconst.h"
#include "platform/modules.h"

namespace wendrix {

IMPLEMENT_DYNAMIC(CSignalGeneratorEditor, CPropertySheet)

BEGIN_MESSAGE_MAP(CSignalGeneratorEditor, CPropertySheet)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CSignalGeneratorEditor::CSignalGeneratorEditor(LPCWSTR caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage) {}

CSignalGeneratorEditor::~CSignalGeneratorEditor() = default;

void CSignalGeneratorEditor::SetDescription(CSignalGeneratorDescription* description) {
    description_ = description;
    AddPage(&MotionTypePage);
    AddPage(&ProfilePage);
    AddPage(&ParametersPage);
    AddPage(&SummaryPage);
    MotionTypePage.SetSheetAndDescription(this, description);
    ProfilePage.SetSheetAndDescription(this, description);
    ParametersPage.SetSheetAndDescription(this, description);
    SummaryPage.SetSheetAndDescription(this, description);
    m_psh.dwFlags |= PSH_WIZARD | PSH_HASHELP;
}

BOOL CSignalGeneratorEditor::OnInitDialog() {
    const BOOL result = CPropertySheet::OnInitDialog();
    if (CWnd* help = GetDlgItem(IDHELP)) help->EnableWindow(TRUE);
    return result;
}

// The Help button is the sheet's own.
BOOL CSignalGeneratorEditor::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDHELP && HIWORD(wParam) == BN_CLICKED) {
        OnHelp();
        return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

const wchar_t* WizardHelpTopic() {
    static const MyString topic = [] {
        MyString text(L"toolboxes\\Mechatronics Toolbox\\motion_profile_wizard/motion_profile_wizard_(old_style).htm");
        for (wchar_t c : {L'\\', L'/', L'-', L' '}) text.ReplaceChar(c, L'_');
        return text;
    }();
    return topic.Text();
}

void CSignalGeneratorEditor::OnHelp() { masks::OpenHelpTopic(&platform::kThisModuleAnchor, WizardHelpTopic()); }

BOOL CSignalGeneratorEditor::OnHelpInfo(HELPINFO* info) {
    OnHelp();
    return CPropertySheet::OnHelpInfo(info);
}

}  // namespace wendrix
