// The parameters and initial values editor: its lists of rows, their cells
// and in-place edits, and the store of the edits under the simulation lock.

#include "dialogs/ParInitsDlg.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <string>

#include "app/DialogPlacement.h"
#include "app/HelpTopics.h"
#include "base/QuantitiesAndUnits.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorProfile.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/ModelWindows.h"
#include "model/SimulationLock.h"
#include "model/TModel.h"
#include "model/TVariable.h"
#include "model/ValueFormatting.h"
#include "model/Variable.h"
#include "platform/commctrl.h"
#include "platform/cursor.h"
#include "platform/dc.h"
#include "platform/format.h"
#include "platform/menu.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

constexpr DWORD kParInitsHidden = PLATFORM_ITEM_HIDDEN;
constexpr DWORD kParInitsListStyle = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

const platform::DialogItemTemplate kParInitsItems[] = {
    {CParInitsDlg::kHierarchyLabel, L"IDC_MODEL_HIERARCHY_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 120, 8,
     L"Model Hierarchy:"},
    {CParInitsDlg::kTree, nullptr, WC_TREEVIEW,
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0, 7, 17, 140, 188,
     L""},
    {CParInitsDlg::kParameterList, nullptr, WC_LISTVIEW, kParInitsListStyle, 0, 157, 24, 253, 130, L""},
    {CParInitsDlg::kInitialValueList, nullptr, WC_LISTVIEW, kParInitsListStyle, kParInitsHidden, 157, 24, 253, 130,
     L""},
    {CParInitsDlg::kConstantList, nullptr, WC_LISTVIEW, kParInitsListStyle, kParInitsHidden, 157, 24, 253, 130, L""},
    // After the lists, so that it lies below them: the lists it frames show
    // and take the clicks.
    {CParInitsDlg::kTabs, nullptr, WC_TABCONTROL, WS_TABSTOP, 0, 152, 7, 263, 168, L""},
    {CParInitsDlg::kValueLabel, L"IDC_VALUE_STATIC", WC_STATIC, SS_LEFT, kParInitsHidden, 157, 157, 30, 8, L"Value :"},
    {CParInitsDlg::kRealValue, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER, kParInitsHidden, 190, 156, 60, 12, L""},
    {CParInitsDlg::kIntegerValue, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER, kParInitsHidden, 190, 156, 60, 12,
     L""},
    {CParInitsDlg::kStringValue, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER, kParInitsHidden, 190, 156, 60, 12,
     L""},
    {CParInitsDlg::kUnitBox, nullptr, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL, kParInitsHidden, 255, 156, 50, 60,
     L""},
    {CParInitsDlg::kRealSpin, nullptr, UPDOWN_CLASS, 0, kParInitsHidden, 250, 156, 9, 12, L""},
    {CParInitsDlg::kIntegerSpin, nullptr, UPDOWN_CLASS, 0, kParInitsHidden, 250, 156, 9, 12, L""},
    {CParInitsDlg::kTrue, L"IDC_TRUE_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, kParInitsHidden, 310, 157, 35,
     10, L"&True"},
    {CParInitsDlg::kFalse, L"IDC_FALSE_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, kParInitsHidden, 350, 157, 35, 10,
     L"&False"},
    {CParInitsDlg::kEditMatrix, L"IDC_EDIT_MATRIX_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, kParInitsHidden, 157,
     178, 80, 14, L"Edit Matrix Or Vector"},
    {CParInitsDlg::kSendToMatlab, L"IDC_SEND_TO_MATLAB_BUTTON", WC_BUTTON, BS_PUSHBUTTON | BS_ICON | WS_TABSTOP,
     kParInitsHidden, 242, 178, 20, 14, L""},
    {CParInitsDlg::kGetFromMatlab, L"IDC_GET_FROM_MATLAB_BUTTON", WC_BUTTON, BS_PUSHBUTTON | BS_ICON | WS_TABSTOP,
     kParInitsHidden, 266, 178, 20, 14, L""},
    {CParInitsDlg::kBrowse, L"IDC_BROWSE_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, kParInitsHidden, 157, 178,
     50, 14, L"&Browse"},
    {CParInitsDlg::kExpandMatrices, L"IDC_EXPAND_MATRICES_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 300,
     194, 115, 10, L"Expand Vectors/Matrices"},
    {CParInitsDlg::kImport, L"IDC_IMPORT_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 145, 210, 50, 14,
     L"Import"},
    {CParInitsDlg::kApply, L"IDAPPLY", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 200, 210, 50, 14,
     L"&Apply"},
    {IDOK, L"IDOK", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 255, 210, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 310, 210, 50, 14, L"Cancel"},
    {CParInitsDlg::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 365, 210, 50, 14,
     L"&Help"},
    {CParInitsDlg::kEnterValue, L"IDC_ENTER_VALUE_BUTTON", WC_BUTTON, BS_DEFPUSHBUTTON, kParInitsHidden, 365, 194, 50,
     14, L"Enter Value"},
};
const platform::DialogTemplate kParInits = {
    CParInitsDlg::IDD, L"IDD_PARINITS_DLG", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0, 422, 231,
    L"Parameter/Initial Values Editor", 8, L"MS Sans Serif", PLATFORM_ITEMS(kParInitsItems)};
const platform::MenuItemTemplate kParInitsMenuItems[] = {
    {0, MF_POPUP, 0, L"&VarListMenu"},
    {1, 0, CParInitsDlg::kAddToFavoritesCommand, L"&Add To Favorites"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, CParInitsDlg::kCopyValueCommand, L"&Copy Value"},
    {1, 0, CParInitsDlg::kCopyWithUnitCommand, L"Copy With &Unit"},
    {1, 0, CParInitsDlg::kCopySpecifiedCommand, L"Copy &Specified"},
    {0, MF_POPUP, 0, L"TreeListMenu"},
    {1, 0, CParInitsDlg::kCopyParametersCommand, L"&Copy Parameters"},
};
const platform::MenuTemplate kParInitsMenu = {CParInitsDlg::kContextMenu, L"IDR_PARINITS_MENU", kParInitsMenuItems,
                                              sizeof(kParInitsMenuItems) / sizeof(kParInitsMenuItems[0])};
const platform::ResourceEntry kParInitsResources[] = {PLATFORM_DIALOG(kParInits), PLATFORM_MENU(kParInitsMenu)};
PLATFORM_MODULE_RESOURCES(kParInitsResources);

// The value controls that stay hidden and disabled, and the buttons that
// fit the selected row.
const int kParInitsValueControls[] = {CParInitsDlg::kValueLabel, CParInitsDlg::kRealValue,
                                      CParInitsDlg::kIntegerValue, CParInitsDlg::kStringValue,
                                      CParInitsDlg::kUnitBox,      CParInitsDlg::kRealSpin,
                                      CParInitsDlg::kIntegerSpin,  CParInitsDlg::kTrue,
                                      CParInitsDlg::kFalse,        CParInitsDlg::kBrowse,
                                      CParInitsDlg::kEditMatrix,   CParInitsDlg::kSendToMatlab,
                                      CParInitsDlg::kGetFromMatlab};

