// The wizard sheet.

#include "lobrin/SignalGeneratorEditor.h"

namespace lobrin {

using masks::GeneratorWizardSheet;

IMPLEMENT_DYNAMIC(CSignalGeneratorEditor, GeneratorWizardSheet)

CSignalGeneratorEditor::CSignalGeneratorEditor(LPCWSTR caption, CWnd* parent, UINT selectPage)
    : GeneratorWizardSheet(caption, parent, selectPage, kCamWizardHelpTopic) {}

CSignalGeneratorEditor::~CSignalGeneratorEditor() = default;

void CSignalGeneratorEditor::SetDescription(CSignalGeneratorDescription* description) {
    description_ = description;
    AddWizardPages({&ProfilePage, &MotionTypePage, &ParameterValuesPage, &SummaryPage});
    ProfilePage.SetSheetAndDescription(this, description);
    MotionTypePage.SetSheetAndDescription(this, description);
    ParameterValuesPage.SetSheetAndDescription(this, description);
    SummaryPage.SetSheetAndDescription(this, description);
}

}  // namespace lobrin
