// The variable chooser: construction, the tree, the start path, OK and
// Cancel, the release of what the window holds.

#include "dialogs/ModelDlg.h"

#include <string>

#include "app/HelpTopics.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/ModelWindows.h"
#include "model/TModel.h"
#include "model/TVariable.h"
#include "model/Variable.h"
#include "platform/dc.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

// Lets the user pick variables from a tree of models and lists on the left and the rows of the
// selected node on the right. OnInitDialog creates the list nodes, fills the tree through
// BuildTree, applies the start path and then fills the rows; later changes of selection or filter
// go through UpdateVariableList. OnOK turns the selected rows into result, which has to happen
// before ForgetRows drops the rows and nodes it reads. The row records, listed variables, filler
// and three list nodes belong together and are released together, with filler cleared before the
// nodes are deleted. Because OnDestroy and the destructor repeat that release, each step has to
// bear being run twice.
const platform::DialogItemTemplate kModelDlgItems[] = {
    {CModelDlg::kHierarchyLabel, L"IDC_MODEL_HIERARCHY_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 120, 8,
     L"Model Hierarchy:"},
    {CModelDlg::kTree, nullptr, WC_TREEVIEW,
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0, 7, 18, 130, 181,
     L""},
    {CModelDlg::kVariablesLabel, L"IDC_VARIABLES_STATIC", WC_STATIC, SS_LEFT, 0, 143, 7, 100, 8, L"Variables:"},
    {CModelDlg::kVariableList, nullptr, WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 0, 143, 18,
     246, 112, L""},
    {CModelDlg::kShowMatrixButton, L"IDC_SHOW_MATRIX_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 143, 135, 90,
     14, L"Show Matrix Or Vector"},
    {CModelDlg::kUnitCombo, nullptr, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 143, 135, 90, 100,
     L""},
    {CModelDlg::kMatlabButton, nullptr, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 257, 135, 20, 14, L""},
    {CModelDlg::kExpandCheck, L"IDC_EXPAND_MATRICES_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 284, 137,
     105, 10, L"Expand Vectors/Matrices"},
    {CModelDlg::kShowVariablesGroup, L"IDC_SHOWVARS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 143, 153, 189, 46,
     L"Show Variables"},
    {CModelDlg::kVariablesCheck, L"IDC_VARIABLES", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 153, 163, 75, 10,
     L"&Variables"},
    {CModelDlg::kAliasCheck, L"IDC_ALIAS_VARIABLES", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 153, 175, 75, 10,
     L"&Alias Variables"},
    {CModelDlg::kHiddenCheck, L"IDC_HIDDEN_VARIABLES", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 153, 187, 75, 10,
     L"H&idden Variables"},
    {CModelDlg::kStatesCheck, L"IDC_STATES", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 230, 163, 90, 10,
     L"&States/Rates"},
    {CModelDlg::kAlgebraicCheck, L"IDC_ALGLOOP", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 230, 175, 90, 10,
     L"&Dependent/Algebraic"},
    {CModelDlg::kKnotsCheck, nullptr, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 230, 187, 90, 10, L"&Knots"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 339, 151, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 339, 168, 50, 14, L"Cancel"},
    {CModelDlg::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 339, 185, 50, 14,
     L"&Help"},
};
// In the item table the Show Matrix button and the unit combo have the same position and width, so
// showing both at once would make them overlap.
const platform::DialogTemplate kModelDlg = {
    CModelDlg::IDD, L"IDD_MODELDLG", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0, 396, 206,
    L"Variable Chooser", 8, L"MS Sans Serif", PLATFORM_ITEMS(kModelDlgItems)};
// The popups are fetched by position: OnTreeRightClick takes submenu 1, the second one here.
// Putting another popup before it would change which menu opens.
const platform::MenuItemTemplate kModelDlgMenuItems[] = {
    {0, MF_POPUP, 0, L"&VarListMenu"},
    {1, 0, CModelDlg::kAddToFavoritesCommand, L"&Add To Favorites"},
    {1, 0, CModelDlg::kAddToInputProbesCommand, L"Add To &Input Probes"},
    {1, 0, CModelDlg::kAddToOutputProbesCommand, L"Add To &Output Probes"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, CModelDlg::kCopyValueCommand, L"&Copy Value"},
    {1, 0, CModelDlg::kCopyWithUnitCommand, L"Copy With &Unit"},
    {1, 0, CModelDlg::kCopySpecifiedCommand, L"Copy &Specified"},
    {0, MF_POPUP, 0, L"TreeListMenu"},
    {1, 0, CModelDlg::kCopyVariablesCommand, L"&Copy Variables"},
};
const platform::MenuTemplate kModelDlgMenu = {CModelDlg::kMenu, L"IDR_MODELDLG_MENU", kModelDlgMenuItems,
                                              sizeof(kModelDlgMenuItems) / sizeof(kModelDlgMenuItems[0])};
