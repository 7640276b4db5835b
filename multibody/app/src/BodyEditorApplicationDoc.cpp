// The editor's document: new, open and save through the editing interface,
// the host link and the hand-over of generated files, and the model
// commands.
#include "multibody/BodyEditorApplicationDoc.h"

#include <cstdint>
#include <cwctype>
#include <string>
#include <vector>

#include "DocumentFrame.h"
#include "foundation/LanguageToggle.h"
#include "foundation/PathHelpers.h"
#include "multibody/BodyEditorCommands.h"
#include "multibody/HelpTopic.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/app.h"
#include "platform/ctrlconst.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/winapi.h"

namespace {

constexpr const wchar_t* kCommandline = L"Commandline";
constexpr const wchar_t* kInterCommunication = L"InterCommunication";
// The framework's help id of its save prompt.
constexpr UINT kAskToSaveHelpId = 0xF002;

std::wstring Message(const wchar_t* key, const wchar_t* english, int unescape = 0) {
    return g_languageToggle.GetMessageOr(key, english, unescape);
}

// A window handle from its decimal text: digits only, below 2^53 (as every
// handle is); 0 otherwise.
uint64_t ParseHandleText(const std::wstring& text) {
    // 2^53 is 9007199254740992, which has 16 digits, so longer text cannot be in range. The limit
    // also keeps the sum in the loop from overflowing: 16 nines still fit in 64 bits.
    if (text.empty() || text.size() > 16) return 0;
    uint64_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return 0;
        value = value * 10 + static_cast<uint64_t>(c - L'0');
    }
    return value < (uint64_t{1} << 53) ? value : 0;
}

}  // namespace

IMPLEMENT_DYNCREATE(CBodyEditorApplicationDoc, CDocument)

