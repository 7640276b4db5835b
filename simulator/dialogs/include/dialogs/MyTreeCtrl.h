// The tree view of the variable chooser and of the parameters editor: drawn
// in the "Explorer" style, it hands right clicks to the dialog that owns it.
#pragma once

#include "platform/export.h"
#include "platform/treectrl.h"

class CModelDlg;
class CParInitsDlg;

class VELTRA_EXPORT CMyTreeCtrl : public CTreeCtrl {
public:
    explicit CMyTreeCtrl(CModelDlg* owner = nullptr) : modelDlg(owner) {}

    // Sets the owner (the other one is cleared) and the window's style; call
    // once the tree window exists.
    void AttachModelDlg(CModelDlg* owner);
    void AttachParInitsDlg(CParInitsDlg* owner);

    CModelDlg* modelDlg = nullptr;
    CParInitsDlg* parInitsDlg = nullptr;

protected:
    // After the tree's own handling, the owner (the parameters editor when
    // set) gets OnTreeRightClick with the point taken from the tree's client
    // area to the owner's window rectangle.
    void OnRButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