const int kParInitsListIds[CParInitsDlg::kListCount] = {CParInitsDlg::kParameterList, CParInitsDlg::kInitialValueList,
                                                        CParInitsDlg::kConstantList};

// The editor's place and settings in the profile section "DialogProps".
constexpr wchar_t kParInitsPlacementName[] = L"ParInitsDialog";
const wchar_t* const kParInitsListKeys[CParInitsDlg::kListCount] = {L"Pars", L"Inits", L"Consts"};
const wchar_t* const kParInitsColumnKeys[3] = {L"QuantListWidth", L"UnitListWidth", L"ArithTypeListWidth"};
const int kParInitsDefaultWidths[3] = {120, 120, 70};

HINSTANCE ParInitsModule() { return platform::ModuleOfAddress(&platform::kThisModuleAnchor); }

std::wstring ParInitsText(const wchar_t* key, const wchar_t* english) { return SimulatorMessage(key, english); }

// The number and prefix of a value as it is typed back in.
void NumberAndPrefix(double value, int usePrefix, MyString& number, MyString& prefix) {
    FormatValue(&value, number, prefix, usePrefix, 0);
}

// Whether the text reads as an integer as "%d" would: blanks, a sign and at
// least one digit.
bool ReadsAsInteger(const wchar_t* text) {
    while (*text == L' ' || *text == L'\t' || *text == L'\r' || *text == L'\n') ++text;
    if (*text == L'+' || *text == L'-') ++text;
    return *text >= L'0' && *text <= L'9';
}

}  // namespace

// ---- The lists' owner ----

int CParsInitsListCtrlComm::CanEditCell(int row, int column, MyString* startText) {
    MyString text;
    if (!dialog || !dialog->GetEditText(listIndex, row, column, text)) return 0;
    if (startText) startText->Assign(text);
    return 1;
}

int CParsInitsListCtrlComm::EndEditCell(int row, int column, const MyString& typed, MyString* result) {
    MyString shown;
    if (!dialog || !dialog->OnValueEdited(listIndex, row, column, typed, shown)) return 0;
    if (result) result->Assign(shown);
    return 1;
}

void CParsInitsListCtrlComm::ComboSelected(int, const wchar_t* text) {
    if (dialog) dialog->OnUnitChosen(listIndex, text);
}

// ---- The dialog ----

BEGIN_MESSAGE_MAP(CParInitsDlg, CDialog)
    ON_REGISTERED_MESSAGE(ModelMessageIdVariable(ModelMessage::UpdateDialog), &CParInitsDlg::OnUpdateDialog)
    ON_NOTIFY(TVN_SELCHANGED, CParInitsDlg::kTree, &CParInitsDlg::OnTreeSelectionChanged)
    ON_NOTIFY(TCN_SELCHANGE, CParInitsDlg::kTabs, &CParInitsDlg::OnTabChanged)
    ON_NOTIFY(NM_RCLICK, CParInitsDlg::kTree, &CParInitsDlg::OnTreeRightClickNotify)
    ON_NOTIFY(NM_CLICK, CParInitsDlg::kParameterList, &CParInitsDlg::OnParameterListClick)
    ON_NOTIFY(NM_CLICK, CParInitsDlg::kInitialValueList, &CParInitsDlg::OnInitialValueListClick)
    ON_NOTIFY(NM_CLICK, CParInitsDlg::kConstantList, &CParInitsDlg::OnConstantListClick)
    ON_BN_CLICKED(CParInitsDlg::kExpandMatrices, &CParInitsDlg::OnExpandMatrices)
    ON_BN_CLICKED(CParInitsDlg::kApply, &CParInitsDlg::OnApply)
    ON_BN_CLICKED(CParInitsDlg::kEnterValue, &CParInitsDlg::OnEnterValue)
    ON_REGISTERED_MESSAGE(ModelMessageIdVariable(ModelMessage::FinishedGettingMatrixFromMatlab),
                          &CParInitsDlg::OnFinishedGettingMatrix)
    ON_NOTIFY_RANGE(NM_DBLCLK, CParInitsDlg::kParameterList, CParInitsDlg::kConstantList,
                    &CParInitsDlg::OnListDoubleClick)
    ON_NOTIFY_RANGE(NM_RCLICK, CParInitsDlg::kParameterList, CParInitsDlg::kConstantList,
                    &CParInitsDlg::OnListRightClick)
    ON_NOTIFY_RANGE(LVN_COLUMNCLICK, CParInitsDlg::kParameterList, CParInitsDlg::kConstantList,
                    &CParInitsDlg::OnListColumnClick)
    ON_NOTIFY_RANGE(LVN_ITEMCHANGED, CParInitsDlg::kParameterList, CParInitsDlg::kConstantList,
                    &CParInitsDlg::OnListItemChanged)
    ON_BN_CLICKED(CParInitsDlg::kEditMatrix, &CParInitsDlg::OnEditMatrix)
    ON_BN_CLICKED(CParInitsDlg::kSendToMatlab, &CParInitsDlg::OnSendToMatlab)
    ON_BN_CLICKED(CParInitsDlg::kGetFromMatlab, &CParInitsDlg::OnGetFromMatlab)
    ON_BN_CLICKED(CParInitsDlg::kBrowse, &CParInitsDlg::OnBrowse)
    ON_BN_CLICKED(CParInitsDlg::kImport, &CParInitsDlg::OnImport)
    ON_BN_CLICKED(CParInitsDlg::kHelpButton, &CParInitsDlg::OnHelpButton)
    ON_COMMAND(CParInitsDlg::kAddToFavoritesCommand, &CParInitsDlg::OnAddToFavorites)
    ON_COMMAND(CParInitsDlg::kCopyParametersCommand, &CParInitsDlg::OnCopyParameters)
    ON_COMMAND(CParInitsDlg::kCopyValueCommand, &CParInitsDlg::OnCopyValue)
    ON_COMMAND(CParInitsDlg::kCopyWithUnitCommand, &CParInitsDlg::OnCopyWithUnit)
    ON_COMMAND(CParInitsDlg::kCopySpecifiedCommand, &CParInitsDlg::OnCopySpecified)
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_MOVE()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CParInitsDlg::CParInitsDlg(Model* model, TModel* tree, int mode, CWnd* parent)
    : CDialog(IDD, parent), model(model), tree(tree), chooseMode(mode) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
    for (int list = 0; list < kListCount; ++list) {
        comms[list].SetOwner(this, list);
        lists[list].SetOwner(&comms[list]);
    }
}

CParInitsDlg::~CParInitsDlg() {
    filler.Clear(true);
    ClearRows();
    delete treeImages;
    delete rowImages;
}

void CParInitsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kTree, treeCtrl);
    DDX_Control(dx, kTabs, tabs);
    for (int list = 0; list < kListCount; ++list) DDX_Control(dx, kParInitsListIds[list], lists[list]);
    DDX_Text(dx, kStringValue, stringValue);
    DDX_Text(dx, kIntegerValue, integerValue);
    DDX_Text(dx, kRealValue, realValue);
    DDX_Radio(dx, kTrue, trueFalse);
    DDX_Check(dx, kExpandMatrices, expandMatrices);
}