BEGIN_MESSAGE_MAP(CBodyEditorApplicationDoc, CDocument)
    ON_COMMAND(ID_BODY_PROPERTIES, &CBodyEditorApplicationDoc::OnBodyProperties)
    ON_UPDATE_COMMAND_UI(ID_BODY_PROPERTIES, &CBodyEditorApplicationDoc::OnUpdateBodyProperties)
    ON_COMMAND(ID_JOINTS_EDITOR, &CBodyEditorApplicationDoc::OnJointsEditor)
    ON_UPDATE_COMMAND_UI(ID_JOINTS_EDITOR, &CBodyEditorApplicationDoc::OnUpdateJointsEditor)
    ON_COMMAND(ID_ACTION_ANALYSIS, &CBodyEditorApplicationDoc::OnActionAnalysis)
    ON_COMMAND(ID_GENERATE_CODE, &CBodyEditorApplicationDoc::OnGenerateCode)
    ON_COMMAND(ID_GENERATE_SCENERY, &CBodyEditorApplicationDoc::OnGenerateScenery)
    ON_COMMAND(ID_REMOVE_BODY, &CBodyEditorApplicationDoc::OnRemoveBody)
    ON_COMMAND(ID_SHOW_REFERENCE_FRAMES, &CBodyEditorApplicationDoc::OnShowReferenceFrames)
    ON_UPDATE_COMMAND_UI(ID_SHOW_REFERENCE_FRAMES, &CBodyEditorApplicationDoc::OnUpdateShowReferenceFrames)
    ON_COMMAND(ID_CHANGE_REPRESENTATION, &CBodyEditorApplicationDoc::OnChangeRepresentation)
    ON_UPDATE_COMMAND_UI(ID_CHANGE_REPRESENTATION, &CBodyEditorApplicationDoc::OnUpdateChangeRepresentation)
    ON_COMMAND(ID_MODEL_SETTINGS, &CBodyEditorApplicationDoc::OnModelSettings)
    ON_COMMAND(ID_CONNECTION_MODE, &CBodyEditorApplicationDoc::OnConnectionMode)
    ON_UPDATE_COMMAND_UI(ID_CONNECTION_MODE, &CBodyEditorApplicationDoc::OnUpdateConnectionMode)
    ON_COMMAND(ID_SELECTION_MODE, &CBodyEditorApplicationDoc::OnSelectionMode)
    ON_UPDATE_COMMAND_UI(ID_SELECTION_MODE, &CBodyEditorApplicationDoc::OnUpdateSelectionMode)
    ON_COMMAND(ID_ROTATION_MODE, &CBodyEditorApplicationDoc::OnRotationMode)
    ON_UPDATE_COMMAND_UI(ID_ROTATION_MODE, &CBodyEditorApplicationDoc::OnUpdateRotationMode)
    ON_COMMAND(ID_TRANSLATION_MODE, &CBodyEditorApplicationDoc::OnTranslationMode)
    ON_UPDATE_COMMAND_UI(ID_TRANSLATION_MODE, &CBodyEditorApplicationDoc::OnUpdateTranslationMode)
    ON_COMMAND(ID_STATES_TO_INITIAL, &CBodyEditorApplicationDoc::OnStatesToInitial)
    ON_COMMAND(ID_HELP_CONTENTS, &CBodyEditorApplicationDoc::OnHelpContents)
    ON_COMMAND(ID_GETTING_STARTED, &CBodyEditorApplicationDoc::OnGettingStarted)
    ON_COMMAND(ID_CAMERA_SETTINGS, &CBodyEditorApplicationDoc::OnCameraSettings)
    ON_UPDATE_COMMAND_UI(ID_CAMERA_SETTINGS, &CBodyEditorApplicationDoc::OnUpdateCameraSettings)
    ON_COMMAND(ID_ADD_REPRESENTATION, &CBodyEditorApplicationDoc::OnAddRepresentation)
    ON_UPDATE_COMMAND_UI(ID_ADD_REPRESENTATION, &CBodyEditorApplicationDoc::OnUpdateAddRepresentation)
    ON_COMMAND(ID_DELETE_REPRESENTATION, &CBodyEditorApplicationDoc::OnDeleteRepresentation)
    ON_UPDATE_COMMAND_UI(ID_DELETE_REPRESENTATION, &CBodyEditorApplicationDoc::OnUpdateDeleteRepresentation)
    ON_COMMAND(ID_RESIZE_REPRESENTATION, &CBodyEditorApplicationDoc::OnResizeRepresentation)
    ON_UPDATE_COMMAND_UI(ID_RESIZE_REPRESENTATION, &CBodyEditorApplicationDoc::OnUpdateResizeRepresentation)
    ON_COMMAND(ID_BODIES_GHOST_MODE, &CBodyEditorApplicationDoc::OnBodiesGhostMode)
    ON_UPDATE_COMMAND_UI(ID_BODIES_GHOST_MODE, &CBodyEditorApplicationDoc::OnUpdateBodiesGhostMode)
    ON_COMMAND(ID_JOINTS_GHOST_MODE, &CBodyEditorApplicationDoc::OnJointsGhostMode)
    ON_UPDATE_COMMAND_UI(ID_JOINTS_GHOST_MODE, &CBodyEditorApplicationDoc::OnUpdateJointsGhostMode)
    ON_COMMAND(ID_PORTS_GHOST_MODE, &CBodyEditorApplicationDoc::OnPortsGhostMode)
    ON_UPDATE_COMMAND_UI(ID_PORTS_GHOST_MODE, &CBodyEditorApplicationDoc::OnUpdatePortsGhostMode)
    ON_COMMAND(ID_FILE_SAVE_SELECTION, &CBodyEditorApplicationDoc::OnFileSaveSelection)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_SELECTION, &CBodyEditorApplicationDoc::OnUpdateFileSaveSelection)
    ON_COMMAND(ID_ADDITIONAL_CODE, &CBodyEditorApplicationDoc::OnAdditionalCode)
    ON_COMMAND(ID_FILE_SAVE, &CBodyEditorApplicationDoc::OnSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CBodyEditorApplicationDoc::OnSaveAs)
