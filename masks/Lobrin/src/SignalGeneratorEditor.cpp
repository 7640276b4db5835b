// The wizard sheet.

#include "lobrin/SignalGeneratorEditor.h"

namespace lobrin {

using masks::GeneratorWizardSheet;

// Binds one description to the wizard's pages, in the order profile, motion type, parameter values
// and summary.
IMPLEMENT_DYNAMIC(CSignalGeneratorEditor, GeneratorWizardSheet)

void CSignalGeneratorEditor::SetDescription(CSignalGeneratorDescription* description) {
    BindPages(this, description, ProfilePage, MotionTypePage, ParameterValuesPage, SummaryPage);
}

}  // namespace lobrin
