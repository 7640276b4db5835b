// What the orientation and the position variable editors share: the
// exchange text the caller hands in and reads back, and the variable chooser
// the "Choose Variable" buttons call (without one they do nothing).
#pragma once

#include "foundation/MyString.h"
#include "platform/dialog.h"
#include "platform/export.h"
#include "scene_dialogs/ValueGroups.h"

class VELTRA_EXPORT CGLVarEditDialog : public CDialog {
public:
    CGLVarEditDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

    // Before DoModal: the text to edit.
    void SetValueText(const wchar_t* text) { valueText.AssignWide(text ? text : L""); }
    void SetVariableChooser(VariableChooserFn chooser) { variableChooser = chooser; }

protected:
    MyString valueText;
    VariableChooserFn variableChooser = nullptr;
};
