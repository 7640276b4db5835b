#include "multibody/LibraryTreeView.h"

#include <array>

#include "foundation/Configuration.h"
#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/TreeImages.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/clipboard.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/memfile.h"
#include "platform/memory.h"
#include "platform/ole.h"
#include "platform/winapi.h"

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

constexpr int kLibraryLevels = 100;

// The text as UTF-16 code units.
std::u16string LibraryUtf16(const std::wstring& text) {
    std::u16string units;
    for (wchar_t c : text) {
        const auto code = static_cast<char32_t>(c);
        if (code >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
    }
    return units;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLibraryTreeView, CDialog)
    ON_NOTIFY(TVN_BEGINDRAG, CLibraryTreeView::kTreeControl, &CLibraryTreeView::OnBeginDrag)
    ON_NOTIFY(TVN_KEYDOWN, CLibraryTreeView::kTreeControl, &CLibraryTreeView::OnTreeKeyDown)
END_MESSAGE_MAP()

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
    layout.SetConstraint(kTreeControl, OX_LMS_LEFT, OX_LMT_SAME, 0);
    layout.SetConstraint(kTreeControl, OX_LMS_RIGHT, OX_LMT_SAME, 0);
    layout.SetConstraint(kTreeControl, OX_LMS_TOP, OX_LMT_SAME, 0);
    layout.SetConstraint(kTreeControl, OX_LMS_BOTTOM, OX_LMT_SAME, 0);
    layout.RedrawLayout();
    imageList.Create(16, 16, ILC_COLOR24, 0, 1);
    std::vector<std::pair<int, int>> pairs;
    for (const Row& row : Rows()) pairs.emplace_back(row.image, row.image + multibody::kTreeSelectedImageOffset);
    multibody::AddTreeImagePairs(imageList, pairs);
    treeCtrl.SetImageList(&imageList, TVSIL_NORMAL);
    FillLibrary();
    g_languageToggle.TranslateWindow(this, IDD);
    g_languageToggle.GetCurrentLanguageId(language);
    SetWindowTheme(treeCtrl.GetSafeHwnd(), L"Explorer", nullptr);
    return TRUE;
}

void CLibraryTreeView::FillLibrary() {
    if (!treeCtrl.GetSafeHwnd()) return;
    treeCtrl.DeleteAllItems();
    // The last item made at each level; a row's level is never more than
    // one below the row before it, so its parent is always set.
    std::array<HTREEITEM, kLibraryLevels> last{};
    std::vector<HTREEITEM> topLevel;
    const std::vector<Row>& rows = Rows();
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        if (row.level < 0 || row.level >= kLibraryLevels) continue;
        HTREEITEM parent = row.level == 0 ? TVI_ROOT : last[static_cast<size_t>(row.level - 1)];
        if (!parent) continue;
        const int image = static_cast<int>(2 * r);
        HTREEITEM item = treeCtrl.InsertItem(CaptionOf(row).c_str(), image, image + 1, parent, TVI_LAST);
        last[static_cast<size_t>(row.level)] = item;
        if (row.level == 0) topLevel.push_back(item);
        if (row.templateId != -1) treeCtrl.SetItemData(item, static_cast<DWORD_PTR>(row.templateId));
    }
    for (HTREEITEM item : topLevel) treeCtrl.Expand(item, TVE_EXPAND);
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

void CLibraryTreeView::OnBeginDrag(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* drag = reinterpret_cast<NMTREEVIEW*>(header);
    TVHITTESTINFO hit{};
    hit.pt = drag->ptDrag;
    HTREEITEM item = treeCtrl.HitTest(&hit);
    if (!item) item = drag->itemNew.hItem;
    if (!item) return;
    treeCtrl.Select(item, TVGN_CARET);
    // Folders carry no data.
    const auto templateId = static_cast<int>(static_cast<LONG_PTR>(treeCtrl.GetItemData(item)));
    if (templateId <= 0) return;
    MyString text;
    if (!LoadXmlDataResource(templateId, text) || text.IsEmpty()) return;
    const std::u16string units = LibraryUtf16(text.Text());
    CSharedFile file(GMEM_MOVEABLE | GMEM_ZEROINIT, 4096);
    file.Write(units.data(), static_cast<UINT>(units.size() * sizeof(char16_t)));
    HGLOBAL block = file.Detach();
    if (!block) return;
    auto* source = new COleDataSource();
    source->CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormat(L"CFBodyEditor")), block);
    source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    source->InternalRelease();
}

void CLibraryTreeView::OnTreeKeyDown(NMHDR* header, LRESULT* result) {
    *result = 1;
    BodyEditorInterface* editor = editorInterface;
    if (!editor || !activeDocument) return;
    const auto* key = reinterpret_cast<NMTVKEYDOWN*>(header);
    if (key->wVKey == VK_SPACE) editor->SetConnectionMode(editor->IsConnectionMode() ? 0 : 1);
    activeDocument->SetModifiedFlag(editor->IsModified() ? TRUE : FALSE);
}
