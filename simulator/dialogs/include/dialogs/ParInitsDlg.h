// The parameters and initial values editor over a variable tree of the
// parameters, initial values and constants.
//
// The submodel selected in its tree shows, on three tabs, the parameters,
// initial values and constants of the submodel and everything below it,
// one row per variable (or per element when matrices are expanded). Values
// are edited in the Value cells and units picked in the Unit cells; the
// edits stay in the tree variables until Apply or OK stores them under the
// simulation lock. A store that cannot have the lock keeps the edits and
// answers failure, and the window stays open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/MyEditListCtrl.h"
#include "dialogs/MyTreeCtrl.h"
#include "dialogs/SubmodelTreeFiller.h"
#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/cstring.h"
#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/listctrl.h"

class Model;
class TModel;
class TVariable;
class Unit;
class CParInitsDlg;

// One row of a list: the tree variable it shows (not owned), the Name
// cell's text and the element shown (0 and 0 for a row of a whole
// variable). The three lists' records are alike.
struct ParItemDataStruct {
    TVariable* variable = nullptr;
    MyString name;
    int row = 0;
    int column = 0;
};
using InitItemDataStruct = ParItemDataStruct;
using ConstItemDataStruct = ParItemDataStruct;

// What one of the editor's lists asks of the editor: the start text of an
// in-place edit, the typed text, and a unit picked in a Unit cell.
class VELTRA_EXPORT CParsInitsListCtrlComm : public CListCtrlComm {
public:
    CParsInitsListCtrlComm() = default;
    void SetOwner(CParInitsDlg* owner, int list) {
        dialog = owner;
        listIndex = list;
    }
    int CanEditCell(int row, int column, MyString* startText) override;
    int EndEditCell(int row, int column, const MyString& typed, MyString* result) override;
    void ComboSelected(int entry, const wchar_t* text) override;

private:
    CParInitsDlg* dialog = nullptr;
    int listIndex = 0;
};

class VELTRA_EXPORT CParInitsDlg : public CDialog {
public:
    enum { IDD = 139 };
    // Controls.
    static constexpr int kHierarchyLabel = 1869;
    static constexpr int kTree = 1031;
    static constexpr int kTabs = 1018;
    static constexpr int kParameterList = 1016;
    static constexpr int kInitialValueList = 1017;
    static constexpr int kConstantList = 1019;
    static constexpr int kExpandMatrices = 1456;
    static constexpr int kEditMatrix = 1457;
    static constexpr int kSendToMatlab = 1459;
    static constexpr int kGetFromMatlab = 1460;
    static constexpr int kBrowse = 1249;
    static constexpr int kImport = 1440;
    static constexpr int kApply = 1368;
    static constexpr int kHelpButton = 1023;
    static constexpr int kEnterValue = 1078;
    static constexpr int kValueLabel = 1113;
    static constexpr int kRealValue = 1020;
    static constexpr int kIntegerValue = 1021;
    static constexpr int kStringValue = 1041;
    static constexpr int kUnitBox = 1531;
    static constexpr int kRealSpin = 1479;
    static constexpr int kIntegerSpin = 1480;
    static constexpr int kTrue = 1042;
    static constexpr int kFalse = 1043;
    // The lists' small images: image 0 marks parameters, image 1 the others.
    static constexpr int kRowImagesBitmap = 142;
    // The dialog's icon and those of the MATLAB buttons.
    static constexpr int kDialogIcon = 142;
    static constexpr int kSendIcon = 184;
    static constexpr int kGetIcon = 186;
    // The tree's images of submodels and of the favourites.
    static constexpr int kModelNodeBitmap = 137;
    static constexpr int kModelNodeSelectedBitmap = 141;
    static constexpr int kFavoritesBitmap = 244;
    static constexpr int kFavoritesSelectedBitmap = 245;
    // The context menus ("VarListMenu" of the lists, "TreeListMenu" of the
    // tree) and their commands.
    static constexpr int kContextMenu = 211;
    static constexpr int kAddToFavoritesCommand = 32813;
    static constexpr int kCopyParametersCommand = 32816;
    static constexpr int kCopyValueCommand = 32817;
    static constexpr int kCopyWithUnitCommand = 32818;
    static constexpr int kCopySpecifiedCommand = 32819;
    // The window's smallest size, in pixels.
    static constexpr int kMinimumWidth = 430;
    static constexpr int kMinimumHeight = 240;
    // Tabs and lists.
    enum { kParameters = 0, kInitialValues = 1, kConstants = 2, kListCount = 3 };
    // Columns of every list.
    enum { kNameColumn = 0, kValueColumn, kQuantityColumn, kUnitColumn, kDescriptionColumn, kArithmeticColumn };

