// The variable chooser: on the left the model's submodel tree with the lists
// of favourites and probes as further top-level items, on the right the
// variables of the selected item and of everything below it. The user picks
// whole variables, or single elements of vectors and matrices while they are
// expanded; OK hands the picks back as SelectedVariable records that the
// dialog owns.
//
// Modal for its callers (DoModal); modeless as the model's variables window,
// made, refreshed ("UpdateDialog") and destroyed on the model's thread. OK
// and Cancel end a modal chooser and hide a modeless one; either way the
// caller's tree is left without any item of this dialog's tree control.
//
// The dialog's own files: ModelDlg.cpp (construction, tree, start path, OK
// and Cancel), ModelDlgList.cpp (the list rows), ModelDlgCommands.cpp
// (sorting, matrix view, MATLAB, favourites and probes, copies),
// ModelDlgPlacement.cpp (layout and the remembered settings).
#pragma once

#include <memory>
#include <vector>

#include "dialogs/MyTreeCtrl.h"
#include "dialogs/SubmodelTreeFiller.h"
#include "foundation/MyString.h"
#include "model/SelectedVariable.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/listctrl.h"
#include "platform/menu.h"
#include "app/ThemeListCtrl.h"

class CCopyVariablesAttributes;
class Model;
class TModel;
class TreeNode;
class TVariable;

// The data of one list row: the tree variable, the shown name (with the
// element suffix of an element row), the element (0, 0 for a whole
// variable) and the kind text.
struct ModelItemDataStruct {
    TVariable* variable = nullptr;
    MyString name;
    int row = 0;
    int column = 0;
    MyString kind;
};

class VELTRA_EXPORT CModelDlg : public CDialog {
public:
    enum { IDD = 138 };
    // Controls.
    static constexpr int kVariablesCheck = 1000;
    static constexpr int kAlgebraicCheck = 1001;
    static constexpr int kStatesCheck = 1002;
    static constexpr int kAliasCheck = 1004;
    static constexpr int kHiddenCheck = 1005;
    static constexpr int kHelpButton = 1023;
    static constexpr int kTree = 1031;
    static constexpr int kVariableList = 1036;
    static constexpr int kVariablesLabel = 1096;
    static constexpr int kShowVariablesGroup = 1150;
    static constexpr int kExpandCheck = 1456;
    static constexpr int kMatlabButton = 1459;
    static constexpr int kShowMatrixButton = 1511;
    static constexpr int kUnitCombo = 1531;
    static constexpr int kHierarchyLabel = 1869;
    static constexpr int kKnotsCheck = 2009;
    // Resources: the row images, the tree images, the icons and the menu.
    static constexpr int kRowImagesBitmap = 140;
    static constexpr int kSubmodelBitmap = 137;
    static constexpr int kSelectedSubmodelBitmap = 141;
    static constexpr int kFavoritesBitmap = 244;
    static constexpr int kSelectedFavoritesBitmap = 245;
    static constexpr int kInputProbesBitmap = 246;
    static constexpr int kSelectedInputProbesBitmap = 248;
    static constexpr int kOutputProbesBitmap = 247;
    static constexpr int kSelectedOutputProbesBitmap = 249;
    static constexpr int kDialogIcon = 141;
    static constexpr int kMatlabIcon = 184;
    static constexpr int kMenu = 208;
    // Menu commands.
    static constexpr int kCopyVariablesCommand = 32807;
    static constexpr int kCopyValueCommand = 32808;
    static constexpr int kCopyWithUnitCommand = 32809;
    static constexpr int kCopySpecifiedCommand = 32810;
    static constexpr int kAddToFavoritesCommand = 32813;
    static constexpr int kAddToInputProbesCommand = 32814;
    static constexpr int kAddToOutputProbesCommand = 32815;
    // List columns.
    enum Column { kNameColumn, kValueColumn, kMinColumn, kMaxColumn, kQuantityColumn, kUnitColumn,
                  kDescriptionColumn, kKindColumn, kArithmeticTypeColumn, kColumnCount };

    // The model and the root of its variable tree are not owned (either may
    // be null); the parent is null for modal callers.
    CModelDlg(Model* model, TModel* root, CWnd* parent = nullptr);
    ~CModelDlg() override;

    // The item to open at: a path below the model (a last component that is
    // no submodel names a row), or one of "favorites", "input probes",
    // "output probes". A null text leaves it as it is.
    void SetStartPath(const wchar_t* path);
    void SetStartPath(const MyString& path) { SetStartPath(path.GetString()); }
    // Nonzero lets the user pick several rows; 0 (the default) one.
    void SetMultipleSelection(int multiple) { multipleSelection = multiple ? 1 : 0; }
    // When 1, a double click on a row confirms the chooser, which then also
    // opens top-most.
    int confirmOnDoubleClick = 0;