const platform::ResourceEntry kModelDlgResources[] = {PLATFORM_DIALOG(kModelDlg), PLATFORM_MENU(kModelDlgMenu)};
PLATFORM_MODULE_RESOURCES(kModelDlgResources);

HINSTANCE ChooserModule() { return platform::ModuleOfAddress(&platform::kThisModuleAnchor); }

// Appends the library's bitmap to the list, black as the mask; its index,
// -1 when it does not load.
int AddChooserBitmap(CImageList& list, UINT id) {
    // The image list takes a copy of the pixels, so the bitmap may go out of scope here.
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(id, ChooserModule())) return -1;
    return list.Add(&bitmap, RGB(0, 0, 0));
}

// The names of the three list nodes that a start path may name as a whole.
bool NamesListNode(const std::wstring& path) {
    return path == L"favorites" || path == L"input probes" || path == L"output probes";
}

std::wstring ItemText(const CTreeCtrl& tree, HTREEITEM item) {
    const CString text = tree.GetItemText(item);
    // A std::wstring must not be built from a null pointer, hence the test.
    return text.GetString() ? text.GetString() : L"";
}

// A text shorter than start compares as different, so this gives false without reading past its
// end.
bool BeginsWith(const std::wstring& text, const std::wstring& start) { return text.compare(0, start.size(), start) == 0; }

}  // namespace

// Knots has its own handler because it changes which tree items exist; the other five filter boxes
// only refresh the rows. The entry for a registered message takes a variable, since such a message
// number is known only at run time.
BEGIN_MESSAGE_MAP(CModelDlg, CDialog)
    ON_NOTIFY(TVN_SELCHANGED, CModelDlg::kTree, &CModelDlg::OnTreeSelectionChanged)
    ON_WM_DESTROY()
    ON_WM_RBUTTONDOWN()
    ON_BN_CLICKED(CModelDlg::kVariablesCheck, &CModelDlg::OnFilterChanged)
    ON_BN_CLICKED(CModelDlg::kAliasCheck, &CModelDlg::OnFilterChanged)
    ON_BN_CLICKED(CModelDlg::kHiddenCheck, &CModelDlg::OnFilterChanged)
    ON_BN_CLICKED(CModelDlg::kStatesCheck, &CModelDlg::OnFilterChanged)
    ON_BN_CLICKED(CModelDlg::kAlgebraicCheck, &CModelDlg::OnFilterChanged)
    ON_BN_CLICKED(CModelDlg::kKnotsCheck, &CModelDlg::OnKnots)
    ON_NOTIFY(NM_DBLCLK, CModelDlg::kVariableList, &CModelDlg::OnListDoubleClick)
    ON_NOTIFY(NM_CLICK, CModelDlg::kVariableList, &CModelDlg::OnListClick)
    ON_NOTIFY(LVN_ITEMCHANGED, CModelDlg::kVariableList, &CModelDlg::OnListItemChanged)
    ON_BN_CLICKED(CModelDlg::kHelpButton, &CModelDlg::OnHelpButton)
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_GETMINMAXINFO()
    ON_BN_CLICKED(CModelDlg::kExpandCheck, &CModelDlg::OnExpand)
    ON_CBN_SELCHANGE(CModelDlg::kUnitCombo, &CModelDlg::ChangeDisplayUnit)
    ON_NOTIFY(LVN_COLUMNCLICK, CModelDlg::kVariableList, &CModelDlg::OnColumnClick)
    ON_NOTIFY(NM_RCLICK, CModelDlg::kVariableList, &CModelDlg::OnListRightClick)
    ON_BN_CLICKED(CModelDlg::kMatlabButton, &CModelDlg::SendToMatlab)
    ON_BN_CLICKED(CModelDlg::kShowMatrixButton, &CModelDlg::ShowMatrix)
    ON_COMMAND(CModelDlg::kCopyValueCommand, &CModelDlg::CopyValue)
    ON_COMMAND(CModelDlg::kCopyVariablesCommand, &CModelDlg::CopyVariables)
    ON_COMMAND(CModelDlg::kCopyWithUnitCommand, &CModelDlg::CopyWithUnit)
    ON_COMMAND(CModelDlg::kCopySpecifiedCommand, &CModelDlg::CopySpecified)
    ON_COMMAND(CModelDlg::kAddToFavoritesCommand, &CModelDlg::OnAddToFavorites)
    ON_COMMAND(CModelDlg::kAddToInputProbesCommand, &CModelDlg::OnAddToInputProbes)
    ON_COMMAND(CModelDlg::kAddToOutputProbesCommand, &CModelDlg::OnAddToOutputProbes)
    ON_REGISTERED_MESSAGE(ModelMessageIdVariable(ModelMessage::UpdateDialog), &CModelDlg::OnUpdateDialog)