END_MESSAGE_MAP()

CBodyEditorApplicationDoc::CBodyEditorApplicationDoc() : editor(new WindowsBodyEditorInterface()) {}

// The document owns the editing interface for its whole life. Views only borrow the pointer
// through the document, so they must ask for it again at each use and never delete it.
CBodyEditorApplicationDoc::~CBodyEditorApplicationDoc() { delete editor; }

// ---- The host link ----

void CBodyEditorApplicationDoc::WriteHostLink(CWinApp* app, HWND window, UINT message, const wchar_t* name) {
    if (!app) return;
    const auto value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window));
    // Stored as decimal text because a profile integer holds 32 bits and a handle can be wider:
    // 0x100000010 is written as 4294967312 and comes back whole through ParseHandleText.
    app->WriteProfileString(kCommandline, L"CallbackWindowHandle", std::to_wstring(value).c_str());
    app->WriteProfileInt(kCommandline, L"CallbackMessageId", static_cast<int>(message));
    app->WriteProfileString(kCommandline, L"SubmodelName", name ? name : L"");
}

HWND CBodyEditorApplicationDoc::ReadCallbackWindow(CWinApp* app) {
    if (!app) return nullptr;
    uint64_t value = ParseHandleText(app->GetProfileString(kCommandline, L"CallbackWindowHandle", L""));
    // An entry written as a number by an older start.
    if (!value) value = app->GetProfileInt(kCommandline, L"CallbackWindowHandle", 0);
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(value));
}

// Each of the three parts is taken only while the document has none of its own. A document already
// tied to a host therefore keeps that host, even when a later start has put another window in the
// profile. A part that is missing from the profile leaves the member as it was, and the parts are
// judged separately.
void CBodyEditorApplicationDoc::TakeHostLink() {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    HWND window = ReadCallbackWindow(app);
    if (!callbackWindow && window) callbackWindow = window;
    UINT message = app->GetProfileInt(kCommandline, L"CallbackMessageId", 0);
    if (!callbackMessage && message) callbackMessage = message;
    std::wstring name = app->GetProfileString(kCommandline, L"SubmodelName", L"");
    if (submodelName.IsEmpty() && !name.empty()) submodelName.AssignWide(name.c_str());
}

// The editing interface knows whether the model was changed; the framework's flag is only a copy
// of that. It has to be copied again after work that may change the model, or SaveModified would
// decide on an old answer.
void CBodyEditorApplicationDoc::CopyModifiedFlag() { SetModifiedFlag(editor->IsModified() ? TRUE : FALSE); }

// The three switches go through unchanged and in this order: model changed, refresh the items,
// rebuild the tree. The calls below differ only in which of them is set.
void CBodyEditorApplicationDoc::RefreshFrame(int modelChanged, int refreshItems, int rebuildTree) {
    multibody::FrameUpdateViews(modelChanged, refreshItems, rebuildTree);
}

// ---- Framework operations ----

BOOL CBodyEditorApplicationDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return FALSE;
    // Taken after the base call has accepted the new document, and from a profile that OnFileNew
    // has either cleared or left for the host.
    TakeHostLink();
    CopyModifiedFlag();
    multibody::FrameClearOutput();
    RefreshFrame(0, 0, 0);
    multibody::FrameResetMenuSetup();
    return TRUE;
}

