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

    // The document's element tree (made when missing, named by the language
    // text "IDS_BODY_TREE_STRING"); null without an editing interface.
    Body3DTree* GetTree() const;

    void DoDataExchange(CDataExchange* dx) override;
    // Layout, the image list, menu 189, the translation, the "Explorer" theme.
    BOOL OnInitDialog() override;

protected:
    // The control's selection, keys and right click.
    void OnSelectionChanged(NMHDR* header, LRESULT* result);
    void OnTreeKeyDown(NMHDR* header, LRESULT* result);
    void OnTreeRightClick(NMHDR* header, LRESULT* result);
    // The element menus' commands, each on the caret item's element.
    void OnBodyProperties();
    void OnJointProperties();
    void OnHingeBodyProperties();
    void OnHingePairProperties();
    void OnHingePortProperties();
    void OnPortBodyProperties();
    void OnPortProperties();
    void OnDelete(UINT id);
    void OnUpdateBodyProperties(CCmdUI* ui);
    void OnUpdateJointProperties(CCmdUI* ui);

    // The main frame's refresh of the docking views (nothing without a
    // frame): after a selection or a menu (0, 0, 0), a dialog (0, 1, 0) and
    // a delete (1, 0, 0).
    virtual void RefreshViews(int modelChanged, int refreshItems, int rebuildTree);
    // The element of the caret item; null when none.
    Primitive3DObject* CaretElement();
    // After an element dialog: the document's modified flag, then the
    // frame's refresh of the item texts.
    void AfterDialog(int result);

    COXLayoutManager layout;
    CTreeCtrl treeCtrl;
    CImageList imageList;
    CMenu contextMenu;
    BodyEditorInterface* editorInterface = nullptr;
    CDocument* activeDocument = nullptr;
    int updating = 0;
    LanguageId language;

    DECLARE_MESSAGE_MAP()
};
