// The submodel chooser: a tree of the model's submodels (with their icons)
// of which the user picks one; OK hands back its hierarchical path below
// the model (empty for the model itself).
#pragma once

#include "dialogs/MyTreeCtrl.h"
#include "dialogs/SubmodelTreeFiller.h"
#include "foundation/MyString.h"
#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/listctrl.h"

class Model;
class TModel;

class VELTRA_EXPORT CModelChooseDialog : public CDialog {
public:
    enum { IDD = 168 };
    static constexpr int kDescription = 1461;
    static constexpr int kHierarchyLabel = 1869;
    static constexpr int kTree = 1031;
    static constexpr int kHelpButton = 1023;
    // The submodel images (a ball, and its selected form) and the dialog's
    // icon.
    static constexpr int kSubmodelBitmap = 137;
    static constexpr int kSelectedSubmodelBitmap = 141;

    // The tree is not owned; its items are forgotten when the chooser goes.
    explicit CModelChooseDialog(TModel* root, CWnd* parent = nullptr);
    ~CModelChooseDialog() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL DestroyWindow() override;

    // Appends to the path selected when the chooser opens; it starts with
    // the model's name, components split at the tree's separator.
    void SetPreselectedPath(const wchar_t* path) { preselected.AppendWide(path); }
    // The model whose submodel icons are shown.
    void SetModel(Model* owner) { model = owner; }
    // The path chosen with OK; empty when nothing was chosen.
    const MyString& GetChosenPath() const { return chosen; }

    // Shown above the tree; set before the chooser opens.
    CString description;

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    void OnHelpButton() {}
    DECLARE_MESSAGE_MAP()

private:
    void Preselect();

    TModel* root;
    Model* model = nullptr;
    SubmodelTreeFiller filler;
    MyString preselected;
    int selectedImage = -1;
    int normalImage = -1;
    HICON icon = nullptr;
    CImageList* images = nullptr;
    MyString chosen;
    CMyTreeCtrl tree;
};
