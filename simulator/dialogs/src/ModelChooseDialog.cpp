// The submodel chooser.

#include "dialogs/ModelChooseDialog.h"

#include <vector>

#include "app/DialogPlacement.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "model/Model.h"
#include "model/ModelWindows.h"
#include "model/TModel.h"
#include "platform/dc.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

// Shows a tree of models in a modal window and hands back the path of the one selected.
// OnInitDialog loads the images, has filler turn root and the nodes below it into tree items, and
// lets Preselect walk the wanted path down those items. OnOK goes the other way: from the selected
// item through filler to its node, then up the parents to build chosen. The fields model,
// preselected and description are read while the window opens, so they have to be set before that.
// The image list goes in OnDestroy, while filler drops its items in the destructor.
constexpr wchar_t kPlacementName[] = L"SubmodelChooserDialog";

// These positions are dialog units for the opening layout; OnSize later places the description,
// tree, OK and Cancel in pixels. TVS_SHOWSELALWAYS keeps the selected submodel marked while a
// button has the focus.
const platform::DialogItemTemplate kModelChooseItems[] = {
    {CModelChooseDialog::kDescription, L"IDC_DESCRIPTION_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 257, 22,
     L"Description"},
    {CModelChooseDialog::kHierarchyLabel, L"IDC_MODEL_HIERARCHY_STATIC", WC_STATIC, SS_LEFT, 0, 7, 33, 120, 8,
     L"Model Hierarchy:"},
    {CModelChooseDialog::kTree, nullptr, WC_TREEVIEW,
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0, 7, 43, 259,
     156, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 273, 168, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 273, 185, 50, 14, L"Cancel"},
    {CModelChooseDialog::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 273, 151,
     50, 14, L"&Help"},
};
// WS_THICKFRAME lets the user resize the window, which is why OnSize has to lay out the controls
// again.
const platform::DialogTemplate kModelChoose = {
    CModelChooseDialog::IDD, L"IDD_MODEL_CHOOSE_DLG", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0,
    330, 206, L"Model Chooser", 8, L"MS Sans Serif", PLATFORM_ITEMS(kModelChooseItems)};
const platform::ResourceEntry kModelChooseResources[] = {PLATFORM_DIALOG(kModelChoose)};
PLATFORM_MODULE_RESOURCES(kModelChooseResources);

HINSTANCE LibraryModule() { return platform::ModuleOfAddress(&platform::kThisModuleAnchor); }

// Appends the library's bitmap to the list, black as the mask; its index,
// -1 when it does not load.
int AddBitmap(CImageList& list, UINT id) {
    // The image list copies the pixels, so this bitmap may be destroyed on return.
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(id, LibraryModule())) return -1;
    return list.Add(&bitmap, RGB(0, 0, 0));
}

}  // namespace

BEGIN_MESSAGE_MAP(CModelChooseDialog, CDialog)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_BN_CLICKED(CModelChooseDialog::kHelpButton, &CModelChooseDialog::OnHelpButton)
END_MESSAGE_MAP()

CModelChooseDialog::CModelChooseDialog(TModel* root, CWnd* parent) : CDialog(IDD, parent), root(root) {
    // The template has to be in place before the window is created, so it is set in the
    // constructor.
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

// The caller's tree forgets the items of this chooser's control.
CModelChooseDialog::~CModelChooseDialog() {
    filler.Clear(true);
    delete images;
}

void CModelChooseDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The first exchange, run by CDialog::OnInitDialog, binds tree to its window; until then it
    // has no handle, which OnSize tests for.
    DDX_Control(dx, kTree, tree);
    DDX_Text(dx, kDescription, description);
}

BOOL CModelChooseDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    icon = ::LoadIconW(LibraryModule(), MAKEINTRESOURCEW(kSelectedSubmodelBitmap));
    if (icon) SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    images = model ? model->Windows().CreateNodeImageList() : nullptr;
    // Without a model, or when it yields no list, an own 16 by 16 list takes the two submodel
    // bitmaps.
    if (!images) {
        images = new CImageList;
        images->Create(16, 16, ILC_MASK, 8, 4);
    }
    // Added after the model's node images, so those keep the indices that iconNames relies on.
    normalImage = AddBitmap(*images, kSubmodelBitmap);
    selectedImage = AddBitmap(*images, kSelectedSubmodelBitmap);
    tree.SetImageList(images, TVSIL_NORMAL);
    filler.Attach(&tree);
    if (root) {
        // The model's node images, a name's position its image index.
        std::vector<MyString> iconNames;
        for (int i = 0; model && i < model->Windows().GetNodeImageCount(); ++i) iconNames.push_back(model->Windows().GetNodeImageName(i));
        filler.AddSubtree(root, model ? &iconNames : nullptr, MyString(), normalImage, selectedImage, nullptr, 1);
    }
    if (HTREEITEM top = tree.GetRootItem()) tree.Expand(top, TVE_EXPAND);
    Preselect();
    // Placement comes after the controls are bound, because a change of size runs OnSize, which
    // needs the tree.
    RestoreDialogPlacement(*this, kPlacementName, PlacementRule::kScaled);
    return TRUE;
}

