// The cam-profile generator's wizard: a property sheet in wizard mode that
// edits the library's one description in place. So far it has no pages.
#pragma once

#include "platform/propsheet.h"

namespace lobrin {

class CSignalGeneratorDescription;

class CSignalGeneratorEditor : public CPropertySheet {
public:
    CSignalGeneratorEditor(LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CSignalGeneratorEditor() override;

    // Binds the description that the wizard edits (not owned).
    void SetDescription(CSignalGeneratorDescription* description);
    CSignalGeneratorDescription* GetDescription() const { return description_; }

private:
    CSignalGeneratorDescription* description_ = nullptr;
};

}  // namespace lobrin