BOOL CParInitsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    treeCtrl.AttachParInitsDlg(this);
    // The dialog's icon and the MATLAB buttons' pictures (shared resource
    // icons, nothing to free).
    HICON dialogIcon = ::LoadIconW(ParInitsModule(), MAKEINTRESOURCEW(kDialogIcon));
    HICON sendIcon = ::LoadIconW(ParInitsModule(), MAKEINTRESOURCEW(kSendIcon));
    HICON getIcon = ::LoadIconW(ParInitsModule(), MAKEINTRESOURCEW(kGetIcon));
    if (dialogIcon && sendIcon) {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(dialogIcon));
        SendDlgItemMessage(kSendToMatlab, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(sendIcon));
        if (getIcon) SendDlgItemMessage(kGetFromMatlab, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(getIcon));
    }
    if (chooseMode)
        if (CWnd* apply = GetDlgItem(kApply)) apply->ShowWindow(SW_HIDE);

    // The tree: the model's node images, then the submodel pair.
    treeImages = model ? model->Windows().CreateNodeImageList() : nullptr;
    if (!treeImages) {
        treeImages = new CImageList;
        treeImages->Create(16, 16, ILC_MASK, 8, 4);
    }
    for (auto [id, index] : {std::pair<UINT, int*>{kModelNodeBitmap, &modelNodeImage},
                             {kModelNodeSelectedBitmap, &modelNodeSelectedImage},
                             {kFavoritesBitmap, &favoritesImage},
                             {kFavoritesSelectedBitmap, &favoritesSelectedImage}}) {
        CBitmap bitmap;
        if (bitmap.LoadBitmap(id, ParInitsModule())) *index = treeImages->Add(&bitmap, RGB(0, 0, 0));
    }
    treeCtrl.SetImageList(treeImages, TVSIL_NORMAL);
    filler.Attach(&treeCtrl);
    if (tree) {
        std::vector<MyString> iconNames;
        for (int i = 0; model && i < model->Windows().GetNodeImageCount(); ++i) iconNames.push_back(model->Windows().GetNodeImageName(i));
        filler.AddSubtree(tree, model ? &iconNames : nullptr, MyString(), modelNodeImage, modelNodeSelectedImage, nullptr,
                          1);
    }
    if (model) favorites.reset(model->Variables().CreateFavoriteParametersTree());
    if (favorites)
        filler.AddSubtree(favorites.get(), nullptr, MyString(), favoritesImage, favoritesSelectedImage, nullptr, 1);
    filler.SortNodes(false);
    if (HTREEITEM top = treeCtrl.GetRootItem()) {
        treeCtrl.Expand(top, TVE_EXPAND);
        treeCtrl.SelectItem(top);
    }

    // The lists: their small images, columns and tabs.
    CBitmap rowBitmap;
    if (rowBitmap.LoadBitmap(kRowImagesBitmap, ParInitsModule())) {
        rowImages = new CImageList;
        if (rowImages->Create(16, rowBitmap.GetSize().cy, ILC_COLOR24 | ILC_MASK, 2, 1))
            rowImages->Add(&rowBitmap, RGB(255, 255, 255));
    }
    const struct {
        const wchar_t* key;
        const wchar_t* english;
        int width;
    } columns[] = {{L"Name", L"Name", 120},       {L"Value", L"Value", 130},
                   {L"Quantity", L"Quantity", 120}, {L"Unit", L"Unit", 120},
                   {L"Description", L"Description", 10}, {L"ArithmeticType", L"Arithmetic Type", 10}};
    for (int list = 0; list < kListCount; ++list) {
        CMyEditListCtrl& control = lists[list];
        control.SetExtendedStyle(control.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
        if (rowImages) control.SetImageList(rowImages, LVSIL_SMALL);
        for (int c = 0; c <= kArithmeticColumn; ++c) {
            const int width = c == kArithmeticColumn && list == kConstants ? 100 : columns[c].width;
            control.InsertColumn(c, ParInitsText(columns[c].key, columns[c].english).c_str(), LVCFMT_LEFT, width);
        }
        control.CListCtrl::SetColumnWidth(kQuantityColumn, columnWidths[list][0]);
        control.CListCtrl::SetColumnWidth(kUnitColumn, columnWidths[list][1]);
        control.CListCtrl::SetColumnWidth(kArithmeticColumn, columnWidths[list][2]);
    }
    ::SetWindowTheme(lists[kParameters].GetSafeHwnd(), L"Explorer", nullptr);
    tabs.InsertItem(kParameters, ParInitsText(L"Parameters", L"Parameters").c_str());
    tabs.InsertItem(kInitialValues, ParInitsText(L"InitialValues", L"Initial Values").c_str());
    tabs.InsertItem(kConstants, ParInitsText(L"Constants", L"Constants").c_str());
    tabs.SetCurSel(currentTab);
    if (CWnd* unitBox = GetDlgItem(kUnitBox)) unitBox->SendMessage(CB_SETDROPPEDWIDTH, 100, 0);

    RestorePlacement();
    GetWindowRect(&normalRect);
    inSetup = 0;
    FillLists(true);
    GoToStartPath();
    if (chooseMode) SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

INT_PTR CParInitsDlg::DoModal() {
    modal = true;
    return CDialog::DoModal();
}

// ---- Rows ----

const wchar_t* CParInitsDlg::ArithmeticTypeText(int type, const wchar_t* unknown) {
    switch (type) {
        case kArithmeticReal: return L"Real";
        case kArithmeticInteger: return L"Integer";
        case kArithmeticBoolean: return L"Boolean";
        case kArithmeticString: return L"String";
        default: return unknown;
    }
}

ParItemDataStruct* CParInitsDlg::Record(int list, int row) const {
    if (list < 0 || list >= kListCount || row < 0 || !lists[list].GetSafeHwnd() || row >= lists[list].GetItemCount())
        return nullptr;
    return reinterpret_cast<ParItemDataStruct*>(lists[list].GetItemData(row));
}

const ParItemDataStruct* CParInitsDlg::GetRowRecord(int list, int row) const { return Record(list, row); }

int CParInitsDlg::GetRowCount(int list) const {
    if (list < 0 || list >= kListCount || !lists[list].GetSafeHwnd()) return 0;
    return lists[list].GetItemCount();
}

int CParInitsDlg::GetSelectedRow() const {
    const CMyEditListCtrl& list = lists[currentTab];
    return list.GetSafeHwnd() ? list.GetNextItem(-1, LVNI_SELECTED) : -1;
}

bool CParInitsDlg::ShowsOneValue(const ParItemDataStruct& record) const {
    const TVariable* variable = record.variable;
    return variable && ((variable->rows <= 1 && variable->columns <= 1) || expandMatrices);
}

TModel* CParInitsDlg::SelectedNode() const {
    if (!treeCtrl.GetSafeHwnd()) return nullptr;
    return static_cast<TModel*>(filler.FindNode(treeCtrl.GetSelectedItem()));
}

void CParInitsDlg::ClearRows() {
    for (int list = 0; list < kListCount; ++list) {
        if (lists[list].GetSafeHwnd()) lists[list].DeleteAllItems();
        rows[list].rows.clear();
        rows[list].collected.clear();
    }
    unitNames.clear();
}

void CParInitsDlg::FillLists(bool refill) {
    if (refill) {
        if (inSetup || !UpdateData(TRUE)) return;
        TVariable* remembered[kListCount] = {};
        for (int list = 0; list < kListCount; ++list) {
            const int selected = lists[list].GetNextItem(-1, LVNI_SELECTED);
            if (const ParItemDataStruct* record = Record(list, selected)) remembered[list] = record->variable;
        }
        ClearRows();
        currentNode = SelectedNode();
        if (currentNode) {
            for (int list = 0; list < kListCount; ++list) {
                AddRows(list);
                SizeColumns(list);
                int select = lists[list].GetItemCount() > 0 ? 0 : -1;
                for (int row = 0; remembered[list] && row < lists[list].GetItemCount(); ++row) {
                    if (Record(list, row)->variable == remembered[list]) {
                        select = row;
                        break;
                    }
                }
                SelectRow(list, select);
            }
        }
    }
    ShowCurrentList();
    FitControlsToRow();
}

void CParInitsDlg::AddRows(int list) {
    ListRows& target = rows[list];
    TModel::Names names;
    if (list == kParameters) currentNode->CollectParameters(target.collected, names, MyString(), nullptr);
    else if (list == kInitialValues) currentNode->CollectInitialValues(target.collected, names, MyString(), nullptr);
    else currentNode->CollectConstants(target.collected, names, MyString(), nullptr);
    CMyEditListCtrl& control = lists[list];
    const int image = list == kParameters ? 0 : 1;
    auto addRow = [&](TVariable* variable, const MyString& name, int row, int column) {
        auto record = std::make_unique<ParItemDataStruct>();
        record->variable = variable;
        record->name.Assign(name);
        record->row = row;
        record->column = column;
        const int index = control.InsertItem(control.GetItemCount(), name.Text(), image);
        if (index < 0) return;
        control.SetItemData(index, reinterpret_cast<DWORD_PTR>(record.get()));
        WriteRowCells(list, index, *record);
        target.rows.push_back(std::move(record));
    };
    for (size_t i = 0; i < target.collected.size(); ++i) {
        TVariable* variable = target.collected[i];
        if (!variable || variable->GetEditorHidden() == 1) continue;
        const bool matrix = variable->rows > 1 || variable->columns > 1;
        if (matrix && expandMatrices) {
            for (int r = 0; r < variable->rows; ++r) {
                for (int c = 0; c < variable->columns; ++c) {
                    MyString name;
                    if (variable->columns == 1) name.Format(L"%s[%d]", names[i].Text(), r + 1);
                    else name.Format(L"%s[%d,%d]", names[i].Text(), r + 1, c + 1);
                    addRow(variable, name, r, c);
                }
            }
        } else {
            addRow(variable, names[i], 0, 0);
        }
    }
}

void CParInitsDlg::WriteRowCells(int list, int row, const ParItemDataStruct& record) {
    CMyEditListCtrl& control = lists[list];
    const TVariable& variable = *record.variable;
    MyString value;
    if (!ShowsOneValue(record)) {
        if (variable.columns >= 2)
            value.Format(L"%s (%dx%d)", ParInitsText(L"Matrix", L"Matrix").c_str(), variable.rows, variable.columns);
        else
            value.Format(L"%s (%d)", ParInitsText(L"Vector", L"Vector").c_str(), variable.rows);
    } else {
        const double own = variable.GetOwnValue(record.row, record.column);
        switch (variable.GetArithmeticType()) {
            case kArithmeticInteger: value.Format(L"%d", static_cast<int>(own)); break;
            case kArithmeticBoolean: value.AssignWide(own > 0 ? L"True" : L"False"); break;
            case kArithmeticString: variable.GetStringValue(value, record.row, record.column); break;
            default: {
                MyString lower, upper;
                variable.FormatValue(value, lower, upper, record.row, record.column, 0);
            }
        }
    }
    control.SetItemText(row, kValueColumn, value.Text());
    MyString description;
    variable.GetDescription(description);
    control.SetItemText(row, kDescriptionColumn, description.Text());
    control.SetItemText(row, kArithmeticColumn, ArithmeticTypeText(variable.GetArithmeticType(), L"Unknown"));
    const Unit* unit = variable.GetEffectiveUnit();
    const Quantity* quantity = unit ? unit->GetQuantity() : nullptr;
    if (!unit || !quantity) return;
    control.SetItemText(row, kQuantityColumn, quantity->GetMainName().Text());
    control.SetItemText(row, kUnitColumn, unit->GetName().Text());
    const MyArray<Unit*>& units = quantity->GetUnits();
    if (units.GetCount() < 2) return;
    auto entries = std::make_unique<CStringArray>();
    int selected = -1;
    for (int i = 0; i < units.GetCount(); ++i) {
        entries->Add(units[i]->GetName().Text());
        if (units[i]->GetName().Compare(unit->GetName()) == 0) selected = i;
    }
    control.SetComboBox(row, kUnitColumn, TRUE, entries.get(), 5, selected);
    unitNames.push_back(std::move(entries));
}

void CParInitsDlg::SizeColumns(int list) {
    for (int c = kNameColumn; c <= kDescriptionColumn; ++c) lists[list].SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);
}

