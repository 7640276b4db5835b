// The parameters editor's commands on rows: copying values and attributes,
// favourites, the matrix editor, MATLAB, file names for string values and
// the import of an experiment's parameters or initial values.

#include <memory>
#include <string>

#include "app/MatlabLink.h"
#include "base/QuantitiesAndUnits.h"
#include "base/SimulatorLanguage.h"
#include "dialogs/CopyVariablesAttributes.h"
#include "dialogs/GetNameDialog.h"
#include "dialogs/MatrixEditor.h"
#include "dialogs/ParInitsDlg.h"
#include "experiments/ExperimentFile.h"
#include "foundation/PathLists.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/TModel.h"
#include "model/TVariable.h"
#include "model/Variable.h"
#include "platform/commdlg.h"
#include "platform/winapi.h"

namespace {

// Carries out the editor's commands on the selected row, or on a whole tab for the bulk copy and
// the import. A command finds its variable through Record(currentTab, GetSelectedRow()) and stops
// quietly when there is no record or no variable behind it. Copying builds text and puts it on the
// clipboard; the matrix editor, MATLAB and the file dialog work on the variable itself, after
// which the lists or values are shown again. The rows hold plain pointers to tree variables, so
// DeleteRowsOf must run before a variable leaves its tree.
std::wstring CommandText(const wchar_t* key, const wchar_t* english) { return SimulatorMessage(key, english); }

}  // namespace

// ---- Clipboard ----

bool CParInitsDlg::CopyToClipboard(const MyString& text) {
    // Returns false on failure and writes the reason to the model's log; with no model the failure
    // is only in the return value.
    MyString error;
    if (CopyTextToClipboard(m_hWnd, text, error)) return true;
    if (model) model->GetLog().LogError(error.Text());
    return false;
}

void CParInitsDlg::OnCopyValue() {
    const ParItemDataStruct* record = Record(currentTab, GetSelectedRow());
    if (!record || !record->variable) return;
    const TVariable& variable = *record->variable;
    MyString text;
    // A row that stands for one element copies that element; a row that stands for a whole matrix
    // passes -1 for both indices to get all of it.
    if (ShowsOneValue(*record)) variable.FormatValues(text, record->row, record->column, 0, 0);
    else variable.FormatValues(text, -1, -1, 0, 0);
    CopyToClipboard(text);
}

void CParInitsDlg::OnCopyWithUnit() {
    const ParItemDataStruct* record = Record(currentTab, GetSelectedRow());
    if (!record || !record->variable) return;
    // One unit can only be put after one value, so a whole matrix is refused with a message in the
    // log and the clipboard keeps what it had.
    if (!ShowsOneValue(*record)) {
        if (model)
            model->GetLog().LogError(CommandText(L"CannotCopyNonExpanded",
                                        L"A matrix can only be copied with its unit when matrices are expanded.")
                                .c_str());
        return;
    }
    MyString text, lower, upper;
    record->variable->FormatValue(text, lower, upper, record->row, record->column, 0);
    CopyToClipboard(text);
}

// Fills options only when the user confirms. On Cancel it returns false and leaves them untouched,
// so callers must stop there.
bool CParInitsDlg::AskCopyOptions(CopyOptions& options) {
    CCopyVariablesAttributes dialog(this);
    if (dialog.DoModal() != IDOK) return false;
    options.name = dialog.name;
    options.value = dialog.value;
    options.quantity = dialog.quantity;
    options.unit = dialog.unit;
    options.description = dialog.description;
    options.kind = dialog.kind;
    options.arithmeticType = dialog.arithmeticType;
    options.separation = dialog.separation;
    options.binaryDump = dialog.binaryDump;
    return true;
}

void CParInitsDlg::OnCopySpecified() {
    const int row = GetSelectedRow();
    // Checked before the dialog opens, so that the user isn't asked for options with no row to
    // apply them to.
    if (!Record(currentTab, row)) return;
    CopyOptions options;
    if (!AskCopyOptions(options)) return;
    MyString line;
    FormatRowAttributes(row, line, options);
    CopyToClipboard(line);
}

