// The units editor's commands: the entries' Add and Remove, the quantity
// page's units, Find, renaming in place, the colour, the File menu and the
// layout.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "haldor/QuantsUnitsDialog.h"
#include "platform/commdlg.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/winapi.h"

namespace {

const wchar_t* const kUnitsEditorCaption = L"Veltra";
const wchar_t* const kUnitsFileSaveFilter = L"Veltra DQU Files (*.ini)|*.INI|All Files|*.*||";
const wchar_t* const kUnitsFileOpenFilter = L"Veltra DQU Files (*.ini)|*.ini|All Files|*.*||";
// The path field of the file dialogs, in characters.
constexpr DWORD kUnitsFilePathCapacity = 2048;

// What "Remove" asks before an entry of each kind goes.
const wchar_t* RemoveQuestion(int kind) {
    switch (kind) {
        case DQUParent::kDomainKind: return L"Really remove domain ";
        case DQUParent::kQuantityKind: return L"Really remove quantity ";
        default: return L"Really remove unit ";
    }
}

// One layout rule: an edge of a control follows the window's client area.
struct UnitsEditorRule {
    int control;
    int sides;
    int offset;  // from the client area's edge; kKeepEdge: where the control is now
};
constexpr int kKeepEdge = INT32_MIN;
constexpr int kTreeBottomMargin = 44;

// With R = W - 8 and B = H - 8 (client width W, height H): each control
// keeps its left, top and height unless a rule says otherwise.
const UnitsEditorRule kUnitsEditorRules[] = {
    {CQuantsUnitsDialog::kSeparator, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kSeparator, OX_LMS_RIGHT, -8},
    {CQuantsUnitsDialog::kDescription, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kDescription, OX_LMS_RIGHT, -8},
    {CQuantsUnitsDialog::kQuantitiesGroup, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kQuantitiesGroup, OX_LMS_RIGHT, -8},
    {CQuantsUnitsDialog::kUnitsGroup, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kUnitsGroup, OX_LMS_RIGHT, -8},
    {CQuantsUnitsDialog::kVariableName, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kVariableName, OX_LMS_RIGHT, -8},
    {CQuantsUnitsDialog::kSISymbol, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kSISymbol, OX_LMS_RIGHT, -8},
    {CQuantsUnitsDialog::kUnitQuantity, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kUnitQuantity, OX_LMS_RIGHT, -8},
    {CQuantsUnitsDialog::kSymbol, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kSymbol, OX_LMS_RIGHT, -8},
    {CQuantsUnitsDialog::kMultiplication, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kMultiplication, OX_LMS_RIGHT, -8},
    {CQuantsUnitsDialog::kMultiplicationLabel, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kMultiplicationLabel, OX_LMS_RIGHT, -8},
    {CQuantsUnitsDialog::kEffort, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kEffort, OX_LMS_RIGHT, -16},
    {CQuantsUnitsDialog::kFlow, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kFlow, OX_LMS_RIGHT, -16},
    {CQuantsUnitsDialog::kIntEffort, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kIntEffort, OX_LMS_RIGHT, -16},
    {CQuantsUnitsDialog::kIntFlow, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kIntFlow, OX_LMS_RIGHT, -16},
    {CQuantsUnitsDialog::kDdtEffort, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kDdtEffort, OX_LMS_RIGHT, -16},
    {CQuantsUnitsDialog::kDdtFlow, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kDdtFlow, OX_LMS_RIGHT, -16},
    {CQuantsUnitsDialog::kUnitSymbol, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kUnitSymbol, OX_LMS_RIGHT, -16},
    {CQuantsUnitsDialog::kUnitList, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kUnitList, OX_LMS_RIGHT, -16},
    {CQuantsUnitsDialog::kFindField, OX_LMS_LEFT, kKeepEdge},
    {CQuantsUnitsDialog::kFindField, OX_LMS_RIGHT, -48},
    {CQuantsUnitsDialog::kFindField, OX_LMS_BOTTOM, -8},
    {CQuantsUnitsDialog::kAdd, OX_LMS_BOTTOM, -8},
    {CQuantsUnitsDialog::kRemove, OX_LMS_BOTTOM, -8},
    {CQuantsUnitsDialog::kFind, OX_LMS_RIGHT, -8},
    {CQuantsUnitsDialog::kFind, OX_LMS_BOTTOM, -8},
    {CQuantsUnitsDialog::kColor, OX_LMS_RIGHT, -8},
};

}  // namespace