void CParInitsDlg::SelectRow(int list, int row) {
    CMyEditListCtrl& control = lists[list];
    if (row < 0 || row >= control.GetItemCount()) return;
    control.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    control.EnsureVisible(row, FALSE);
}

void CParInitsDlg::ShowCurrentList() {
    for (int list = 0; list < kListCount; ++list)
        if (lists[list].GetSafeHwnd()) lists[list].ShowWindow(list == currentTab ? SW_SHOW : SW_HIDE);
}

void CParInitsDlg::FitControlsToRow() {
    for (int id : kParInitsValueControls) {
        if (CWnd* control = GetDlgItem(id)) {
            control->EnableWindow(FALSE);
            control->ShowWindow(SW_HIDE);
        }
    }
    auto offer = [&](int id, bool enable) {
        if (CWnd* control = GetDlgItem(id)) {
            control->ShowWindow(SW_SHOW);
            if (enable) control->EnableWindow(TRUE);
        }
    };
    const ParItemDataStruct* record = Record(currentTab, GetSelectedRow());
    if (!record || !record->variable) {
        realValue = 0.0;
        integerValue = 0;
        trueFalse = 0;
        stringValue.Empty();
    } else if (currentTab != kConstants) {
        const TVariable& variable = *record->variable;
        if (ShowsOneValue(*record)) {
            const double own = variable.GetOwnValue(record->row, record->column);
            switch (variable.GetArithmeticType()) {
                case kArithmeticBoolean:
                    trueFalse = own > 0 ? 0 : 1;
                    offer(kSendToMatlab, false);
                    offer(kGetFromMatlab, false);
                    break;
                case kArithmeticString: {
                    MyString text;
                    variable.GetStringValue(text, record->row, record->column);
                    stringValue = text.Text();
                    offer(kBrowse, true);
                    break;
                }
                default:
                    realValue = own;
                    integerValue = static_cast<int>(own);
                    offer(kSendToMatlab, true);
                    offer(kGetFromMatlab, true);
            }
        } else {
            offer(kEditMatrix, true);
            offer(kSendToMatlab, true);
            offer(kGetFromMatlab, true);
        }
    } else {
        offer(kSendToMatlab, true);
        if (!ShowsOneValue(*record)) offer(kEditMatrix, true);
    }
    UpdateData(FALSE);
    RememberColumnWidths();
}