END_MESSAGE_MAP()

CModelDlg::CModelDlg(Model* model, TModel* root, CWnd* parent) : CDialog(IDD, parent), root(root), model(model) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

// The caller's tree forgets the items of this dialog's control before the
// list nodes go.
CModelDlg::~CModelDlg() {
    // The rows and filler refer to nodes, so they are emptied before DeleteListNodes frees the
    // three that this dialog owns.
    ClearResult();
    filler.Clear(true);
    rowRecords.clear();
    listedVariables.clear();
    DeleteListNodes();
    delete contextMenu;
    delete treeImages;
}

void CModelDlg::SetStartPath(const wchar_t* path) {
    // A null path leaves the earlier one in place. The path is read once, in OnInitDialog, so a
    // later call does not move the selection.
    if (path) startPath.AssignWide(path);
}

void CModelDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The first exchange, from CDialog::OnInitDialog, binds the control members to their windows.
    // The check boxes travel both ways: UpdateData(FALSE) shows the flags, UpdateData(TRUE) reads
    // them back.
    DDX_Control(dx, kUnitCombo, unitCombo);
    DDX_Control(dx, kMatlabButton, matlabButton);
    DDX_Control(dx, kVariableList, variableList);
    DDX_Control(dx, kTree, tree);
    DDX_Check(dx, kVariablesCheck, showVariables);
    DDX_Check(dx, kHiddenCheck, showHidden);
    DDX_Check(dx, kAliasCheck, showAlias);
    DDX_Check(dx, kStatesCheck, showStates);
    DDX_Check(dx, kAlgebraicCheck, showAlgebraic);
    DDX_Check(dx, kKnotsCheck, showKnots);
    DDX_Check(dx, kExpandCheck, expandMatrices);
}