void CQuantsUnitsDialog::InstallLayout() {
    m_layout.Attach(this);
    m_layout.SetMinTrackSize(CSize(kMinWidth, kMinHeight));
    auto placeOf = [this](int id) {
        RECT r{};
        if (CWnd* control = GetDlgItem(id)) {
            control->GetWindowRect(&r);
            ScreenToClient(&r);
        }
        return r;
    };
    for (const UnitsEditorRule& rule : kUnitsEditorRules) {
        const int offset = rule.offset == kKeepEdge ? placeOf(rule.control).left : rule.offset;
        m_layout.SetConstraint(static_cast<UINT>(rule.control), rule.sides, OX_LMT_SAME, offset);
    }
    // The tree keeps its top and is H - 44 high.
    const RECT tree = placeOf(kTree);
    m_layout.SetConstraint(kTree, OX_LMS_TOP, OX_LMT_SAME, tree.top);
    m_layout.SetConstraint(kTree, OX_LMS_BOTTOM, OX_LMT_SAME, tree.top - kTreeBottomMargin);
    // Smaller than the layout allows, the pages' controls would run out of
    // the dialog: the minimum is at least that size.
    const CSize fitting = m_layout.GetFittingSize();
    m_layout.SetMinTrackSize(CSize(std::max(kMinWidth, static_cast<int>(fitting.cx)),
                                   std::max(kMinHeight, static_cast<int>(fitting.cy))));
}

void CQuantsUnitsDialog::OnAdd() {
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!item || !m_table) return;
    // The rebuild below stores nothing: what was typed on the page of the
    // selected entry is its own first.
    StoreSelection();
    DQUParent* selected = reinterpret_cast<DQUParent*>(m_tree.GetItemData(item));
    MyString name;
    switch (GetItemKind(item)) {
        case DQUParent::kDomainKind: NewDomain(name, selected, item); break;
        case DQUParent::kQuantityKind: NewQuantityOrAlias(name, selected, item); break;
        case DQUParent::kUnitKind: NewUnit(name, selected, item); break;
        default: break;
    }
    // The new entry is named at once.
    if (HTREEITEM revealed = RebuildTree(name)) m_tree.EditLabel(revealed);
}

void CQuantsUnitsDialog::NewDomain(MyString& name, DQUParent* selected, HTREEITEM) {
    name.AssignWide(L"NewDomain");
    // A rename gives a domain a new name but keeps its key, which heads its
    // section in the file: a second new domain keyed "NewDomain" too would
    // read back from the first one's section, as a copy of it. The key is
    // one that no entry answers to yet.
    MyString key(name);
    for (int n = 1; m_table->FindByName(key); ++n) key = MyString((L"NewDomain" + std::to_wstring(n)).c_str());
    auto* domain = new Domain(key);
    domain->SetName(name);
    if (selected && selected->GetKind() == DQUParent::kDomainKind) domain->SetSuperDomain(static_cast<Domain*>(selected));
    m_table->AddDomain(domain);
}

void CQuantsUnitsDialog::NewQuantityOrAlias(MyString& name, DQUParent* selected, HTREEITEM) {
    if (selected && selected->GetKind() == DQUParent::kQuantityKind) {
        name.AssignWide(L"NewAlias");
        static_cast<Quantity*>(selected)->AddAlias(name);
        return;
    }
    name.AssignWide(L"NewQuantity");
    m_table->AddQuantity(new Quantity(name));
}

void CQuantsUnitsDialog::NewUnit(MyString& name, DQUParent* selected, HTREEITEM) {
    name.AssignWide(L"newunit");
    auto* unit = new Unit(name, m_table.get());
    if (selected && selected->GetKind() == DQUParent::kUnitKind)
        unit->SetQuantity(static_cast<Unit*>(selected)->GetQuantity());
    m_table->AddUnit(unit);
}

void CQuantsUnitsDialog::OnRemove() {
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!item || !m_table) return;
    DQUParent* object = reinterpret_cast<DQUParent*>(m_tree.GetItemData(item));
    // A root is no entry (Remove is disabled there).
    if (!object) return;
    const CString text = m_tree.GetItemText(item);
    HTREEITEM parent = m_tree.GetParentItem(item);
    const MyString parentText(parent ? m_tree.GetItemText(parent).GetString() : L"");
    const std::wstring question = std::wstring(RemoveQuestion(GetItemKind(item))) + text.GetString() + L" ?";
    if (MessageBox(question.c_str(), kUnitsEditorCaption, MB_ICONQUESTION | MB_YESNO) != IDYES) return;
    switch (object->GetKind()) {
        case DQUParent::kDomainKind: m_table->RemoveDomain(static_cast<Domain*>(object)); break;
        case DQUParent::kQuantityKind:
            m_table->RemoveQuantityOrAlias(static_cast<Quantity*>(object), MyString(text.GetString()));
            break;
        default: m_table->RemoveUnit(static_cast<Unit*>(object)); break;
    }
    RebuildTree(parentText);
}

