// The motion-profile generator's wizard: a property sheet in wizard mode
// whose four pages edit the library's one description in place, in the
// order motion type, profile, parameters, summary. Help and F1 open the
// wizard's topic in the product's help file.
#pragma once

#include "masks/GeneratorWizardSheet.h"
#include "wendrix/WizardPages.h"

namespace wendrix {

class CSignalGeneratorDescription;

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
    CParametersPage ParametersPage;
    CChooseProfilePage ProfilePage;

private:
    CSignalGeneratorDescription* description_ = nullptr;
};

// The help topic of the wizard inside the help file, with no path
// separators, hyphens or blanks left.
const wchar_t* WizardHelpTopic();

}  // namespace wendrix