void CParInitsDlg::RememberColumnWidths() {
    for (int list = 0; list < kListCount; ++list) {
        if (!lists[list].GetSafeHwnd()) continue;
        columnWidths[list][0] = lists[list].GetColumnWidth(kQuantityColumn);
        columnWidths[list][1] = lists[list].GetColumnWidth(kUnitColumn);
        columnWidths[list][2] = lists[list].GetColumnWidth(kArithmeticColumn);
    }
}

// ---- Value texts ----

void CParInitsDlg::EditedValueText(const ParItemDataStruct& record, MyString& out) const {
    const TVariable& variable = *record.variable;
    MyString prefix;
    NumberAndPrefix(variable.GetOwnValue(record.row, record.column), variable.ShowsNumericPrefixes(), out, prefix);
    const Unit* unit = variable.GetEffectiveUnit();
    if (unit && !unit->GetSymbol().IsEmpty()) {
        out.AppendWide(L" {");
        out.Append(prefix);
        out.Append(unit->GetSymbol());
        out.AppendWide(L"}");
    } else {
        out.Append(prefix);
    }
}

void CParInitsDlg::RefreshedValueText(const ParItemDataStruct& record, MyString& out) const {
    const TVariable& variable = *record.variable;
    const double own = variable.GetOwnValue(record.row, record.column);
    out.Empty();
    switch (variable.GetArithmeticType()) {
        case kArithmeticInteger: out.Format(L"%d", static_cast<int>(own)); break;
        case kArithmeticBoolean: out.AssignWide(own != 0 ? L"True" : L"False"); break;
        case kArithmeticString: variable.GetStringValue(out, record.row, record.column); break;
        default: {
            MyString lower, upper;
            variable.FormatValue(out, lower, upper, record.row, record.column, 0);
        }
    }
}

// ---- In-place edits ----

bool CParInitsDlg::GetEditText(int list, int row, int column, MyString& text) {
    if (list == kConstants || column != kValueColumn) return false;
    const ParItemDataStruct* record = Record(list, row);
    if (!record || !ShowsOneValue(*record)) return false;
    const TVariable& variable = *record->variable;
    const double own = variable.GetOwnValue(record->row, record->column);
    switch (variable.GetArithmeticType()) {
        case kArithmeticBoolean: text.AssignWide(own != 0 ? L"True" : L"False"); break;
        case kArithmeticString: variable.GetStringValue(text, record->row, record->column); break;
        default: {
            MyString prefix;
            NumberAndPrefix(own, variable.ShowsNumericPrefixes(), text, prefix);
            text.Append(prefix);
        }
    }
    return true;
}