// Asks for the options once and applies them to every row of the current tab, one line of text per
// row. A row without a variable still gives an empty line, because FormatRowAttributes clears its
// output before it returns.
void CParInitsDlg::OnCopyParameters() {
    if (!SelectedNode() || GetRowCount(currentTab) == 0) return;
    CopyOptions options;
    if (!AskCopyOptions(options)) return;
    MyString text;
    for (int row = 0; row < GetRowCount(currentTab); ++row) {
        MyString line;
        FormatRowAttributes(row, line, options);
        text.Append(line);
        text.AppendWide(L"\n");
    }
    MyString error;
    // Calls the clipboard function directly and not through CopyToClipboard, since success and
    // failure each get their own message here. The copy is made even without a model; only the
    // message is then left out.
    const bool copied = CopyTextToClipboard(m_hWnd, text, error) != 0;
    if (!model) return;
    if (copied) model->GetLog().Log(CommandText(L"ValuesCopiedToClipboard", L"The values were copied to the clipboard.").c_str(), 0);
    else model->GetLog().LogError(CommandText(L"ErrorCopyingToClipboard", L"The values could not be copied to the clipboard.").c_str());
}

// Builds one line: the name, four spaces, then the chosen attributes joined by the separator. With
// name, value and unit chosen and separation 1, a variable K of 5 m gives "K    5,    m"; no comma
// follows the name.
void CParInitsDlg::FormatRowAttributes(int row, MyString& out, const CopyOptions& options) {
    out.Empty();
    const ParItemDataStruct* record = Record(currentTab, row);
    if (!record || !record->variable) return;
    TVariable& variable = *record->variable;
    int indent = 0;
    if (options.name) {
        out.Append(record->name);
        out.AppendWide(L"    ");
        // The width already used on the line, so that later rows of a real matrix start below its
        // first element: a name of 4 characters gives an indent of 8.
        indent = record->name.GetLength() + 4;
    }
    const wchar_t* separator = options.separation == 1 ? L",    " : L"    ";
    bool first = true;
    // Puts the separator before each attribute except the first. An empty text is added too, so a
    // variable without a unit still has its place in the line and the later attributes don't
    // shift.
    auto add = [&](const MyString& text) {
        if (!first) out.AppendWide(separator);
        out.Append(text);
        first = false;
    };
    const Unit* unit = variable.GetEffectiveUnit();
    if (options.value) {
        // The model's values: edits not applied are dropped.
        variable.LoadFromModel();
        MyString value;
        const int type = variable.GetArithmeticType();
        const bool matrix = variable.rows > 1 || variable.columns > 1;
        // The element this record stands for; the integer and boolean branches below write just
        // this one, even for a matrix.
        const double own = variable.GetOwnValue(record->row, record->column);
        if (type == kArithmeticReal) {
            // A real matrix is always whole, its rows aligned under the first element.
            if (matrix) variable.FormatValues(value, -1, -1, indent, options.binaryDump);
            else variable.FormatValues(value, record->row, record->column, indent, options.binaryDump);
        } else if (type == kArithmeticInteger) {
            value.Format(L"%d", static_cast<int>(own));
        } else if (type == kArithmeticBoolean) {
            value.AssignWide(own != 0 ? L"True" : L"False");
        } else {
            variable.GetStringValue(value, record->row, record->column);
        }
        add(value);
    }
    if (options.quantity) add(unit && unit->GetQuantity() ? unit->GetQuantity()->GetMainName() : MyString());
    if (options.unit) add(unit ? unit->GetName() : MyString());
    if (options.description) {
        MyString description;
        variable.GetDescription(description);
        add(description);
    }
    if (options.kind) {
        MyString kind;
        variable.GetKindName(kind);
        add(kind);
    }
    if (options.arithmeticType) add(MyString(ArithmeticTypeText(variable.GetArithmeticType(), L"Unknown Type")));
}

// ---- Favourites ----

