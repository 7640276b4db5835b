// The domains, quantities and units editor: a modal dialog (template 1000,
// menu 1002) over a table of its own.
//
// On the left a tree of three roots, "Domains", "Quantities" and "Units",
// holding every domain (under its super domain when that came first in the
// table), every quantity with its aliases below it, and every unit. Each
// item but a root carries its object as item data (an alias item its
// quantity), and each object keeps the handle of its own item as its tag.
// On the right the page of the selected kind: the introduction for a root,
// a domain's quantities, flags and colour, a quantity's variable name, SI
// symbol and units, or a unit's quantity, symbol, factor and prefix flag.
// The page's values go into the object before the selection moves and at
// the start of each File command. Add, Remove, the quantity page's unit
// buttons, Find and renaming in place edit the table; the File menu starts a
// new table, opens one, saves it and ends the dialog (IDOK only through
// Exit). Enter does nothing.
//
// The table is read from "QuantitiesAndUnits.ini" when the dialog is made
// and written only by Save (or a Yes to "Do you wish to save first?"). The
// dialog, its table and every file dialog run on the calling thread inside
// the modal loop.
#pragma once

#include <memory>

#include "app/ColorButton.h"
#include "base/QuantitiesAndUnits.h"
#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/layoutmanager.h"
#include "platform/listctrl.h"
#include "platform/menu.h"
#include "platform/treectrl.h"

class CQuantsUnitsDialog : public CDialog {
public:
    enum { IDD = 1000 };
    static constexpr UINT kMenu = 1002;
    static constexpr UINT kWindowIcon = 1025;
    static constexpr UINT kFindIcon = 1001;
    static constexpr UINT kIntroductionBitmap = 1011;

    // Controls of template 1000.
    static constexpr int kTree = 1000;
    static constexpr int kAdd = 1021;
    static constexpr int kRemove = 1022;
    static constexpr int kFindField = 1008;
    static constexpr int kFind = 1030;
    static constexpr int kSeparator = 1043;
    static constexpr int kIntroductionPicture = 1044;
    static constexpr int kIntroductionText = 1045;
    static constexpr int kIntroductionHint = 1046;
    static constexpr int kDescriptionLabel = 1007;
    static constexpr int kDescription = 1003;
    // Domain page.
    static constexpr int kQuantitiesGroup = 1027;
    static constexpr int kEffort = 1005, kFlow = 1010, kIntEffort = 1012, kIntFlow = 1014, kDdtEffort = 1016,
                         kDdtFlow = 1018;
    static constexpr int kMechanical = 1009;
    static constexpr int kPseudo = 1037;
    static constexpr int kColor = 1020;
    // Quantity page.
    static constexpr int kVariableName = 1004;
    static constexpr int kSISymbol = 1031;
    static constexpr int kUnitsGroup = 1028;
    static constexpr int kUnitList = 1024;
    static constexpr int kUnitSymbol = 1032;
    static constexpr int kUnitAdd = 1025, kUnitEdit = 1026, kUnitRemove = 1034;
    // Unit page.
    static constexpr int kUnitQuantity = 1035;
    static constexpr int kSymbol = 1039;
    static constexpr int kMultiplicationLabel = 1041;
    static constexpr int kMultiplication = 1040;
    static constexpr int kPrefixes = 1042;

    // The File menu's commands.
    static constexpr UINT kNewCommand = 57600;
    static constexpr UINT kOpenCommand = 57601;
    static constexpr UINT kExitCommand = 57602;
    static constexpr UINT kSaveCommand = 57603;

    // The smallest size of the window, in pixels.
    static constexpr int kMinWidth = 462;
    static constexpr int kMinHeight = 440;

    // Item kinds: 0 none (or a root without kind), else the object kinds.
    static constexpr int kNoKind = 0;

    // Makes the table and reads it from "QuantitiesAndUnits.ini" (the
    // reader's messages in message boxes captioned "Veltra"); a missing
    // file leaves it empty.
    explicit CQuantsUnitsDialog(CWnd* parent = nullptr);
    ~CQuantsUnitsDialog() override;

    // The table being edited (null once the window is gone).
    QuantitiesAndUnits* Table() const { return m_table.get(); }