void CParInitsDlg::ShowMessage(const wchar_t* key, const wchar_t* english) {
    MessageBox(ParInitsText(key, english).c_str(), ParInitsText(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error").c_str(),
               MB_OK | MB_ICONERROR);
}

bool CParInitsDlg::OnValueEdited(int list, int row, int column, const MyString& typed, MyString& shown) {
    if (list == kConstants || column != kValueColumn) return false;
    ParItemDataStruct* record = Record(list, row);
    if (!record) return false;
    if (!ShowsOneValue(*record)) {
        // A whole matrix is edited in the matrix editor only.
        shown.AssignWide(lists[list].GetItemText(row, column).GetString());
        return true;
    }
    TVariable& variable = *record->variable;
    const int type = variable.GetArithmeticType();
    if (type == kArithmeticInteger) {
        const wchar_t* end = nullptr;
        const double number = platform::StrToDouble(typed.Text(), &end);
        const bool readsAsNumber = end && end != typed.Text();
        if (!ReadsAsInteger(typed.Text()) || (readsAsNumber && std::fabs(number) != std::floor(std::fabs(number)))) {
            ShowMessage(L"EnterIntegerQuestion", L"Please enter an integer value.");
            return false;
        }
    }
    if (type == kArithmeticInteger || type == kArithmeticReal) {
        MyString text(typed);
        double value = 0.0;
        // A number too large for a double (1e999) is no value either.
        if (!ParseValueWithPrefix(text, &value) || !std::isfinite(value)) return false;
        // An integer is whole and an int after its prefix too: 1m would be
        // 0.001 and 1e10 would show as another number.
        if (type == kArithmeticInteger && (value != std::trunc(value) || value < INT_MIN || value > INT_MAX)) {
            ShowMessage(L"EnterIntegerQuestion", L"Please enter an integer value.");
            return false;
        }
        variable.SetValue(value, record->row, record->column);
        EditedValueText(*record, shown);
    } else if (type == kArithmeticBoolean) {
        MyString text(typed);
        text.Trim();
        if (text.CompareNoCase(L"true") == 0 || text.CompareWide(L"1") == 0) {
            variable.SetValueFromInt(1, record->row, record->column);
            shown.AssignWide(L"True");
        } else if (text.CompareNoCase(L"false") == 0 || text.CompareWide(L"0") == 0) {
            variable.SetValueFromInt(0, record->row, record->column);
            shown.AssignWide(L"False");
        } else {
            ShowMessage(L"EnterBooleanQuestion", L"Please enter True or False.");
            return false;
        }
    } else if (type == kArithmeticString) {
        MyString text(typed);
        variable.SetStringValue(text.ToUtf8(), record->row, record->column);
        shown.Assign(typed);
    } else {
        return false;
    }
    lists[list].SetColumnWidth(kValueColumn, LVSCW_AUTOSIZE_USEHEADER);
    return true;
}

void CParInitsDlg::OnUnitChosen(int list, const wchar_t* unitName) {
    if (!UpdateData(TRUE) || list < 0 || list >= kListCount || !unitName) return;
    const ParItemDataStruct* record = Record(list, lists[list].GetNextItem(-1, LVNI_SELECTED));
    if (!record) return;
    TVariable& variable = *record->variable;
    const int type = variable.GetArithmeticType();
    Unit* unit = variable.GetUnit();
    if ((type != kArithmeticReal && type != kArithmeticInteger) || !unit || !unit->GetQuantity()) return;
    const MyArray<Unit*>& units = unit->GetQuantity()->GetUnits();
    for (int i = 0; i < units.GetCount(); ++i) {
        if (units[i]->GetName().CompareWide(unitName) == 0) {
            variable.SetDisplayUnit(units[i]);
            break;
        }
    }
    RefreshValues(false);
    lists[list].SetColumnWidth(kValueColumn, LVSCW_AUTOSIZE_USEHEADER);
}

// ---- Commit, refresh and store ----

bool CParInitsDlg::CommitSelectedRow() {
    if (!UpdateData(TRUE)) return false;
    if (CWnd* unitBox = GetDlgItem(kUnitBox)) unitBox->ShowWindow(SW_HIDE);
    const int row = GetSelectedRow();
    if (row >= 0) RememberColumnWidths();
    const ParItemDataStruct* record = Record(currentTab, row);
    if (!record || !ShowsOneValue(*record)) return true;
    const TVariable& variable = *record->variable;
    const int type = variable.GetArithmeticType();
    MyString value;
    bool rewrite = true;
    if (currentTab == kConstants) {
        rewrite = type == kArithmeticReal;
        if (rewrite) RefreshedValueText(*record, value);
    } else if (type == kArithmeticReal || type == kArithmeticInteger) {
        EditedValueText(*record, value);
    } else {
        RefreshedValueText(*record, value);
    }
    CMyEditListCtrl& control = lists[currentTab];
    if (rewrite) control.SetItemText(row, kValueColumn, value.Text());
    if (const Unit* unit = variable.GetEffectiveUnit()) control.SetItemText(row, kUnitColumn, unit->GetName().Text());
    return true;
}

void CParInitsDlg::RefreshValues(bool reload) {
    currentNode = SelectedNode();
    for (int list = 0; list < kListCount; ++list) {
        if (reload)
            for (TVariable* variable : rows[list].collected)
                if (variable) variable->LoadFromModel();
        for (int row = 0; row < GetRowCount(list); ++row) {
            const ParItemDataStruct* record = Record(list, row);
            if (!record || !record->variable) break;
            if (!ShowsOneValue(*record)) continue;
            MyString value;
            RefreshedValueText(*record, value);
            lists[list].SetItemText(row, kValueColumn, value.Text());
        }
    }
    RememberColumnWidths();
}

void CParInitsDlg::StoreSubtree(TModel* node) {
    if (!node) return;
    for (const auto* leaves : {&node->Variables(), &node->Parameters(), &node->InitialValues()})
        for (const auto& leaf : *leaves)
            if (leaf) leaf->StoreToModel();
    for (int i = 0; i < node->GetChildCount(); ++i) StoreSubtree(node->GetChild(i));
}

bool CParInitsDlg::StoreEdits() {
    // In choose mode the caller holds the lock through the modal loop.
    SimulationLock lock;
    if (!chooseMode && !lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return false;
    if (model) model->Dialogs().ClearLogVariableValues();
    StoreSubtree(tree);
    if (model) {
        model->NotifyParametersChanged();
        model->Experiment().SetDirty();
    }
    if (lock.IsLocked()) lock.Unlock();
    UpdateChosenName();
    return true;
}

bool CParInitsDlg::ApplyOrRefuse() {
    if (StoreEdits()) return true;
    ShowRunningRefusal();
    return false;
}

void CParInitsDlg::ShowRunningRefusal() {
    ShowMessage(L"IDS_SIMULATION_RUNNING_STOP_FIRST", L"Simulation Still running: Stop simulation first.");
}

void CParInitsDlg::OnApply() {
    CommitSelectedRow();
    ApplyOrRefuse();
}

void CParInitsDlg::OnOK() {
    if (!CommitSelectedRow() || !ApplyOrRefuse()) return;
    Close(IDOK);
}

void CParInitsDlg::OnCancel() { Close(IDCANCEL); }

void CParInitsDlg::Close(int result) {
    filler.Clear(true);
    favorites.reset();
    if (modal) {
        EndDialog(result);
    } else {
        DestroyWindow();
    }
}

void CParInitsDlg::OnDestroy() {
    CDialog::OnDestroy();
    filler.Clear(true);
    favorites.reset();
    ClearRows();
    if (treeCtrl.GetSafeHwnd()) treeCtrl.SetImageList(nullptr, TVSIL_NORMAL);
    for (CMyEditListCtrl& list : lists)
        if (list.GetSafeHwnd()) list.SetImageList(nullptr, LVSIL_SMALL);
}

// ---- Choose mode's result ----

void CParInitsDlg::GetRowPath(int list, int row, MyString& path, const wchar_t* separator) const {
    path.Empty();
    const ParItemDataStruct* record = Record(list, row);
    if (!record) return;
    path.Assign(record->name);
    for (const TModel* node = currentNode; node && node->GetParent(); node = node->GetParent()) {
        MyString part(node->Name());
        if (separator) part.AppendWide(separator);
        else part.AppendChar(node->GetParent()->GetSeparator());
        part.Append(path);
        path = part;
    }
}

void CParInitsDlg::UpdateChosenName() {
    chosenName.Empty();
    if (!currentNode) return;
    const int row = GetSelectedRow();
    const ParItemDataStruct* record = Record(currentTab, row);
    if (!record || !record->variable) return;
    GetRowPath(currentTab, row, chosenName, nullptr);
    const TVariable& variable = *record->variable;
    chosenAddress = variable.values ? variable.values + (record->row * variable.columns + record->column) : nullptr;
    const bool one = expandMatrices || (variable.rows == 1 && variable.columns == 1);
    chosenRows = one ? 0 : variable.rows;
    chosenColumns = one ? 0 : variable.columns;
}

// ---- Notifications ----

LRESULT CParInitsDlg::OnUpdateDialog(WPARAM, LPARAM) {
    RefreshValues(true);
    return 0;
}

void CParInitsDlg::OnTreeSelectionChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    if (inSetup) return;
    lists[kParameters].SetColumnWidth(kValueColumn, LVSCW_AUTOSIZE_USEHEADER);
    lists[kInitialValues].SetColumnWidth(kValueColumn, LVSCW_AUTOSIZE_USEHEADER);
    FillLists(true);
}

void CParInitsDlg::OnTabChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    lists[kParameters].SetColumnWidth(kValueColumn, LVSCW_AUTOSIZE_USEHEADER);
    lists[kInitialValues].SetColumnWidth(kValueColumn, LVSCW_AUTOSIZE_USEHEADER);
    const int selected = tabs.GetCurSel();
    if (selected >= 0 && selected < kListCount) currentTab = selected;
    FillLists(false);
}

void CParInitsDlg::ListClicked(int list, const NMHDR* header, bool edit) {
    CommitSelectedRow();
    CMyEditListCtrl& control = lists[list];
    // A click beside the rows selects the row at the click's height.
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    if (click && click->iItem < 0) {
        const int row = control.HitTest(CPoint(2, click->ptAction.y));
        if (row >= 0) SelectRow(list, row);
    }
    FillLists(false);
    const int row = control.GetNextItem(-1, LVNI_SELECTED);
    // A click on a Unit drop-down picks a unit rather than editing the value.
    if (click && click->iItem >= 0 && control.GetComboCell(click->iItem, click->iSubItem)) edit = false;
    if (edit && row >= 0) control.BeginEdit(row, kValueColumn);
}

void CParInitsDlg::OnParameterListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    ListClicked(kParameters, header, true);
}

void CParInitsDlg::OnInitialValueListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    ListClicked(kInitialValues, header, true);
}

void CParInitsDlg::OnConstantListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    ListClicked(kConstants, header, false);
}

void CParInitsDlg::OnListItemChanged(UINT, NMHDR* header, LRESULT* result) {
    *result = 0;
    // A row selected with the keys (arrows, Home, End) gets its Edit Matrix,
    // Browse and MATLAB buttons as a clicked one does, so that a button shown
    // is one of the selected row's.
    if (inSetup || !header || header->hwndFrom != lists[currentTab].GetSafeHwnd()) return;
    if (ListViewItemBecameSelected(reinterpret_cast<const NMLISTVIEW*>(header))) FitControlsToRow();
}