BOOL CModelDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    // While this is set, OnTreeSelectionChanged does not refresh the rows, so building the tree
    // and selecting the start item cause no updates of their own.
    initialising = 1;
    dialogIcon = ::LoadIconW(ChooserModule(), MAKEINTRESOURCEW(kDialogIcon));
    matlabIcon = ::LoadIconW(ChooserModule(), MAKEINTRESOURCEW(kMatlabIcon));
    if (dialogIcon && matlabIcon) {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(dialogIcon));
        matlabButton.ModifyStyle(0, BS_ICON);
        matlabButton.SetIcon(matlabIcon);
    }
    tree.AttachModelDlg(this);
    contextMenu = new CMenu;
    // When the menu does not load, the pointer goes back to null and OnTreeRightClick shows no
    // popup.
    if (!contextMenu->LoadMenu(kMenu, ChooserModule())) {
        delete contextMenu;
        contextMenu = nullptr;
    }
    treeImages = model ? model->Windows().CreateNodeImageList() : nullptr;
    if (!treeImages) {
        treeImages = new CImageList;
        treeImages->Create(16, 16, ILC_MASK, 8, 4);
    }
    // The dialog's own images follow the model's node images, whose positions BuildTree uses as
    // indices. Adding these first would shift every node image.
    submodelImage = AddChooserBitmap(*treeImages, kSubmodelBitmap);
    selectedSubmodelImage = AddChooserBitmap(*treeImages, kSelectedSubmodelBitmap);
    favoritesImage = AddChooserBitmap(*treeImages, kFavoritesBitmap);
    selectedFavoritesImage = AddChooserBitmap(*treeImages, kSelectedFavoritesBitmap);
    inputProbesImage = AddChooserBitmap(*treeImages, kInputProbesBitmap);
    selectedInputProbesImage = AddChooserBitmap(*treeImages, kSelectedInputProbesBitmap);
    outputProbesImage = AddChooserBitmap(*treeImages, kOutputProbesBitmap);
    selectedOutputProbesImage = AddChooserBitmap(*treeImages, kSelectedOutputProbesBitmap);
    // These nodes belong to the dialog, and DeleteListNodes frees them. They have to exist before
    // BuildTree; without a model they stay null and AddListNode skips them.
    if (model) {
        favoritesNode = model->Variables().CreateFavoritesTree();
        inputProbesNode = model->Variables().CreateInputProbesTree();
        outputProbesNode = model->Variables().CreateOutputProbesTree();
    }
    tree.SetImageList(treeImages, TVSIL_NORMAL);
    filler.Attach(&tree);
    BuildTree();
    // The first argument removes styles, the second adds them: the template's LVS_SINGLESEL goes
    // only when multipleSelection is set.
    variableList.ModifyStyle(multipleSelection ? LVS_SINGLESEL : 0, LVS_SHOWSELALWAYS);
    variableList.SetExtendedStyle(variableList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    {
        // White is the transparent colour here, unlike the black used for the tree's bitmaps. If a
        // step fails, the list simply has no row images.
        CBitmap rowImages;
        if (rowImages.LoadBitmap(kRowImagesBitmap, ChooserModule()) && listImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 10, 10) &&
            listImages.Add(&rowImages, RGB(255, 255, 255)) >= 0)
            variableList.SetImageList(&listImages, LVSIL_SMALL);
    }
    InsertColumns();
    unitCombo.SendMessage(CB_SETDROPPEDWIDTH, 100, 0);
    UpdateVariableList(0, 0);
    ApplyStartPath();
    RestorePlacement();
    UpdateData(FALSE);
    // The selection made by ApplyStartPath brought no refresh because initialising is still set,
    // so the rows are updated here. SelectLeftOverRow searches those rows and has to come after.
    UpdateVariableList(1, 0);
    SelectLeftOverRow();
    FitButtonsToSelection();
    // Only the stacking order changes; SWP_NOMOVE and SWP_NOSIZE make the four zeros count for
    // nothing.
    if (confirmOnDoubleClick) SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
    initialising = 0;
    return TRUE;
}

// The components: the model's name, then the pieces of the start path at
// every separator (the text after the last one too); one of the three list
// words alone is one component. The deepest matching item is selected; the
// first component that matches nothing is left over.
void CModelDlg::ApplyStartPath() {
    hasLeftOver = false;
    leftOverComponent = MyString();
    if (!root) return;
    const wchar_t separator = root->GetSeparator();
    const std::wstring path = startPath.GetString() ? startPath.GetString() : L"";
    std::vector<std::wstring> components;
    // The whole path has to equal one of the words. Something like "favorites.x" is split as usual
    // and looked up below the model's name.
    if (NamesListNode(path)) {
        components.push_back(path);
    } else {
        components.emplace_back(root->Name().Text());
        // This empty component receives the text up to the first separator. With a model "Plant",
        // the separator '.' and the path "Tank.Level", the components are "Plant", "Tank" and
        // "Level". An empty path gives "Plant" and an empty component, so the model itself is
        // selected.
        components.emplace_back();
        for (wchar_t c : path) {
            if (c == separator)
                components.emplace_back();
            else
                components.back().push_back(c);
        }
    }
    HTREEITEM current = nullptr;
    for (const std::wstring& component : components) {
        HTREEITEM candidate = current ? tree.GetChildItem(current) : tree.GetRootItem();
        while (candidate && ItemText(tree, candidate) != component) candidate = tree.GetNextSiblingItem(candidate);
        if (!candidate) {
            // In the example, if "Level" is a variable and not a tree item, "Tank" is selected and
            // "Level" is kept for SelectLeftOverRow. Components after the first miss are dropped.
            leftOverComponent.AssignWide(component.c_str());
            hasLeftOver = true;
            break;
        }
        current = candidate;
    }
    if (current) tree.Select(current, TVGN_CARET);
}

