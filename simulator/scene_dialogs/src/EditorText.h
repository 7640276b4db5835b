// The caller's sequence around a variable editor (the orientation and the
// position editor), which both exports of the editors follow.
#pragma once

#include "foundation/MyString.h"
#include "platform/wnd.h"
#include "scene/GLValue.h"
#include "scene_dialogs/ValueGroups.h"

// The input read under a reader that takes variable names as they stand, the
// dialog run modally; on OK the text becomes the editor's (1), else it stays
// (0). Nothing stays installed afterwards.
template <class Editor>
int EditValueTextWith(CWnd* parent, MyString& text, VariableChooserFn chooser) {
    Editor editor(parent);
    editor.SetValueText(text.GetString());
    editor.SetVariableChooser(chooser);
    GLVariableValueReader reader;
    GLValueReaderScope scope(&reader);
    if (editor.DoModal() != IDOK) return 0;
    text.AssignWide(editor.GetValueText());
    return 1;
}
