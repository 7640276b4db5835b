// The results table of a multiple run, and what the three result dialogs
// share: the column header of a varied variable, the row picked by a click
// beside the first column, and the help topic of the run type.

#include "multirun/MultipleRunResultsDialog.h"

#include <cmath>
#include <limits>
#include <memory>

#include "MulrunUtf8.h"
#include "MulrunWizardTexts.h"
#include "app/DialogPlacement.h"
#include "app/FileFilters.h"
#include "app/HelpTopics.h"
#include "base/SimulatorResources.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "multirun/MultipleRun.h"
#include "multirun/MultipleRunWizardSheet.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/modules.h"
#include "platform/winapi.h"

namespace {

// The module that contains this code, which need not be the executable; the dialog icon is loaded
// from it.
HINSTANCE LibraryModule() { return platform::ModuleOfAddress(&platform::kThisModuleAnchor); }

// Thirteen significant digits, the same as in the data file, so table and file show the same
// number: 1/3 becomes 0.3333333333333.
std::wstring Number(double value) { return platform::FormatW(L"%.13lg", value); }

std::vector<double> ValuesOf(const MulrunVar& varied) {
    std::unique_ptr<MyArray<double>> copy(varied.CopyValues());
    return std::vector<double>(copy->GetData(), copy->GetData() + copy->GetCount());
}

// What a sort compares: the records and the clicked column.
struct MulrunSortContext {
    // Points at the dialog's own records, which must not change while the list is being sorted.
    const std::vector<MulrunDataStruct>* rows;
    int column;
};

// Entry `column` of the two runs' records: 1, -1 or 0. A missing value comes
// before every present one.
int CompareRuns(LPARAM first, LPARAM second, LPARAM context) {
    const auto* sort = reinterpret_cast<const MulrunSortContext*>(context);
    auto entry = [&](LPARAM run) {
        // The list passes the item data of two rows, which is the run index given at insertion and
        // not the row position. That is why records can be looked up whatever the present order
        // is.
        const size_t k = static_cast<size_t>(run), c = static_cast<size_t>(sort->column);
        // A run or column outside the records counts as a missing value. A negative number turns
        // into a huge size_t here and is caught by the same test.
        if (k >= sort->rows->size() || c >= (*sort->rows)[k].numbers.size())
            return std::numeric_limits<double>::quiet_NaN();
        return (*sort->rows)[k].numbers[c];
    };
    const double a = entry(first), b = entry(second);
    // NaN has to be handled apart: each comparison with it is false, so it would come out equal to
    // every number and the order would be inconsistent. Two missing values are equal.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) == std::isnan(b) ? 0 : std::isnan(a) ? -1 : 1;
    return a > b ? 1 : a < b ? -1 : 0;
}

}  // namespace

// Builds the column title from the label, or the name if the label is empty, followed by the unit.
// A variable that could not be found shows its name with a note, for example "k1(not found)".
MyString MulrunVariableHeader(const MulrunVar& varied) {
    MyString header;
    if (!varied.variable) {
        header.Assign(varied.Name);
        header.AppendWide(L"(");
        header.AppendWide(MulrunText(L"notfound", L"not found").c_str());
        header.AppendWide(L")");
        return header;
    }
    varied.variable->GetLabel(header);
    if (header.IsEmpty()) header.Assign(varied.Name);
    MyString unit;
    if (varied.variable->AppendUnitText(unit)) {
        header.AppendChar(L' ');
        header.Append(unit);
    }
    return header;
}

void SelectRowBesideClick(CListCtrl& list, const NMHDR* header) {
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    // A click beside the first column arrives with iItem -1. A click on an item needs nothing
    // here, since the list selects that row itself.
    if (!click || click->iItem >= 0) return;
    // Only the height of the click is used to find the row; a click below the last row should give
    // no row to select.
    const int row = list.RowAtHeight(click->ptAction.y);
    if (row >= 0) list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void ShowMulrunResultsHelp(const CMultipleRun* run, int kind) {
    // Without a run or settings the topic is looked up with run type -1.
    const int runType = run && run->GetSettings() ? run->GetSettings()->RunType : -1;
    ShowHelpTopic(CMultipleRunWizardSheet::RunTypeHelpTopic(runType), kind);
}

BEGIN_MESSAGE_MAP(CMultipleRunResultsDialog, CDialog)
    ON_WM_DESTROY()
    ON_NOTIFY(LVN_COLUMNCLICK, CMultipleRunResultsDialog::kResultList, &CMultipleRunResultsDialog::OnColumnClickResultList)
    ON_NOTIFY(NM_CLICK, CMultipleRunResultsDialog::kResultList, &CMultipleRunResultsDialog::OnClickResultList)
    ON_WM_SHOWWINDOW()
    ON_BN_CLICKED(CMultipleRunResultsDialog::kSetValuesButton, &CMultipleRunResultsDialog::OnSetValues)
    ON_BN_CLICKED(CMultipleRunResultsDialog::kHelpButton, &CMultipleRunResultsDialog::OnHelp)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_BN_CLICKED(CMultipleRunResultsDialog::kCreateDatafileButton, &CMultipleRunResultsDialog::OnCreateDatafile)
END_MESSAGE_MAP()

CMultipleRunResultsDialog::CMultipleRunResultsDialog(CMultipleRun* run, Model* model, CWnd* parent)
    : CDialog(IDD, parent), multipleRun(run), model(model) {
    // As on the wizard pages, the template is replaced before the window is created.
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

CMultipleRunResultsDialog::~CMultipleRunResultsDialog() = default;

void CMultipleRunResultsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kColumnList, columnList);
    DDX_Control(dx, kResultList, resultList);
}

