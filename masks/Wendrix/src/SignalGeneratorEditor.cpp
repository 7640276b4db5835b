// The wizard sheet.

#include "wendrix/SignalGeneratorEditor.h"

#include "foundation/MyString.h"

namespace wendrix {

using masks::GeneratorWizardSheet;

// Binds the sheet's four pages to one description and supplies the name of the wizard's help
// topic.
IMPLEMENT_DYNAMIC(CSignalGeneratorEditor, GeneratorWizardSheet)

void CSignalGeneratorEditor::SetDescription(CSignalGeneratorDescription* description) {
    BindPages(this, description, MotionTypePage, ProfilePage, ParametersPage, SummaryPage);
}

const wchar_t* WizardHelpTopic() {
    static const MyString topic = [] {
        MyString text(L"toolboxes\\Mechatronics Toolbox\\motion_profile_wizard/motion_profile_wizard_(old_style).htm");
        // Separators, hyphens and spaces become underscores, so the path turns into one flat name.
        // The static is built once, which keeps the returned pointer valid.
        for (wchar_t c : {L'\\', L'/', L'-', L' '}) text.ReplaceChar(c, L'_');
        return text;
    }();
    return topic.Text();
}

}  // namespace wendrix
