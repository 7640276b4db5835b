// The "Workspace" bar: its tab container, the tabs' icons and the pages.
#include "multibody/TreeViewBar.h"

#include "multibody/TreeImages.h"
#include "platform/ctrlconst.h"
#include "platform/dc.h"

namespace {

std::wstring ModelTabTitle() { return g_languageToggle.GetMessageOr(L"IDS_MODEL_STRING", L"Model"); }
std::wstring LibraryTabTitle() { return g_languageToggle.GetMessageOr(L"IDS_LIBRARY_STRING", L"Library"); }

// The pages' extended style in the container.
constexpr DWORD kWorkspacePageExStyle = 0x40;

}  // namespace

BOOL My3DTabViewContainer::Create(CWnd* parent, const RECT& rect, DWORD, UINT id) {
    return COXTabViewContainer::Create(parent, rect, kStyle, id);
}

IMPLEMENT_DYNAMIC(CTreeViewBar, COXSizeControlBar)

BEGIN_MESSAGE_MAP(CTreeViewBar, COXSizeControlBar)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTreeViewBar::CTreeViewBar() : COXSizeControlBar(308) {}

CTreeViewBar::~CTreeViewBar() {
    // The pages go before the container that holds them.
    if (libraryPage.GetSafeHwnd()) libraryPage.DestroyWindow();
    if (modelPage.GetSafeHwnd()) modelPage.DestroyWindow();
}

int CTreeViewBar::OnCreate(LPCREATESTRUCT cs) {
    if (COXSizeControlBar::OnCreate(cs) == -1) return -1;
    CRect client;
    GetClientRect(&client);
    if (!container.Create(this, client, 0, AFX_IDW_PANE_FIRST)) return -1;
    if (!images.Create(16, 16, ILC_COLOR24, 0, 1)) return -1;
    for (int icon : {kModelIcon, kLibraryIcon}) {
        CBitmap picture;
        if (!multibody::LoadBlendedPicture(icon, L"PNG_DATA", kIconGround, picture) ||
            images.Add(&picture, static_cast<CBitmap*>(nullptr)) < 0)
            return -1;
    }
    container.SetImageList(&images);
    if (modelPage.Create(CBodyTreeView::IDD, this)) {
        container.InsertPage(container.GetPageCount(), &modelPage, ModelTabTitle().c_str(), 0, kWorkspacePageExStyle);
        container.SetActivePageIndex(container.FindPage(&modelPage));
        if (libraryPage.Create(CLibraryTreeView::IDD, this)) {
            container.InsertPage(container.GetPageCount(), &libraryPage, LibraryTabTitle().c_str(), 1,
                                 kWorkspacePageExStyle);
            container.SetActivePageIndex(container.FindPage(&libraryPage));
            container.SetActivePageIndex(1);
        }
    }
    g_languageToggle.GetCurrentLanguageId(language);
    return 0;
}

void CTreeViewBar::Update(CDocument* shown, int modelChanged, int refreshItems, int rebuildTree) {
    document = shown;
    LanguageId current;
    if (g_languageToggle.GetCurrentLanguageId(current) && current.Differs(language)) {
        if (container.GetPageCount() >= 1) container.SetPageTitle(0, ModelTabTitle().c_str());
        if (container.GetPageCount() >= 2) container.SetPageTitle(1, LibraryTabTitle().c_str());
        language = current;
    }
    if (modelPage.GetSafeHwnd()) modelPage.Update(shown, modelChanged, refreshItems, rebuildTree);
    if (libraryPage.GetSafeHwnd()) libraryPage.Update(shown, modelChanged);
}

void CTreeViewBar::OnSizedOrDocking(int cx, int cy, BOOL, int) {
    if (container.GetSafeHwnd()) container.MoveWindow(0, 0, cx, cy, TRUE);
}

BOOL CTreeViewBar::OnEraseBkgnd(CDC*) { return TRUE; }
