// The wizard sheet.

#include "wendrix/SignalGeneratorEditor.h"

#include "foundation/MyString.h"

namespace wendrix {

using masks::GeneratorWizardSheet;

IMPLEMENT_DYNAMIC(CSignalGeneratorEditor, GeneratorWizardSheet)

CSignalGeneratorEditor::CSignalGeneratorEditor(LPCWSTR caption, CWnd* parent, UINT selectPage)
    : GeneratorWizardSheet(caption, parent, selectPage, WizardHelpTopic()) {}

CSignalGeneratorEditor::~CSignalGeneratorEditor() = default;

void CSignalGeneratorEditor::SetDescription(CSignalGeneratorDescription* description) {
    description_ = description;
    AddWizardPages({&MotionTypePage, &ProfilePage, &ParametersPage, &SummaryPage});
    MotionTypePage.SetSheetAndDescription(this, description);
    ProfilePage.SetSheetAndDescription(this, description);
    ParametersPage.SetSheetAndDescription(this, description);
    SummaryPage.SetSheetAndDescription(this, description);
}

const wchar_t* WizardHelpTopic() {
    static const MyString topic = [] {
        MyString text(L"toolboxes\\Mechatronics Toolbox\\motion_profile_wizard/motion_profile_wizard_(old_style).htm");
        for (wchar_t c : {L'\\', L'/', L'-', L' '}) text.ReplaceChar(c, L'_');
        return text;
    }();
    return topic.Text();
}

}  // namespace wendrix
