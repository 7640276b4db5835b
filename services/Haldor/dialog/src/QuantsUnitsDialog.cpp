// The units editor: its window, its tree and its pages.

#include "haldor/QuantsUnitsDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <iterator>

#include "haldor/Wrapper.h"
#include "platform/format.h"
#include "platform/modules.h"
#include "platform/winapi.h"

namespace {

// The handle is found from an address inside this library. Icons, menu and bitmap are loaded with
// it, because the handle of the running program would lead to the program's own resources instead.
HINSTANCE HaldorModule() { return platform::ModuleOfAddress(&platform::kThisModuleAnchor); }

// The tree's sixteen icons, in the order of its images (normal, selected).
const UINT kUnitsEditorTreeIcons[] = {1010, 1011, 1009, 1012, 1008, 1013, 1014, 1019,
                                      1016, 1020, 1017, 1021, 1018, 1022, 1023, 1024};

// These texts are more than captions: the root items carry no item data, so GetItemKind recognizes
// them by comparing their text with these constants.
const wchar_t* const kDomainsRoot = L"Domains";
const wchar_t* const kQuantitiesRoot = L"Quantities";
const wchar_t* const kUnitsRoot = L"Units";

// The controls shown on each page (the introduction, then kinds 1 to 3).
const int kIntroductionPage[] = {CQuantsUnitsDialog::kIntroductionPicture, CQuantsUnitsDialog::kIntroductionText,
                                 CQuantsUnitsDialog::kIntroductionHint};
// The bare numbers are the labels' identifiers and must match the template, where 1006 is the
// label "Effort :". ShowPage reaches only controls listed in its arrays, so a new control that
// starts hidden in the template stays hidden until it is entered here.
const int kDomainPage[] = {CQuantsUnitsDialog::kQuantitiesGroup,
                           1006,
                           CQuantsUnitsDialog::kEffort,
                           1011,
                           CQuantsUnitsDialog::kFlow,
                           1013,
                           CQuantsUnitsDialog::kIntEffort,
                           1015,
                           CQuantsUnitsDialog::kIntFlow,
                           1017,
                           CQuantsUnitsDialog::kDdtEffort,
                           1019,
                           CQuantsUnitsDialog::kDdtFlow,
                           CQuantsUnitsDialog::kMechanical,
                           CQuantsUnitsDialog::kPseudo,
                           CQuantsUnitsDialog::kColor};
// The description field and its label are in none of the page arrays, because the three object
// pages share them; ShowPage handles them on their own.
const int kQuantityPage[] = {1029,
                             CQuantsUnitsDialog::kVariableName,
                             1023,
                             CQuantsUnitsDialog::kSISymbol,
                             CQuantsUnitsDialog::kUnitsGroup,
                             CQuantsUnitsDialog::kUnitList,
                             1033,
                             CQuantsUnitsDialog::kUnitSymbol,
                             CQuantsUnitsDialog::kUnitAdd,
                             CQuantsUnitsDialog::kUnitEdit,
                             CQuantsUnitsDialog::kUnitRemove};
// The multiplication label has a named identifier, unlike the other labels of this page, because
// LoadSelection rewrites its text with the symbol of the base unit.
const int kUnitPage[] = {1036,
                         CQuantsUnitsDialog::kUnitQuantity,
                         1038,
                         CQuantsUnitsDialog::kSymbol,
                         CQuantsUnitsDialog::kMultiplicationLabel,
                         CQuantsUnitsDialog::kMultiplication,
                         CQuantsUnitsDialog::kPrefixes};

}  // namespace