    // The picks of the last OK, in list order; owned by the dialog.
    const std::vector<std::unique_ptr<SelectedVariable>>& GetResult() const { return result; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    BOOL DestroyWindow() override;

    // The shown node of the tree's selected item; null without one.
    TreeNode* FindSelectedTreeNode() const;
    // Fills the list again (refill), then builds the tree again (rebuild),
    // then fits the buttons to the selected row.
    void UpdateVariableList(int refill, int rebuild);
    // Puts the model's tree and the list nodes into the tree control.
    void BuildTree();
    // The item's text after the texts of its ancestors, each followed by a
    // "." ("M.Sub1.Sub2."); empty for no item.
    CString GetTreeItemPath(HTREEITEM item) const;
    // The new values of the listed variables.
    void RefreshValues();
    // The unit box: the units of the variable's quantity with its effective
    // unit selected; hidden without a variable or a unit.
    void UpdateUnitCombo(TVariable* leaf);
    // The unit chosen in the box becomes the selected row's display unit.
    void ChangeDisplayUnit();
    // The selected row's values in a read-only matrix editor.
    void ShowMatrix();
    // The selected row's values (the element while expanded, else the whole
    // variable) to MATLAB under a name the user gives.
    void SendToMatlab();
    // The list's menu: add to, or delete from the list node shown.
    void UpdateListMenuTexts();
    // Adds the selected row's variable (its element while expanded) to the
    // favourites (1), input probes (3) or output probes (4), or deletes it
    // while that list's node is shown.
    void AddToOrRemoveFromList(int listType);
    void CopyValue();
    void CopyWithUnit();
    void CopySpecified();
    void CopyVariables();
    // Appends the row's line of the options' fields.
    void BuildCopyLine(int row, MyString& text, const CCopyVariablesAttributes& options);
    // The sort orders of the Name and Kind columns (item data of two rows).
    static int CompareNamesDescending(LPARAM a, LPARAM b, LPARAM);
    static int CompareNamesAscending(LPARAM a, LPARAM b, LPARAM);
    static int CompareKinds(LPARAM a, LPARAM b, LPARAM);
    // A right click in the tree, at a point relative to this dialog's window
    // rectangle: selects the item under it and opens the tree's menu.
    virtual void OnTreeRightClick(UINT flags, CPoint point);

    // Row records of the list, in list order of their making.
    const std::vector<std::unique_ptr<ModelItemDataStruct>>& RowRecords() const { return rowRecords; }
    // The list nodes; null while missing.
    TModel* GetFavoritesNode() const { return favoritesNode; }
    TModel* GetInputProbesNode() const { return inputProbesNode; }
    TModel* GetOutputProbesNode() const { return outputProbesNode; }

    // The five show flags remembered while the library is loaded, in the
    // order Variables, Alias Variables, Dependent/Algebraic, States/Rates,
    // Knots (all 1 at first).
    static int RememberedShowFlag(int index);

protected:
    void OnDestroy();
    void OnTreeSelectionChanged(NMHDR* header, LRESULT* result);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnFilterChanged();
    void OnKnots();
    void OnExpand();
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    void OnHelpButton();
    void OnSize(UINT type, int cx, int cy);
    void OnMove(int x, int y);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    LRESULT OnUpdateDialog(WPARAM wParam, LPARAM lParam);
    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnListRightClick(NMHDR* header, LRESULT* result);
    void OnAddToFavorites();
    void OnAddToInputProbes();
    void OnAddToOutputProbes();
    DECLARE_MESSAGE_MAP()

private:
    // ModelDlg.cpp
    void ApplyStartPath();
    void SelectLeftOverRow();
    void AddListNode(TModel* node, int image, int selectedImage);
    void DeleteListNodes();
    void ClearResult();
    void ForgetRows();
    // ModelDlgCommands.cpp
    void CopyToClipboard(const MyString& text);
    // The name of a row of the selected node as the caller sees it: the
    // node names below the top-level item, each with its parent's separator.
    MyString PathOfRow(const TreeNode* node, const MyString& rowName) const;
    // ModelDlgList.cpp
    void InsertColumns();
    int FirstSelectedRow() const;
    const ModelItemDataStruct* RecordOfRow(int row) const;
    void FitButtonsToSelection();
    int RowAtClick(const NMHDR* header);
    // ModelDlgPlacement.cpp
    void RestorePlacement();
    void StoreSettings();
    void RecordRectangle();
    void RecordColumnWidths();

    SubmodelTreeFiller filler;
    TModel* root;
    TModel* favoritesNode = nullptr;
    TModel* inputProbesNode = nullptr;
    TModel* outputProbesNode = nullptr;
    Model* model;
    MyString startPath;
    CImageList listImages;
    int submodelImage = -1, selectedSubmodelImage = -1;
    int favoritesImage = -1, selectedFavoritesImage = -1;
    int inputProbesImage = -1, selectedInputProbesImage = -1;
    int outputProbesImage = -1, selectedOutputProbesImage = -1;
    HICON dialogIcon = nullptr;
    HICON matlabIcon = nullptr;
    CImageList* treeImages = nullptr;
    CMenu* contextMenu = nullptr;
    std::vector<TVariable*> listedVariables;  // not owned
    int sortState = 0;
    std::vector<std::unique_ptr<ModelItemDataStruct>> rowRecords;
    RECT windowRectangle{};
    int multipleSelection = 0;
    int quantityWidth = 120, unitWidth = 120, kindWidth = 80, arithmeticTypeWidth = 70;
    int initialising = 0;
    // A start path component that named no submodel: a row's name.
    MyString leftOverComponent;
    bool hasLeftOver = false;

public:
    // The show flags (check boxes).
    int showVariables = 1;
    int showHidden = 0;
    int showAlias = 1;
    int showStates = 1;
    int showAlgebraic = 1;
    int showKnots = 1;
    int expandMatrices = 1;

private:
    CComboBox unitCombo;
    CButton matlabButton;
    CThemeListCtrl variableList;
    CMyTreeCtrl tree;
    std::vector<std::unique_ptr<SelectedVariable>> result;
};
