// The variable chooser's list: the rows of the selected tree item's
// variables under the show flags (one row per element while vectors and
// matrices are expanded), their values, the controls that follow the
// selected row, and the display unit chosen for it.

#include <cmath>
#include <climits>
#include <string>

#include "base/QuantitiesAndUnits.h"
#include "base/SimulatorLanguage.h"
#include "dialogs/ModelDlg.h"
#include "model/Model.h"
#include "model/TModel.h"
#include "model/TVariable.h"
#include "platform/format.h"
#include "platform/winapi.h"

namespace {

// Heading and starting width of one list column. The position in the table is the column's number.
struct ColumnSpec {
    const wchar_t* key;  // null: the fixed text
    const wchar_t* english;
    int width;
};

// InsertColumns passes the table index as the column number, while the cells are filled through
// the k...Column constants. Moving an entry here without changing the constants would put values
// under the wrong heading. The widths of name, value, description, minimum and maximum are
// replaced once a list has been filled, so the 10 for the description is just a start.
const ColumnSpec kColumns[CModelDlg::kColumnCount] = {
    {L"Name", L"Name", 120},          {L"Value", L"Value", 130},        {nullptr, L"Min", 130},
    {nullptr, L"Max", 130},           {L"Quantity", L"Quantity", 120},  {L"Unit", L"Unit", 120},
    {L"Description", L"Description", 10}, {L"Kind", L"Kind", 80}, {L"ArithmeticType", L"Arithmetic Type", 70},
};

// Which show flag lists a kind letter, and its row image.
enum class ShownBy { kVariables, kStates, kAlgebraic, kAlways, kNever };
struct KindRow {
    ShownBy by;
    int image;
};

// Letters are case-sensitive: 's' follows the states switch, 'S' the algebraic one. The image is
// independent of the switch, so 's' and 'R' are listed together but with images 1 and 3.
KindRow RowOfKind(char letter) {
    switch (letter) {
        case 'V':
        case 'E':
        case 'F':
        case 'e': return {ShownBy::kVariables, 0};
        case 's':
        case 'D': return {ShownBy::kStates, 1};
        case 'R':
        case 'N': return {ShownBy::kStates, 3};
        case 'S': return {ShownBy::kAlgebraic, 2};
        case 'r': return {ShownBy::kAlgebraic, 4};
        case 'A':
        case 'C': return {ShownBy::kAlgebraic, 5};
        case 'a':
        case 'c': return {ShownBy::kAlgebraic, 6};
        case 'P':
        case 'k': return {ShownBy::kAlways, 8};
        case 'I': return {ShownBy::kAlways, 9};
        // Still needs an image, since such a variable can be listed when it is interesting, or
        // when it is hidden and hidden ones are shown.
        default: return {ShownBy::kNever, 1};  // 'B' and unknown letters
    }
}

// Takes the place of the image RowOfKind gives, so an alias looks the same whatever its kind
// letter is.
constexpr int kAliasImage = 7;

// An integer value as the list shows it: truncated towards zero, within the
// range of an int (a value that is no number shows 0).
int TruncatedValue(double value) {
    // A NaN fails both comparisons below and would reach the cast, whose result is then undefined.
    // In-range values just lose their fraction: 2.9 shows 2 and -2.9 shows -2.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

const wchar_t* TypeText(int type) {
    switch (type) {
        case kArithmeticReal: return L"Real";
        case kArithmeticInteger: return L"Integer";
        case kArithmeticBoolean: return L"Boolean";
        case kArithmeticString: return L"String";
        default: return L"Unknown";
    }
}

// Returns a string of its own, so the result stays valid after a temporary MyString is gone.
std::wstring Wide(const MyString& text) { return text.Text(); }

}  // namespace

void CModelDlg::InsertColumns() {
    for (int i = 0; i < kColumnCount; ++i) {
        // A null key skips the translation lookup; Min and Max read the same in every language.
        const std::wstring heading = kColumns[i].key ? SimulatorMessage(kColumns[i].key, kColumns[i].english)
                                                     : std::wstring(kColumns[i].english);
        variableList.InsertColumn(i, heading.c_str(), LVCFMT_LEFT, kColumns[i].width);
    }
}

// Gives -1 when nothing is selected and also before the list window exists. RecordOfRow accepts
// that -1 and answers null, so callers can nest the two and test once.
int CModelDlg::FirstSelectedRow() const {
    return variableList.GetSafeHwnd() ? variableList.GetNextItem(-1, LVNI_SELECTED) : -1;
}

// The record of a row: its item data, taken only while it is one of this
// dialog's records.
const ModelItemDataStruct* CModelDlg::RecordOfRow(int row) const {
    // The search compares addresses and does not read through the item data, so a stale pointer is
    // not followed. A row just inserted has item data 0 and gives null until its record is
    // attached. Each call walks rowRecords from the start, which counts when it is made for every
    // row.
    if (row < 0 || !variableList.GetSafeHwnd()) return nullptr;
    const auto* data = reinterpret_cast<const ModelItemDataStruct*>(variableList.GetItemData(row));
    if (!data) return nullptr;
    for (const auto& record : rowRecords)
        if (record.get() == data) return data;
    return nullptr;
}

// Finds the row a click belongs to, including clicks beside the text where the control reports -1.
// In that case it also selects the row, a side effect OnListClick depends on. A null header or an
// empty list gives -1 or the reported item.
int CModelDlg::RowAtClick(const NMHDR* header) {
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
    if (!activate || activate->iItem != -1 || variableList.GetItemCount() == 0) return activate ? activate->iItem : -1;
    const int row = variableList.RowAtHeight(activate->ptAction.y);
    if (row >= 0) variableList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    return row;
}

// With refill 0 the rows stay and just the buttons are fitted to the selection, which is how the
// click handlers use it. With refill set the rows are built again from the selected tree node and
// the selected variable is kept. A nonzero rebuild also builds the tree again at the end.
void CModelDlg::UpdateVariableList(int refill, int rebuild) {
    if (!variableList.GetSafeHwnd()) return;
    // The show flags read below are members, so the controls are transferred into them first.
    UpdateData(TRUE);
    if (CWnd* button = GetDlgItem(kShowMatrixButton)) button->ShowWindow(SW_HIDE);
    matlabButton.ShowWindow(SW_HIDE);
    if (refill) {
        // The variable must be remembered before the rows and records go. Later it is merely
        // compared as an address, so it does not matter if the newly selected node no longer lists
        // it.
        const ModelItemDataStruct* selected = RecordOfRow(FirstSelectedRow());
        const TVariable* keep = selected ? selected->variable : nullptr;
        // Rows go before their records, so the item data does not refer to freed memory while the
        // list is being emptied.
        variableList.DeleteAllItems();
        TreeNode* found = FindSelectedTreeNode();
        rowRecords.clear();
        listedVariables.clear();
        if (!found) return;
        auto* node = static_cast<TModel*>(found);
        TModel::Names names;
        // Fills two parallel sequences: names[n] is the name of listedVariables[n]. The loop below
        // therefore keeps n as the index and skips entries instead of removing them.
        node->CollectAll(listedVariables, names, MyString(), nullptr);
        const int limit = model ? model->Settings().GetMaxVarsToShow() : 0;
        // A limit of 0 means no limit, and a single selected leaf is listed regardless of it. The
        // count is taken before the show flags filter anything: with a limit of 500 and 501
        // collected variables the list stays empty, even if few of them would pass.
        const bool tooMany = limit != 0 && !filler.IsLeafSelected() && limit < static_cast<int>(listedVariables.size());
        if (!tooMany) {
            const std::wstring matrixText = SimulatorMessage(L"Matrix", L"Matrix");
            const std::wstring vectorText = SimulatorMessage(L"Vector", L"Vector");
            // Hides a long list while it fills, which spares repainting for each inserted row. It
            // is shown again after the loop.
            const bool hideWhileFilling = listedVariables.size() > 200;
            if (hideWhileFilling) variableList.ShowWindow(SW_HIDE);
            bool anyLimit = false;
            // The next row to insert. It grows only after a successful insertion, so skipped
            // variables and failed rows leave no gaps in the numbering.
            int counter = 0;
            rowRecords.reserve(listedVariables.size());
            for (size_t n = 0; n < listedVariables.size(); ++n) {
                TVariable* leaf = listedVariables[n];
                if (!leaf) continue;
                // Aliases and hidden variables are dropped here whatever else applies, so being
                // interesting does not bring them back while their own switch is off.
                if (leaf->IsAlias() && !showAlias) continue;
                if (leaf->GetChooserHidden() && !showHidden) continue;
                const KindRow kind = RowOfKind(leaf->GetKindLetter());
                int shown = kind.by == ShownBy::kVariables ? showVariables
                            : kind.by == ShownBy::kStates  ? showStates
                            : kind.by == ShownBy::kAlgebraic ? showAlgebraic
                            : kind.by == ShownBy::kAlways    ? 1
                                                             : 0;
                const int image = leaf->IsAlias() ? kAliasImage : kind.image;
                // Reached by hidden variables just when showHidden is on, and then the kind
                // switches no longer matter.
                if (leaf->GetChooserHidden()) shown = 1;
                // Tree variables carry no knot flag of their own: the Knots
                // switch acts on the tree's submodels.
                if (!shown && !leaf->IsInteresting()) continue;
                const std::wstring name = Wide(names[n]);
                const bool matrix = leaf->rows > 1 || leaf->columns > 1;
                // A collapsed variable takes one row whose value cell gives its size. A 3 by 4
                // variable reads "Matrix (3x4)", a 5 by 1 "Vector (5)", and a 1 by 4 "Matrix
                // (1x4)", because the choice looks at the columns alone.
                const bool collapsed = matrix && !expandMatrices;
                std::wstring collapsedText;
                if (collapsed)
                    collapsedText = leaf->columns > 1
                                        ? platform::FormatW(L"%ls (%dx%d)", matrixText.c_str(), leaf->rows, leaf->columns)
                                        : platform::FormatW(L"%ls (%d)", vectorText.c_str(), leaf->rows);
                std::wstring kindText;
                if (leaf->IsAlias()) {
                    kindText = SimulatorMessage(L"AliasVariable", L"Alias Variable");
                } else {
                    MyString text;
                    leaf->GetKindName(text);
                    kindText = Wide(text);
                }
                // The prefix comes after the alias test, so an interesting alias carries both
                // words. CompareKinds tests the variable's flag instead of this translated text.
                if (leaf->IsInteresting()) kindText = SimulatorMessage(L"Interesting", L"Interesting") + L" " + kindText;
                MyString description;
                leaf->GetDescription(description);
                const Unit* unit = leaf->GetEffectiveUnit();
                // With one row and one column the loops below run once with i and j at 0, so a
                // collapsed variable's record names element 0, 0.
                const int rowsShown = collapsed ? 1 : leaf->rows, columnsShown = collapsed ? 1 : leaf->columns;
                for (int i = 0; i < rowsShown; ++i) {
                    for (int j = 0; j < columnsShown; ++j) {
                        // Indices are shown from 1 though they are stored from 0: i = 1, j = 2
                        // gives "name[2,3]", and a variable with one column gives "name[2]".
                        // Scalars and collapsed variables keep the plain name.
                        std::wstring rowName = name;
                        if (matrix && !collapsed)
                            rowName = leaf->columns == 1 ? platform::FormatW(L"%ls[%d]", name.c_str(), i + 1)
                                                         : platform::FormatW(L"%ls[%d,%d]", name.c_str(), i + 1, j + 1);
                        const int row = variableList.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, counter,
                                                                rowName.c_str(), 0, 0, image, 0);
                        if (row < 0) continue;
                        variableList.SetItemText(row, kKindColumn, kindText.c_str());
                        variableList.SetItemText(row, kArithmeticTypeColumn, TypeText(leaf->GetArithmeticType()));
                        MyString value, lower, upper;
                        if (collapsed) {
                            value.AssignWide(collapsedText.c_str());
                        } else {
                            switch (leaf->GetArithmeticType()) {
                                case kArithmeticReal: leaf->FormatValue(value, lower, upper, i, j, 0); break;
                                case kArithmeticInteger:
                                    value.AssignWide(
                                        platform::FormatW(L"%d", TruncatedValue(leaf->GetOwnValue(i, j))).c_str());
                                    break;
                                case kArithmeticBoolean:
                                    value.AssignWide(leaf->GetOwnValue(i, j) > 0 ? L"True" : L"False");
                                    break;
                                case kArithmeticString: leaf->GetStringValue(value, i, j); break;
                                default: break;
                            }
                        }
                        // Limits belong to a single real value, so the other types and collapsed
                        // rows get empty cells.
                        if (leaf->GetArithmeticType() != kArithmeticReal || collapsed) {
                            lower = MyString();
                            upper = MyString();
                        }
                        variableList.SetItemText(row, kValueColumn, value.Text());
                        variableList.SetItemText(row, kMinColumn, lower.Text());
                        variableList.SetItemText(row, kMaxColumn, upper.Text());
                        // One limit anywhere in the list is enough to give both limit columns a
                        // width.
                        if (!lower.IsEmpty() || !upper.IsEmpty()) anyLimit = true;
                        variableList.SetItemText(row, kDescriptionColumn, description.Text());
                        if (unit) {
                            variableList.SetItemText(row, kUnitColumn, unit->GetName().Text());
                            variableList.SetItemText(row, kQuantityColumn, unit->GetQuantityName().Text());
                        }
                        // Holds what the commands need to get from a row back to its element. The
                        // name is the one with the index, so sorting and copying use the text the
                        // row shows.
                        auto record = std::make_unique<ModelItemDataStruct>();
                        record->variable = leaf;
                        record->name.AssignWide(rowName.c_str());
                        record->row = i;
                        record->column = j;
                        record->kind.AssignWide(kindText.c_str());
                        // The list holds a bare pointer while rowRecords owns the record. Moving
                        // the unique_ptr, here or when the vector grows, does not move the record
                        // itself, so the address stays right.
                        variableList.SetItemData(row, reinterpret_cast<DWORD_PTR>(record.get()));
                        rowRecords.push_back(std::move(record));
                        ++counter;
                    }
                }
            }
            variableList.ShowWindow(SW_SHOW);
            // Done after filling because the automatic width is measured from the cells and the
            // heading.
            for (int column : {kNameColumn, kValueColumn, kDescriptionColumn})
                variableList.SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
            for (int column : {kMinColumn, kMaxColumn})
                variableList.SetColumnWidth(column, anyLimit ? LVSCW_AUTOSIZE_USEHEADER : 0);
        }
        // The row to keep: the first of the remembered variable, else row 0.
        int keepRow = variableList.GetItemCount() > 0 ? 0 : -1;
        // Ends at once if nothing was selected before. For an expanded matrix the first element's
        // row is found, not the one that was selected, which is why ChangeDisplayUnit searches
        // again by element.
        for (int row = 0; keep && row < variableList.GetItemCount(); ++row) {
            const ModelItemDataStruct* record = RecordOfRow(row);
            if (record && record->variable == keep) {
                keepRow = row;
                break;
            }
        }
        if (keepRow >= 0) {
            variableList.SetItemState(keepRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            variableList.EnsureVisible(keepRow, FALSE);
        }
    }
    // Comes after the fill, which works from the tree selection as it was on entry.
    if (rebuild) BuildTree();
    RecordColumnWidths();
    FitButtonsToSelection();
}

// The MATLAB button for one selected row, and the matrix button (a
// collapsed vector or matrix) or the unit box in the same place.
void CModelDlg::FitButtonsToSelection() {
    CWnd* showMatrix = GetDlgItem(kShowMatrixButton);
    // With several rows selected there is no single variable to act on, so it counts as no
    // selection.
    const ModelItemDataStruct* record =
        variableList.GetSafeHwnd() && variableList.GetSelectedCount() == 1 ? RecordOfRow(FirstSelectedRow()) : nullptr;
    if (!record || !record->variable) {
        if (showMatrix) showMatrix->ShowWindow(SW_HIDE);
        matlabButton.ShowWindow(SW_HIDE);
        UpdateUnitCombo(nullptr);
        return;
    }
    matlabButton.ShowWindow(SW_SHOW);
    TVariable* leaf = record->variable;
    // Each row is a single element now, so the unit box is offered and a separate matrix view is
    // not.
    if (expandMatrices) {
        if (showMatrix) showMatrix->ShowWindow(SW_HIDE);
        UpdateUnitCombo(leaf);
    } else if (leaf->rows * leaf->columns > 1) {
        // The unit box is emptied and hidden because the matrix button takes its place.
        if (showMatrix) showMatrix->ShowWindow(SW_SHOW);
        UpdateUnitCombo(nullptr);
    } else {
        UpdateUnitCombo(leaf);
    }
    UpdateData(FALSE);
}

// Offers the units of the variable's quantity with the effective unit selected. Null, or a
// variable without a unit, empties and hides the box.
void CModelDlg::UpdateUnitCombo(TVariable* leaf) {
    if (!unitCombo.GetSafeHwnd()) return;
    unitCombo.ResetContent();
    const Unit* unit = leaf ? leaf->GetEffectiveUnit() : nullptr;
    const Quantity* quantity = unit ? unit->GetQuantity() : nullptr;
    if (!unit) {
        unitCombo.ShowWindow(SW_HIDE);
        return;
    }
    unitCombo.ShowWindow(SW_SHOW);
    int position = -1;
    for (int i = 0; quantity && i < quantity->GetUnits().GetCount(); ++i) {
        const Unit* candidate = quantity->GetUnits()[i];
        if (!candidate) continue;
        const int added = unitCombo.AddString(candidate->GetSymbol().Text());
        // The box shows symbols, but the current unit is recognised by its name. Without a match
        // position stays -1, which leaves the box with no selection.
        if (position < 0 && candidate->GetName().Compare(unit->GetName()) == 0) position = added;
    }
    unitCombo.SetCurSel(position);
}

// The unit chosen in the box becomes the display unit of every tree
// variable of the row's model variable (the favourites' and probes' rows
// too); the model takes it on OK only.
void CModelDlg::ChangeDisplayUnit() {
    const int row = FirstSelectedRow();
    const int position = unitCombo.GetSafeHwnd() ? unitCombo.GetCurSel() : -1;
    if (row < 0 || position < 0) return;
    const ModelItemDataStruct* record = RecordOfRow(row);
    TVariable* leaf = record ? record->variable : nullptr;
    const Unit* unit = leaf ? leaf->GetEffectiveUnit() : nullptr;
    const Quantity* quantity = unit ? unit->GetQuantity() : nullptr;
    // Checks the box's position against the current unit list before indexing it. Using the
    // position as the index depends on the box listing the units in the quantity's own order.
    if (!quantity || position >= quantity->GetUnits().GetCount()) return;
    Unit* chosen = quantity->GetUnits()[position];
    // The four trees hold separate tree variables for the same model variable, so each is told. A
    // favourites or probe tree that has not been created is null and passed over.
    for (TModel* node : {root, favoritesNode, inputProbesNode, outputProbesNode})
        if (node) node->SetDisplayUnitFor(chosen, leaf->GetVariable());
    // The refill lists the rows in their collected order, so a sorted list's
    // row of the element is found again by its element, not by its place.
    const int elementRow = record->row, elementColumn = record->column;
    UpdateVariableList(1, 0);
    int keep = -1;
    for (int other = 0; other < variableList.GetItemCount() && keep < 0; ++other) {
        const ModelItemDataStruct* shown = RecordOfRow(other);
        if (shown && shown->variable == leaf && shown->row == elementRow && shown->column == elementColumn) keep = other;
    }
    if (keep >= 0) {
        // The refill has already selected the variable's first row. Without clearing it, choosing
        // a unit for element [3] would leave [1] and [3] both selected, and FitButtonsToSelection
        // would hide the controls.
        for (int other = 0; other < variableList.GetItemCount(); ++other)
            variableList.SetItemState(other, 0, LVIS_SELECTED | LVIS_FOCUSED);
        variableList.SetItemState(keep, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        variableList.EnsureVisible(keep, FALSE);
    }
    // Fits the buttons and the unit box again, now that the final row is selected.
    UpdateVariableList(0, 0);
}

void CModelDlg::OnListClick(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    // Comes first because it may select the clicked row, and the update at the end works from the
    // selection.
    const int row = RowAtClick(header);
    CWnd* showMatrix = GetDlgItem(kShowMatrixButton);
    const ModelItemDataStruct* record = RecordOfRow(row);
    if (showMatrix) {
        if (expandMatrices)
            showMatrix->ShowWindow(SW_HIDE);
        else if (record && record->variable && record->variable->rows * record->variable->columns > 1)
            showMatrix->ShowWindow(SW_SHOW);
    }
    // Hides the matrix and MATLAB buttons and lets FitButtonsToSelection show what the selected
    // row needs, so its decision is the one that stays.
    UpdateVariableList(0, 0);
}

void CModelDlg::OnListItemChanged(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    // A row selected with the keys (arrows, Home, End) gets its matrix button
    // or its unit box as a clicked one does, so that a unit chosen next is one
    // of the selected row's.
    if (ListViewItemBecameSelected(reinterpret_cast<const NMLISTVIEW*>(header)) && variableList.GetSafeHwnd())
        FitButtonsToSelection();
}

// Rewrites value and limits in the existing rows and leaves their order, number and selection
// alone, unlike a refill.
void CModelDlg::RefreshValues() {
    if (!FindSelectedTreeNode() || !variableList.GetSafeHwnd()) return;
    bool anyLimit = false;
    for (int row = 0; row < variableList.GetItemCount(); ++row) {
        const ModelItemDataStruct* record = RecordOfRow(row);
        // A row without its record or variable ends the refresh.
        if (!record || !record->variable) return;
        TVariable* leaf = record->variable;
        // The values come from the variable's own copy, so they are loaded before being read. An
        // expanded matrix is loaded again for each of its rows.
        leaf->LoadFromModel();
        // A collapsed row shows its size, which stays as it was written by the fill.
        if (!expandMatrices && leaf->rows * leaf->columns != 1) continue;
        const double value = leaf->GetOwnValue(record->row, record->column);
        MyString text, lower, upper;
        switch (leaf->GetArithmeticType()) {
            case kArithmeticReal: leaf->FormatValue(text, lower, upper, record->row, record->column, 0); break;
            case kArithmeticInteger: text.AssignWide(platform::FormatW(L"%d", TruncatedValue(value)).c_str()); break;
            case kArithmeticBoolean: text.AssignWide(value != 0 ? L"True" : L"False"); break;
            case kArithmeticString: leaf->GetStringValue(text, record->row, record->column); break;
            default: break;
        }
        // Empties the limits for the other types, as the fill does, so that both ways of writing a
        // row agree.
        if (leaf->GetArithmeticType() != kArithmeticReal) {
            lower = MyString();
            upper = MyString();
        }
        variableList.SetItemText(row, kValueColumn, text.Text());
        variableList.SetItemText(row, kMinColumn, lower.Text());
        variableList.SetItemText(row, kMaxColumn, upper.Text());
        if (!lower.IsEmpty() || !upper.IsEmpty()) anyLimit = true;
    }
    variableList.SetColumnWidth(kValueColumn, LVSCW_AUTOSIZE_USEHEADER);
    // Limits can appear or vanish between refreshes, so the two columns are opened or closed each
    // time a refresh runs to its end.
    for (int column : {kMinColumn, kMaxColumn}) variableList.SetColumnWidth(column, anyLimit ? LVSCW_AUTOSIZE_USEHEADER : 0);
    RecordColumnWidths();
}