void CModelDlg::SelectLeftOverRow() {
    // An empty start path also leaves a component over, an empty one, and that must not search for
    // a row.
    if (!hasLeftOver || leftOverComponent.IsEmpty()) return;
    LVFINDINFOW find{};
    find.flags = LVFI_STRING;
    find.psz = leftOverComponent.Text();
    // LVFI_STRING compares the whole text of an item, not just its beginning, and -1 starts the
    // search at the first row.
    const int row = variableList.FindItem(&find, -1);
    if (row < 0) return;
    variableList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    variableList.EnsureVisible(row, FALSE);
}

TreeNode* CModelDlg::FindSelectedTreeNode() const {
    // Gives null before the tree is bound, after filler has let go of it, or when nothing is
    // selected. Callers test for null before they use the node.
    if (!filler.GetTreeCtrl() || !tree.GetSafeHwnd()) return nullptr;
    HTREEITEM selected = tree.GetSelectedItem();
    return selected ? filler.FindNode(selected) : nullptr;
}

void CModelDlg::AddListNode(TModel* node, int image, int selectedImage) {
    if (!node || !filler.GetTreeCtrl()) return;
    // A node that already has a tree item is not inserted a second time. The parent's item has to
    // exist before the children are added below it.
    if (!node->GetTreeItem()) filler.InsertNode(node, nullptr, image, selectedImage);
    for (int i = 0; TModel* child = node->GetChild(i); ++i)
        filler.AddSubtreeWithImages(child, image, selectedImage, node, 1);
}

void CModelDlg::BuildTree() {
    // The control's items go first, then filler's record of them, so that no node keeps the handle
    // of a deleted item. Attach follows Clear because the steps below test filler.GetTreeCtrl().
    if (tree.GetSafeHwnd()) tree.DeleteAllItems();
    filler.Clear(true);
    filler.Attach(&tree);
    // A root whose content is all hidden appears only while showKnots is set. The three lists are
    // added either way, so the tree can consist of them alone.
    if (root && (showKnots || !root->GetAllHidden()) && filler.GetTreeCtrl() && tree.GetSafeHwnd()) {
        std::vector<MyString> iconNames;
        for (int i = 0; model && i < model->Windows().GetNodeImageCount(); ++i) iconNames.push_back(model->Windows().GetNodeImageName(i));
        // The root and its children, the children's icon paths below the
        // root's.
        filler.AddSubtree(root, model ? &iconNames : nullptr, MyString(), submodelImage, selectedSubmodelImage,
                          nullptr, showKnots);
    }
    AddListNode(favoritesNode, favoritesImage, selectedFavoritesImage);
    AddListNode(inputProbesNode, inputProbesImage, selectedInputProbesImage);
    AddListNode(outputProbesNode, outputProbesImage, selectedOutputProbesImage);
    // Sorting waits until the root and the lists are in, so that it covers them all.
    filler.SortNodes(false);
    if (tree.GetSafeHwnd())
        if (HTREEITEM first = tree.GetRootItem()) tree.Expand(first, TVE_EXPAND);
}

CString CModelDlg::GetTreeItemPath(HTREEITEM item) const {
    std::wstring path;
    // Prepends each ancestor and ends every name with a dot, whatever the model's separator is:
    // Tank below Plant gives "Plant.Tank.". No item gives an empty text.
    for (; item; item = tree.GetParentItem(item)) path = ItemText(tree, item) + L"." + path;
    return CString(path.c_str());
}

void CModelDlg::OnTreeSelectionChanged(NMHDR*, LRESULT* result) {
    if (!initialising) UpdateVariableList(1, 0);
    if (result) *result = 0;
}

void CModelDlg::OnFilterChanged() { UpdateVariableList(1, 0); }