BOOL CMultipleRunResultsDialog::OnInitDialog() {
    // The base call attaches columnList and resultList through DoDataExchange; everything below
    // relies on that.
    CDialog::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    icon = ::LoadIconW(LibraryModule(), MAKEINTRESOURCEW(kIcon));
    if (icon) SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    // Keeps the selected row visible when the focus moves to a button, so the user can see which
    // run the set values button will use.
    resultList.ModifyStyle(0, LVS_SHOWSELALWAYS);
    resultList.InsertColumn(0, MulrunText(L"Step", L"Step").c_str(), LVCFMT_RIGHT, 50);
    const MulrunSettings* settings = multipleRun ? multipleRun->GetSettings() : nullptr;
    // Decides the layout of the whole table: with a result column the variables start at column 2,
    // without it at column 1.
    hasResultColumn = settings && settings->resultVariable;
    int column = 1;
    if (hasResultColumn) {
        MyString header;
        multipleRun->GetResultVariableText(header);
        resultList.InsertColumn(column++, header.Text(), LVCFMT_RIGHT, 110);
        // The item data is a source number: 0 for the results, i + 1 for variable i.
        // OnCreateDatafile reads it back and SourceValues decodes it, so the list box position
        // carries no meaning.
        columnList.SetItemData(columnList.AddString(header.Text()), 0);
    }
    const int variables = settings ? settings->GetVariableCount() : 0;
    for (int i = 0; i < variables; ++i) {
        const MyString header = MulrunVariableHeader(*settings->GetVariable(i));
        resultList.InsertColumn(column++, header.Text(), LVCFMT_RIGHT, 110);
        columnList.SetItemData(columnList.AddString(header.Text()), static_cast<DWORD_PTR>(i + 1));
    }
    if (hasResultColumn || variables > 0) {
        const std::vector<double> results = hasResultColumn ? multipleRun->GetResults() : std::vector<double>{};
        // Without a result column the first variable sets the number of rows. The condition above
        // ensures that it exists in that case.
        const int count = hasResultColumn ? static_cast<int>(results.size()) : settings->GetVariable(0)->ValueCount();
        // One slot per list column, so that a clicked column indexes the record directly: the
        // step, the result and 3 variables make 5 slots.
        const size_t slots = 1 + (hasResultColumn ? 1 : 0) + variables;
        rows.assign(count, MulrunDataStruct{});
        for (int i = 0; i < count; ++i) {
            // The user sees steps from 1, while the last argument stores the run index from 0 as
            // item data. Sorting and OnSetValues depend on that index.
            resultList.InsertItem(LVIF_TEXT | LVIF_PARAM, i, platform::FormatW(L"%d", i + 1).c_str(), 0, 0, 0, i);
            // Slots start as NaN, so a variable with fewer values than there are rows sorts as
            // missing there and does not pass for 0.
            rows[i].numbers.assign(slots, std::numeric_limits<double>::quiet_NaN());
            rows[i].numbers[0] = i;
        }
        // The cells are filled while row i still holds run i. That ends with the first sort, so
        // SortByColumn must come after this block.
        int slot = 1;
        if (hasResultColumn) {
            for (int i = 0; i < count; ++i) {
                resultList.SetItemText(i, slot, Number(results[i]).c_str());
                rows[i].numbers[slot] = results[i];
            }
            ++slot;
        }
        for (int v = 0; v < variables; ++v, ++slot) {
            const std::vector<double> values = ValuesOf(*settings->GetVariable(v));
            // Both limits matter: values beyond the last row are dropped, and rows beyond the last
            // value keep an empty cell.
            for (int i = 0; i < count && i < static_cast<int>(values.size()); ++i) {
                resultList.SetItemText(i, slot, Number(values[i]).c_str());
                rows[i].numbers[slot] = values[i];
            }
        }
    }
    // All columns start selected, so a data file contains everything unless the user deselects
    // some.
    for (int i = 0; i < columnList.GetCount(); ++i) columnList.SetSel(i, TRUE);
    RestoreDialogPlacement(*this, kPlacementName, PlacementRule::kScaled);
    // Opens sorted by result, smallest first with failed runs above it, or by step if there is no
    // result column.
    SortByColumn(hasResultColumn ? 1 : 0);
    // Puts the dialog above other windows; the flags leave the restored position and size alone.
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
    return TRUE;
}

