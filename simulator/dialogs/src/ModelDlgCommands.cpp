// The variable chooser's commands: sorting the list, the matrix view, the
// value sent to MATLAB, adding to and deleting from the model's favourites
// and probes, and the copies to the clipboard.

#include <algorithm>
#include <cmath>
#include <climits>
#include <string>
#include <vector>

#include "app/MatlabLink.h"
#include "base/QuantitiesAndUnits.h"
#include "base/SimulatorLanguage.h"
#include "dialogs/CopyVariablesAttributes.h"
#include "dialogs/GetNameDialog.h"
#include "dialogs/MatrixEditor.h"
#include "dialogs/ModelDlg.h"
#include "foundation/PathLists.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/TModel.h"
#include "model/TVariable.h"
#include "model/VariableLookup.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/winapi.h"

namespace {

// The list stores a raw pointer as item data, so this cast is unchecked. The sort callbacks are
// static and can't search rowRecords as RecordOfRow does, so they rely on each row's data being a
// live record or null.
const ModelItemDataStruct* RecordOf(LPARAM data) { return reinterpret_cast<const ModelItemDataStruct*>(data); }

// Names and kind texts compare without regard to case.
int CompareTexts(const MyString& a, const MyString& b) {
    // Reduces the result to -1, 0 or 1, the values the sort callbacks promise. It also lets the
    // descending callbacks simply negate the result, since every possible answer has a valid
    // negative.
    const int order = a.CompareNoCase(b.Text());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Turns a real value into the whole number written to the clipboard. The range tests come before
// the cast because converting a double outside the range of int is undefined in C++. So 3e9 gives
// 2147483647, -2.7 gives -2, and a NaN, which would fail both range tests, is caught first and
// gives 0.
int CopiedInteger(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

// The orders of the Name clicks and of the Kind click. The list's sort is
// stable and moves an item before another only when the callback answers
// below 0, so each answers -1, 0 or 1; equal texts keep their order.
int CModelDlg::CompareNamesDescending(LPARAM a, LPARAM b, LPARAM) {
    // A row without a record compares equal to every other row, so the stable sort does not move
    // it by name.
    const ModelItemDataStruct *first = RecordOf(a), *second = RecordOf(b);
    if (!first || !second) return 0;
    return -CompareTexts(first->name, second->name);
}

int CModelDlg::CompareNamesAscending(LPARAM a, LPARAM b, LPARAM) {
    const ModelItemDataStruct *first = RecordOf(a), *second = RecordOf(b);
    if (!first || !second) return 0;
    return CompareTexts(first->name, second->name);
}

// Puts interesting variables first, then orders by kind text from Z to A: "State" against
// "Parameter" compares as 1, is negated to -1 and comes first. The flag is tested on the variable
// and not read from the kind text, because that text begins with a translated word and its place
// would depend on the language.
int CModelDlg::CompareKinds(LPARAM a, LPARAM b, LPARAM) {
    const ModelItemDataStruct *first = RecordOf(a), *second = RecordOf(b);
    if (!first || !second) return 0;
    const bool firstInteresting = first->variable && first->variable->IsInteresting();
    const bool secondInteresting = second->variable && second->variable->IsInteresting();
    // When just one of the two is interesting, the answer does not look at the texts at all.
    // Swapping a and b swaps the sign, which the sort needs for a consistent order.
    if (firstInteresting != secondInteresting) return firstInteresting ? -1 : 1;
    return -CompareTexts(first->kind, second->kind);
}

// Clicks on the name column step through three states: 0 sorts descending and goes to 1, 1 sorts
// ascending and goes to 2, and 2 restores the collected order and goes back to 0. The kind column
// has one order and leaves sortState alone, so a kind click between two name clicks does not
// disturb the cycle.
void CModelDlg::OnColumnClick(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    const auto* view = reinterpret_cast<const NMLISTVIEW*>(header);
    if (!view) return;
    if (view->iSubItem == kNameColumn) {
        switch (sortState) {
            case 0:
                variableList.SortItems(&CModelDlg::CompareNamesDescending, 0);
                sortState = 1;
                break;
            case 1:
                variableList.SortItems(&CModelDlg::CompareNamesAscending, 0);
                sortState = 2;
                break;
            case 2:
                // The collected order is not stored anywhere, so it is restored by refilling the
                // list from the tree. The refill selects the first row of the variable that was
                // selected before.
                UpdateVariableList(1, 0);
                sortState = 0;
                break;
            default: sortState = 0; return;
        }
    } else if (view->iSubItem == kKindColumn) {
        variableList.SortItems(&CModelDlg::CompareKinds, 0);
    } else {
        return;
    }
    // Sorting moves the selected row, possibly out of view, so it is scrolled back. The row number
    // is asked for after the sort because the earlier one would be stale.
    const int first = FirstSelectedRow();
    if (first >= 0) variableList.EnsureVisible(first, FALSE);
}

// Opens the selected row's whole vector or matrix in a modal editor, whatever element the row
// stands for. A row without a variable, or a variable without values, opens nothing.
void CModelDlg::ShowMatrix() {
    const ModelItemDataStruct* record = RecordOfRow(FirstSelectedRow());
    const TVariable* leaf = record ? record->variable : nullptr;
    if (!leaf || !leaf->GetOwnValues()) return;
    // Either dimension alone is enough to ask: 16 by 8 opens at once, while 17 by 1 and 2 by 9 ask
    // first. Any answer but Yes stops here, before the values are copied.
    if (leaf->rows > 16 || leaf->columns > 8) {
        const std::wstring question = SimulatorMessage(
            L"LargeMatrixShowQuestion", L"The matrix is rather large,\ndo you want to show it in a separate window anyway?");
        const std::wstring caption = SimulatorMessage(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning");
        if (MessageBox(question.c_str(), caption.c_str(), MB_YESNO) != IDYES) return;
    }
    // The editor shows a copy: it is read-only, and the tree variable's
    // values stay its own.
    std::vector<double> values(leaf->GetOwnValues(), leaf->GetOwnValues() + leaf->rows * leaf->columns);
    // Declared after the values vector and therefore destroyed before it, so the buffer handed to
    // SetValues exists for as long as the editor does.
    CMatrixEditor editor(this);
    editor.SetSize(leaf->rows, leaf->columns);
    editor.SetValues(values.data());
    editor.SetArithmeticType(leaf->GetArithmeticType());
    editor.SetReadOnly();
    // The title uses the name as the list shows it, so with expanded matrices it carries the
    // element's index as well. The display unit follows after a blank if the variable has one.
    const CString name = variableList.GetItemText(FirstSelectedRow(), kNameColumn);
    editor.title.AssignWide(name.GetString() ? name.GetString() : L"");
    MyString unit;
    if (leaf->GetDisplayUnitText(unit)) {
        editor.title.AppendWide(L" ");
        editor.title.Append(unit);
    }
    editor.DoModal();
}

// Sends the selected row's values under a name the user types. With expanded matrices that is a
// single element sent as a 1 by 1 matrix, otherwise the whole variable with its own dimensions.
void CModelDlg::SendToMatlab() {
    // Brings the controls' state into the members first, and stops if the dialog data does not
    // validate.
    if (!UpdateData(TRUE)) return;
    const ModelItemDataStruct* record = RecordOfRow(FirstSelectedRow());
    const TVariable* leaf = record ? record->variable : nullptr;
    if (!leaf || !leaf->GetOwnValues()) return;
    // Values lie row after row, so an element is found at columns * row + column. In a 3 by 4
    // matrix the element at row 1, column 2 (both from zero) is at 4 * 1 + 2 = 6. A collapsed row
    // has row and column 0.
    const int offset = leaf->columns * record->row + record->column;
    CGetNameDialog ask(this);
    ask.prompt = SimulatorMessage(L"MatlabVariableName", L"Matlab variable name").c_str();
    if (ask.DoModal() != IDOK) return;
    const std::wstring name = ask.name.GetString() ? ask.name.GetString() : L"";
    // Just the empty name is turned down here; other text is passed on as typed.
    if (name.empty()) {
        MessageBox(SimulatorMessage(L"NoValidName", L"Not a valid name").c_str(),
                   SimulatorMessage(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error").c_str(), MB_OK);
        return;
    }
    // Kept in a local string because the pointer from c_str() must stay valid through the send
    // call.
    const std::string narrow = platform::WideToUtf8(name);
    if (expandMatrices)
        MatlabSendMatrix(narrow.c_str(), leaf->GetOwnValues() + offset, 1, 1);
    else
        MatlabSendMatrix(narrow.c_str(), leaf->GetOwnValues(), leaf->rows, leaf->columns);
}

// Selects the row under the pointer, brings the buttons in line with it and then shows the context
// menu. A click below the last row gives no hit and no menu.
void CModelDlg::OnListRightClick(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
    int hit = -1;
    if (activate) {
        hit = variableList.RowAtHeight(activate->ptAction.y);
        // An iItem of -1 means the click was beside the item's text but still at the height of a
        // row. The row is selected here so that the menu commands, which work on the first
        // selected row, have one to act on.
        if (hit >= 0 && activate->iItem == -1) variableList.SetItemState(hit, LVIS_SELECTED, LVIS_SELECTED);
    }
    UpdateVariableList(0, 0);
    // hit stays -1 when there is no activation data, so this return also guards the reads of
    // ptAction further down.
    if (hit < 0 || !contextMenu) return;
    // Must come before the menu opens, since the texts depend on which tree node is selected at
    // this moment.
    UpdateListMenuTexts();
    CRect listRect;
    // The click position is relative to the list while TrackPopupMenu expects screen coordinates,
    // so the list's origin is added: x 40 in a list whose left edge is at 300 opens the menu at
    // 340.
    variableList.GetWindowRect(&listRect);
    if (CMenu* popup = contextMenu->GetSubMenu(0))
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, activate->ptAction.x + listRect.left, activate->ptAction.y + listRect.top,
                              this);
}

// The first three items add to the lists, except the one of the list node
// being shown, which deletes from it.
void CModelDlg::UpdateListMenuTexts() {
    const auto* node = static_cast<const TModel*>(FindSelectedTreeNode());
    CMenu* popup = node && contextMenu ? contextMenu->GetSubMenu(0) : nullptr;
    if (!popup) return;
    struct Item {
        int command;
        int kind;
        const wchar_t *addKey, *addText, *deleteKey, *deleteText;
    };
    // Ties each menu command to the list it works on, with the message key and English text for
    // both wordings. The kinds must agree with those the OnAddTo handlers pass to
    // AddToOrRemoveFromList, or a menu item would announce one action and run the other.
    static const Item items[] = {
        {kAddToFavoritesCommand, TModel::kFavoriteVariables, L"AddToFavorites", L"&Add To Favorites",
         L"DeleteFromFavorites", L"&Delete From Favorites"},
        {kAddToInputProbesCommand, TModel::kInputProbes, L"AddToInputProbes", L"Add To &Input Probes",
         L"DeleteFromInputProbes", L"Delete From &Input Probes"},
        {kAddToOutputProbesCommand, TModel::kOutputProbes, L"AddToOutputProbes", L"Add To &Output Probes",
         L"DeleteFromOutputProbes", L"Delete From &Output Probes"},
    };
    // Texts are rewritten just for the model hierarchy and the three list nodes. For another kind
    // of node the menu keeps the wording it had before.
    const int kind = node->GetKind();
    if (kind != TModel::kModelHierarchy && kind != TModel::kFavoriteVariables && kind != TModel::kInputProbes &&
        kind != TModel::kOutputProbes)
        return;
    for (const Item& item : items) {
        // At most one item is worded as a deletion. With the favourites node selected, the first
        // item deletes and the two probe items still add.
        const bool deletes = kind == item.kind;
        const std::wstring text = deletes ? SimulatorMessage(item.deleteKey, item.deleteText)
                                          : SimulatorMessage(item.addKey, item.addText);
        // The command id is passed again as the new id, so the item keeps its handler whichever
        // text it shows.
        popup->ModifyMenu(item.command, MF_BYCOMMAND | MF_STRING, item.command, text.c_str());
    }
}

void CModelDlg::OnAddToFavorites() { AddToOrRemoveFromList(TModel::kFavoriteVariables); }
void CModelDlg::OnAddToInputProbes() { AddToOrRemoveFromList(TModel::kInputProbes); }
void CModelDlg::OnAddToOutputProbes() { AddToOrRemoveFromList(TModel::kOutputProbes); }

// One command serves both directions: when the selected tree node is the list named by listType
// the row's variable is removed from it, otherwise it is added to it. UpdateListMenuTexts words
// the menu by the same comparison.
void CModelDlg::AddToOrRemoveFromList(int listType) {
    const int row = FirstSelectedRow();
    const ModelItemDataStruct* record = RecordOfRow(row);
    TVariable* leaf = record ? record->variable : nullptr;
    auto* node = static_cast<TModel*>(FindSelectedTreeNode());
    if (!leaf || !node || !model) return;
    const CString shown = variableList.GetItemText(row, kNameColumn);
    // The lists are keyed by the variable's path, so the text shown in the row is turned into a
    // path in the context of the selected node.
    const MyString name = PathOfRow(node, MyString(shown.GetString() ? shown.GetString() : L""));
    // The model's lists change only while no run holds the model.
    SimulationLock lock;
    // Without the lock nothing has been changed yet, so leaving here keeps the model, tree and
    // list consistent. The lock object lives to the end of the method and so covers the tree
    // changes too.
    if (!model->TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    if (node->GetKind() == listType) {
        if (listType == TModel::kFavoriteVariables)
            model->Variables().RemoveFromFavorites(name);
        else if (listType == TModel::kInputProbes)
            model->Variables().RemoveFromInputProbes(name);
        else
            model->Variables().RemoveFromOutputProbes(name);
        // Every row of the tree variable goes with it (an expanded matrix
        // has several), so no row keeps a deleted variable.
        for (int other = variableList.GetItemCount() - 1; other >= 0; --other) {
            const ModelItemDataStruct* shownRecord = RecordOfRow(other);
            if (shownRecord && shownRecord->variable == leaf) variableList.DeleteItem(other);
        }
        // The records are freed after their rows are gone, so no row's item data is left pointing
        // at a freed record. From here on record may be dangling; the rest uses the copies in row
        // and leaf.
        std::erase_if(rowRecords, [&](const std::unique_ptr<ModelItemDataStruct>& r) { return r->variable == leaf; });
        std::erase(listedVariables, leaf);
        node->RemoveVariable(leaf);
        const int remaining = variableList.GetItemCount();
        // The mark goes to the row that moved into the old place, or to the new last row. Deleting
        // row 4 of five single rows leaves four, and min(4, 3) gives 3. An emptied list gives -1,
        // which means no mark.
        const int position = std::min(row, remaining - 1);
        variableList.SetSelectionMark(position);
        return;
    }
    // An element's position is passed on just while matrices are expanded. Otherwise both are -1,
    // because the row's 0 and 0 would look like a choice of the first element.
    const int elementRow = expandMatrices ? record->row : -1;
    const int elementColumn = expandMatrices ? record->column : -1;
    // These list numbers belong to AddVariableToList and differ in purpose from the TModel kinds
    // in listType. Favourites are split in two here: kind letter 'P' goes to the parameters, other
    // letters to the variables.
    int list = kInputProbes;
    if (listType == TModel::kFavoriteVariables)
        list = leaf->GetKindLetter() == 'P' ? kFavoriteParameters : kFavoriteVariables;
    else if (listType == TModel::kOutputProbes)
        list = kOutputProbes;
    std::vector<Variable*> added;
    model->Variables().AddVariableToList(list, leaf->GetVariable(), name, elementRow, elementColumn, &added);
    // With nothing added to the model's list, the tree is left as it is.
    if (added.empty()) return;
    // Points at the dialog's own member and not at a copy of it, so that a tree created below is
    // also stored there.
    TModel** listNode = listType == TModel::kFavoriteVariables ? &favoritesNode
                        : listType == TModel::kInputProbes      ? &inputProbesNode
                                                                : &outputProbesNode;
    // An existing node receives just the new entries. Without one, the tree is created after the
    // model's list was extended, and the member is set for the next addition.
    if (*listNode) {
        VariableList entries;
        for (Variable* entry : added) entries.Add(entry);
        model->Variables().AddListToTree(*listNode, entries);
    } else {
        *listNode = listType == TModel::kFavoriteVariables ? model->Variables().CreateFavoritesTree()
                    : listType == TModel::kInputProbes      ? model->Variables().CreateInputProbesTree()
                                                            : model->Variables().CreateOutputProbesTree();
    }
    if (listType == TModel::kFavoriteVariables)
        AddListNode(*listNode, favoritesImage, selectedFavoritesImage);
    else if (listType == TModel::kInputProbes)
        AddListNode(*listNode, inputProbesImage, selectedInputProbesImage);
    else
        AddListNode(*listNode, outputProbesImage, selectedOutputProbesImage);
}

// Shared by the copies of a single row. A failure goes to the model's log, and without a model it
// passes silently.
void CModelDlg::CopyToClipboard(const MyString& text) {
    MyString error;
    if (!CopyTextToClipboard(GetSafeHwnd(), text, error) && model) model->GetLog().LogError(error.Text());
}

void CModelDlg::CopyValue() {
    const ModelItemDataStruct* record = RecordOfRow(FirstSelectedRow());
    const TVariable* leaf = record ? record->variable : nullptr;
    if (!leaf) return;
    // True for a vector or matrix shown collapsed in one row. The index -1 is then passed for both
    // row and column in place of an element, so a 3 by 1 vector is copied whole until matrices are
    // expanded.
    const bool whole = leaf->rows * leaf->columns > 1 && !expandMatrices;
    MyString text;
    leaf->FormatValues(text, whole ? -1 : record->row, whole ? -1 : record->column, 0, 0);
    CopyToClipboard(text);
}

void CModelDlg::CopyWithUnit() {
    const ModelItemDataStruct* record = RecordOfRow(FirstSelectedRow());
    const TVariable* leaf = record ? record->variable : nullptr;
    if (!leaf) return;
    const bool whole = leaf->rows * leaf->columns > 1 && !expandMatrices;
    // FormatValue also delivers the lower and upper limits. They are needed for the call and are
    // not copied.
    MyString text, lower, upper;
    leaf->FormatValue(text, lower, upper, whole ? -1 : record->row, whole ? -1 : record->column, 0);
    CopyToClipboard(text);
}

// Copies one row with the fields picked in the options dialog. The row is checked first, so the
// dialog does not appear when nothing is selected, and no line break is added after the text.
void CModelDlg::CopySpecified() {
    const int row = FirstSelectedRow();
    if (row < 0) return;
    CCopyVariablesAttributes options(this);
    if (options.DoModal() != IDOK) return;
    MyString text;
    BuildCopyLine(row, text, options);
    CopyToClipboard(text);
}

void CModelDlg::CopyVariables() {
    if (!FindSelectedTreeNode()) return;
    CCopyVariablesAttributes options(this);
    if (options.DoModal() != IDOK) return;
    MyString text;
    // Goes through the rows in their present order, so the copy follows the sorting on screen.
    // Each row ends with a line break, and a row without a record leaves an empty line.
    for (int row = 0; row < variableList.GetItemCount(); ++row) {
        BuildCopyLine(row, text, options);
        text.AppendWide(L"\n");
    }
    MyString error;
    // Calls the clipboard function itself instead of CopyToClipboard because it also logs success,
    // and reports a failure with a translated general message in place of the error text.
    if (CopyTextToClipboard(GetSafeHwnd(), text, error)) {
        if (model) model->GetLog().Log(SimulatorMessage(L"ValuesCopiedToClipboard", L"Values are copied to the Clipboard.").c_str(), 0);
    } else if (model) {
        model->GetLog().LogError(SimulatorMessage(L"ErrorCopyingToClipboard", L"Error copying to the clipboard.").c_str());
    }
}

// Appends one row's chosen fields to text without clearing it, which is what lets CopyVariables
// collect many rows in one string. The order is fixed: name, value, quantity, unit, description,
// kind, arithmetic type.
void CModelDlg::BuildCopyLine(int row, MyString& text, const CCopyVariablesAttributes& options) {
    const ModelItemDataStruct* record = RecordOfRow(row);
    if (!record) return;
    bool first = true;
    if (options.name) {
        text.Append(record->name);
        first = false;
    }
    TVariable* leaf = record->variable;
    if (!leaf) return;
    const wchar_t* separator = options.separation == 1 ? L",\t" : L"\t";
    // Writes the separator before a field and not after it, so a line has none at its end. With
    // separation 1, a name m and a value 2.5 become "m", a comma and a tab, then "2.5". Should the
    // name be left out, the first field written clears the flag instead.
    auto field = [&](const MyString& value) {
        if (!first) text.AppendWide(separator);
        text.Append(value);
        first = false;
    };
    Unit* unit = leaf->GetEffectiveUnit();
    if (options.value) {
        // Fetches the current values from the model, so the copy may be newer than what the list
        // shows.
        leaf->LoadFromModel();
        MyString value;
        // A collapsed vector or matrix has no single value, so value stays empty. The field is
        // still written below, which keeps the later columns of all rows lined up.
        if (expandMatrices || (leaf->rows == 1 && leaf->columns == 1)) {
            const double number = leaf->GetOwnValue(record->row, record->column);
            MyString lower, upper;
            switch (leaf->GetArithmeticType()) {
                case kArithmeticInteger:
                    value.AssignWide(platform::FormatW(L"%d", CopiedInteger(number)).c_str());
                    break;
                case kArithmeticBoolean: value.AssignWide(number != 0 ? L"True" : L"False"); break;
                case kArithmeticString: leaf->GetStringValue(value, record->row, record->column); break;
                case kArithmeticReal:
                    // Reals have three forms: the bare number, the number with its unit, and the
                    // number with its unit but no prefix. The third needs a unit whose flag can be
                    // switched, so a variable without one takes the second.
                    if (!options.valueWithUnit) {
                        leaf->FormatValues(value, record->row, record->column, 0, options.binaryDump);
                    } else if (options.allowPrefix || !unit) {
                        leaf->FormatValue(value, lower, upper, record->row, record->column, options.binaryDump);
                    } else {
                        // No SI prefix: the unit's prefix flag is off for
                        // the time of the call.
                        const int prefixAllowed = unit->GetPrefixAllowed();
                        unit->SetPrefixAllowed(0);
                        leaf->FormatValue(value, lower, upper, record->row, record->column, options.binaryDump);
                        unit->SetPrefixAllowed(prefixAllowed);
                    }
                    break;
                default: break;
            }
        }
        field(value);
    }
    // A variable without a unit still gets empty quantity and unit fields, so that pasted columns
    // do not shift.
    if (options.quantity) field(unit ? unit->GetQuantityName() : MyString());
    if (options.unit) field(unit ? unit->GetName() : MyString());
    if (options.description) {
        MyString description;
        leaf->GetDescription(description);
        field(description);
    }
    if (options.kind) {
        MyString kind;
        leaf->GetKindName(kind);
        field(kind);
    }
    if (options.arithmeticType) {
        // These names are written in English and are not passed through SimulatorMessage, unlike
        // the messages shown to the user.
        switch (leaf->GetArithmeticType()) {
            case kArithmeticReal: field(MyString(L"Real")); break;
            case kArithmeticInteger: field(MyString(L"Integer")); break;
            case kArithmeticBoolean: field(MyString(L"Boolean")); break;
            case kArithmeticString: field(MyString(L"String")); break;
            default: field(MyString(L"Unknown Type")); break;
        }
    }
}