// Rebuilds the tree with the new Knots flag and selects the item that was
// selected, or its deepest remaining ancestor (the search begins at the
// first top-level item).
void CModelDlg::OnKnots() {
    // The path is taken as text before the rebuild, because the item handles do not survive it.
    std::wstring rest = GetTreeItemPath(tree.GetSelectedItem()).GetString();
    UpdateVariableList(1, 1);
    HTREEITEM current = tree.GetRootItem();
    while (current) {
        const std::wstring first = ItemText(tree, current) + L".";
        // The closing dot makes this a match of whole names, so "Tank2." does not pass for
        // "Tank.". A path under a different top-level item fails at once and leaves the first one
        // selected.
        if (!BeginsWith(rest, first)) break;
        // Each pass shortens rest by at least the dot, so the loop ends. From "Plant.Tank.Pump.",
        // Plant leaves "Tank.Pump." and Tank leaves "Pump."; if Pump is gone after the rebuild,
        // the next test fails and Tank is selected.
        rest.erase(0, first.size());
        for (HTREEITEM child = tree.GetChildItem(current); child; child = tree.GetNextSiblingItem(child)) {
            if (BeginsWith(rest, ItemText(tree, child) + L".")) {
                current = child;
                break;
            }
        }
    }
    if (current) tree.Select(current, TVGN_CARET);
}

void CModelDlg::OnExpand() {
    // Hidden during the refresh, the list does not repaint while its rows change.
    variableList.ShowWindow(SW_HIDE);
    UpdateVariableList(1, 0);
    variableList.ShowWindow(SW_SHOW);
}

void CModelDlg::OnListDoubleClick(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    RowAtClick(header);
    if (!FindSelectedTreeNode() || FirstSelectedRow() < 0) return;
    if (confirmOnDoubleClick) {
        // OnOK forgets the rows and closes the dialog, so nothing below may run after it.
        OnOK();
        return;
    }
    const ModelItemDataStruct* record = RecordOfRow(FirstSelectedRow());
    // More than one element means a vector or matrix shown as a single row, such as 3 by 1. With
    // expandMatrices set the rows stand for single elements, and the matrix is not opened.
    if (record && record->variable && record->variable->rows * record->variable->columns > 1 && !expandMatrices)
        ShowMatrix();
    UpdateVariableList(0, 0);
}

