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

// A generator's wizard over the description its pages edit (not owned),
// with the help topic the function gives: SetDescription of the generator
// binds its pages, in wizard order, to this sheet and the description and
// makes the sheet a wizard with Help.
template <class Description, const wchar_t* (*HelpTopic)()>
class GeneratorWizard : public GeneratorWizardSheet {
public:
    explicit GeneratorWizard(LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0)
        : GeneratorWizardSheet(caption, parent, selectPage, HelpTopic()) {}
    Description* GetDescription() const { return description_; }

protected:
    template <class Sheet, class... Pages>
    void BindPages(Sheet* sheet, Description* description, Pages&... pages) {
        description_ = description;
        AddWizardPages({&pages...});
        (pages.SetSheetAndDescription(sheet, description), ...);
    }

private:
    Description* description_ = nullptr;
};

}  // namespace masks