// The path's components, split at the tree's separator, name the items from
// the top level (the model) down; the deepest one that matches is selected.
void CModelChooseDialog::Preselect() {
    const wchar_t separator = root ? root->GetSeparator() : L'\\';
    // Starts with one empty component, so an empty path matches no named item and selects nothing.
    // With the separator '.', "Plant.Tank" gives "Plant" and "Tank".
    std::vector<std::wstring> components(1);
    for (const wchar_t* c = preselected.Text(); *c; ++c) {
        if (*c == separator)
            components.emplace_back();
        else
            components.back().push_back(*c);
    }
    HTREEITEM current = nullptr;
    for (const std::wstring& component : components) {
        HTREEITEM candidate = current ? tree.GetChildItem(current) : tree.GetRootItem();
        while (candidate && std::wstring(tree.GetItemText(candidate).GetString()) != component)
            candidate = tree.GetNextSiblingItem(candidate);
        // A component without a match ends the walk, and the item reached so far stays the one to
        // select.
        if (!candidate) break;
        current = candidate;
    }
    if (current) tree.Select(current, TVGN_CARET);
}

void CModelChooseDialog::OnOK() {
    UpdateData(TRUE);
    const TreeNode* found = filler.GetTreeCtrl() ? filler.FindNode(tree.GetSelectedItem()) : nullptr;
    if (found) {
        // The path below the model: the root's own name is never part of it.
        MyString result;
        // Builds the path from the leaf upwards. For B below A below the root, result is "B", then
        // "A", the root's separator and "B"; the root has no parent and ends the loop. Selecting
        // the root itself therefore gives an empty path.
        for (const TModel* node = static_cast<const TModel*>(found); node && node->GetParent();
             node = node->GetParent()) {
            MyString path(node->Name());
            if (!result.IsEmpty()) path.AppendChar(node->GetParent()->GetSeparator());
            path.Append(result);
            result = path;
        }
        chosen = result;
    }
    EndDialog(IDOK);
}

BOOL CModelChooseDialog::DestroyWindow() {
    // The rectangle can be read only while the window exists. Saving here covers both OK and
    // Cancel, since each of them ends in the window's destruction.
    if (m_hWnd) {
        RECT rect{};
        GetWindowRect(&rect);
        SaveDialogPlacement(kPlacementName, rect);
    }
    return CDialog::DestroyWindow();
}

void CModelChooseDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive while the window is being created, before the tree is bound.
    if (!tree.GetSafeHwnd()) return;
    int descriptionHeight = 0;
    CWnd* descriptionWindow = GetDlgItem(kDescription);
    if (!description.IsEmpty() && descriptionWindow) {
        CRect rect;
        descriptionWindow->GetWindowRect(&rect);
        descriptionHeight = rect.Height();
        descriptionWindow->MoveWindow(10, 10, cx - 20, descriptionHeight);
    }
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (!ok || !cancel) return;
    CRect button;
    cancel->GetWindowRect(&button);
    const int width = button.Width(), height = button.Height();
    // Buttons keep their size and stay 10 pixels from the right and bottom edges. With a client
    // area of 500 by 400 and buttons of 75 by 23, Cancel lands at 415, 367 and OK above it at 415,
    // 337.
    const int cancelX = cx - 10 - width, cancelY = cy - 10 - height;
    cancel->MoveWindow(cancelX, cancelY, width, height);
    ok->MoveWindow(cancelX, cancelY - 7 - height, width, height);
    CRect treeRect;
    tree.GetWindowRect(&treeRect);
    ScreenToClient(&treeRect);
    // The tree fills the space left of the buttons. In a client height of 400 without a
    // description it starts at 30 and is 360 high; a description 36 high moves the start to 66 and
    // leaves 324.
    tree.MoveWindow(treeRect.left, descriptionHeight + 30, cancelX - 10 - treeRect.left, cy - 10 - (descriptionHeight + 30));
    for (int id : {kDescription, kTree, static_cast<int>(IDOK), static_cast<int>(IDCANCEL), kHelpButton})
        if (CWnd* item = GetDlgItem(id)) item->Invalidate();
}

void CModelChooseDialog::OnDestroy() {
    CDialog::OnDestroy();
    icon = nullptr;  // a shared resource icon: nothing to free
    // The control does not own its image list, so it is detached before the list is deleted.
    // Setting images to null keeps the destructor from deleting it again.
    tree.SetImageList(nullptr, TVSIL_NORMAL);
    delete images;
    images = nullptr;
}