void CParInitsDlg::ToggleFavorite(int role) {
    // Removes the variable when the selected node's kind equals role, otherwise adds it. A node of
    // kind 0 never counts as a match, so there the command adds.
    const int row = GetSelectedRow();
    ParItemDataStruct* record = Record(currentTab, row);
    if (currentTab != kParameters || !record || !record->variable || !model) return;
    MyString path;
    GetRowPath(currentTab, row, path, nullptr);
    TModel* node = SelectedNode();
    // The model's favourites change under the simulation lock (the caller's
    // in choose mode); without it nothing changes.
    SimulationLock lock;
    // In choose mode the caller holds the lock already, so this one is never taken. That is why
    // each Unlock below first asks IsLocked.
    if (!chooseMode && !lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
        ShowRunningRefusal();
        return;
    }
    if (node && node->GetKind() != 0 && node->GetKind() == role) {
        // Kept apart from the record, which DeleteRowsOf destroys; record must not be used after
        // that call.
        TVariable* removed = record->variable;
        model->Variables().RemoveVariableFromList(kFavoriteParameters, path);
        if (lock.IsLocked()) lock.Unlock();
        // The row and every record of the removed tree variable go first.
        DeleteRowsOf(removed);
        node->RemoveParameter(removed);
        const int count = GetRowCount(currentTab);
        // Keeps the selection at the same place, or at the new last row: with 5 rows and row 4
        // removed, count is 4 and row 3 is selected.
        if (count > 0) SelectRow(currentTab, row < count ? row : count - 1);
        FillLists(false);
        return;
    }
    Variable* source = record->variable->GetVariable();
    if (!source) return;
    std::vector<Variable*> added;
    // Expanded matrices add the single element of this row; otherwise -1 for row and column stands
    // for the whole variable.
    model->Variables().AddVariableToList(kFavoriteParameters, source, path, expandMatrices ? record->row : -1,
                             expandMatrices ? record->column : -1, &added);
    if (lock.IsLocked()) lock.Unlock();
    if (added.empty()) return;
    // An existing favourites tree gets just the new entries. Without one the tree is created from
    // the model's favourites, which were extended above, so the entries aren't added a second
    // time.
    if (favorites) {
        VariableList list;
        for (Variable* entry : added) list.Add(entry);
        model->Variables().AddListToTree(favorites.get(), list);
    } else {
        favorites.reset(model->Variables().CreateFavoriteParametersTree());
    }
    if (favorites && treeCtrl.GetSafeHwnd())
        filler.AddSubtree(favorites.get(), nullptr, MyString(), favoritesImage, favoritesSelectedImage, nullptr, 1);
}

// Drops every trace of a variable from all the lists: the visible rows, the collected pointers and
// the records. The visible rows go first, while the records that identify them still exist.
void CParInitsDlg::DeleteRowsOf(TVariable* variable) {
    for (int list = 0; list < kListCount; ++list) {
        // Runs from the end because DeleteItem moves later rows up. If rows 2 and 3 both matched,
        // a forward loop would delete 2 and then step over the old row 3.
        for (int row = GetRowCount(list) - 1; row >= 0; --row) {
            const ParItemDataStruct* record = Record(list, row);
            if (record && record->variable == variable) lists[list].DeleteItem(row);
        }
        auto& collected = rows[list].collected;
        collected.erase(std::remove(collected.begin(), collected.end(), variable), collected.end());
        auto& records = rows[list].rows;
        // The records are held by unique_ptr, so erasing them frees them; pointers got from Record
        // for these rows are invalid from here on.
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [&](const std::unique_ptr<ParItemDataStruct>& r) { return r->variable == variable; }),
                      records.end());
    }
}

// ---- Matrix editor ----

