// The wizard sheet.

#include "lobrin/SignalGeneratorEditor.h"

namespace lobrin {

CSignalGeneratorEditor::CSignalGeneratorEditor(LPCWSTR caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage) {
    SetWizardMode();
}

CSignalGeneratorEditor::~CSignalGeneratorEditor() = default;

void CSignalGeneratorEditor::SetDescription(CSignalGeneratorDescription* description) { description_ = description; }

}  // namespace lobrin