BOOL CBodyEditorApplicationDoc::OnOpenDocument(LPCWSTR path) {
    // The base call opens the file and runs Serialize, which reads nothing in this class. The
    // model itself is read by LoadDocument below, so both steps must succeed for the open to
    // succeed.
    if (!CDocument::OnOpenDocument(path)) return FALSE;
    TakeHostLink();
    // A file that cannot be loaded fails the open: a document left open
    // under its name would overwrite it with the empty model at its save.
    const int loaded = editor->LoadDocument(path);
    // Copied before the result is looked at, so the framework's flag agrees with the editor after
    // a failed load as well.
    CopyModifiedFlag();
    multibody::FrameClearOutput();
    if (!loaded) {
        std::wstring reason = editor->GetLastError().ToStdWstring();
        multibody::FrameAddOutput(reason.c_str());
        ::MessageBox(nullptr, reason.c_str(), Message(L"IDS_DIALOG_HEADER_ERROR", L"Gyrant Error").c_str(),
                     MB_OK | MB_ICONERROR);
        // The reason has been put in the output log and shown by now; FALSE makes the framework
        // give up the document.
        return FALSE;
    }
    RefreshFrame(1, 0, 0);
    multibody::FrameResetMenuSetup();
    // The values that did not read kept what they had: the document is
    // open, and each is named.
    const std::vector<std::wstring>& problems = editor->GetReadProblems();
    if (!problems.empty()) {
        std::wstring text;
        for (const std::wstring& problem : problems) {
            // Each problem gets a line of its own in the log, while the message box shows them
            // together, one per line, so that the user has to answer only once.
            multibody::FrameAddOutput(problem.c_str());
            text += problem + L"\n";
        }
        ::MessageBox(nullptr, text.c_str(), L"Veltra Gyrant", MB_OK | MB_ICONWARNING);
    }
    // Values that did not read are a warning and not a failure, so the open still succeeds.
    return TRUE;
}

// The base version is not called. It would open the file for writing and store what Serialize
// produces, which is nothing, in place of the model that SaveDocument writes.
BOOL CBodyEditorApplicationDoc::OnSaveDocument(LPCWSTR path) {
    const int saved = editor->SaveDocument(path);
    CopyModifiedFlag();
    if (!saved) {
        // The document stays modified, so closing still asks.
        std::wstring text = L"The file could not be saved:\n";
        // A null path adds nothing, as a wide string must not be built from a null pointer.
        text += path ? path : L"";
        // Why: the file is read-only, or its folder is gone, ...
        const std::wstring reason = editor->GetLastError().ToStdWstring();
        if (!reason.empty()) text += L"\n\n" + reason;
        ::MessageBox(nullptr, text.c_str(), Message(L"IDS_DIALOG_HEADER_ERROR", L"Gyrant Error").c_str(),
                     MB_OK | MB_ICONERROR);
        return FALSE;
    }
    return TRUE;
}

// The framework asks this before it closes or replaces the document, and TRUE lets it go on.
// Cancel stops it, No goes on and drops the changes, and Yes goes on only if the save worked, so a
// failed save keeps the document open.
BOOL CBodyEditorApplicationDoc::SaveModified() {
    if (!IsModified()) return TRUE;
    std::wstring name;
    // A document with a path is named by the file's title; one that was never saved has only the
    // title of its window.
    if (!GetPathName().IsEmpty()) {
        MyString title;
        GetPathFileTitle(GetPathName().GetString(), title);
        name = title.Text();
        // Display names are at most 260 characters.
        if (name.size() > 260) name.resize(260);
    } else {
        name = GetTitle().GetString();
    }
    if (name.empty()) name = Message(L"IDS_UNTITLED", L"Untitled");
    std::wstring prompt = Message(L"IDP_ASK_TO_SAVE_STRING", L"Save changes to %s?");
    const size_t at = prompt.find(L"%s");
    // The name is put in by plain replacement and not by a format call, so a percent sign in a
    // file name stays as it is. Only the first %s is replaced, and a translation without one is
    // shown unchanged.
    if (at != std::wstring::npos) prompt.replace(at, 2, name);
    switch (AfxMessageBox(prompt.c_str(), MB_YESNOCANCEL | MB_ICONEXCLAMATION, kAskToSaveHelpId)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave() ? TRUE : FALSE;
    default:
        return TRUE;
    }
}

// Left empty on purpose of the design above: model files are read by OnOpenDocument and written by
// OnSaveDocument through the editing interface, not through an archive.
void CBodyEditorApplicationDoc::Serialize(CArchive& archive) { (void)archive; }

