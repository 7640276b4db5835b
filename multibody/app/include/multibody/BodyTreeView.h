// The "Model" page of the workspace bar: one tree control listing the
// active document's bodies, joints, actuators and sensors under four group
// nodes (the document's element tree, mapped onto the control). The tree's
// selection and the scene's selection follow each other; a right click
// opens the element's menu (property dialogs, delete); Delete removes the
// selection and Space toggles the connection mode.
//
// The page also owns the image list of the tree's items and chooses each
// element's picture pair, which the element tree asks for while it builds.
//
// Threads: the user-interface thread only.
#pragma once

#include "foundation/LanguageToggle.h"
#include "multibody/CTreeCtrlInterface.h"
#include "platform/commctrl.h"
#include "platform/dialog.h"
#include "platform/layoutmanager.h"
#include "platform/listctrl.h"
#include "platform/menu.h"
#include "platform/treectrl.h"

class BodyEditorInterface;
class Body3DTree;
class CDocument;
class Primitive3DObject;

class CBodyTreeView : public CDialog, public TreeImageChooser {
public:
    enum { IDD = 106 };
    static constexpr int kTreeControl = 1185;
    static constexpr int kContextMenu = 189;

    explicit CBodyTreeView(CWnd* parent = nullptr);
    ~CBodyTreeView() override;

    // The frame's refresh: the active document (null: none), whether the
    // tree is to be rebuilt, its texts refreshed, or both forced. Another
    // document than the last one always rebuilds.
    void Update(CDocument* document, int rebuild, int refreshTexts, int force);

    // The picture pair of an image key, and of an element by its kind and
    // type; each leaves the indices as they were when no pair is found.
    void GetImagePairOf(int key, int& image, int& selectedImage) const override;
    void GetBodyImages(const Primitive3DObject* body, int& image, int& selectedImage) const override;
    void GetJointImages(const Primitive3DObject* pair, int& image, int& selectedImage) const override;
    void GetHingePointImages(const Primitive3DObject* hingePoint, int& image, int& selectedImage) const override;
    void GetPortImages(const Primitive3DObject* port, int& image, int& selectedImage) const override;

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
    CMenu contextMenu;
    BodyEditorInterface* editorInterface = nullptr;
    CDocument* activeDocument = nullptr;
    int updating = 0;
    LanguageId language;
};
