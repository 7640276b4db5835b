// The parameters and initial values editor over a variable tree of the
// parameters, initial values and constants.
//
// As it stands the editor lists the tree's entries by their full names and
// refreshes the list on request (also on the registered message
// "UpdateDialog"); editing values, the submodel tree and the choose mode's
// results are to come.
#pragma once

#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"

class Model;
class TModel;

class VELTRA_EXPORT CParInitsDlg : public CDialog {
public:
    enum { IDD = 139 };
    static constexpr int kEntryList = 1037;

    // Mode 0 edits, 1 chooses. The tree is not owned.
    CParInitsDlg(Model* model, TModel* tree, int mode, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    void SetStartPath(const MyString& path) { startPath.Assign(path); }
    const MyString& GetStartPath() const { return startPath; }
    // Lists the tree's entries afresh (`values`: their values too).
    void Refresh(int values);
    int GetRefreshCount() const { return refreshCount; }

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
    Model* model;
    TModel* tree;
    int mode;
    MyString startPath;
    CListBox list;
    int refreshCount = 0;
};