// The tree's selection drives the editing: the changing notification stores the fields into the
// object being left, and the changed notification loads the new one. The Edit button of the unit
// list and the Find button share OnFind, which works with the find field that selections and focus
// changes fill. The unit list reports both a new choice and a gained focus to the same handler.
BEGIN_MESSAGE_MAP(CQuantsUnitsDialog, CDialog)
    ON_NOTIFY(TVN_SELCHANGINGW, CQuantsUnitsDialog::kTree, &CQuantsUnitsDialog::OnSelectionChanging)
    ON_NOTIFY(TVN_SELCHANGEDW, CQuantsUnitsDialog::kTree, &CQuantsUnitsDialog::OnSelectionChanged)
    ON_NOTIFY(TVN_ENDLABELEDITW, CQuantsUnitsDialog::kTree, &CQuantsUnitsDialog::OnEndLabelEdit)
    ON_BN_CLICKED(CQuantsUnitsDialog::kAdd, &CQuantsUnitsDialog::OnAdd)
    ON_BN_CLICKED(CQuantsUnitsDialog::kRemove, &CQuantsUnitsDialog::OnRemove)
    ON_BN_CLICKED(CQuantsUnitsDialog::kColor, &CQuantsUnitsDialog::OnColor)
    ON_BN_CLICKED(CQuantsUnitsDialog::kUnitAdd, &CQuantsUnitsDialog::OnUnitAdd)
    ON_BN_CLICKED(CQuantsUnitsDialog::kUnitRemove, &CQuantsUnitsDialog::OnUnitRemove)
    ON_BN_CLICKED(CQuantsUnitsDialog::kUnitEdit, &CQuantsUnitsDialog::OnFind)
    ON_BN_CLICKED(CQuantsUnitsDialog::kFind, &CQuantsUnitsDialog::OnFind)
    ON_LBN_SELCHANGE(CQuantsUnitsDialog::kUnitList, &CQuantsUnitsDialog::OnUnitListSelect)
    ON_LBN_SETFOCUS(CQuantsUnitsDialog::kUnitList, &CQuantsUnitsDialog::OnUnitListSelect)
    ON_CONTROL_RANGE(CBN_SETFOCUS, CQuantsUnitsDialog::kDescription, CQuantsUnitsDialog::kUnitQuantity,
                     &CQuantsUnitsDialog::OnFieldFocus)
    ON_CONTROL_RANGE(EN_SETFOCUS, CQuantsUnitsDialog::kDescription, CQuantsUnitsDialog::kMultiplication,
                     &CQuantsUnitsDialog::OnFieldFocus)
    ON_COMMAND(CQuantsUnitsDialog::kSaveCommand, &CQuantsUnitsDialog::OnSave)
    ON_COMMAND(CQuantsUnitsDialog::kNewCommand, &CQuantsUnitsDialog::OnNew)
    ON_COMMAND(CQuantsUnitsDialog::kOpenCommand, &CQuantsUnitsDialog::OnOpen)
    ON_COMMAND(CQuantsUnitsDialog::kExitCommand, &CQuantsUnitsDialog::OnExit)
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CQuantsUnitsDialog::CQuantsUnitsDialog(CWnd* parent)
    : CDialog(IDD, parent), m_table(std::make_unique<QuantitiesAndUnits>()) {
    // The result is not examined: a missing file leaves the table empty.
    m_table->Load();
}

// A window that still exists is destroyed here, while the members are alive and messages still
// reach this class, so OnDestroy runs as usual. OnDestroy also detaches the layout and clears
// m_icon, so the icon is not destroyed twice; m_findIcon is released only here.
CQuantsUnitsDialog::~CQuantsUnitsDialog() {
    m_layout.Detach();
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    if (m_icon) DestroyIcon(m_icon);
    if (m_findIcon) DestroyIcon(m_findIcon);
}

