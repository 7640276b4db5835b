// The editing interface of a document shown in a window of the editor
// program: it fills the slots that need the user interface (files through
// dialogs, the clipboard, message boxes, the element dialogs, generated
// files) over the platform's windows. The element dialogs are reached
// through the dialog table (EditorDialogs.h), which the dialogs' library
// fills.
//
// Threads: the editor's user-interface thread only.
#pragma once

#include "multibody/BodyEditorInterface.h"

class CWnd;

class WindowsBodyEditorInterface : public BodyEditorInterface {
public:
    WindowsBodyEditorInterface();
    WindowsBodyEditorInterface(GLManager* manager, GLScene* scene, int sceneWindowID);
    ~WindowsBodyEditorInterface() override;

    // The window that owns the editor's dialogs and message boxes (the
    // view); null: none.
    void SetOwnerWindow(CWnd* window) { ownerWindow = window; }
    CWnd* GetOwnerWindow() const { return ownerWindow; }

    // The generated submodel file and the scenery file
    // (WindowsBodyEditorGenerate.cpp).
    int GenerateCode(const MyString& title, MyString& submodelPath, MyString& sceneryPath,
                     MyString& submodelName) override;
    int GenerateScenery(const MyString& fileName, const MyString& submodelName, int askName) override;

protected:
    CWnd* ownerWindow = nullptr;
};