void CModelDlg::OnTreeRightClick(UINT, CPoint point) {
    CRect window;
    GetWindowRect(&window);
    // The point counts from the window's outer corner, frame and caption included, not from the
    // client area. For a window at 100, 50 the point 30, 80 is 130, 130 on the screen.
    CPoint screen(point.x + window.left, point.y + window.top);
    CRect treeRect;
    tree.GetWindowRect(&treeRect);
    if (!treeRect.PtInRect(screen)) return;
    CPoint inTree = screen;
    tree.ScreenToClient(&inTree);
    HTREEITEM item = tree.HitTest(inTree);
    if (!item) return;
    // The item under the pointer is selected before the menu opens, so the menu's command applies
    // to it and not to the earlier selection.
    tree.Select(item, TVGN_CARET);
    UpdateVariableList(0, 0);
    UpdateListMenuTexts();
    if (!contextMenu) return;
    if (CMenu* popup = contextMenu->GetSubMenu(1)) popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

// A right click on the dialog itself: the tree's menu when it lies in the
// tree (a point in client coordinates).
void CModelDlg::OnRButtonDown(UINT flags, CPoint point) {
    CRect window;
    GetWindowRect(&window);
    CPoint screen = point;
    ClientToScreen(&screen);
    // Converts to the window-relative point that OnTreeRightClick expects; passing the client
    // point would be off by the frame and caption.
    OnTreeRightClick(flags, CPoint(screen.x - window.left, screen.y - window.top));
    Default();
}

void CModelDlg::OnHelpButton() { ShowHelpTopic(L"Simulator/Running/VariableChooser.htm", 1); }

MyString CModelDlg::PathOfRow(const TreeNode* node, const MyString& rowName) const {
    MyString name(rowName);
    // Climbs until a node without a parent, whose name is left out. For the row "Speed" of Pump
    // below Tank below the model Plant, the name grows from "Speed" to "Pump.Speed" to
    // "Tank.Speed" with "Pump." in between, if the separator is '.'. A row of the model itself
    // keeps its bare name.
    for (const TModel* current = static_cast<const TModel*>(node); current && current->GetParent();
         current = current->GetParent()) {
        MyString path(current->Name());
        path.AppendChar(current->GetParent()->GetSeparator());
        path.Append(name);
        name = path;
    }
    return name;
}

void CModelDlg::ClearResult() { result.clear(); }

// The tree's items leave the caller's tree, the list nodes go, and with them
// the rows that show their variables.
void CModelDlg::ForgetRows() {
    filler.Clear(true);
    // The list control may have no window, but the records and nodes have to go in any case.
    if (variableList.GetSafeHwnd()) variableList.DeleteAllItems();
    rowRecords.clear();
    listedVariables.clear();
    DeleteListNodes();
}

void CModelDlg::DeleteListNodes() {
    // Works on the addresses of the members so that each one becomes null. Deleting null does
    // nothing, so ForgetRows, OnDestroy and the destructor may all call this.
    for (TModel** node : {&favoritesNode, &inputProbesNode, &outputProbesNode}) {
        delete *node;
        *node = nullptr;
    }
}

void CModelDlg::OnOK() {
    // The widths are read while the list still has its window and columns.
    RecordColumnWidths();
    if (root) {
        // Display units chosen here reach the model now.
        root->StoreDisplayUnits();
        if (model) model->Plots().ApplyDisplayUnitChanges();
    }
    // With no tree node selected, result stays as it was; with a node but no selected rows it ends
    // up empty.
    if (const TreeNode* node = FindSelectedTreeNode()) {
        ClearResult();
        const int count = static_cast<int>(variableList.GetSelectedCount());
        int row = -1;
        for (int n = 0; n < count; ++n) {
            // Starting from -1, each call finds the next selected row after the last one, so the
            // picks follow the order of the list.
            row = variableList.GetNextItem(row, LVNI_SELECTED);
            if (row < 0) break;
            const ModelItemDataStruct* record = RecordOfRow(row);
            TVariable* leaf = record ? record->variable : nullptr;
            if (!leaf) continue;
            auto pick = std::make_unique<SelectedVariable>();
            const CString shown = variableList.GetItemText(row, kNameColumn);
            pick->name = PathOfRow(node, MyString(shown.GetString() ? shown.GetString() : L""));
            // Values lie row by row: in a matrix with 4 columns, row 2 and column 1 is element 2 *
            // 4 + 1 = 9. The pick holds a pointer into the variable's values, not a copy, and null
            // when there are none.
            pick->value = leaf->values ? leaf->values + static_cast<ptrdiff_t>(record->row) * leaf->columns + record->column
                                       : nullptr;
            pick->variable = leaf->GetVariable();
            pick->row = record->row;
            pick->column = record->column;
            // A size is given only when the row stands for a whole vector or matrix. A 2 by 3
            // matrix gives 2 and 3 unexpanded, while a scalar or a single element of an expanded
            // matrix gives 0 and 0.
            const bool whole = !expandMatrices && leaf->rows * leaf->columns > 1;
            pick->rows = whole ? leaf->rows : 0;
            pick->columns = whole ? leaf->columns : 0;
            result.push_back(std::move(pick));
        }
    }
    // Comes after the loop, which reads the row texts, records and nodes that this call releases.
    ForgetRows();
    CDialog::OnOK();
}

void CModelDlg::OnCancel() {
    // Empties the result so that picks from an earlier run do not outlast a cancel.
    ClearResult();
    ForgetRows();
    CDialog::OnCancel();
}

void CModelDlg::OnDestroy() {
    CDialog::OnDestroy();
    dialogIcon = nullptr;  // shared resource icons: nothing to free
    matlabIcon = nullptr;
    // Repeats the release for a window that is destroyed without OK or Cancel. After either of
    // them the nodes are already null and the records empty, so little is left to do here.
    if (contextMenu) contextMenu->DestroyMenu();
    delete contextMenu;
    contextMenu = nullptr;
    filler.Clear(true);
    // The tree does not own the image list, so it is detached before the list is deleted;
    // otherwise the control would keep a handle to a destroyed list.
    if (tree.GetSafeHwnd()) tree.SetImageList(nullptr, TVSIL_NORMAL);
    delete treeImages;
    treeImages = nullptr;
    rowRecords.clear();
    listedVariables.clear();
    DeleteListNodes();
}

LRESULT CModelDlg::OnUpdateDialog(WPARAM, LPARAM) {
    // Only the values are refreshed; the tree, the rows and the selection are not rebuilt from
    // here.
    RefreshValues();
    return 0;
}