    // The tree rebuilt on the selected item's text.
    virtual void Refresh(QuantitiesAndUnits* table);
    // Selects the blank entry for an empty name, else the first entry that
    // begins with it (without case); with none the selection stays.
    virtual void SelectInCombo(CComboBox& combo, const MyString& name);
    // The selected entry's text, empty without a selection.
    virtual void ReadComboSelection(CComboBox& combo, MyString& name);
    // The seven quantity combos: the blank entry, then every name of every
    // quantity (aliases too) with its quantity as item data.
    virtual void FillQuantityCombos(QuantitiesAndUnits* table);
    // The page's values into the selected object.
    virtual void StoreSelection();
    // The selected object's values onto its page, then its page shown.
    virtual void LoadSelection();
    // Shows the controls of the kind's page, hides the others' and sets
    // which buttons may be used.
    virtual void ShowPage(int kind);
    virtual int GetItemKind(HTREEITEM item);
    // The three ways Add makes an entry; the name it gets comes back.
    virtual void NewDomain(MyString& name, DQUParent* selected, HTREEITEM item);
    virtual void NewQuantityOrAlias(MyString& name, DQUParent* selected, HTREEITEM item);
    virtual void NewUnit(MyString& name, DQUParent* selected, HTREEITEM item);
    // The first item with exactly that text, from `start` (null: the first
    // root) and its following siblings, each before its children.
    virtual HTREEITEM FindItemByText(const MyString& text, HTREEITEM start);
    // Expands, selects and scrolls to the item (null: the first root) and
    // gives the tree the focus.
    virtual void RevealItem(HTREEITEM item);
    // 1 for a non-empty name of the letters A-Z and a-z, '_' and ' '.
    virtual int IsValidName(const MyString& text);
    // The tree made anew from the table; the item with the text is revealed
    // and returned.
    virtual HTREEITEM RebuildTree(const MyString& text);
    virtual HTREEITEM RebuildKeepingSelection();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Does nothing: Enter never closes the editor.
    void OnOK() override;
    // Escape, the close box: asks to save first, then ends with IDCANCEL.
    void OnCancel() override;

    void OnSelectionChanging(NMHDR* header, LRESULT* result);
    void OnSelectionChanged(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnAdd();
    void OnRemove();
    void OnColor();
    void OnUnitAdd();
    void OnUnitRemove();
    void OnUnitListSelect();
    void OnFind();
    void OnFieldFocus(UINT id);
    void OnSave();
    void OnNew();
    void OnOpen();
    void OnExit();
    void OnShowWindow(BOOL show, UINT status);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // The object of the selected tree item, null for a root or no selection.
    DQUParent* SelectedObject() const;
    // The save-file dialog on the table's file name, then the table written
    // there: 1 when written, 0 when cancelled, -1 when the write failed
    // (after a message saying why).
    int SaveTable();
    // "Do you wish to save first?": IDYES, IDNO or IDCANCEL.
    int AskToSaveFirst();
    // The page's field texts.
    MyString FieldText(int id);
    void SetFieldText(int id, const MyString& text);
    // The rules of the layout, from the controls' places as made.
    void InstallLayout();

    std::unique_ptr<QuantitiesAndUnits> m_table;
    std::unique_ptr<CImageList> m_images;
    HICON m_icon = nullptr;
    HICON m_findIcon = nullptr;
    CBitmap m_introduction;
    CMenu m_menu;
    COXLayoutManager m_layout;
    // Set while the tree is cleared for a rebuild, so that the selection's
    // leaving stores nothing into objects that may be gone.
    bool m_rebuilding = false;

    CTreeCtrl m_tree;
    CButton m_add, m_remove, m_find;
    CEdit m_findField;
    CEdit m_description;
    CComboBox m_effort, m_flow, m_intEffort, m_intFlow, m_ddtEffort, m_ddtFlow;
    CButton m_mechanical, m_pseudo;
    CColorButton m_color;
    CEdit m_variableName, m_siSymbol, m_unitSymbol;
    CListBox m_unitList;
    CButton m_unitAdd, m_unitEdit, m_unitRemove;
    CComboBox m_unitQuantity;
    CEdit m_symbol, m_multiplication;
    CStatic m_multiplicationLabel;
    CButton m_prefixes;
    // The factor's text as the unit page showed it: a field left as shown
    // keeps the factor itself, which may need more digits than it shows.
    MyString m_shownFactor;
};