void CQuantsUnitsDialog::OnColor() { m_color.PickColor(); }

void CQuantsUnitsDialog::OnUnitAdd() {
    HTREEITEM item = m_tree.GetSelectedItem();
    DQUParent* object = SelectedObject();
    if (!item || !object || object->GetKind() != DQUParent::kQuantityKind || !m_table) return;
    StoreSelection();
    const MyString text(m_tree.GetItemText(item).GetString());
    auto* unit = new Unit(MyString(L"new_unit"), m_table.get());
    unit->SetQuantity(static_cast<Quantity*>(object));
    m_table->AddUnit(unit);
    RebuildTree(text);
    m_unitList.SelectString(-1, L"new_unit");
    OnUnitListSelect();
}

void CQuantsUnitsDialog::OnUnitRemove() {
    DQUParent* object = SelectedObject();
    const int at = m_unitList.GetCurSel();
    if (at < 0 || !object || object->GetKind() != DQUParent::kQuantityKind || !m_table) return;
    auto* quantity = static_cast<Quantity*>(object);
    if (at >= quantity->GetUnits().GetCount()) return;
    Unit* unit = quantity->GetUnits()[at];
    const std::wstring question = std::wstring(L"Really remove unit ") + unit->GetName().Text() + L" ?";
    if (MessageBox(question.c_str(), kUnitsEditorCaption, MB_ICONQUESTION | MB_YESNO) != IDYES) return;
    // The quantity stays: its page's values are its own before the rebuild.
    StoreSelection();
    const MyString text(m_tree.GetItemText(m_tree.GetSelectedItem()).GetString());
    m_table->RemoveUnit(unit);
    RebuildTree(text);
}

void CQuantsUnitsDialog::OnUnitListSelect() {
    ShowPage(DQUParent::kQuantityKind);
    const int at = m_unitList.GetCurSel();
    if (at < 0) return;
    CString text;
    m_unitList.GetText(at, text);
    if (!text.IsEmpty()) m_findField.SetWindowText(text);
    DQUParent* object = SelectedObject();
    if (!object || object->GetKind() != DQUParent::kQuantityKind) return;
    const MyArray<Unit*>& units = static_cast<Quantity*>(object)->GetUnits();
    if (at < units.GetCount()) m_unitSymbol.SetWindowText(units[at]->GetSymbol().Text());
}

void CQuantsUnitsDialog::OnFind() {
    const MyString text = FieldText(kFindField);
    if (text.IsEmpty()) return;
    if (HTREEITEM found = FindItemByText(text, nullptr)) RevealItem(found);
}

void CQuantsUnitsDialog::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    *result = FALSE;
    auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
    HTREEITEM item = info->item.hItem;
    auto* object = reinterpret_cast<DQUParent*>(info->item.lParam);
    if (!object || !m_table) return;  // a root keeps its text
    if (!info->item.pszText) return;
    // The units file keeps no blanks at either end of a name (its reader
    // trims every line): blanks alone would write an empty line, which
    // drops the entry, and " Force" would read back as another entry's
    // name. The name is what is left between them.
    std::wstring typed(info->item.pszText);
    const size_t first = typed.find_first_not_of(L' ');
    const std::wstring trimmed = first == std::wstring::npos ? std::wstring()
                                                             : typed.substr(first, typed.find_last_not_of(L' ') - first + 1);
    if (trimmed.empty()) return;
    const MyString text(trimmed.c_str());
    if (!IsValidName(text)) {
        MessageBox(L"This name is invalid", kUnitsEditorCaption, MB_ICONWARNING | MB_OK);
        return;
    }
    const MyString old(m_tree.GetItemText(item).GetString());
    // The quantity combos are filled anew below, which empties their
    // choices: the page shown is stored first and shown again after, so that
    // leaving it does not store a domain without its quantities.
    StoreSelection();
    if (!m_table->RenameObject(object, old, text)) {
        MessageBox(L"This name is already present or reserved", kUnitsEditorCaption, MB_ICONWARNING | MB_OK);
        return;
    }
    FillQuantityCombos(m_table.get());
    m_tree.SetItemText(item, text.Text());
    LoadSelection();
    // Accepting the edit would give the label the text as typed.
    *result = trimmed == typed ? TRUE : FALSE;
}

