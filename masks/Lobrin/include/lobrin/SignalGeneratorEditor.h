// The cam-profile generator's wizard: a property sheet in wizard mode whose
// four pages edit the library's one description in place, in the order
// profile, motion type, parameter values, summary. Help and F1 open the
// wizard's page of the product's help file.
#pragma once

#include "lobrin/WizardPages.h"
#include "masks/GeneratorWizardSheet.h"

namespace lobrin {

class CSignalGeneratorDescription;

// The wizard's page in the help file, used as it stands.
inline constexpr const wchar_t* kCamWizardHelpTopic =
    L"toolboxes_mechatronics_toolbox_cam_wizard_howtousethecamwizard.htm";

inline const wchar_t* CamWizardHelpTopic() { return kCamWizardHelpTopic; }

class CSignalGeneratorEditor : public masks::GeneratorWizard<CSignalGeneratorDescription, &CamWizardHelpTopic> {
    DECLARE_DYNAMIC(CSignalGeneratorEditor)
public:
    using GeneratorWizard::GeneratorWizard;
    void SetDescription(CSignalGeneratorDescription* description);

    CMotionTypePage MotionTypePage;
    CSummaryPage SummaryPage;
    CParameterValuesPage ParameterValuesPage;
    CChooseProfilePage ProfilePage;
};

}  // namespace lobrin