BOOL CMultipleRunResultsDialog::DestroyWindow() {
    // The rectangle has to be saved while the window still exists, hence before the base call.
    if (m_hWnd) {
        RECT rect{};
        GetWindowRect(&rect);
        SaveDialogPlacement(kPlacementName, rect);
    }
    return CDialog::DestroyWindow();
}

void CMultipleRunResultsDialog::OnDestroy() {
    CDialog::OnDestroy();
    rows.clear();
    icon = nullptr;  // a shared resource icon: nothing to free
}

// The order is ascending for each click; a second click on the same column does not reverse it.
// The context can live on the stack because SortItems returns after the sorting is done.
void CMultipleRunResultsDialog::SortByColumn(int column) {
    MulrunSortContext context{&rows, column};
    resultList.SortItems(&CompareRuns, reinterpret_cast<DWORD_PTR>(&context));
}

void CMultipleRunResultsDialog::OnColumnClickResultList(NMHDR* header, LRESULT* result) {
    SortByColumn(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
    *result = 0;
}

void CMultipleRunResultsDialog::OnClickResultList(NMHDR* header, LRESULT* result) {
    SelectRowBesideClick(resultList, header);
    *result = 0;
}

void CMultipleRunResultsDialog::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    // Selects the first row on showing, so the set values button has a run to work with from the
    // start.
    if (show && resultList.GetItemCount() > 0) resultList.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CMultipleRunResultsDialog::OnSetValues() {
    const int selected = resultList.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0) return;
    // After sorting, the row position says nothing about the run: row 0 may hold run 7. The item
    // data still does.
    const int k = static_cast<int>(resultList.GetItemData(selected));
    const MulrunSettings* settings = multipleRun ? multipleRun->GetSettings() : nullptr;
    if (!settings || settings->GetVariableCount() == 0) {
        if (model)
            model->GetLog().LogError(MulrunText(L"NoParamsInitialToTransfer", L"No parameters/initial values to transfer").c_str());
        return;
    }
    // Applies the values of run k for all varied variables, so the experiment gets the complete
    // set that belongs to that run.
    for (int i = 0; i < settings->GetVariableCount(); ++i) settings->GetVariable(i)->ApplyRunValue(k);
    if (model)
        model->GetLog().LogInformation(MulrunText(L"TransferredParamsInitials",
                                         L"Transferred the selected parameters/initial values to the experiment")
                                  .c_str());
}

void CMultipleRunResultsDialog::OnHelp() { ShowMulrunResultsHelp(multipleRun, 1); }

void CMultipleRunResultsDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (!info) return;
    // Limits how small the user can drag the window, since OnSize subtracts fixed distances from
    // its width and height.
    info->ptMinTrackSize.x = kMinimumWidth;
    info->ptMinTrackSize.y = kMinimumHeight;
}

void CMultipleRunResultsDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // A size message can arrive before the controls are attached; there is nothing to arrange
    // then.
    if (!resultList.GetSafeHwnd()) return;
    auto rectOf = [this](int id) {
        CRect rect;
        if (CWnd* item = GetDlgItem(id)) {
            item->GetWindowRect(&rect);
            // GetWindowRect gives screen coordinates, but MoveWindow expects those of the dialog.
            ScreenToClient(&rect);
        }
        return rect;
    };
    auto move = [this](int id, int left, int top, int width, int height) {
        if (CWnd* item = GetDlgItem(id)) item->MoveWindow(left, top, width, height);
    };
    // Leaves a strip of 195 at the bottom for the other controls: with cy 600 the list runs from
    // 10 to 405, and the row placed at cy - 185 begins at 415.
    resultList.MoveWindow(10, 10, cx - 20, cy - 195 - 10);
    const CRect help = rectOf(kHelpButton), close = rectOf(IDOK), create = rectOf(kCreateDatafileButton);
    const CRect text = rectOf(kDatafileText), list = rectOf(kColumnList), group = rectOf(kDatafileGroup);
    const CRect set = rectOf(kSetValuesButton), push = rectOf(kPushStatic);
    // The bottom row is laid out from the right. With cx 600 and two buttons 75 wide, help starts
    // at 600 - 10 - 75 = 515 and the other at 515 - 10 - 75 = 430.
    const int helpLeft = cx - 10 - help.Width();
    move(kHelpButton, helpLeft, cy - 10 - help.Height(), help.Width(), help.Height());
    move(IDOK, helpLeft - 10 - close.Width(), cy - 10 - close.Height(), close.Width(), close.Height());
    const int createLeft = cx - 52 - create.Width();
    move(kCreateDatafileButton, createLeft, cy - 52 - create.Height(), create.Width(), create.Height());
    move(kDatafileText, createLeft, cy - 80 - text.Height(), text.Width(), text.Height());
    // Keeps its left edge and height and takes up the change in width, ending 10 before the create
    // button.
    move(kColumnList, list.left, cy - 50 - list.Height(), createLeft - 10 - list.left, list.Height());
    move(kDatafileGroup, group.left, cy - 40 - group.Height(), cx - 10 - group.left, group.Height());
    move(kSetValuesButton, set.left, cy - 185, set.Width(), set.Height());
    move(kPushStatic, push.left, cy - 185, push.Width(), push.Height());
    Invalidate();
}

MyString CMultipleRunResultsDialog::ProposedDataFileName(const Model* model) {
    MyString name;
    if (model) model->GetExperimentName(name);
    std::wstring text = name.Text();
    // Turns "test.exp" into "test.csv". The comparison is case-sensitive, so "A.EXP" becomes
    // "A.EXP.csv", and a name that is just ".exp" is not cut to nothing.
    if (text.size() > 4 && text.compare(text.size() - 4, 4, L".exp") == 0) text.resize(text.size() - 4);
    text += L".csv";
    MyString proposed;
    proposed.AssignWide(text.c_str());
    return proposed;
}

// Decodes the source numbers set in OnInitDialog: 0 is the results, n is variable n - 1. A missing
// run, settings or variable gives an empty column.
std::vector<double> CMultipleRunResultsDialog::SourceValues(int source) const {
    if (!multipleRun) return {};
    if (source == 0) return multipleRun->GetResults();
    const MulrunVar* varied = multipleRun->GetSettings() ? multipleRun->GetSettings()->GetVariable(source - 1) : nullptr;
    return varied ? ValuesOf(*varied) : std::vector<double>{};
}

// Writes tab-separated columns without a header line. The values are fetched anew from the run, so
// the lines follow the order of the runs and not the sorting of the table.
std::string CMultipleRunResultsDialog::DataFileText(const std::vector<int>& sources) const {
    std::vector<std::vector<double>> columns;
    for (int source : sources) columns.push_back(SourceValues(source));
    std::string text;
    // The first chosen column sets the number of lines; a longer column after it is cut to that
    // length.
    const size_t lines = columns.empty() ? 0 : columns[0].size();
    for (size_t j = 0; j < lines; ++j) {
        for (size_t c = 0; c < columns.size(); ++c) {
            if (c > 0) text += '\t';
            // A column shorter than the first leaves its cell empty.
            if (j < columns[c].size()) text += platform::FormatA("%.13lg", columns[c][j]);
        }
        text += "\r\n";
    }
    return text;
}

void CMultipleRunResultsDialog::OnCreateDatafile() {
    const MyString proposed = ProposedDataFileName(model);
    CFileDialog dialog(FALSE, L"*.csv", proposed.Text(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, GetDataFileFilter());
    if (dialog.DoModal() != IDOK) return;
    std::vector<int> sources;
    // GetSel gives a negative number on an error, so the test is for above 0 and not just for
    // non-zero.
    for (int i = 0; i < columnList.GetCount(); ++i)
        if (columnList.GetSel(i) > 0) sources.push_back(static_cast<int>(columnList.GetItemData(i)));
    const std::string path = platform::WideToFileName(dialog.GetPathName().GetString());
    // A failed write is reported in the model's log; without a model there is no message.
    if (!platform::WriteFileAtomic(path, DataFileText(sources)) && model)
        model->GetLog().LogError(MulrunText(L"ErrorCreatingDatafile", L"Error creating a data file").c_str());
}

void RunMultipleRunResultsDialog(Model* model) {
    // Without a model or a multiple run no dialog appears. Otherwise the call returns after the
    // user has closed it, and both objects have to stay alive until then because the dialog keeps
    // pointers to them.
    CMultipleRun* run = model ? model->GetMultipleRun() : nullptr;
    if (!run) return;
    CMultipleRunResultsDialog dialog(run, model);
    dialog.DoModal();
}
