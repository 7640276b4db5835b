// The editing interface of a document shown in a window of the editor
// program: it fills the slots that need the user interface (files through
// dialogs, the clipboard, message boxes, the element dialogs, generated
// files) over the platform's windows. The element dialogs are reached
// through the dialog table (EditorDialogs.h), which the dialogs' library
// fills.
//
// Files (WindowsBodyEditorFiles.cpp): the document and selection dialogs
// with the document filter, the question before replacing a modified
// model. Clipboard and mouse (WindowsBodyEditorInput.cpp): the
// "CFBodyEditor" format of every running editor, capture while the left
// button is held, the keyboard's axis locks. Element dialogs
// (WindowsBodyEditorDialogs.cpp): each operation finds its element, runs
// the dialog's table entry and then flags, checks, records and redraws.
//
// Threads: the editor's user-interface thread only.
#pragma once

#include "foundation/MyString.h"
#include "multibody/BodyEditorInterface.h"
#include "platform/types.h"

class CWnd;
struct LanguageIdentity;

class WindowsBodyEditorInterface : public BodyEditorInterface {
public:
    WindowsBodyEditorInterface();
    WindowsBodyEditorInterface(GLManager* manager, GLScene* scene, int sceneWindowID);
    ~WindowsBodyEditorInterface() override;

    // The window that owns the editor's dialogs and message boxes (the
    // view); null: none.
    void SetOwnerWindow(CWnd* window) { ownerWindow = window; }
    CWnd* GetOwnerWindow() const { return ownerWindow; }

    // ---- Slots of the base ----
    void Undo() override;
    // The base's press, then the mouse captured for the view window.
    int OnLeftButtonDown(const MyPoint& point, int ctrl, int shift) override;
    // The capture released, then the base's release.
    int OnLeftButtonUp(const MyPoint& point, int ctrl, int shift, int* connectionCreated) override;
    int CancelConnection(const MyPoint& point) override;
    // The save dialog; 1 when the document was written there (the path
    // becomes the last document path), else 0.
    int SaveDocumentAs() override;
    // After the question of AskSaveCurrentModel(0), the open dialog: with
    // insert 1 the file is inserted and 0 returned whatever happened; with
    // insert 0 it replaces the model, 1 when it loaded.
    int OpenDocument(int insert) override;
    // 1 at once for an unmodified model; else the question: Cancel 0, No 1,
    // Yes the save dialog and 1 whatever it did. With yesNoOnly there is no
    // Cancel.
    int AskSaveCurrentModel(int yesNoOnly) override;
    int CheckModel() override;
    // The base adds; then the representation sheet opens on the new one.
    int AddRepresentation() override;
    int DeleteRepresentation() override;
    // The factor comes from the resize dialog; Cancel: 0.
    int ResizeRepresentation(double factor) override;
    // The selection text offered on the clipboard in the "CFBodyEditor"
    // format (UTF-16LE, no terminating NUL).
    int Copy() override;
    // The clipboard's "CFBodyEditor" text (up to its first NUL or the
    // block's end) inserted; 0 when there is none.
    int Paste() override;
    void Redo() override;
    int CanPaste() override;
    int EditBodyProperties(Primitive3DObject* body) override;
    int EditJoints() override;
    int EditJointProperties(Primitive3DObject* pair) override;
    int EditSpringProperties(Primitive3DObject* pair) override;
    int EditPortProperties(Primitive3DObject* port) override;
    int EditModelSettings() override;
    int EditAdditionalCode() override;
    int EditRepresentation(GLBasicObject* object, int filter) override;
    int EditConnectionToPrimitive(Primitive3DObject* port, Primitive3DObject* body, Primitive3DObject* unused) override;
    int EditConnection(Primitive3DObject* port, Primitive3DObject* pair, Primitive3DObject* hingePoint) override;
    int EditConnectionFromPrimitive(Primitive3DObject* element, Primitive3DObject* pair,
                                    Primitive3DObject* hingePoint) override;
    // A box with the text, caption "Gyrant Editor", OK.
    void ShowMessage(const wchar_t* text) override;

    // The generated submodel file and the scenery file
    // (WindowsBodyEditorGenerate.cpp).
    int GenerateCode(const MyString& title, MyString& submodelPath, MyString& sceneryPath,
                     MyString& submodelName) override;
    int GenerateScenery(const MyString& fileName, const MyString& submodelName, int askName) override;

    int CanEditBodyProperties() override;
    int EditCameraSettings() override;
    int CanEditCameraSettings() override { return 1; }
    int CanEditJointProperties() override;

    // ---- Own operations ----
    // The view's window: a GL window is made for it in the manager and
    // becomes the editor's window; its index (-1 when none).
    int AttachWindow(HWND window);
    HWND GetViewWindow() const { return viewWindow; }
    // The base's document writer; its result.
    int SaveDocument(const wchar_t* path);
    // The selection written to the path (trimmed); an empty path asks for
    // one (Cancel: 0).
    int SaveSelection(const wchar_t* path);
    // A mouse move of the view with the keyboard's state read now (Shift
    // snaps off, X, Y or C, Z lock an axis, Control, V forces camera
    // navigation); the base's result.
    int HandleMouseMove(const MyPoint& point);
    // Makes the language the user interface's.
    void SelectLanguage(const LanguageIdentity& language);

    // The full path of the last document chosen in the open dialog or
    // written through the save dialog, for the whole process.
    static const MyString& GetLastDocumentPath();
    // The document filter of the file dialogs.
    static const wchar_t* DocumentFilter();
    // The registered number of the clipboard format; 0 when it cannot be
    // registered.
    static UINT ClipboardFormat();

protected:
    CWnd* ownerWindow = nullptr;
    HWND viewWindow = nullptr;

private:
    // The first part of the kind among the parts of the element behind the
    // first selected scene object (filter 1); null when none.
    Primitive3DObject* SelectedPartOfKind(int kind);
    // The dialog of a pair or port copy (0 joint, 1 spring, 2 port) on the
    // element, or the selected one of the kind: 1 when it was shown, 0
    // without an element of the kind.
    int RunElementDialog(int which, Primitive3DObject* element);
    // Ray traces the icon of the submodel beside the scenery file and makes
    // the written file the model's automatic icon (empty when none was).
    void GenerateIcon();
};
