// The motion-profile generator's wizard: a property sheet in wizard mode
// whose four pages edit the library's one description in place, in the
// order motion type, profile, parameters, summary. Help and F1 open the
// wizard's topic in the product's help file.
#pragma once

#include "masks/GeneratorWizardSheet.h"
#include "wendrix/WizardPages.h"

namespace wendrix {

class CSignalGeneratorDescription;

// The help topic of the wizard inside the help file, with no path
// separators, hyphens or blanks left.
const wchar_t* WizardHelpTopic();

class CSignalGeneratorEditor : public masks::GeneratorWizard<CSignalGeneratorDescription, &WizardHelpTopic> {
    DECLARE_DYNAMIC(CSignalGeneratorEditor)
public:
    using GeneratorWizard::GeneratorWizard;
    void SetDescription(CSignalGeneratorDescription* description);

    CMotionTypePage MotionTypePage;
    CSummaryPage SummaryPage;
    CParametersPage ParametersPage;
    CChooseProfilePage ProfilePage;
};

}  // namespace wendrix