// Only attaches the control members to their windows; no values are exchanged. The base
// OnInitDialog triggers this, so members such as m_tree are usable only after that call. Values
// move through LoadSelection and StoreSelection instead.
void CQuantsUnitsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kTree, m_tree);
    DDX_Control(dx, kAdd, m_add);
    DDX_Control(dx, kRemove, m_remove);
    DDX_Control(dx, kFind, m_find);
    DDX_Control(dx, kFindField, m_findField);
    DDX_Control(dx, kDescription, m_description);
    DDX_Control(dx, kEffort, m_effort);
    DDX_Control(dx, kFlow, m_flow);
    DDX_Control(dx, kIntEffort, m_intEffort);
    DDX_Control(dx, kIntFlow, m_intFlow);
    DDX_Control(dx, kDdtEffort, m_ddtEffort);
    DDX_Control(dx, kDdtFlow, m_ddtFlow);
    DDX_Control(dx, kMechanical, m_mechanical);
    DDX_Control(dx, kPseudo, m_pseudo);
    DDX_Control(dx, kColor, m_color);
    DDX_Control(dx, kVariableName, m_variableName);
    DDX_Control(dx, kSISymbol, m_siSymbol);
    DDX_Control(dx, kUnitSymbol, m_unitSymbol);
    DDX_Control(dx, kUnitList, m_unitList);
    DDX_Control(dx, kUnitAdd, m_unitAdd);
    DDX_Control(dx, kUnitEdit, m_unitEdit);
    DDX_Control(dx, kUnitRemove, m_unitRemove);
    DDX_Control(dx, kUnitQuantity, m_unitQuantity);
    DDX_Control(dx, kSymbol, m_symbol);
    DDX_Control(dx, kMultiplication, m_multiplication);
    DDX_Control(dx, kMultiplicationLabel, m_multiplicationLabel);
    DDX_Control(dx, kPrefixes, m_prefixes);
}

// The base call comes first because it attaches the controls used below. Each resource that fails
// to load is passed over, and the dialog opens without it. The tree is not filled here but in
// OnShowWindow.
BOOL CQuantsUnitsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    const HINSTANCE module = HaldorModule();
    if (m_menu.LoadMenu(kMenu, module)) SetMenu(&m_menu);
    m_icon = LoadIconW(module, MAKEINTRESOURCE(kWindowIcon));
    if (m_icon) SetIcon(m_icon, TRUE);
    m_findIcon = LoadIconW(module, MAKEINTRESOURCE(kFindIcon));
    if (m_findIcon) m_find.SetIcon(m_findIcon);
    if (m_introduction.LoadBitmap(kIntroductionBitmap, module))
        if (CStatic* picture = static_cast<CStatic*>(GetDlgItem(kIntroductionPicture)))
            picture->SetBitmap(static_cast<HBITMAP>(m_introduction.GetSafeHandle()));

    // One pixel more each way with a frame change, which lays the controls
    // out once.
    InstallLayout();
    RECT window{};
    GetWindowRect(&window);
    // A window of 500 by 400 pixels becomes 501 by 401. SWP_NOMOVE makes the two zeros for the
    // position irrelevant. InstallLayout has to come before this, or the resulting size change
    // would not reach the layout.
    SetWindowPos(nullptr, 0, 0, window.right - window.left + 1, window.bottom - window.top + 1,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    SetWindowTheme(m_tree.GetSafeHwnd(), L"Explorer", nullptr);
    return TRUE;
}

// Refresh fills the tree and selects an item, then the selection moves to the first visible one,
// normally the "Domains" root, which brings up the introduction. The table is null once OnDestroy
// has run, and a late message then does nothing.
void CQuantsUnitsDialog::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (!m_table) return;
    Refresh(m_table.get());
    if (HTREEITEM first = m_tree.GetFirstVisibleItem()) m_tree.SelectItem(first);
    m_tree.SetFocus();
}

void CQuantsUnitsDialog::OnDestroy() {
    // The selection's leaving no longer stores anything.
    m_rebuilding = true;
    // The table goes while the tree's items still hold pointers to its objects as item data. From
    // here on the notification handlers must not follow them: m_rebuilding stays true, and
    // LoadSelection and StoreSelection also return when m_table is null.
    m_layout.Detach();
    m_table.reset();
    // The tree only refers to the image list, so it lets go of it before the list is destroyed.
    if (m_images) m_tree.SetImageList(nullptr, TVSIL_NORMAL);
    m_images.reset();
    if (m_icon) DestroyIcon(m_icon);
    m_icon = nullptr;
    CDialog::OnDestroy();
}

// The argument is ignored; the rebuild works on m_table.
void CQuantsUnitsDialog::Refresh(QuantitiesAndUnits*) { RebuildKeepingSelection(); }

