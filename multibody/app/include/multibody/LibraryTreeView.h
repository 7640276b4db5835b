// The "Library" page of the workspace bar: a fixed tree of ready-made model
// pieces (a body, joints, sensors, actuators) in the current language. A
// leaf stands for a template document among the program's resources;
// dragging it onto the 3D view inserts the template at the drop point.
//
// Threads: the user-interface thread only.
#pragma once

#include "foundation/LanguageToggle.h"
#include "platform/commctrl.h"
#include "platform/dialog.h"
#include "platform/layoutmanager.h"
#include "platform/listctrl.h"
#include "platform/treectrl.h"

class BodyEditorInterface;
class CDocument;

class CLibraryTreeView : public CDialog {
public:
    enum { IDD = 102 };
    static constexpr int kTreeControl = 1183;

    explicit CLibraryTreeView(CWnd* parent = nullptr);
    ~CLibraryTreeView() override;

    // The frame's refresh: the active document (null: none); the flag is
    // not used. A change of language rebuilds the tree in the new one.
    void Update(CDocument* document, int rebuild);
    // Replaces every item by the library's rows, the top level expanded.
    void FillLibrary();

    CTreeCtrl& GetTreeControl() { return treeCtrl; }
    CImageList& GetImageList() { return imageList; }
    BodyEditorInterface* GetEditorInterface() const { return editorInterface; }
    CDocument* GetActiveDocument() const { return activeDocument; }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

protected:
    COXLayoutManager layout;
    CTreeCtrl treeCtrl;
    CImageList imageList;
    BodyEditorInterface* editorInterface = nullptr;
    CDocument* activeDocument = nullptr;
    LanguageId language;
};
