#include "multibody/LibraryTreeView.h"

#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"

namespace {

const platform::DialogItemTemplate kLibraryTreeViewItems[] = {
    {CLibraryTreeView::kTreeControl, L"IDC_LIBRARY_TREE", WC_TREEVIEW,
     WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 0, 0, 150,
     250, L""},
};
const platform::DialogTemplate kLibraryTreeViewTemplate = {
    CLibraryTreeView::IDD, L"IDD_LIBRARY_TREE_VIEW", WS_CHILD, 0, 0, 0, 150, 250, L"", 8, L"MS Shell Dlg",
    PLATFORM_ITEMS(kLibraryTreeViewItems)};
const platform::ResourceEntry kLibraryTreeViewResources[] = {PLATFORM_DIALOG(kLibraryTreeViewTemplate)};
PLATFORM_MODULE_RESOURCES(kLibraryTreeViewResources);

}  // namespace

CLibraryTreeView::CLibraryTreeView(CWnd* parent) : CDialog(IDD, parent) {}

CLibraryTreeView::~CLibraryTreeView() {
    if (treeCtrl.GetSafeHwnd()) treeCtrl.DestroyWindow();
    layout.Detach();
    if (GetSafeHwnd()) DestroyWindow();
}

void CLibraryTreeView::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kTreeControl, treeCtrl);
}

BOOL CLibraryTreeView::OnInitDialog() {
    CDialog::OnInitDialog();
    layout.Attach(this);
    for (int side : {OX_LMS_LEFT, OX_LMS_RIGHT, OX_LMS_TOP, OX_LMS_BOTTOM})
        layout.SetConstraint(kTreeControl, side, OX_LMT_SAME, 0);
    layout.RedrawLayout();
    FillLibrary();
    g_languageToggle.TranslateWindow(this, IDD);
    g_languageToggle.GetCurrentLanguageId(language);
    return TRUE;
}

void CLibraryTreeView::FillLibrary() {
    if (treeCtrl.GetSafeHwnd()) treeCtrl.DeleteAllItems();
}

void CLibraryTreeView::Update(CDocument* document, int) {
    editorInterface = nullptr;
    activeDocument = document;
    LanguageId current;
    g_languageToggle.GetCurrentLanguageId(current);
    if (!current.IsSame(language) && GetSafeHwnd()) {
        g_languageToggle.TranslateWindow(this, IDD);
        FillLibrary();
        language = current;
    }
    if (auto* doc = dynamic_cast<CBodyEditorApplicationDoc*>(document)) editorInterface = doc->GetEditorInterface();
}