// The selection is remembered by its text, since the item handles end with DeleteAllItems. Without
// a selection the first root's text is used, and an empty tree gives an empty text. If several
// items share the text, the first in tree order gets selected afterwards.
HTREEITEM CQuantsUnitsDialog::RebuildKeepingSelection() {
    MyString text;
    HTREEITEM selected = m_tree.GetSelectedItem();
    if (!selected) selected = m_tree.GetRootItem();
    if (selected) text.AssignWide(m_tree.GetItemText(selected).GetString());
    return RebuildTree(text);
}

// Builds the whole tree anew from the table and selects the first item with the given text, or the
// first root if there is none. While the old items are deleted, m_rebuilding keeps the
// notifications from storing or loading, so values still in the fields are not written to the
// object by this call.
HTREEITEM CQuantsUnitsDialog::RebuildTree(const MyString& text) {
    m_rebuilding = true;
    m_tree.DeleteAllItems();
    m_rebuilding = false;

    // The tree drops the old list first, because the assignment to m_images destroys it.
    m_tree.SetImageList(nullptr, TVSIL_NORMAL);
    m_images = std::make_unique<CImageList>();
    // The list starts with room for 12 images and grows by 2, which takes it to the sixteen icons.
    // Adding copies the picture, so the icon can be destroyed at once. An image's position is its
    // index: the Domains root uses 8 and 9, which are the icons 1016 and 1020.
    m_images->Create(16, 16, ILC_COLOR32 | ILC_MASK, 12, 2);
    for (UINT id : kUnitsEditorTreeIcons) {
        HICON icon = LoadIconW(HaldorModule(), MAKEINTRESOURCE(id));
        m_images->Add(icon);
        if (icon) DestroyIcon(icon);
    }
    m_tree.SetImageList(m_images.get(), TVSIL_NORMAL);
    if (!m_table) return nullptr;

    HTREEITEM domains = m_tree.InsertItem(kDomainsRoot, haldor::kDomainsRootImage, haldor::kDomainsRootImage + 1);
    // A domain goes under its super domain when that is placed already.
    for (int d = 0; d < m_table->GetDomainCount(); ++d) {
        Domain* domain = m_table->GetDomain(d);
        HTREEITEM parent = domains;
        // Only domains with a lower index are searched, because only their tags hold handles of
        // the tree being built; the others may still hold handles of deleted items. With the super
        // domain at index 1, domain 3 goes below it; with the super domain at index 5, domain 3
        // stays directly under the root.
        for (int s = 0; s < d; ++s)
            if (m_table->GetDomain(s) == domain->GetSuperDomain())
                parent = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(domain->GetSuperDomain()->GetTag()));
        DomainWrapper(domain).InsertInTree(m_tree, parent);
    }
    HTREEITEM quantities =
        m_tree.InsertItem(kQuantitiesRoot, haldor::kQuantitiesRootImage, haldor::kQuantitiesRootImage + 1);
    for (int q = 0; q < m_table->GetQuantityCount(); ++q)
        QuantityWrapper(m_table->GetQuantity(q)).InsertInTree(m_tree, quantities);
    HTREEITEM units = m_tree.InsertItem(kUnitsRoot, haldor::kUnitsRootImage, haldor::kUnitsRootImage + 1);
    for (int u = 0; u < m_table->GetUnitCount(); ++u) UnitWrapper(m_table->GetUnit(u)).InsertInTree(m_tree, units);

    // The combos must be filled before RevealItem: selecting an item runs LoadSelection, which
    // looks for the object's quantity names in them.
    FillQuantityCombos(m_table.get());
    HTREEITEM found = FindItemByText(text, nullptr);
    RevealItem(found);
    return found;
}

