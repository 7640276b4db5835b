// Undo and redo by whole-document snapshots: the loaded state comes back,
// the buffer keeps 50 entries, a paste is no entry of its own.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

#include "EditorFixture.h"
#include "testing/TempDir.h"

namespace {

using shell_test::EditorFixture;

// An interface with a loaded pendulum and its arm selected.
struct LoadedEditor : EditorFixture {
    LoadedEditor() {
        EditorFixture source;
        shell_test::BuildPendulum(source);
        EXPECT_EQ(source.editor.CheckModel(), 1);
        path = platform::Utf8ToWide(dir.file("pendulum.gyx"));
        EXPECT_EQ(source.editor.WriteDocumentFile(path.c_str()), 1);
        EXPECT_EQ(editor.LoadDocument(path.c_str()), 1);
        loaded = Document();
    }
    void SelectArm() { Select({model->Bodies[1]->GetMainGLObject()}); }
    // A recorded change: the arm's blocks scaled.
    void Change() {
        SelectArm();
        editor.ResizeRepresentation(1.5);
    }
    testing_support::TempDir dir;
    std::wstring path;
    std::wstring loaded;
};

TEST(Undo, ThreeChangesAndThreeUndosGiveTheLoadedStateBack) {
    LoadedEditor f;
    EXPECT_EQ(f.editor.GetUndoCount(), 1);
    EXPECT_EQ(f.editor.GetUndoBuffer().entries[0]->label, L"Initial Load");
    EXPECT_EQ(f.editor.IsModified(), 0);
    f.Change();
    const std::wstring once = f.Document();
    f.editor.ShowReferenceFrames(1);
    f.editor.CurrentStatesToInitialValues();
    ASSERT_EQ(f.editor.GetUndoCount(), 4);
    EXPECT_NE(f.Document(), f.loaded);
    for (int i = 0; i < 3; ++i)
        f.editor.Undo();
    EXPECT_EQ(f.Document(), f.loaded);
    EXPECT_EQ(f.editor.GetShowReferenceFrames(), 0);
    EXPECT_EQ(f.editor.CanUndo(), 0);
    EXPECT_EQ(f.editor.CanRedo(), 1);
    f.editor.Undo();
    EXPECT_EQ(f.editor.GetUndoIndex(), 0);
    EXPECT_EQ(f.Document(), f.loaded);
    f.editor.Redo();
    EXPECT_EQ(f.Document(), once);
    // A new change after an undo drops what could be redone.
    f.editor.Undo();
    f.editor.ShowReferenceFrames(1);
    EXPECT_EQ(f.editor.CanRedo(), 0);
    EXPECT_EQ(f.editor.GetUndoCount(), 2);
    EXPECT_EQ(f.editor.GetUndoBuffer().entries.back()->label, L"Show Reference Frames");
}

// A step through the buffer after a save leaves a state the file does not
// hold: the document is modified again, so that closing it asks to save.
TEST(Undo, AStepAfterASaveMarksTheDocumentModified) {
    LoadedEditor f;
    f.Change();
    ASSERT_EQ(f.editor.WriteDocumentFile(f.path.c_str()), 1);
    ASSERT_EQ(f.editor.IsModified(), 0);
    f.editor.Undo();
    EXPECT_EQ(f.Document(), f.loaded);
    EXPECT_EQ(f.editor.IsModified(), 1);
    ASSERT_EQ(f.editor.WriteDocumentFile(f.path.c_str()), 1);
    ASSERT_EQ(f.editor.IsModified(), 0);
    f.editor.Redo();
    EXPECT_EQ(f.editor.IsModified(), 1);
    // Nothing to step to changes nothing.
    ASSERT_EQ(f.editor.WriteDocumentFile(f.path.c_str()), 1);
    f.editor.Redo();
    EXPECT_EQ(f.editor.IsModified(), 0);
}

TEST(Undo, SixtyChangesKeepFiftyEntries) {
    LoadedEditor f;
    for (int i = 0; i < 60; ++i)
        f.editor.ShowReferenceFrames(i % 2);
    EXPECT_EQ(f.editor.GetUndoCount(), 50);
    EXPECT_EQ(f.editor.GetUndoIndex(), 49);
    int undos = 0;
    while (f.editor.CanUndo()) {
        f.editor.Undo();
        ++undos;
    }
    EXPECT_EQ(undos, 49);
    // The loaded state is gone: the oldest kept entry is a change.
    EXPECT_EQ(f.editor.GetUndoBuffer().entries[0]->label, L"Show Reference Frames");
}

TEST(Undo, APasteIsNoEntryOfItsOwn) {
    LoadedEditor f;
    const int bodies = f.model->Bodies.GetCount();
    f.Change();
    const std::wstring changed = f.Document();
    f.SelectArm();
    ASSERT_EQ(f.editor.Copy(), 1);
    ASSERT_EQ(f.editor.Paste(), 1);
    EXPECT_EQ(f.model->Bodies.GetCount(), bodies + 1);
    EXPECT_EQ(f.editor.GetUndoCount(), 2);
    f.editor.Undo();
    EXPECT_EQ(f.Document(), f.loaded);
    f.editor.Redo();
    EXPECT_EQ(f.Document(), changed);
    EXPECT_EQ(f.model->Bodies.GetCount(), bodies);
}

TEST(Undo, RedoWithNothingToRedoStillRedraws) {
    LoadedEditor f;
    const int before = f.editor.redraws;
    EXPECT_EQ(f.editor.CanRedo(), 0);
    f.editor.Redo();
    EXPECT_EQ(f.editor.redraws, before + 1);
    EXPECT_EQ(f.editor.GetUndoIndex(), 0);
}

// An editor whose test puts snapshots of its own into the buffer.
struct SnapshotEditor : shell_test::RecordingEditor {
    void AddSnapshot(const wchar_t* text) {
        undo.Add(std::make_unique<BodyEditorUndoEntry>(this, MyString(text), wxString(L"Given")));
    }
};

TEST(Undo, AnUndoThatCannotReadItsSnapshotSaysSoAndKeepsTheState) {
    struct Case {
        const char* name;
        const wchar_t* snapshot;
        const wchar_t* error;  // the start of the last error
    };
    const Case cases[] = {
        {"does not parse", L"<Scene><Scene>", L"XML Parse Error (107)"},
        {"holds no scene", L"<Other/>", L"The document holds no scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell_test::EditorFixtureWith<SnapshotEditor> f;
        Body3D* base = f.AddBody(L"Base");
        base->SetIsFixedWorld(1);
        f.model->AddJointBetween(base, f.AddBody(L"Arm", 0, 0, -1), kPureRotationJoint);
        ASSERT_EQ(f.editor.CheckModel(), 1);
        f.editor.RecordUndo(L"IDS_INITIAL_LOAD_STRING");
        f.editor.AddSnapshot(c.snapshot);
        f.editor.ShowReferenceFrames(1);
        const std::wstring now = f.Document();
        ASSERT_EQ(f.editor.GetUndoCount(), 3);
        f.editor.Undo();
        EXPECT_EQ(f.editor.GetUndoFailed(), 1);
        EXPECT_EQ(f.LastError().substr(0, std::wcslen(c.error)), c.error);
        EXPECT_EQ(f.Document(), now);
        EXPECT_EQ(f.model->Bodies.GetCount(), 3);
        // The next step reads again: a redo to the present state.
        f.editor.Redo();
        EXPECT_EQ(f.editor.GetUndoFailed(), 0);
        EXPECT_EQ(f.Document(), now);
    }
}

TEST(Undo, ASnapshotThatDoesNotParseChangesNothing) {
    LoadedEditor f;
    f.editor.ShowReferenceFrames(1);
    const std::wstring now = f.Document();
    BodyEditorUndoEntry broken(&f.editor, MyString(L"<Scene><Scene>"), wxString(L"Broken"));
    EXPECT_EQ(f.editor.RestoreUndoEntry(&broken), 0);
    EXPECT_EQ(f.Document(), now);
}

}  // namespace