void CParInitsDlg::OnEditMatrix() {
    if (!UpdateData(TRUE) || !currentNode) return;
    const ParItemDataStruct* record = Record(currentTab, GetSelectedRow());
    if (!record || !record->variable) return;
    TVariable& variable = *record->variable;
    // Either limit alone brings up the question: 16 by 8 opens at once, while 17 by 1 asks first.
    if (variable.rows > 16 || variable.columns > 8) {
        if (MessageBox(CommandText(L"LargeMatrixEditQuestion",
                                   L"The matrix is large. Do you want to edit it in the matrix editor?")
                           .c_str(),
                       CommandText(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning").c_str(),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    CMatrixEditor editor(this);
    editor.SetSize(variable.rows, variable.columns);
    editor.SetValues(variable.GetEditableValues());
    editor.SetArithmeticType(variable.GetArithmeticType());
    editor.title.Assign(record->name);
    MyString unitText;
    if (variable.GetDisplayUnitText(unitText)) {
        editor.title.AppendWide(L" ");
        editor.title.Append(unitText);
    }
    // Constants may be looked at in the editor but not changed.
    if (currentTab == kConstants) editor.SetReadOnly();
    if (editor.DoModal() != IDOK) return;
    // Reached only after OK: views of the variable are told first, then the dialog's own lists are
    // filled again.
    variable.NotifyViews();
    FillLists(false);
}

// ---- MATLAB ----

bool CParInitsDlg::AskMatlabName(std::string& name) {
    // Sets name only when it returns true. Cancel ends silently, an empty name with an error box;
    // both return false.
    CGetNameDialog dialog(this);
    dialog.prompt = CommandText(L"MatlabVariableName", L"MATLAB variable name:").c_str();
    if (dialog.DoModal() != IDOK) return false;
    if (dialog.name.IsEmpty()) {
        MessageBox(CommandText(L"NoValidName", L"No valid name was given.").c_str(),
                   CommandText(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error").c_str(), MB_OK | MB_ICONERROR);
        return false;
    }
    MyString wide(dialog.name.GetString());
    name = wide.ToUtf8();
    return true;
}

void CParInitsDlg::OnSendToMatlab() {
    if (!UpdateData(TRUE) || !currentNode) return;
    const ParItemDataStruct* record = Record(currentTab, GetSelectedRow());
    if (!record || !record->variable || !record->variable->GetOwnValues()) return;
    std::string name;
    if (!AskMatlabName(name)) return;
    const TVariable& variable = *record->variable;
    // Values lie row by row, so the element's offset is row * columns + column: row 1, column 2 of
    // a matrix with 3 columns is value 5.
    const double* values = variable.GetOwnValues() + (record->row * variable.columns + record->column);
    if (expandMatrices) MatlabSendMatrix(name.c_str(), values, 1, 1);
    else MatlabSendMatrix(name.c_str(), values, variable.rows, variable.columns);
}

void CParInitsDlg::OnGetFromMatlab() {
    if (!UpdateData(TRUE) || !currentNode) return;
    const ParItemDataStruct* record = Record(currentTab, GetSelectedRow());
    if (!record || !record->variable || !record->variable->GetOwnValues()) return;
    std::string name;
    if (!AskMatlabName(name)) return;
    TVariable& variable = *record->variable;
    // The same row-by-row index as for sending, or -1 when the row stands for the whole matrix.
    const int element = expandMatrices ? record->row * variable.columns + record->column : -1;
    MatlabGetMatrix(name.c_str(), variable.GetEditableValues(), variable.rows, variable.columns, element, m_hWnd);
    FillLists(false);
    RefreshValues(false);
}

// ---- File names of string values ----

void CParInitsDlg::OnBrowse() {
    const ParItemDataStruct* record = Record(currentTab, GetSelectedRow());
    if (!record || !record->variable || record->variable->GetArithmeticType() != kArithmeticString) return;
    // Holds pointers, not copies, so experimentFolder must live as long as the list. It serves
    // twice: to find the starting folder and to shorten the chosen path.
    MyArray<MyString*> folders;
    MyString experimentFolder;
    if (model && model->GetExperimentDirectory(experimentFolder)) folders.Add(&experimentFolder);
    MyString current;
    record->variable->GetStringValue(current, record->row, record->column);
    // The folder the dialog starts in; the working folder, which other
    // threads share, stays as it is.
    MyString initialFolder;
    DirectoryOfPathInList(current, folders, initialFolder);
    CFileDialog dialog(TRUE, L"*.*", nullptr, OFN_HIDEREADONLY, L"All Files (*.*)|*.*||", this);
    // The dialog structure keeps only the pointer, so initialFolder has to outlive DoModal.
    if (!initialFolder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = initialFolder.Text();
    if (dialog.DoModal() != IDOK) return;
    MyString chosen(dialog.GetPathName().GetString());
    // A file below the experiment's folder is stored without that folder in front.
    RemoveDirectoryPrefix(chosen, folders);
    record->variable->SetStringValue(chosen.ToUtf8(), record->row, record->column);
    // The edit field's member follows the variable, and UpdateData(FALSE) then brings it to the
    // screen.
    stringValue = chosen.Text();
    UpdateData(FALSE);
    RefreshValues(false);
}

// ---- Import ----

void CParInitsDlg::OnImport() {
    // Constants aren't imported; their list is just filled again.
    if (currentTab == kConstants || !model) {
        FillLists(true);
        return;
    }
    // The last argument follows the tab: 1 for parameters, 2 for the other one.
    ExperimentFile(*model).LoadExperiment(MyString(), 1, 0, currentTab == kParameters ? 1 : 2);
    model->NotifyParametersChanged();
    // The tree variables hold values of their own, so they're reloaded after the model has
    // changed; otherwise the refilled list would still show the old ones. Entries may be null.
    for (TVariable* variable : rows[currentTab].collected)
        if (variable) variable->LoadFromModel();
    FillLists(true);
}