void CParInitsDlg::OnExpandMatrices() {
    lists[currentTab].ShowWindow(SW_HIDE);
    FillLists(true);
    lists[currentTab].ShowWindow(SW_SHOW);
}

// Enter stores the selected row and moves to the next one.
void CParInitsDlg::OnEnterValue() {
    CommitSelectedRow();
    const int row = GetSelectedRow();
    if (!currentNode || row < 0 || row + 1 >= GetRowCount(currentTab)) return;
    FillLists(false);
    CMyEditListCtrl& control = lists[currentTab];
    control.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    SelectRow(currentTab, row + 1);
    FillLists(false);
}

// ---- Start path, placement and layout ----

// The start path's parts (split at the tree's separator, the model's name in
// front) select items from the top level down; a part left over names a row
// of the parameters, initial values or constants.
void CParInitsDlg::GoToStartPath() {
    const wchar_t separator = tree ? tree->GetSeparator() : L'\\';
    std::vector<std::wstring> parts;
    if (tree) parts.push_back(tree->Name().Text());
    if (!startPath.IsEmpty()) {
        parts.emplace_back();
        for (const wchar_t* c = startPath.Text(); *c; ++c) {
            if (*c == separator) parts.emplace_back();
            else parts.back().push_back(*c);
        }
    }
    HTREEITEM reached = nullptr;
    size_t used = 0;
    for (; used < parts.size(); ++used) {
        HTREEITEM candidate = reached ? treeCtrl.GetChildItem(reached) : treeCtrl.GetRootItem();
        while (candidate && std::wstring(treeCtrl.GetItemText(candidate).GetString()) != parts[used])
            candidate = treeCtrl.GetNextSiblingItem(candidate);
        if (!candidate) break;
        reached = candidate;
    }
    if (reached) {
        treeCtrl.SelectItem(reached);
        FillLists(true);
    }
    if (used < parts.size()) {
        // The rest, joined again, is a row's name below the node reached.
        std::wstring rest;
        for (size_t i = used; i < parts.size(); ++i) rest += (i > used ? std::wstring(1, separator) : L"") + parts[i];
        for (int list = 0; list < kListCount; ++list) {
            bool found = false;
            for (int row = 0; row < GetRowCount(list); ++row) {
                const ParItemDataStruct* record = Record(list, row);
                if (record && rest == record->name.Text()) {
                    for (int other = 0; other < GetRowCount(list); ++other)
                        lists[list].SetItemState(other, 0, LVIS_SELECTED | LVIS_FOCUSED);
                    SelectRow(list, row);
                    currentTab = list;
                    tabs.SetCurSel(list);
                    found = true;
                    break;
                }
            }
            if (found) break;
        }
    }
    FillLists(false);
}

void CParInitsDlg::RestorePlacement() {
    RestoreDialogPlacement(*this, kParInitsPlacementName, PlacementRule::kKeptOnScreen);
    const platform::AppProfile& profile = SimulatorProfile();
    expandMatrices = profile.GetProfileInt(L"DialogProps", L"ParInitsDialogExpandMatrices", 0) ? 1 : 0;
    for (int list = 0; list < kListCount; ++list) {
        for (int c = 0; c < 3; ++c) {
            const std::wstring key = std::wstring(L"ParInitsDialog") + kParInitsListKeys[list] + kParInitsColumnKeys[c];
            columnWidths[list][c] =
                static_cast<int>(profile.GetProfileInt(L"DialogProps", key.c_str(), kParInitsDefaultWidths[c]));
        }
        lists[list].CListCtrl::SetColumnWidth(kQuantityColumn, columnWidths[list][0]);
        lists[list].CListCtrl::SetColumnWidth(kUnitColumn, columnWidths[list][1]);
        lists[list].CListCtrl::SetColumnWidth(kArithmeticColumn, columnWidths[list][2]);
    }
}

BOOL CParInitsDlg::DestroyWindow() {
    if (m_hWnd) {
        if (!::IsIconic(m_hWnd) && !::IsZoomed(m_hWnd)) GetWindowRect(&normalRect);
        SaveDialogPlacement(kParInitsPlacementName, normalRect);
        platform::AppProfile& profile = SimulatorProfile();
        profile.WriteProfileInt(L"DialogProps", L"ParInitsDialogExpandMatrices", expandMatrices);
        for (int list = 0; list < kListCount; ++list)
            for (int c = 0; c < 3; ++c) {
                const std::wstring key = std::wstring(L"ParInitsDialog") + kParInitsListKeys[list] + kParInitsColumnKeys[c];
                profile.WriteProfileInt(L"DialogProps", key.c_str(), columnWidths[list][c]);
            }
    }
    return CDialog::DestroyWindow();
}

void CParInitsDlg::OnMove(int x, int y) {
    CDialog::OnMove(x, y);
    if (m_hWnd && !::IsIconic(m_hWnd) && !::IsZoomed(m_hWnd)) GetWindowRect(&normalRect);
}

void CParInitsDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = kMinimumWidth;
    info->ptMinTrackSize.y = kMinimumHeight;
}

// The tree left of a split at 0.362 of the width, the tabs and lists right
// of it, the value row above the bottom row of buttons.
void CParInitsDlg::OnSize(UINT type, int w, int h) {
    CDialog::OnSize(type, w, h);
    if (m_hWnd && type == SIZE_RESTORED) GetWindowRect(&normalRect);
    if (!treeCtrl.GetSafeHwnd() || type == SIZE_MINIMIZED) return;
    auto rectOf = [&](int id) {
        CRect rect;
        if (CWnd* item = GetDlgItem(id)) {
            item->GetWindowRect(&rect);
            ScreenToClient(&rect);
        }
        return rect;
    };
    auto place = [&](int id, int x, int y, int width, int height) {
        if (CWnd* item = GetDlgItem(id)) item->MoveWindow(x, y, width, height);
    };
    const int split = static_cast<int>(0.3619047619047619 * w);
    // The bottom row, right-aligned: Help, Cancel, OK, Apply, Import.
    const CRect button = rectOf(IDOK);
    const int bw = button.Width(), bh = button.Height();
    const int rowTop = h - 7 - bh;
    int x = w - 7;
    int importLeft = x;
    for (int id : {kHelpButton, static_cast<int>(IDCANCEL), static_cast<int>(IDOK), kApply, kImport}) {
        if (id == kApply && chooseMode) continue;
        x -= bw;
        place(id, x, rowTop, bw, bh);
        if (id == kImport) importLeft = x;
        x -= 7;
    }
    const CRect check = rectOf(kExpandMatrices);
    const int checkTop = rowTop - 5 - check.Height();
    place(kExpandMatrices, w - 10 - check.Width(), checkTop, check.Width(), check.Height());
    const CRect treeRect = rectOf(kTree);
    const int treeBottom = importLeft >= split - 2 ? h - 11 : checkTop + check.Height();
    place(kTree, treeRect.left, treeRect.top, std::max(10, split - 7 - treeRect.left),
          std::max(10, treeBottom - treeRect.top));
    const CRect tabRect = rectOf(kTabs);
    place(kTabs, split, tabRect.top, std::max(10, w - 10 - split), std::max(10, h - 60 - tabRect.top));
    for (int id : kParInitsListIds) {
        const CRect listRect = rectOf(id);
        place(id, split + 8, listRect.top, std::max(10, w - 18 - (split + 8)), std::max(10, h - 100 - listRect.top));
    }
    const CRect label = rectOf(kValueLabel);
    place(kValueLabel, split + 7, h - 110, label.Width(), label.Height());
    const CRect matrix = rectOf(kEditMatrix);
    const int valueTop = h - 94;
    place(kEditMatrix, split + 7, valueTop, matrix.Width(), matrix.Height());
    const CRect send = rectOf(kSendToMatlab);
    const int sendLeft = split + 7 + matrix.Width() + 10;
    place(kSendToMatlab, sendLeft, valueTop, send.Width(), send.Height());
    place(kGetFromMatlab, sendLeft + send.Width() + 7, valueTop, send.Width(), send.Height());
    const CRect browse = rectOf(kBrowse);
    place(kBrowse, split + 10, valueTop, browse.Width(), browse.Height());
    Invalidate();
}