    // Mode 0 edits, 1 chooses. The tree is not owned.
    CParInitsDlg(Model* model, TModel* tree, int mode, CWnd* parent = nullptr);
    ~CParInitsDlg() override;

    BOOL OnInitDialog() override;
    INT_PTR DoModal() override;
    // Stores the place, the expand flag and the column widths.
    BOOL DestroyWindow() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // OK stores and closes; a store refused for the lock keeps the window
    // open. Cancel stores nothing.
    void OnOK() override;
    void OnCancel() override;

    void SetStartPath(const MyString& path) { startPath.Assign(path); }
    const MyString& GetStartPath() const { return startPath; }

    // With `refill` the three lists are built anew for the current node;
    // either way the current tab's list is shown.
    void FillLists(bool refill);
    // Takes the dialog data (false when that fails), remembers the column
    // widths and rewrites the Value and Unit cells of the selected row.
    bool CommitSelectedRow();
    // Makes the selected tree item's node current; with `reload` every row's
    // tree variable is loaded from the model first; then every Value cell of
    // one value is rewritten.
    void RefreshValues(bool reload);
    // Writes the variables, parameters and initial values of the node and
    // all its descendants to the model (the caller holds the lock).
    void StoreSubtree(TModel* node);
    // Apply's and OK's store: the selected row committed, then every edit of
    // the tree written under the simulation lock (outside choose mode). False
    // when the lock could not be had: nothing is stored and the edits stay.
    bool StoreEdits();

    // The in-place edit of a cell: its start text; false when the cell may
    // not be edited.
    bool GetEditText(int list, int row, int column, MyString& text);
    // A typed value: true when taken, with the text the cell shows.
    bool OnValueEdited(int list, int row, int column, const MyString& typed, MyString& shown);
    // A unit picked in the selected row's Unit cell.
    void OnUnitChosen(int list, const wchar_t* unitName);

    // The lists and their rows (null outside).
    CMyEditListCtrl& GetList(int list) { return lists[list]; }
    const ParItemDataStruct* GetRowRecord(int list, int row) const;
    int GetRowCount(int list) const;
    int GetCurrentTab() const { return currentTab; }
    // The selected row of the current list; -1 for none.
    int GetSelectedRow() const;
    TModel* GetCurrentNode() const { return currentNode; }
    int GetExpandMatrices() const { return expandMatrices; }

    // Choose mode's result (after OK): the chosen name, the address of the
    // chosen value in the model's storage and the size (0 x 0 for one value).
    const MyString& GetChosenName() const { return chosenName; }
    double* GetChosenAddress() const { return chosenAddress; }
    int GetChosenRows() const { return chosenRows; }
    int GetChosenColumns() const { return chosenColumns; }
    // The row's hierarchical name below the root: the node names from the
    // current node up, each followed by its parent's separator character (or
    // `separator` when given), then the row's name.
    void GetRowPath(int list, int row, MyString& path, const wchar_t* separator) const;
    void UpdateChosenName();

    // A right click in the dialog's tree (CMyTreeCtrl), at a point relative
    // to the top-left corner of this dialog's window: the item there is
    // selected and the tree's context menu shown.
    virtual void OnTreeRightClick(UINT flags, CPoint point);

    // What a copied line of attributes holds (the copy options' choice).
    struct CopyOptions {
        int name = 1, value = 1, quantity = 1, unit = 1, description = 1, kind = 1, arithmeticType = 1;
        int separation = 0;  // 0 blanks, 1 a comma and blanks
        int binaryDump = 0;
    };
    // One line of the row's attributes (the current list); the value is
    // reloaded from the model first.
    void FormatRowAttributes(int row, MyString& out, const CopyOptions& options);
    // Adds the selected parameter row to the model's favourite parameters,
    // or removes it when the selected node is the favourites tree of the
    // role.
    void ToggleFavorite(int role);
    // The favourite parameters tree the editor shows (owned); null when the
    // model has none.
    TModel* GetFavoritesTree() const { return favorites.get(); }

protected:
    LRESULT OnUpdateDialog(WPARAM wParam, LPARAM lParam);
    void OnTreeSelectionChanged(NMHDR* header, LRESULT* result);
    void OnTreeRightClickNotify(NMHDR* header, LRESULT* result);
    void OnTabChanged(NMHDR* header, LRESULT* result);
    void OnParameterListClick(NMHDR* header, LRESULT* result);
    void OnInitialValueListClick(NMHDR* header, LRESULT* result);
    void OnConstantListClick(NMHDR* header, LRESULT* result);
    void OnExpandMatrices();
    void OnApply();
    void OnEnterValue();
    void OnDestroy();
    void OnClose();
    void OnMove(int x, int y);
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnHelpButton();
    void OnListDoubleClick(UINT id, NMHDR* header, LRESULT* result);
    void OnListRightClick(UINT id, NMHDR* header, LRESULT* result);
    void OnListColumnClick(UINT id, NMHDR* header, LRESULT* result);
    void OnListItemChanged(UINT id, NMHDR* header, LRESULT* result);
    LRESULT OnFinishedGettingMatrix(WPARAM wParam, LPARAM lParam);
    // Commands on rows.
    void OnCopyValue();
    void OnCopyWithUnit();
    void OnCopySpecified();
    void OnCopyParameters();
    void OnAddToFavorites();
    void OnEditMatrix();
    void OnSendToMatlab();
    void OnGetFromMatlab();
    void OnBrowse();
    void OnImport();

