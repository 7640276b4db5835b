// The "Search" page of the motor editor (template 1001): up to four ticked
// criterion rows, each a database column and a lower and upper value; "Find
// now" lists the matching motors with one column per criterion, and "Show
// selected motor" (or a double click on a result) selects that motor in the
// editor and shows the "Grid" page.
#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/layoutmanager.h"
#include "torvane/MyListCtrl.h"

class CGeneralDialog;
class MyMotor;
class MyMotorManagement;

class MyFormViewDialog : public CDialog {
public:
    enum { IDD = 1001 };
    // Controls of template 1001.
    static constexpr int kFindNow = 1044;
    static constexpr int kShowSelected = 1027;
    static constexpr int kFindIcon = 1045;
    static constexpr int kResults = 1025;
    static constexpr int kFindLabel = 1046;
    static constexpr int kBetweenLabel = 1032;
    static constexpr int kAndLabel = 1033;
    static constexpr int kResultLabel = 1047;
    // The criterion rows: check box, parameter list, lower and upper value.
    struct CriterionRow {
        int check, list, lower, upper;
    };
    static constexpr CriterionRow kRows[4] = {
        {1018, 1021, 1016, 1020}, {1019, 1023, 1017, 1022}, {1028, 1031, 1029, 1030}, {1036, 1039, 1037, 1038}};
    // The search page's icon.
    static constexpr UINT kFindIconResource = 1015;

    MyFormViewDialog();
    ~MyFormViewDialog() override;

    // Row 1 ticked only, the four lists refilled from the editor's database
    // (no entry chosen), the controls shown as the ticks say; the value
    // fields keep their texts.
    virtual void FillCriteria(CGeneralDialog* editor);
    // Shows the ticked rows' controls; "Find now" and the labels with at
    // least one ticked row, "Show selected motor" with a selected result.
    virtual void UpdateControls();
    void FindNow();
    void ShowSelectedMotor();
    // The result list's order: the criterion's values for two numbers of the
    // column's parameter, else the texts without case; negated descending.
    static int CALLBACK CompareResultRows(LPARAM first, LPARAM second, LPARAM sortInfo);

    HICON m_findIcon = nullptr;
    int m_useCriterion[4] = {0, 0, 0, 0};

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter and Escape leave the page as it is.
    void OnOK() override {}
    void OnCancel() override {}
    void OnCriterionClicked();
    void OnResultChanged(NMHDR* header, LRESULT* result);
    void OnResultDoubleClick(NMHDR* header, LRESULT* result);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void ReadChecks();
    // The editor that holds the page (the tab container's parent).
    CGeneralDialog* Editor();

    CComboBox m_lists[4];
    CButton m_findIconButton;
    MyListCtrl m_results;
    COXLayoutManager m_layout;
    // The column names the lists' entries stand for (an entry's data is an
    // index here), so that a database replaced meanwhile leaves none dangling.
    std::vector<std::wstring> m_columnNames;
};
