#include "dialogs/MyTreeCtrl.h"

#include "dialogs/ModelDlg.h"
#include "dialogs/ParInitsDlg.h"
#include "platform/winapi.h"

BEGIN_MESSAGE_MAP(CMyTreeCtrl, CTreeCtrl)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

void CMyTreeCtrl::AttachModelDlg(CModelDlg* owner) {
    modelDlg = owner;
    parInitsDlg = nullptr;
    if (GetSafeHwnd()) SetWindowTheme(GetSafeHwnd(), L"Explorer", nullptr);
}

void CMyTreeCtrl::AttachParInitsDlg(CParInitsDlg* owner) {
    parInitsDlg = owner;
    modelDlg = nullptr;
    if (GetSafeHwnd()) SetWindowTheme(GetSafeHwnd(), L"Explorer", nullptr);
}

void CMyTreeCtrl::OnRButtonDown(UINT flags, CPoint point) {
    Default();
    CWnd* owner = parInitsDlg ? static_cast<CWnd*>(parInitsDlg) : static_cast<CWnd*>(modelDlg);
    if (!owner || !owner->GetSafeHwnd()) return;
    CRect tree, dialog;
    GetWindowRect(&tree);
    owner->GetWindowRect(&dialog);
    const CPoint moved(point.x + (tree.left - dialog.left), point.y + (tree.top - dialog.top));
    if (parInitsDlg) parInitsDlg->OnTreeRightClick(flags, moved);
    else modelDlg->OnTreeRightClick(flags, moved);
}
