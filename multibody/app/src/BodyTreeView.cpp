#include "multibody/BodyTreeView.h"

#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"

namespace {

const platform::DialogItemTemplate kBodyTreeViewItems[] = {
    {CBodyTreeView::kTreeControl, L"IDC_BODY_TREE", WC_TREEVIEW,
     WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 0, 0, 150,
     250, L""},
};
const platform::DialogTemplate kBodyTreeViewTemplate = {
    CBodyTreeView::IDD, L"IDD_BODY_TREE_VIEW", WS_CHILD, 0, 0, 0, 150, 250, L"", 8, L"MS Shell Dlg",
    PLATFORM_ITEMS(kBodyTreeViewItems)};
const platform::ResourceEntry kBodyTreeViewResources[] = {PLATFORM_DIALOG(kBodyTreeViewTemplate)};
PLATFORM_MODULE_RESOURCES(kBodyTreeViewResources);

}  // namespace

CBodyTreeView::CBodyTreeView(CWnd* parent) : CDialog(IDD, parent) {}

CBodyTreeView::~CBodyTreeView() {
    if (treeCtrl.GetSafeHwnd()) treeCtrl.DestroyWindow();
    layout.Detach();
    if (GetSafeHwnd()) DestroyWindow();
}

void CBodyTreeView::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kTreeControl, treeCtrl);
}

BOOL CBodyTreeView::OnInitDialog() {
    CDialog::OnInitDialog();
    layout.Attach(this);
    for (int side : {OX_LMS_LEFT, OX_LMS_RIGHT, OX_LMS_TOP, OX_LMS_BOTTOM})
        layout.SetConstraint(kTreeControl, side, OX_LMT_SAME, 0);
    layout.RedrawLayout();
    g_languageToggle.TranslateWindow(this, IDD);
    g_languageToggle.GetCurrentLanguageId(language);
    return TRUE;
}

void CBodyTreeView::Update(CDocument* document, int, int, int) {
    editorInterface = nullptr;
    activeDocument = document;
    auto* doc = dynamic_cast<CBodyEditorApplicationDoc*>(document);
    if (!doc || !doc->GetEditorInterface()) {
        if (treeCtrl.GetSafeHwnd()) treeCtrl.DeleteAllItems();
        return;
    }
    editorInterface = doc->GetEditorInterface();
}

void CBodyTreeView::GetImagePairOf(int, int&, int&) const {}
void CBodyTreeView::GetBodyImages(const Primitive3DObject*, int&, int&) const {}
void CBodyTreeView::GetJointImages(const Primitive3DObject*, int&, int&) const {}
void CBodyTreeView::GetHingePointImages(const Primitive3DObject*, int&, int&) const {}
void CBodyTreeView::GetPortImages(const Primitive3DObject*, int&, int&) const {}
