// The editor's document: one model with its scene, edited through the
// document's editing interface, which the views show and the commands drive.
// The document maps new, open and save onto the interface (which reads and
// writes the .gyx files), keeps the link to the host that started the editor
// (its callback window and message and the submodel name, from the profile
// section "Commandline") and hands a generated submodel over to the host:
// the profile section "InterCommunication" names the files, then the host's
// window gets the callback message with (0, 0) and comes to the top.
//
// The framework's modified flag is a copy of the interface's, taken after
// every operation that can change the model.
//
// Threads: the user-interface thread only.
#pragma once

#include "foundation/MyString.h"
#include "platform/docview.h"

class CWinApp;
class WindowsBodyEditorInterface;

class CBodyEditorApplicationDoc : public CDocument {
    DECLARE_DYNCREATE(CBodyEditorApplicationDoc)
public:
    CBodyEditorApplicationDoc();
    ~CBodyEditorApplicationDoc() override;

    // The document's editing interface, owned by the document.
    WindowsBodyEditorInterface* GetEditorInterface() const { return editor; }

    // ---- The host link ----
    HWND GetCallbackWindow() const { return callbackWindow; }
    UINT GetCallbackMessage() const { return callbackMessage; }
    const MyString& GetSubmodelName() const { return submodelName; }
    // What the application writes into the profile section "Commandline"
    // before a document is made: the window as decimal text (a handle is
    // wider than the profile's numbers), the message as a number.
    static void WriteHostLink(CWinApp* app, HWND window, UINT message, const wchar_t* submodelName);
    // The window of the section: its decimal text, or an older number
    // entry; 0 when neither reads.
    static HWND ReadCallbackWindow(CWinApp* app);

    // ---- Framework operations ----
    BOOL OnNewDocument() override;
    // Fails, leaving the file untouched, when the interface cannot load it.
    BOOL OnOpenDocument(LPCWSTR path) override;
    // The interface's writer; FALSE (the document stays modified) when it
    // failed.
    BOOL OnSaveDocument(LPCWSTR path) override;
    // "Save changes to %s?" with Yes, No and Cancel for a modified document.
    BOOL SaveModified() override;
    // The file's content is the interface's: nothing passes the archive.
    void Serialize(CArchive& archive) override;

    // ---- Commands ----
    void OnBodyProperties();
    void OnJointsEditor();
    void OnActionAnalysis();
    void OnGenerateCode();
    void OnGenerateScenery();
    void OnRemoveBody();
    void OnShowReferenceFrames();
    void OnChangeRepresentation();
    void OnModelSettings();
    void OnConnectionMode();
    void OnSelectionMode();
    void OnRotationMode();
    void OnTranslationMode();
    void OnStatesToInitial();
    void OnHelpContents();
    void OnGettingStarted();
    void OnCameraSettings();
    void OnAddRepresentation();
    void OnDeleteRepresentation();
    void OnResizeRepresentation();
    void OnBodiesGhostMode();
    void OnJointsGhostMode();
    void OnPortsGhostMode();
    void OnFileSaveSelection();
    void OnAdditionalCode();
    void OnSave() { DoFileSave(); }
    void OnSaveAs() { OnFileSaveAs(); }

    void OnUpdateBodyProperties(CCmdUI* ui);
    void OnUpdateJointsEditor(CCmdUI* ui);
    void OnUpdateShowReferenceFrames(CCmdUI* ui);
    void OnUpdateChangeRepresentation(CCmdUI* ui);
    void OnUpdateConnectionMode(CCmdUI* ui);
    void OnUpdateSelectionMode(CCmdUI* ui);
    void OnUpdateRotationMode(CCmdUI* ui);
    void OnUpdateTranslationMode(CCmdUI* ui);
    void OnUpdateCameraSettings(CCmdUI* ui);
    void OnUpdateAddRepresentation(CCmdUI* ui);
    void OnUpdateDeleteRepresentation(CCmdUI* ui);
    void OnUpdateResizeRepresentation(CCmdUI* ui);
    void OnUpdateBodiesGhostMode(CCmdUI* ui);
    void OnUpdateJointsGhostMode(CCmdUI* ui);
    void OnUpdatePortsGhostMode(CCmdUI* ui);
    void OnUpdateFileSaveSelection(CCmdUI* ui);

protected:
    // Takes the host link from the profile; values held already stay.
    void TakeHostLink();
    // The framework's flag from the interface's.
    void CopyModifiedFlag();
    // The main frame's refresh with the three flags, when there is a frame.
    void RefreshFrame(int modelChanged, int refreshItems, int rebuildTree);
    // The hand-over of generated files to a live host window.
    void HandOver(const MyString& modelFile, const MyString& sceneryFile);

    MyString submodelName;
    WindowsBodyEditorInterface* editor = nullptr;
    HWND callbackWindow = nullptr;
    UINT callbackMessage = 0;

    DECLARE_MESSAGE_MAP()
};