// Gives the six combos of the domain page and the one of the unit page the same entries. Resetting
// them also clears what they show, so a load of the selection has to follow. Without a table only
// the blank entry remains.
void CQuantsUnitsDialog::FillQuantityCombos(QuantitiesAndUnits* table) {
    for (CComboBox* combo :
         {&m_effort, &m_flow, &m_intEffort, &m_intFlow, &m_ddtEffort, &m_ddtFlow, &m_unitQuantity}) {
        combo->ResetContent();
        // The blank entry stands for "no quantity", and SelectInCombo falls back to it. The combos
        // are sorted, so the returned index is used for the item data and no position is assumed.
        const int blank = combo->AddString(L"");
        if (blank >= 0) combo->SetItemDataPtr(blank, nullptr);
        if (!table) continue;
        for (int q = 0; q < table->GetQuantityCount(); ++q) QuantityWrapper(table->GetQuantity(q)).FillNameCombo(*combo);
    }
}

// Searches depth first: an item, then everything below it, then its next sibling. A null start
// means the first root. A domain is thus found before a quantity of the same name, as the Domains
// root comes first. The comparison respects case.
HTREEITEM CQuantsUnitsDialog::FindItemByText(const MyString& text, HTREEITEM start) {
    for (HTREEITEM item = start ? start : m_tree.GetRootItem(); item; item = m_tree.GetNextSiblingItem(item)) {
        if (m_tree.GetItemText(item) == text.Text()) return item;
        if (HTREEITEM child = m_tree.GetChildItem(item))
            if (HTREEITEM found = FindItemByText(text, child)) return found;
    }
    return nullptr;
}

// A null item stands for the first root, and an empty tree ends the call. SelectItem sends the
// selection notifications, so outside a rebuild the fields are stored and loaded on the way.
void CQuantsUnitsDialog::RevealItem(HTREEITEM item) {
    if (!item) item = m_tree.GetRootItem();
    if (!item) return;
    m_tree.Expand(item, TVE_EXPAND);
    m_tree.SelectItem(item);
    m_tree.EnsureVisible(item);
    m_tree.SetFocus();
}

// The item data is tested before the text, so an object that happens to be named "Units" is not
// taken for the root. A root yields the kind of the objects it groups, whereas LoadSelection
// treats it as kNoKind and shows the introduction.
int CQuantsUnitsDialog::GetItemKind(HTREEITEM item) {
    if (!item) return kNoKind;
    if (auto* object = reinterpret_cast<DQUParent*>(m_tree.GetItemData(item))) return object->GetKind();
    const CString text = m_tree.GetItemText(item);
    if (text == kDomainsRoot) return DQUParent::kDomainKind;
    if (text == kQuantitiesRoot) return DQUParent::kQuantityKind;
    if (text == kUnitsRoot) return DQUParent::kUnitKind;
    return kNoKind;
}

// Null both without a selection and on one of the three roots, which have no object.
DQUParent* CQuantsUnitsDialog::SelectedObject() const {
    HTREEITEM item = m_tree.GetSelectedItem();
    return item ? reinterpret_cast<DQUParent*>(m_tree.GetItemData(item)) : nullptr;
}

// For a combo this is the text in its edit part, typed or chosen, unlike ReadComboSelection, which
// goes by the selected entry. A control that does not exist gives an empty text.
MyString CQuantsUnitsDialog::FieldText(int id) {
    CString text;
    if (CWnd* field = GetDlgItem(id)) field->GetWindowText(text);
    return MyString(text.GetString());
}

void CQuantsUnitsDialog::SetFieldText(int id, const MyString& text) {
    if (CWnd* field = GetDlgItem(id)) field->SetWindowText(text.Text());
}

void CQuantsUnitsDialog::SelectInCombo(CComboBox& combo, const MyString& name) {
    // The entry of that name (without case). A name no quantity has any
    // more (removed, or never found in the file) shows the blank entry: the
    // entry shown before, or one that merely begins with the name, would be
    // stored into the object when the selection leaves it.
    const int exact = name.IsEmpty() ? CB_ERR : combo.FindStringExact(-1, name.Text());
    if (exact != CB_ERR) {
        combo.SetCurSel(exact);
        return;
    }
    // Relies on the blank entry that FillQuantityCombos adds; index 0 is the last resort if the
    // search does not find it.
    const int blank = combo.FindStringExact(-1, L"");
    combo.SetCurSel(blank >= 0 ? blank : 0);
}

