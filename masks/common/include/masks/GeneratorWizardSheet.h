// The sheet of a profile generator's wizard: a property sheet in wizard mode
// with Back, Next, Finish, Cancel and Help; the Help button and F1 open the
// wizard's topic of the product's help file (the open request for
// "<the library's folder>/../Help/veltra.chm::/<topic>").
#pragma once

#include <initializer_list>
#include <string>

#include "platform/propsheet.h"

namespace masks {

class GeneratorWizardSheet : public CPropertySheet {
    DECLARE_DYNAMIC(GeneratorWizardSheet)
public:
    GeneratorWizardSheet(LPCWSTR caption, CWnd* parent, UINT selectPage, std::wstring helpTopic);
    ~GeneratorWizardSheet() override;

    // The standard set-up, then the Help button enabled.
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    // Adds the pages in wizard order and makes the sheet a wizard with Help.
    void AddWizardPages(std::initializer_list<CPropertyPage*> pages);
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    std::wstring helpTopic_;
};

}  // namespace masks