    DECLARE_MESSAGE_MAP()

private:
    struct ListRows {
        std::vector<TVariable*> collected;                       // not owned
        std::vector<std::unique_ptr<ParItemDataStruct>> rows;  // the lists' item data
    };

    void ListClicked(int list, const NMHDR* header, bool edit);
    // The store; on a refusal the running message is shown. True when stored.
    bool ApplyOrRefuse();
    // Tells that a run holds the simulation lock.
    void ShowRunningRefusal();
    // Ends a modal editor, destroys a modeless one.
    void Close(int result);
    void AddRows(int list);
    void WriteRowCells(int list, int row, const ParItemDataStruct& record);
    void SizeColumns(int list);
    void SelectRow(int list, int row);
    void ShowCurrentList();
    void FitControlsToRow();
    void RememberColumnWidths();
    void ClearRows();
    TModel* SelectedNode() const;
    ParItemDataStruct* Record(int list, int row) const;
    bool ShowsOneValue(const ParItemDataStruct& record) const;
    // The shown texts of a row's value: after an edit (number and prefix
    // with " {" prefix symbol "}") and on refresh (with the unit).
    void EditedValueText(const ParItemDataStruct& record, MyString& out) const;
    void RefreshedValueText(const ParItemDataStruct& record, MyString& out) const;
    void ShowMessage(const wchar_t* key, const wchar_t* english);
    // The English name of an arithmetic type; `unknown` for another.
    static const wchar_t* ArithmeticTypeText(int type, const wchar_t* unknown);
    void GoToStartPath();
    // Selects the item and shows the tree's context menu.
    void ShowTreeMenu(HTREEITEM item);
    void RestorePlacement();
    static int ListOfId(UINT id);
    // Name orders of the sorting (-1, 0 or 1).
    static int CALLBACK CompareNamesAscending(LPARAM a, LPARAM b, LPARAM data);
    static int CALLBACK CompareNamesDescending(LPARAM a, LPARAM b, LPARAM data);
    bool CopyToClipboard(const MyString& text);
    bool AskCopyOptions(CopyOptions& options);
    bool AskMatlabName(std::string& name);
    // Takes every row of the tree variable out of the lists.
    void DeleteRowsOf(TVariable* variable);

    Model* model;
    TModel* tree;
    int chooseMode;
    int inSetup = 1;
    bool modal = false;
    MyString startPath;
    CMyTreeCtrl treeCtrl;
    SubmodelTreeFiller filler;
    CTabCtrl tabs;
    CMyEditListCtrl lists[kListCount];
    CParsInitsListCtrlComm comms[kListCount];
    ListRows rows[kListCount];
    std::vector<std::unique_ptr<CStringArray>> unitNames;
    CImageList* treeImages = nullptr;
    CImageList* rowImages = nullptr;
    int modelNodeImage = -1;
    int modelNodeSelectedImage = -1;
    int favoritesImage = -1;
    int favoritesSelectedImage = -1;
    std::unique_ptr<TModel> favorites;
    RECT normalRect{0, 0, 0, 0};
    int sortClicks[kListCount] = {0, 0, 0};
    int currentTab = kParameters;
    TModel* currentNode = nullptr;
    int expandMatrices = 0;
    // Widths of the Quantity, Unit and ArithmeticType columns of each list.
    int columnWidths[kListCount][3] = {{120, 120, 70}, {120, 120, 70}, {120, 120, 70}};

    // Dialog data of the (hidden) value controls.
    CString stringValue;
    int integerValue = 0;
    int trueFalse = 0;  // 0 True, 1 False
    double realValue = 0.0;

    MyString chosenName;
    double* chosenAddress = nullptr;
    int chosenRows = 0;
    int chosenColumns = 0;
};