// Without a selected entry the name is emptied, so a name left in the variable by the preceding
// combo is not stored a second time.
void CQuantsUnitsDialog::ReadComboSelection(CComboBox& combo, MyString& name) {
    const int at = combo.GetCurSel();
    if (at < 0) {
        name.Empty();
        return;
    }
    CString text;
    combo.GetLBText(at, text);
    name.AssignWide(text.GetString());
}

// Copies the selected object into the controls of its page and then shows that page. A root item
// has no object and ends with the introduction. The fields have to match the selected object after
// this, because StoreSelection writes them back to whatever is selected.
void CQuantsUnitsDialog::LoadSelection() {
    if (!GetSafeHwnd() || !m_table) return;
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!item) return;
    DQUParent* object = reinterpret_cast<DQUParent*>(m_tree.GetItemData(item));
    const int kind = object ? object->GetKind() : kNoKind;
    m_description.SetWindowText(L"");
    if (kind == DQUParent::kDomainKind) {
        auto* domain = static_cast<Domain*>(object);
        MyString name;
        domain->GetEffortName(name);
        SelectInCombo(m_effort, name);
        domain->GetFlowName(name);
        SelectInCombo(m_flow, name);
        domain->GetIntEffortName(name);
        SelectInCombo(m_intEffort, name);
        domain->GetIntFlowName(name);
        SelectInCombo(m_intFlow, name);
        domain->GetDdtEffortName(name);
        SelectInCombo(m_ddtEffort, name);
        domain->GetDdtFlowName(name);
        SelectInCombo(m_ddtFlow, name);
        m_description.SetWindowText(domain->GetDescription().Text());
        m_mechanical.SetCheck(domain->GetIsMechanical() ? BST_CHECKED : BST_UNCHECKED);
        m_pseudo.SetCheck(domain->GetIsPseudo() ? BST_CHECKED : BST_UNCHECKED);
        m_color.m_color = static_cast<COLORREF>(domain->GetColor());
        // The button is drawn by its owner, so setting the color member alone changes nothing on
        // the screen.
        m_color.Invalidate(TRUE);
    } else if (kind == DQUParent::kQuantityKind) {
        auto* quantity = static_cast<Quantity*>(object);
        // Resetting the list also drops its selection, so ShowPage finds no chosen unit and
        // disables the Edit and Remove buttons.
        m_unitList.ResetContent();
        QuantityWrapper(quantity).FillUnitList(m_unitList);
        m_description.SetWindowText(quantity->GetDescription().Text());
        MyString text;
        quantity->GetVarName(text);
        m_variableName.SetWindowText(text.Text());
        const Unit* base = quantity->FindBaseUnit();
        const MyString baseSymbol = base ? base->GetSymbol() : MyString();
        m_unitSymbol.SetWindowText(baseSymbol.Text());
        quantity->GetSISymbol(text);
        // An empty SI symbol is displayed as the symbol of the base unit; without a base unit both
        // fields are empty.
        m_siSymbol.SetWindowText(text.IsEmpty() ? baseSymbol.Text() : text.Text());
    } else if (kind == DQUParent::kUnitKind) {
        auto* unit = static_cast<Unit*>(object);
        SelectInCombo(m_unitQuantity, unit->GetQuantityName());
        m_symbol.SetWindowText(unit->GetSymbol().Text());
        // Fifteen significant digits can round the factor: a third shows as 0.333333333333333. The
        // shown text is kept so that StoreSelection can tell an edited field from an untouched
        // one.
        m_shownFactor = MyString(platform::FormatW(L"%.15lg", unit->GetFactor()).c_str());
        m_multiplication.SetWindowText(m_shownFactor.Text());
        const Unit* base = unit->GetQuantity() ? unit->GetQuantity()->FindBaseUnit() : nullptr;
        // The label names the base unit only where that says something: with the base symbol "m"
        // it reads "Multiplication in {m} : ". For the base unit itself, or a base without a
        // symbol, the plain label returns and replaces that of the unit shown before.
        if (base && base != unit && !base->GetSymbol().IsEmpty())
            m_multiplicationLabel.SetWindowText(
                (std::wstring(L"Multiplication in {") + base->GetSymbol().Text() + L"} : ").c_str());
        else
            m_multiplicationLabel.SetWindowText(L"Multiplication :");
        m_prefixes.SetCheck(unit->GetPrefixAllowed() ? BST_CHECKED : BST_UNCHECKED);
    }
    // Comes last, since ShowPage enables the unit buttons by the state of the list filled above.
    ShowPage(kind);
}