int CQuantsUnitsDialog::AskToSaveFirst() {
    return MessageBox(L"Do you wish to save first?", kUnitsEditorCaption, MB_ICONINFORMATION | MB_YESNOCANCEL);
}

int CQuantsUnitsDialog::SaveTable() {
    if (!m_table) return 0;
    // A new name may be given; an existing file is replaced only after a Yes.
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       kUnitsFileSaveFilter, this);
    std::wstring path(kUnitsFilePathCapacity, L'\0');
    const MyString& current = m_table->GetFileName();
    path.replace(0, std::min<size_t>(static_cast<size_t>(current.GetLength()), kUnitsFilePathCapacity - 1),
                 current.Text(), std::min<size_t>(static_cast<size_t>(current.GetLength()), kUnitsFilePathCapacity - 1));
    dialog.m_ofn.lpstrFile = path.data();
    dialog.m_ofn.nMaxFile = kUnitsFilePathCapacity;
    if (dialog.DoModal() != IDOK) return 0;
    const MyString chosen(dialog.GetPathName().GetString());
    m_table->SetFileName(chosen);
    errno = 0;
    if (m_table->Write(chosen)) return 1;
    // The edits are only in this window: say so, so that nothing that would
    // drop them goes on as though they were saved.
    const int reason = errno;
    std::wstring text = L"The units file \"" + std::wstring(chosen.Text()) + L"\" could not be written";
    if (reason != 0) text += L": " + platform::Utf8ToWide(std::strerror(reason));
    text += L".";
    MessageBox(text.c_str(), kUnitsEditorCaption, MB_ICONERROR | MB_OK);
    return -1;
}

void CQuantsUnitsDialog::OnSave() {
    StoreSelection();
    SaveTable();
}

void CQuantsUnitsDialog::OnNew() {
    StoreSelection();
    const int answer = AskToSaveFirst();
    if (answer == IDCANCEL) return;
    if (answer == IDYES && SaveTable() < 0) return;
    // The tree's items refer to the old table until the rebuild.
    m_rebuilding = true;
    m_table = std::make_unique<QuantitiesAndUnits>();
    m_table->SetFileName(MyString(L"NewName.ini"));
    Refresh(m_table.get());
}

void CQuantsUnitsDialog::OnOpen() {
    StoreSelection();
    const int answer = AskToSaveFirst();
    if (answer == IDCANCEL) return;
    if (answer == IDYES) {
        StoreSelection();
        if (SaveTable() < 0) return;
    }
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_EXPLORER | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       kUnitsFileOpenFilter, this);
    std::wstring path(kUnitsFilePathCapacity, L'\0');
    dialog.m_ofn.lpstrFile = path.data();
    dialog.m_ofn.nMaxFile = kUnitsFilePathCapacity;
    if (dialog.DoModal() != IDOK) return;
    // A file that does not read as a units file (unreadable, or without its
    // [Units] section) is refused: the table shown stays, and so does the
    // file a later save writes, so that a file opened by mistake is not
    // taken for an empty table and replaced by it.
    const MyString chosen(dialog.GetPathName().GetString());
    auto table = std::make_unique<QuantitiesAndUnits>(chosen);
    if (!table->Load()) {
        const std::wstring text = L"The file \"" + std::wstring(chosen.Text()) +
                                  L"\" is not a units file: it could not be read, or it has no [Units] section.";
        MessageBox(text.c_str(), kUnitsEditorCaption, MB_ICONERROR | MB_OK);
        return;
    }
    m_rebuilding = true;
    m_table = std::move(table);
    Refresh(m_table.get());
}

void CQuantsUnitsDialog::OnExit() {
    StoreSelection();
    const int answer = AskToSaveFirst();
    if (answer == IDCANCEL) return;
    if (answer == IDYES && SaveTable() < 0) return;
    CDialog::OnOK();
}

void CQuantsUnitsDialog::OnOK() {}

void CQuantsUnitsDialog::OnCancel() {
    StoreSelection();
    const int answer = AskToSaveFirst();
    if (answer == IDCANCEL) return;
    if (answer == IDYES && SaveTable() < 0) return;
    CDialog::OnCancel();
}