void CParInitsDlg::OnClose() {
    unitNames.clear();
    for (CMyEditListCtrl& list : lists)
        if (list.GetSafeHwnd()) list.SetImageList(nullptr, LVSIL_SMALL);
    delete rowImages;
    rowImages = nullptr;
    OnCancel();
}

BOOL CParInitsDlg::PreTranslateMessage(MSG* msg) {
    // The dialog manager first, so that Tab and Enter work in the modeless
    // window too; Enter reaches the hidden Enter Value button.
    if (m_hWnd && msg && ::IsDialogMessageW(m_hWnd, msg)) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CParInitsDlg::OnHelpButton() { ShowHelpTopic(L"Simulator/Running/parametersinitialvalues.htm", 0); }

// ---- Mouse on the lists and the tree ----

int CParInitsDlg::ListOfId(UINT id) {
    for (int list = 0; list < kListCount; ++list)
        if (kParInitsListIds[list] == static_cast<int>(id)) return list;
    return -1;
}

void CParInitsDlg::OnListDoubleClick(UINT id, NMHDR*, LRESULT* result) {
    *result = 0;
    const int list = ListOfId(id);
    if (list < 0) return;
    const ParItemDataStruct* record = Record(list, lists[list].GetNextItem(-1, LVNI_SELECTED));
    if (chooseMode) {
        if (SelectedNode() && record) OnOK();
        return;
    }
    if (!expandMatrices && record && !ShowsOneValue(*record)) OnEditMatrix();
}

void CParInitsDlg::OnListRightClick(UINT id, NMHDR* header, LRESULT* result) {
    *result = 0;
    const int list = ListOfId(id);
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    if (list < 0 || !click) return;
    int row = click->iItem;
    if (row < 0) row = lists[list].HitTest(CPoint(2, click->ptAction.y));
    if (row >= 0) SelectRow(list, row);
    FillLists(false);
    if (row < 0) return;
    CMenu menu;
    if (!menu.LoadMenu(kContextMenu, ParInitsModule())) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    if (LanguageStrings* language = g_languageToggle.GetCurrentLanguage()) language->TranslateMenu(popup);
    popup->EnableMenuItem(kAddToFavoritesCommand, MF_BYCOMMAND | (currentTab == kParameters ? MF_ENABLED : MF_GRAYED));
    if (const TModel* node = SelectedNode()) {
        const bool favorite = node->GetKind() == TModel::kFavoriteParameters;
        popup->ModifyMenu(kAddToFavoritesCommand, MF_BYCOMMAND | MF_STRING, kAddToFavoritesCommand,
                          favorite ? ParInitsText(L"DeleteFromFavorites", L"&Delete From Favorites").c_str()
                                   : ParInitsText(L"AddToFavorites", L"&Add To Favorites").c_str());
        if (currentTab != kParameters) popup->EnableMenuItem(kAddToFavoritesCommand, MF_BYCOMMAND | MF_GRAYED);
    }
    CPoint at;
    ::GetCursorPos(&at);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CParInitsDlg::OnTreeRightClick(UINT, CPoint point) {
    if (!treeCtrl.GetSafeHwnd()) return;
    // The point is relative to this dialog's window; the tree wants its own
    // client coordinates.
    CRect dialog, treeWindow;
    GetWindowRect(&dialog);
    treeCtrl.GetWindowRect(&treeWindow);
    CPoint inTree(point.x - (treeWindow.left - dialog.left), point.y - (treeWindow.top - dialog.top));
    UINT flags = 0;
    HTREEITEM item = treeCtrl.HitTest(inTree, &flags);
    if (item && (flags & TVHT_ONITEM)) ShowTreeMenu(item);
}

void CParInitsDlg::OnTreeRightClickNotify(NMHDR*, LRESULT* result) {
    // The item under the click is highlighted while the notification runs.
    HTREEITEM item = treeCtrl.GetDropHilightItem();
    if (item) ShowTreeMenu(item);
    *result = item ? 1 : 0;
}

void CParInitsDlg::ShowTreeMenu(HTREEITEM item) {
    treeCtrl.SelectItem(item);
    FillLists(false);
    CMenu menu;
    if (!menu.LoadMenu(kContextMenu, ParInitsModule())) return;
    CMenu* popup = menu.GetSubMenu(1);
    if (!popup) return;
    if (LanguageStrings* language = g_languageToggle.GetCurrentLanguage()) language->TranslateMenu(popup);
    CPoint at;
    ::GetCursorPos(&at);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CParInitsDlg::OnAddToFavorites() { ToggleFavorite(TModel::kFavoriteParameters); }

// First click Z to A, second A to Z, third the collected order again.
void CParInitsDlg::OnListColumnClick(UINT id, NMHDR* header, LRESULT* result) {
    *result = 0;
    const int list = ListOfId(id);
    const auto* click = reinterpret_cast<const NMLISTVIEW*>(header);
    if (list < 0 || !click || click->iSubItem != kNameColumn) return;
    CMyEditListCtrl& control = lists[list];
    // An open Value edit ends with its text (the focus leaving it) before
    // the rows are sorted or made anew.
    if (control.GetEditControl()) control.SetFocus();
    const int clicks = ++sortClicks[list];
    if (clicks >= 3) {
        sortClicks[list] = 0;
        FillLists(true);
    } else {
        control.SortItems(clicks == 1 ? &CParInitsDlg::CompareNamesDescending : &CParInitsDlg::CompareNamesAscending, 0);
    }
    const int row = control.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0) control.EnsureVisible(row, FALSE);
}

int CALLBACK CParInitsDlg::CompareNamesAscending(LPARAM a, LPARAM b, LPARAM) {
    const auto* first = reinterpret_cast<const ParItemDataStruct*>(a);
    const auto* second = reinterpret_cast<const ParItemDataStruct*>(b);
    if (!first || !second) return 0;
    const int order = first->name.CompareNoCase(second->name.Text());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int CALLBACK CParInitsDlg::CompareNamesDescending(LPARAM a, LPARAM b, LPARAM data) {
    return -CompareNamesAscending(a, b, data);
}

LRESULT CParInitsDlg::OnFinishedGettingMatrix(WPARAM, LPARAM) {
    FillLists(false);
    RefreshValues(false);
    return 0;
}
