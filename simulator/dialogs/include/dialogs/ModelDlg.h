// The variable chooser: the variables of a variable tree, from which the
// user picks whole variables or single elements of matrices and vectors.
//
// As it stands the chooser lists every leaf of the tree by its full name
// (the submodel path below the tree's root and the leaf's name), each
// element of a matrix or vector after it ("x[2]", "m[1,2]"), and hands the
// picks back after OK; the tree view, filters and menus are to come.
#pragma once

#include <vector>

#include "foundation/MyString.h"
#include "model/SelectedVariable.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"

class Model;
class TModel;

class VELTRA_EXPORT CModelDlg : public CDialog {
public:
    enum { IDD = 138 };
    static constexpr int kVariableList = 1036;
    static constexpr int kVariablesLabel = 1096;

    // The tree is not owned.
    CModelDlg(Model* model, TModel* tree, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // The path the chooser opens at (the list shows all entries and selects
    // none).
    void SetStartPath(const MyString& path) { startPath.Assign(path); }
    void SetSingleSelection(int single) { singleSelection = single; }
    void SetChooseMode(int choose) { chooseMode = choose; }
    // Lists the tree's entries afresh.
    void Refresh();
    // The picks of the last OK, in list order.
    const std::vector<SelectedVariable>& GetSelection() const { return selection; }
    // A right click in the dialog's tree (CMyTreeCtrl), at a point relative
    // to the top-left corner of this dialog's window. As it stands nothing
    // happens; the tree's context menu comes with the tree view.
    virtual void OnTreeRightClick(UINT flags, CPoint point) {
        (void)flags;
        (void)point;
    }

protected:
    LRESULT OnUpdateDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void CollectEntries(const TModel& node, const MyString& path);

    Model* model;
    TModel* tree;
    MyString startPath;
    int singleSelection = 0;
    int chooseMode = 1;
    CListBox list;
    std::vector<SelectedVariable> entries;
    std::vector<SelectedVariable> selection;
};
