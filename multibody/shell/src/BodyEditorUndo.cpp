// Undo and redo by whole-document snapshots: every recorded action stores
// the document text of the state it left, and undo or redo reads an older
// or newer snapshot back in place of the present state.
#include <memory>
#include <string>

#include "BodyEditorInterfaceParts.h"
#include "foundation/LanguageToggle.h"
#include "foundation/XMLDocument.h"
#include "scene/GLManager.h"

namespace {

// The actions that record a snapshot, with their English names.
struct UndoActionName {
    const wchar_t* key;
    const wchar_t* english;
};

constexpr UndoActionName kUndoActionNames[] = {
    {L"IDS_INITIAL_LOAD_STRING", L"Initial Load"},
    {L"IDS_INSERT_FILE_STRING", L"Insert File"},
    {L"IDS_INSERT_STRING", L"Insert"},
    {L"IDS_EDIT_ACTION_STRING", L"Edit Action"},
    {L"IDS_ADDED_REPRESENTATION_STRING", L"Added Representation"},
    {L"IDS_DELETED_REPRESENTATION_STRING", L"Deleted Representation"},
    {L"IDS_RESIZED_REPRESENTATION_STRING", L"Resized Representation"},
    {L"IDS_SHOW_REF_FRAMES_STRING", L"Show Reference Frames"},
    {L"IDS_REMOVED_SELECTION_STRING", L"Removed Selection"},
    {L"IDS_CUR_STATES_TO_INITIALS", L"Current States To Initial Values"},
};

std::wstring UndoActionText(const wchar_t* key) {
    const wchar_t* english = key;
    for (const UndoActionName& name : kUndoActionNames) {
        if (std::wstring(name.key) == key) english = name.english;
    }
    return g_languageToggle.GetMessageOr(key, english);
}

}  // namespace

void BodyEditorInterface::RecordUndo(const wchar_t* nameKey) {
    if (!nameKey) nameKey = L"IDS_EDIT_ACTION_STRING";
    MyString snapshot;
    snapshot.SetGrowBy(128000);
    WriteDocumentText(snapshot);
    undo.Add(std::make_unique<BodyEditorUndoEntry>(this, snapshot, wxString(UndoActionText(nameKey))));
}

// A step that reads a snapshot back leaves a state that may differ from the
// saved file (an undo after a save): the document counts as modified, so
// that closing it asks to save.
void BodyEditorInterface::Undo() {
    undoFailed = 0;
    if (undo.Undo() && !undoFailed) modified = 1;
}

void BodyEditorInterface::Redo() {
    undoFailed = 0;
    if (undo.Redo() && !undoFailed) modified = 1;
    Redraw();
}

int BodyEditorInterface::CanUndo() { return undo.CanUndo() ? 1 : 0; }

int BodyEditorInterface::CanRedo() { return undo.CanRedo() ? 1 : 0; }

int BodyEditorInterface::RestoreUndoEntry(BodyEditorUndoEntry* entry) {
    if (!entry) return 0;
    XMLDocument document;
    const std::wstring text = entry->data.ToStdWstring();
    // A snapshot that does not parse, or holds no scene, leaves the present
    // state as it is; the reason is told as a load's would be.
    if (!document.LoadString(text.c_str())) {
        lastError = wxString(document.GetErrorText() ? document.GetErrorText() : L"Unable to read XML String");
        undoFailed = 1;
        return 0;
    }
    if (!ReadDocument(&document, 1, nullptr)) {
        undoFailed = 1;
        return 0;
    }
    if (glManager) glManager->RenderWindow(windowIndex, sceneIndex, nullptr);
    return 1;
}
