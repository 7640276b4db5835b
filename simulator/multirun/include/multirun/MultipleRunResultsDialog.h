// The results of a model's last multiple run as a table: one row per run
// with its result and the value of every varied variable in it. Rows sort
// by a column click (always ascending); Set Values writes the values of the
// selected run back into the model; Create Datafile writes chosen columns to
// a tab-separated data file.
//
// The dialog runs modally while its caller holds the simulation lock, so
// the multiple run does not change while it is open.
#pragma once

#include <string>
#include <vector>

#include "app/ThemeListCtrl.h"
#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"

class CMultipleRun;
class Model;
class MulrunVar;

// The numbers of one table row: the run index, then one slot per further
// column in column order (NaN where the column has no value for the run).
struct MulrunDataStruct {
    std::vector<double> numbers;
};

class VELTRA_EXPORT CMultipleRunResultsDialog : public CDialog {
public:
    enum { IDD = 144 };
    static constexpr int kResultList = 1111;
    static constexpr int kPushStatic = 1176;
    static constexpr int kSetValuesButton = 1175;
    static constexpr int kDatafileGroup = 1182;
    static constexpr int kColumnList = 1417;
    static constexpr int kDatafileText = 1178;
    static constexpr int kCreateDatafileButton = 1177;
    static constexpr int kHelpButton = 1124;
    // The library icon the result dialogs show.
    static constexpr int kIcon = 150;
    static constexpr int kMinimumWidth = 295;
    static constexpr int kMinimumHeight = 260;
    static constexpr const wchar_t* kPlacementName = L"MultipleRunResultsDialog";

    CMultipleRunResultsDialog(CMultipleRun* run, Model* model, CWnd* parent = nullptr);
    ~CMultipleRunResultsDialog() override;

    BOOL DestroyWindow() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    // Sorts the rows ascending by a column (0 the step).
    void SortByColumn(int column);
    // The name the save dialog proposes: the experiment's name (".exp"
    // dropped) with ".csv".
    static MyString ProposedDataFileName(const Model* model);
    // The data file's text of the columns (0 the result, k + 1 variable k)
    // in the order given: a line per value of the first column, values
    // tab-separated ("%.13lg"), CR LF line ends, no header.
    std::string DataFileText(const std::vector<int>& sources) const;

    HICON icon = nullptr;
    CMultipleRun* multipleRun;  // not owned
    std::vector<MulrunDataStruct> rows;
    Model* model;  // not owned
    CListBox columnList;
    CThemeListCtrl resultList;

protected:
    void OnDestroy();
    void OnColumnClickResultList(NMHDR* header, LRESULT* result);
    void OnClickResultList(NMHDR* header, LRESULT* result);
    void OnShowWindow(BOOL show, UINT status);
    void OnSetValues();
    void OnHelp();
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnCreateDatafile();
    DECLARE_MESSAGE_MAP()

private:
    // The values of a column source (0 the results, k + 1 variable k).
    std::vector<double> SourceValues(int source) const;
    bool hasResultColumn = false;
};

// Texts the three result dialogs share.
// The header of a varied variable's column: its label (else its name) with
// " {unit}" when it has one; "name(not found)" when unbound.
VELTRA_EXPORT MyString MulrunVariableHeader(const MulrunVar& varied);
// A click beside a list's first column selects the row at its height.
void SelectRowBesideClick(CListCtrl& list, const NMHDR* header);
// The help topic of a run type (kind as given).
void ShowMulrunResultsHelp(const CMultipleRun* run, int kind);

// The model's results dialog as its opener runs it (the model holds the
// simulation lock); nothing without a multiple run.
VELTRA_EXPORT void RunMultipleRunResultsDialog(Model* model);
