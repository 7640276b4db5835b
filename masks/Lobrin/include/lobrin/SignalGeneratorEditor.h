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

class CSignalGeneratorEditor : public masks::GeneratorWizardSheet {
    DECLARE_DYNAMIC(CSignalGeneratorEditor)
public:
    CSignalGeneratorEditor(LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CSignalGeneratorEditor() override;

    // Binds the description that the wizard edits (not owned): adds the
    // pages in wizard order, binds them and makes the sheet a wizard with
    // Help.
    void SetDescription(CSignalGeneratorDescription* description);
    CSignalGeneratorDescription* GetDescription() const { return description_; }

    // The pages, in the order of their fields.
    CMotionTypePage MotionTypePage;
    CSummaryPage SummaryPage;
    CParameterValuesPage ParameterValuesPage;
    CChooseProfilePage ProfilePage;

private:
    CSignalGeneratorDescription* description_ = nullptr;
};

}  // namespace lobrin