// Writes the fields back into the selected object. It has to run while the tree still has the old
// item selected, as it does during the changing notification; after the change the old fields
// would go into the new object. Roots have nothing to store.
void CQuantsUnitsDialog::StoreSelection() {
    if (!GetSafeHwnd() || !m_table) return;
    DQUParent* object = SelectedObject();
    if (!object) return;
    const MyString description = FieldText(kDescription);
    if (object->GetKind() == DQUParent::kDomainKind) {
        auto* domain = static_cast<Domain*>(object);
        domain->SetDescription(description);
        MyString name;
        ReadComboSelection(m_effort, name);
        domain->SetEffortName(name);
        ReadComboSelection(m_flow, name);
        domain->SetFlowName(name);
        ReadComboSelection(m_intEffort, name);
        domain->SetIntEffortName(name);
        ReadComboSelection(m_intFlow, name);
        domain->SetIntFlowName(name);
        ReadComboSelection(m_ddtEffort, name);
        domain->SetDdtEffortName(name);
        ReadComboSelection(m_ddtFlow, name);
        domain->SetDdtFlowName(name);
        domain->SetIsMechanical(m_mechanical.GetCheck() == BST_CHECKED);
        domain->SetIsPseudo(m_pseudo.GetCheck() == BST_CHECKED);
        domain->SetColor(static_cast<int>(m_color.m_color));
        // Follows the six names, so that the references are resolved from the new names and not
        // from the ones before the edit.
        domain->ResolveReferences(*m_table);
    } else if (object->GetKind() == DQUParent::kQuantityKind) {
        auto* quantity = static_cast<Quantity*>(object);
        quantity->SetDescription(description);
        m_unitList.ResetContent();
        QuantityWrapper(quantity).FillUnitList(m_unitList);
        quantity->SetVarName(FieldText(kVariableName));
        quantity->SetSISymbol(FieldText(kSISymbol));
    } else if (object->GetKind() == DQUParent::kUnitKind) {
        auto* unit = static_cast<Unit*>(object);
        unit->SetDescription(description);
        // The search covers more than quantities, so the kind is checked before the cast. If the
        // text names no quantity, the unit keeps the one it has.
        DQUParent* found = m_table->FindByName(FieldText(kUnitQuantity));
        if (found && found->GetKind() == DQUParent::kQuantityKind) unit->SetQuantity(static_cast<Quantity*>(found));
        unit->SetSymbol(FieldText(kSymbol));
        // "%lg": the leading number of the field; a field without one keeps
        // the factor, and so does a field left as it was shown (the factor
        // pi / 180 shows as 0.0174532925199433, which is not quite it).
        const MyString factorText = FieldText(kMultiplication);
        if (std::wcscmp(factorText.Text(), m_shownFactor.Text()) != 0) {
            const wchar_t* start = factorText.Text();
            while (*start == L' ' || *start == L'\t' || *start == L'\n' || *start == L'\r') ++start;
            // Blanks are skipped beforehand, so end differs from start only if a number was read.
            // "2.54 cm" gives 2.54, while "abc" leaves end at start and the factor as it was.
            const wchar_t* end = start;
            const double factor = platform::StrToDouble(start, &end);
            // An infinity or NaN ("inf", "nan", "1e999") would turn every
            // value of the unit into one, and the file's reader refuses it:
            // the factor stays, as for a field without a number.
            if (end != start && std::isfinite(factor)) unit->SetFactor(factor);
        }
        unit->SetPrefixAllowed(m_prefixes.GetCheck() == BST_CHECKED);
    }
}