// ---- Generation and the hand-over ----

void CBodyEditorApplicationDoc::HandOver(const MyString& modelFile, const MyString& sceneryFile) {
    CWinApp* app = AfxGetApp();
    // The host can have closed its window since the link was taken, so the handle is tested at
    // each hand-over and not only when it is stored.
    if (!app || !callbackWindow || !IsWindow(callbackWindow)) return;
    // The message has no parameters, so the host can learn the names only from these entries and
    // they must be written first. The send returns after the host has dealt with it, and only then
    // is the host's window raised.
    app->WriteProfileString(kInterCommunication, L"SubmodelName", submodelName.Text());
    app->WriteProfileString(kInterCommunication, L"VeltraModelFile", modelFile.Text());
    app->WriteProfileString(kInterCommunication, L"VeltraSceneryFile", sceneryFile.Text());
    ::SendMessageW(callbackWindow, callbackMessage, 0, 0);
    ::BringWindowToTop(callbackWindow);
}

void CBodyEditorApplicationDoc::OnGenerateCode() {
    multibody::FrameClearOutput();
    MyString title;
    GetPathFileTitle(GetTitle().GetString(), title);
    // An empty path means the document was never saved. Generation does not go on without one: the
    // user is asked, and a No ends the command with nothing generated.
    if (!*editor->GetDocumentPath()) {
        std::wstring question = Message(
            L"IDS_SAVE_MODEL_FIRST_FOR_CODE_STRING",
            L"In order to generate Veltra code, your model must first be saved.\nDo you wish to save now?", 1);
        if (::MessageBox(nullptr, question.c_str(), L"Veltra Gyrant", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        DoFileSave();
        // The path is looked at again instead of the result of the save, which covers a save
        // dialog that was cancelled as well as a save that failed.
        if (!*editor->GetDocumentPath()) return;
        // Saving under a name changes the document's title, so the title taken at the start is out
        // of date.
        GetPathFileTitle(GetTitle().GetString(), title);
    }
    MyString modelFile, sceneryFile, name;
    if (editor->GenerateCode(title, modelFile, sceneryFile, name)) {
        multibody::FrameAddOutput(Message(L"IDC_CODE_GENERATED_SUCCESS", L"Code Generated Successfully").c_str());
        RefreshFrame(1, 0, 0);
        // Tested here as well as in HandOver, because the submodel's name is to change only when
        // there is a host to hand the files to.
        if (callbackWindow && IsWindow(callbackWindow)) {
            HandOver(modelFile, sceneryFile);
            // The next hand-over names the submodel the dialog gave.
            submodelName.Assign(name);
        }
    } else {
        multibody::FrameAddOutput(editor->GetLastError().ToStdWstring().c_str());
    }
    // Runs after success and failure alike, since the editor may have changed the model before it
    // gave up.
    CopyModifiedFlag();
    UpdateAllViews(nullptr);
}

// Works from the title alone: unlike code generation it neither asks for a save first nor tells
// the host, and it writes nothing to the output log.
void CBodyEditorApplicationDoc::OnGenerateScenery() {
    MyString title;
    GetPathFileTitle(GetTitle().GetString(), title);
    editor->GenerateScenery(MyString(), title, 1);
    UpdateAllViews(nullptr);
}

void CBodyEditorApplicationDoc::OnActionAnalysis() {
    multibody::FrameClearOutput();
    // On failure the log gets the editor's last error, so that must be read before another editor
    // call can replace it.
    if (editor->CheckModel()) {
        multibody::FrameAddOutput(
            Message(L"IDS_ANALYSIS_COMPLETED_SUCCESS", L"Analysis Completed Successfully").c_str());
        RefreshFrame(1, 0, 0);
    } else {
        multibody::FrameAddOutput(editor->GetLastError().ToStdWstring().c_str());
    }
    UpdateAllViews(nullptr);
}

// ---- The model commands ----

void CBodyEditorApplicationDoc::OnBodyProperties() {
    // The frame's bars are refreshed only when the editor reports an edit; the views are redrawn
    // either way.
    if (editor->EditBodyProperties(nullptr)) RefreshFrame(1, 0, 0);
    UpdateAllViews(nullptr);
}

void CBodyEditorApplicationDoc::OnJointsEditor() {
    editor->EditJointProperties(nullptr);
    UpdateAllViews(nullptr);
}

void CBodyEditorApplicationDoc::OnRemoveBody() {
    editor->RemoveSelection();
    // Asks for a refresh of the items without marking the whole model as changed.
    RefreshFrame(0, 1, 0);
    UpdateAllViews(nullptr);
}

void CBodyEditorApplicationDoc::OnShowReferenceFrames() {
    // A toggle works by reading the present state and setting the opposite one. The editor holds
    // the state, so the menu mark and the command cannot drift apart.
    editor->ShowReferenceFrames(editor->GetShowReferenceFrames() ? 0 : 1);
    UpdateAllViews(nullptr);
}

void CBodyEditorApplicationDoc::OnChangeRepresentation() {
    editor->EditRepresentation(nullptr, 1);
    UpdateAllViews(nullptr);
}

void CBodyEditorApplicationDoc::OnModelSettings() {
    editor->EditModelSettings();
    UpdateAllViews(nullptr);
}

// The mode commands only switch the editor's state and redraw nothing; the marks follow when the
// framework next runs the update handlers.
void CBodyEditorApplicationDoc::OnConnectionMode() { editor->SetConnectionMode(editor->IsConnectionMode() ? 0 : 1); }

// The command is called selection mode, but the state it switches is the camera-move mode.
// OnUpdateSelectionMode reads that same state for the mark, so the two must be changed together.
void CBodyEditorApplicationDoc::OnSelectionMode() { editor->SetCameraMoveMode(editor->IsCameraMoveMode() ? 0 : 1); }

void CBodyEditorApplicationDoc::OnRotationMode() { editor->SetRotationMode(editor->IsRotationMode() ? 0 : 1); }

void CBodyEditorApplicationDoc::OnTranslationMode() {
    editor->SetTranslationMode(editor->IsTranslationMode() ? 0 : 1);
}

void CBodyEditorApplicationDoc::OnStatesToInitial() {
    editor->CurrentStatesToInitialValues();
    UpdateAllViews(nullptr);
}

void CBodyEditorApplicationDoc::OnHelpContents() { OpenHelpTopic(L"Toolboxes/Gyrant_Editor/Editor/editor.htm", 0); }

void CBodyEditorApplicationDoc::OnGettingStarted() { OpenHelpTopic(L"Gyrant_toolbox_Gyrant_toolbox.htm", 1); }

void CBodyEditorApplicationDoc::OnCameraSettings() {
    editor->EditCameraSettings();
    UpdateAllViews(nullptr);
}

void CBodyEditorApplicationDoc::OnAddRepresentation() {
    editor->AddRepresentation();
    // An added representation asks for the tree to be rebuilt, whereas deleting or resizing one
    // asks only for the items to be refreshed.
    RefreshFrame(0, 0, 1);
    UpdateAllViews(nullptr);
}

void CBodyEditorApplicationDoc::OnDeleteRepresentation() {
    editor->DeleteRepresentation();
    RefreshFrame(0, 1, 0);
    UpdateAllViews(nullptr);
}

void CBodyEditorApplicationDoc::OnResizeRepresentation() {
    editor->ResizeRepresentation(1.0);
    RefreshFrame(0, 1, 0);
    UpdateAllViews(nullptr);
}

void CBodyEditorApplicationDoc::OnBodiesGhostMode() {
    // Bodies, joints and ports each have a transparency state of their own, so switching one
    // leaves the other two as they were.
    editor->SetBodiesTransparent(editor->GetBodiesTransparent() ? 0 : 1);
    UpdateAllViews(nullptr);
}

void CBodyEditorApplicationDoc::OnJointsGhostMode() {
    editor->SetJointsTransparent(editor->GetJointsTransparent() ? 0 : 1);
    UpdateAllViews(nullptr);
}

void CBodyEditorApplicationDoc::OnPortsGhostMode() {
    editor->SetPortsTransparent(editor->GetPortsTransparent() ? 0 : 1);
    UpdateAllViews(nullptr);
}

// Has no test for a selection of its own; the command is offered only while
// OnUpdateFileSaveSelection finds one.
void CBodyEditorApplicationDoc::OnFileSaveSelection() { editor->SaveSelection(L""); }

void CBodyEditorApplicationDoc::OnAdditionalCode() { editor->EditAdditionalCode(); }

// ---- Command states ----

void CBodyEditorApplicationDoc::OnUpdateBodyProperties(CCmdUI* ui) { ui->Enable(editor->CanEditBodyProperties()); }

void CBodyEditorApplicationDoc::OnUpdateJointsEditor(CCmdUI* ui) { ui->Enable(editor->CanEditJointProperties()); }

void CBodyEditorApplicationDoc::OnUpdateShowReferenceFrames(CCmdUI* ui) {
    // Marked only for exactly 1, which is the value the toggle sets for on.
    ui->SetCheck(editor->GetShowReferenceFrames() == 1 ? 1 : 0);
}

void CBodyEditorApplicationDoc::OnUpdateChangeRepresentation(CCmdUI* ui) {
    // Asks with the filter value 1 and enables only on the answer 1, so this is narrower than the
    // plain HasSelection used for saving a selection.
    ui->Enable(editor->HasSelectionFiltered(1) == 1);
}

void CBodyEditorApplicationDoc::OnUpdateConnectionMode(CCmdUI* ui) { ui->SetCheck(editor->IsConnectionMode()); }

void CBodyEditorApplicationDoc::OnUpdateSelectionMode(CCmdUI* ui) { ui->SetCheck(editor->IsCameraMoveMode()); }

void CBodyEditorApplicationDoc::OnUpdateRotationMode(CCmdUI* ui) { ui->SetCheck(editor->IsRotationMode()); }

void CBodyEditorApplicationDoc::OnUpdateTranslationMode(CCmdUI* ui) { ui->SetCheck(editor->IsTranslationMode()); }

void CBodyEditorApplicationDoc::OnUpdateCameraSettings(CCmdUI* ui) { ui->Enable(editor->CanEditCameraSettings()); }

void CBodyEditorApplicationDoc::OnUpdateAddRepresentation(CCmdUI* ui) { ui->Enable(editor->CanAddRepresentation()); }

void CBodyEditorApplicationDoc::OnUpdateDeleteRepresentation(CCmdUI* ui) {
    // The editor decides what the current selection allows, so the rule is kept in one place and
    // the handler only passes it on.
    ui->Enable(editor->CanDeleteRepresentation());
}

void CBodyEditorApplicationDoc::OnUpdateResizeRepresentation(CCmdUI* ui) {
    ui->Enable(editor->CanResizeRepresentation());
}

void CBodyEditorApplicationDoc::OnUpdateBodiesGhostMode(CCmdUI* ui) {
    ui->SetCheck(editor->GetBodiesTransparent() == 1 ? 1 : 0);
}

void CBodyEditorApplicationDoc::OnUpdateJointsGhostMode(CCmdUI* ui) {
    ui->SetCheck(editor->GetJointsTransparent() == 1 ? 1 : 0);
}

void CBodyEditorApplicationDoc::OnUpdatePortsGhostMode(CCmdUI* ui) {
    ui->SetCheck(editor->GetPortsTransparent() == 1 ? 1 : 0);
}

void CBodyEditorApplicationDoc::OnUpdateFileSaveSelection(CCmdUI* ui) { ui->Enable(editor->HasSelection()); }
