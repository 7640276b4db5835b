// The dialog table: an empty entry answers IDCANCEL, a registered entry
// receives the call record and answers for the dialog, a later registration
// replaces an earlier one, and values outside the table are ignored.
#include "multibody/EditorDialogs.h"

#include <gtest/gtest.h>

#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/msgbox.h"

namespace {

using multibody::EditorDialog;
using multibody::EditorDialogCall;

int AcceptAndRename(EditorDialogCall& call) {
    call.text = L"Renamed";
    call.applied = call.flag;
    return IDOK;
}

int Refuse(EditorDialogCall&) { return IDCANCEL; }

TEST(EditorDialogs, EntriesAnswerForTheirDialogsAndEmptyOnesCancel) {
    // Restored at the end: the dialogs' library is not linked here, so the
    // table starts empty, yet another test may have registered.
    auto kept = multibody::FindEditorDialog(EditorDialog::ResizeRepresentation);
    multibody::RegisterEditorDialog(EditorDialog::ResizeRepresentation, nullptr);

    WindowsBodyEditorInterface editor;
    EditorDialogCall call;
    call.editor = &editor;
    call.text = L"Preset";
    call.flag = 3;
    EXPECT_EQ(multibody::RunEditorDialog(EditorDialog::ResizeRepresentation, call), IDCANCEL);
    EXPECT_EQ(call.text, L"Preset");
    EXPECT_EQ(call.applied, 0);

    EXPECT_TRUE(multibody::RegisterEditorDialog(EditorDialog::ResizeRepresentation, &AcceptAndRename));
    EXPECT_EQ(multibody::RunEditorDialog(EditorDialog::ResizeRepresentation, call), IDOK);
    EXPECT_EQ(call.text, L"Renamed");
    EXPECT_EQ(call.applied, 3);
    EXPECT_EQ(call.editor, &editor);

    multibody::RegisterEditorDialog(EditorDialog::ResizeRepresentation, &Refuse);
    EXPECT_EQ(multibody::RunEditorDialog(EditorDialog::ResizeRepresentation, call), IDCANCEL);

    EXPECT_TRUE(multibody::RegisterEditorDialog(EditorDialog::Count, &AcceptAndRename));
    EXPECT_EQ(multibody::FindEditorDialog(EditorDialog::Count), nullptr);
    EXPECT_EQ(multibody::RunEditorDialog(static_cast<EditorDialog>(-1), call), IDCANCEL);

    multibody::RegisterEditorDialog(EditorDialog::ResizeRepresentation, kept);
}

TEST(EditorDialogs, TheWindowsSideStartsWithoutOwnerOrGeneratedFiles) {
    WindowsBodyEditorInterface editor;
    EXPECT_EQ(editor.GetOwnerWindow(), nullptr);
    EXPECT_EQ(editor.GetEditMode(), 2);
}

}  // namespace