// Switches all four pages at each call, hiding those that do not match the kind, so the page shown
// before needs no record. Identifiers without a control are skipped.
void CQuantsUnitsDialog::ShowPage(int kind) {
    auto show = [this](const int* ids, size_t count, bool visible) {
        for (size_t i = 0; i < count; ++i)
            if (CWnd* control = GetDlgItem(ids[i])) control->ShowWindow(visible ? SW_SHOW : SW_HIDE);
    };
    show(kIntroductionPage, std::size(kIntroductionPage), kind == kNoKind);
    show(kDomainPage, std::size(kDomainPage), kind == DQUParent::kDomainKind);
    show(kQuantityPage, std::size(kQuantityPage), kind == DQUParent::kQuantityKind);
    show(kUnitPage, std::size(kUnitPage), kind == DQUParent::kUnitKind);
    const int description[] = {kDescriptionLabel, kDescription};
    show(description, std::size(description), kind != kNoKind);
    m_add.EnableWindow(TRUE);
    // Removing needs an object, so the button is off for a root, while Add stays available
    // everywhere.
    m_remove.EnableWindow(kind != kNoKind);
    // GetCurSel is negative when no unit is chosen, and then there is nothing to edit or remove.
    const BOOL unitChosen = m_unitList.GetCurSel() >= 0;
    m_unitRemove.EnableWindow(unitChosen);
    m_unitEdit.EnableWindow(unitChosen);
}

// Accepts only the letters A to Z in either case, underscores and spaces, and at least one
// character. "Angular_Velocity" gives 1; "Force2" gives 0 for its digit, and so do an accented
// letter and an empty text.
int CQuantsUnitsDialog::IsValidName(const MyString& text) {
    if (text.IsEmpty()) return 0;
    for (const wchar_t* c = text.Text(); *c; ++c) {
        const bool letter = (*c >= L'A' && *c <= L'Z') || (*c >= L'a' && *c <= L'z');
        if (!letter && *c != L'_' && *c != L' ') return 0;
    }
    return 1;
}

// The tree still reports the old item as selected here, which StoreSelection depends on. A result
// of 0 permits the change; another value would refuse it.
void CQuantsUnitsDialog::OnSelectionChanging(NMHDR*, LRESULT* result) {
    if (!m_rebuilding) StoreSelection();
    *result = 0;
}

void CQuantsUnitsDialog::OnSelectionChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    // During a rebuild the items are being deleted, and after OnDestroy the table is gone, so
    // nothing may be loaded then.
    if (m_rebuilding) return;
    LoadSelection();
    // The find field follows the selection, roots included, so that a search can start from the
    // name just selected.
    if (HTREEITEM item = m_tree.GetSelectedItem()) {
        const CString text = m_tree.GetItemText(item);
        if (!text.IsEmpty()) m_findField.SetWindowText(text);
    }
}

// Copies the text of the field that gains the focus into the find field, ready for OnFind. An
// empty field leaves the earlier search text in place. A new field must be in kFocusFields and
// also inside one of the message map's ranges to take part.
void CQuantsUnitsDialog::OnFieldFocus(UINT id) {
    // The quantity combos and the page's edits; the ranges of the message
    // map also hold other controls.
    static const int kFocusFields[] = {kEffort,  kFlow,         kIntEffort, kIntFlow,   kDdtEffort,
                                       kDdtFlow, kUnitQuantity, kDescription, kVariableName, kSISymbol,
                                       kUnitSymbol, kSymbol,    kMultiplication};
    if (std::find(std::begin(kFocusFields), std::end(kFocusFields), static_cast<int>(id)) == std::end(kFocusFields))
        return;
    const MyString text = FieldText(static_cast<int>(id));
    if (!text.IsEmpty()) m_findField.SetWindowText(text.Text());
}
