// The parameters and initial values page of the multiple-run wizard.

#include "model/ModelWindows.h"
#include "multirun/MulrunParsInitsPage.h"

#include <cfloat>
#include <vector>

#include "MulrunWizardTexts.h"
#include "app/SpinStepValue.h"
#include "base/SimulatorResources.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "multirun/MultipleRun.h"
#include "multirun/MultipleRunWizardSheet.h"
#include "platform/commctrl.h"

namespace {

using Page = CMulrunParsInitsPage;

// The descriptions of the run types 0 to 10.
struct MulrunParsDescription {
    // Passed to MulrunText together with the English text below it, as are the column titles in
    // OnSetActive.
    const wchar_t* key;
    const wchar_t* english;
};
// The position of an entry is its run type: DescriptionOf indexes the table with the type itself,
// so entry 0 is the parameter sweep and entry 5 the sensitivity analysis. An entry inserted in the
// middle would shift the description of each type after it.
const MulrunParsDescription kMulrunParsDescriptions[] = {
    {L"MulRunDescrChooseParameterSweep",
     L"Parameter Sweep: Choose the Parameters/Initial values that will be changed during the multiple run simulation"},
    {L"MulRunDescrChooseOptimization",
     L"Optimization: Choose the parameters/initial values that may be changed by the optimization method."},
    {L"MulRunDescrChooseCurveFitting",
     L"Curve Fitting: Choose the parameters/initial values that can be changed to find an optimal fit."},
    {L"MulRunDescrChooseMonteCarlo",
     L"Monte Carlo Analysis: Choose the statistical distribution for the parameters/initial values"},
    {L"MulRunDescrChooseDLL", L"DLL: Choose the Parameters which may be changed by the DLL multiple run routine"},
    {L"MulRunDescrChooseSensitivityAnalysis",
     L"Parameter Sensitivity is the change in result divided by the parameter change. Choose the "
     L"parameters/initial values for which the sensitivity should be obtained."},
    {L"MulRunDescrChooseSingleParameterToleranceAnalysis",
     L"Single Parameter Tolerance Analysis: Choose the Parameters for which the tolerance should be obtained"},
    {L"MulRunDescrChooseMultipleParameterToleranceAnalysis",
     L"Multiple Parameter Tolerance Analysis: Choose the Parameters for which the combined tolerance should be "
     L"obtained"},
    {L"MulRunDescrChooseToleranceAnalysis",
     L"Tolerance Analysis: Choose the Parameters for which the tolerance should be obtained"},
    {L"MulRunDescrChooseToleranceMonteCarloAnalysis",
     L"Monte Carlo Analysis: Choose the statistical distribution for the parameters/initial values"},
    {L"MulRunDescrChooseVariationAnalysis",
     L"Variation Analysis: Choose the initial statistical distribution for the parameters/initial values."},
};

// The value spins: the field each steps and its lower bound.
struct MulrunValueSpin {
    // Control ID, compared with the id that the range notification delivers to OnValueSpin.
    int spin;
    // A pointer to member lets one handler step whichever page field belongs to the spin, through
    // this->*spin.field.
    double Page::*field;
    // Handed to SpinStepValue as the lower limit. -DBL_MAX puts no practical limit on a value,
    // while deviation, percentage and nominal value stop at 0.
    double lower;
};
// Needs one entry for each spin that the page reacts to, because OnValueSpin does nothing for an
// ID it cannot find here.
const MulrunValueSpin kMulrunValueSpins[] = {
    {Page::kMinimumSpin, &Page::minimumValue, -DBL_MAX},  {Page::kMaximumSpin, &Page::maximumValue, -DBL_MAX},
    {Page::kMeanSpin, &Page::meanValue, -DBL_MAX},        {Page::kDeviationSpin, &Page::deviationValue, 0.0},
    {Page::kPercentageSpin, &Page::percentageValue, 0.0}, {Page::kNominalSpin, &Page::nominalValue, 0.0},
};

// Types 5 to 9 have two extra list columns in place of the sweep column. OnSetActive makes the
// columns and UpdateRow fills them with this same test, which keeps titles and cells in step.
bool MulrunToleranceKind(int runType) { return runType >= 5 && runType <= 9; }
// Types 1 and 2 have just the four common list columns. It is only asked after MulrunToleranceKind
// has said no, though the two ranges do not overlap anyway.
bool MulrunOptimizingKind(int runType) { return runType == 1 || runType == 2; }

// %lg gives six significant digits, so the list shows a rounded value: 1234567 appears as
// 1.23457e+06. The number kept in the variable is not touched by this.
MyString MulrunNumberText(double value) {
    MyString text;
    text.Format(L"%lg", value);
    return text;
}

}  // namespace

// The edit fields show one variable at a time, the one at selectedIndex. UpdateData(TRUE) brings
// the controls into the page's fields, WriteSelected carries these to the MulrunVar, and
// ShowSelected goes the other way. A handler that changes the selection therefore has to store
// first, then move selectedIndex, then show.
IMPLEMENT_DYNCREATE(CMulrunParsInitsPage, CMulrunWizardPage)

BEGIN_MESSAGE_MAP(CMulrunParsInitsPage, CMulrunWizardPage)
    ON_BN_CLICKED(CMulrunParsInitsPage::kAddButton, &CMulrunParsInitsPage::OnAdd)
    ON_NOTIFY(NM_CLICK, CMulrunParsInitsPage::kList, &CMulrunParsInitsPage::OnListClick)
    ON_NOTIFY(LVN_ITEMCHANGED, CMulrunParsInitsPage::kList, &CMulrunParsInitsPage::OnListItemChanged)
    ON_BN_CLICKED(CMulrunParsInitsPage::kLinearRadio, &CMulrunParsInitsPage::OnStoreSelected)
    ON_BN_CLICKED(CMulrunParsInitsPage::kLogarithmicRadio, &CMulrunParsInitsPage::OnStoreSelected)
    ON_BN_CLICKED(CMulrunParsInitsPage::kDeleteButton, &CMulrunParsInitsPage::OnDelete)
    ON_BN_CLICKED(CMulrunParsInitsPage::kUniformRadio, &CMulrunParsInitsPage::OnDistributionClicked)
    ON_BN_CLICKED(CMulrunParsInitsPage::kGaussianRadio, &CMulrunParsInitsPage::OnDistributionClicked)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, CMulrunParsInitsPage::kMinimumSpin, CMulrunParsInitsPage::kNominalSpin,
                    &CMulrunParsInitsPage::OnValueSpin)
    ON_EN_SETFOCUS(CMulrunParsInitsPage::kMinimumEdit, &CMulrunParsInitsPage::OnStoreSelected)
    ON_EN_SETFOCUS(CMulrunParsInitsPage::kMaximumEdit, &CMulrunParsInitsPage::OnStoreSelected)
    ON_EN_SETFOCUS(CMulrunParsInitsPage::kMeanEdit, &CMulrunParsInitsPage::OnStoreSelected)
    ON_EN_SETFOCUS(CMulrunParsInitsPage::kDeviationEdit, &CMulrunParsInitsPage::OnStoreSelected)
    ON_EN_SETFOCUS(CMulrunParsInitsPage::kNominalEdit, &CMulrunParsInitsPage::OnStoreSelected)
    ON_EN_SETFOCUS(CMulrunParsInitsPage::kPercentageEdit, &CMulrunParsInitsPage::OnStoreSelected)
    ON_BN_CLICKED(CMulrunParsInitsPage::kAddGroupButton, &CMulrunParsInitsPage::OnAddGroup)
END_MESSAGE_MAP()

CMulrunParsInitsPage::CMulrunParsInitsPage() : CMulrunWizardPage(IDD) {
    // Set in the constructor so that the template is in place before the window is created.
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

// Works in both directions. When reading, the exchange stops at the first control that fails, so
// fields listed before it already hold the new input and those after it keep their old values. The
// order of the lines decides which is which.
void CMulrunParsInitsPage::DoDataExchange(CDataExchange* dx) {
    CMulrunWizardPage::DoDataExchange(dx);
    DDX_Control(dx, kNominalSpin, nominalSpin);
    DDX_Control(dx, kPercentageSpin, percentageSpin);
    DDX_Control(dx, kDeviationSpin, deviationSpin);
    DDX_Control(dx, kMeanSpin, meanSpin);
    DDX_Control(dx, kMinimumSpin, minimumSpin);
    DDX_Control(dx, kMaximumSpin, maximumSpin);
    DDX_Control(dx, kList, variableList);
    // The radio group gives a position, 0 for the first button, whereas the variable stores 1 for
    // linear. WriteSelected and ShowSelected convert between the two.
    DDX_Radio(dx, kLinearRadio, sweepIndex);
    DDX_Text(dx, kMaximumEdit, maximumValue);
    DDX_Text(dx, kMinimumEdit, minimumValue);
    DDX_Text(dx, kMeanEdit, meanValue);
    DDX_Text(dx, kDeviationEdit, deviationValue);
    DDX_Radio(dx, kUniformRadio, distributionIndex);
    DDX_Text(dx, kPercentageEdit, percentageValue);
    // Has to follow the exchange of its own edit field, because a validation failure puts the
    // focus on the control exchanged last. A percentage outside 0 to 1e307 makes UpdateData return
    // FALSE.
    DDV_MinMaxDouble(dx, percentageValue, 0.0, 1e307);
    DDX_Text(dx, kNominalEdit, nominalValue);
    DDX_Text(dx, kDescription, descriptionText);
}

// Sets up what does not depend on the run type. The list columns do depend on it and are made in
// OnSetActive.
BOOL CMulrunParsInitsPage::OnInitDialog() {
    CMulrunWizardPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    const std::pair<CSpinButtonCtrl*, int> spins[] = {{&minimumSpin, kMinimumEdit}, {&maximumSpin, kMaximumEdit},
                                                      {&meanSpin, kMeanEdit},       {&deviationSpin, kDeviationEdit},
                                                      {&percentageSpin, kPercentageEdit}, {&nominalSpin, kNominalEdit}};
    for (const auto& [spin, edit] : spins) {
        spin->SetBuddy(GetDlgItem(edit));
        // The spin does not hold the value. It rests at 10 with one step free on either side, and
        // serves only to tell OnValueSpin the direction; the stepping itself is done on the page's
        // field.
        spin->SetRange(9, 11);
        spin->SetPos(10);
    }
    // Keeps the selected row marked while the focus is in an edit field, so the user can still see
    // which variable the values belong to.
    variableList.ModifyStyle(0, LVS_SHOWSELALWAYS);
    return TRUE;
}

MyString CMulrunParsInitsPage::DescriptionOf(int runType) {
    MyString text;
    // The limit comes from the table, so a new entry at its end is accepted without a change here.
    // Types such as -1 or 11 get the fallback text.
    if (runType >= 0 && runType < static_cast<int>(std::size(kMulrunParsDescriptions)))
        text.AssignWide(MulrunText(kMulrunParsDescriptions[runType].key, kMulrunParsDescriptions[runType].english).c_str());
    else text.AssignWide(L"Unknown method: Just do something");
    return text;
}

// Builds the columns anew at each activation, since they depend on the run type in the working
// settings. CheckAndStore removes them when the page is left, and the two must stay paired.
BOOL CMulrunParsInitsPage::OnSetActive() {
    EnableWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    MulrunSettings* working = Working();
    // Without working settings the page behaves as for type 0 with an empty list.
    const int t = working ? working->RunType : 0;
    struct Column {
        const wchar_t* key;
        const wchar_t* english;
        int width;
    };
    // These four have the fixed positions 0 to 3 that UpdateRow writes to; any extra column starts
    // at 4.
    std::vector<Column> columns = {
        {L"Name", L"Name", 120}, {L"Type", L"Type", 75}, {L"Minimum", L"Minimum", 65}, {L"Maximum", L"Maximum", 65}};
    // Types 5 to 9 end up with six columns, types 1 and 2 with four, and the others, such as 0, 3
    // and 10, with five.
    if (MulrunToleranceKind(t)) {
        columns.push_back({L"NominalValue", L"Nominal Value", 65});
        columns.push_back({L"Deviation", L"Deviation", 65});
    } else if (!MulrunOptimizingKind(t)) {
        columns.push_back({L"Sweep", L"Sweep", 67});
    }
    for (size_t i = 0; i < columns.size(); ++i)
        variableList.InsertColumn(static_cast<int>(i), MulrunText(columns[i].key, columns[i].english).c_str(),
                                  LVCFMT_LEFT, columns[i].width);
    // Remembered so that CheckAndStore removes exactly the columns inserted here.
    columnCount = static_cast<int>(columns.size());
    // Comes after the columns, because the cell texts need them, and before the visibility below,
    // because it loads distributionIndex from the selected variable.
    RefreshList();
    // Type 9 counts both as a tolerance kind, for its columns, and as Monte Carlo, for its
    // controls.
    const bool monteCarlo = t == 3 || t == 9;
    const bool nominal = t != 0 && !monteCarlo;
    // Type 10 is left out: it shows the nominal value but no percentage.
    const bool percentage = t == 4 || (t >= 5 && t <= 8) || t > 10;
    ShowControls({kLinearRadio, kLogarithmicRadio, kSweepGroup}, t == 0);
    ShowControls({kUniformRadio, kGaussianRadio, kDistributionGroup}, monteCarlo);
    ShowControls({kMeanStatic, kMeanEdit, kMeanSpin, kDeviationStatic, kDeviationEdit, kDeviationSpin},
                 monteCarlo && distributionIndex == 1);
    ShowControls({kNominalStatic, kNominalEdit, kNominalSpin}, nominal);
    ShowControls({kPercentageStatic, kPercentageEdit, kPercentageSpin, kPercentSign}, percentage);
    descriptionText = DescriptionOf(t);
    // RefreshList has already sent the fields to the controls, but before descriptionText was set,
    // so a second transfer is needed.
    UpdateData(FALSE);
    return CMulrunWizardPage::OnSetActive();
}

// If a control cannot be read, nothing is written, so a partly read set of fields does not reach
// the variable.
void CMulrunParsInitsPage::StoreSelected() {
    if (UpdateData(TRUE)) WriteSelected();
}

void CMulrunParsInitsPage::WriteSelected() {
    MulrunSettings* working = Working();
    // selectedIndex is -1 when there is no variable to edit, in which case the field values are
    // dropped.
    if (!working || selectedIndex < 0 || selectedIndex >= working->GetVariableCount()) return;
    MulrunVar& varied = *working->Variables[selectedIndex];
    varied.SetRangeDisplay(minimumValue, maximumValue);
    varied.SetMeanDisplay(meanValue);
    varied.SetDeviationDisplay(deviationValue);
    // Radio position 0, uniform, is stored as 1 and the other position as 0. The next line does
    // the same for linear and logarithmic, and ShowSelected turns both back.
    varied.Distribution = distributionIndex == 0 ? 1 : 0;
    varied.SweepMethod = sweepIndex == 0 ? 1 : 0;
    varied.SetTolerancePercentage(percentageValue);
    // Last, so that the nominal value stays as typed whatever the range.
    varied.SetNominalDisplay(nominalValue);
    // Rewrites the one row in place, which leaves the selection alone; a full refill would have to
    // restore it.
    UpdateRow(selectedIndex, 0);
}

// A nonzero insert creates the row at index, zero rewrites an existing one. When filling an empty
// list, call it with rising indexes, as RefreshList does, so that row and variable index agree.
void CMulrunParsInitsPage::UpdateRow(int index, int insert) {
    MulrunSettings* working = Working();
    if (!working || index < 0 || index >= working->GetVariableCount()) return;
    const MulrunVar& varied = *working->Variables[index];
    MyString name(varied.Name);
    if (varied.variable) {
        MyString unit;
        if (varied.variable->AppendUnitText(unit)) {
            name.AppendWide(L" ");
            name.Append(unit);
        }
    } else {
        // An entry may have a name but no model variable. It stays in the list and is marked, in
        // English, as "K(not found)" for a variable K.
        name.AppendWide((L"(" + MulrunText(L"notfound", L"not found") + L")").c_str());
    }
    // Column 0 goes first, as inserting the item creates the row that the calls below fill.
    if (insert) variableList.InsertItem(index, name.GetString());
    else variableList.SetItemText(index, 0, name.GetString());
    // Stays in use when there is no variable, and for a type letter other than the three below.
    std::wstring type = MulrunText(L"Unknown", L"Unknown");
    if (varied.variable) {
        switch (varied.variable->GetVariableType()) {
            case 'P': type = MulrunText(L"Parameter", L"Parameter"); break;
            case 'B': type = MulrunText(L"DiscreteInitialValue", L"Discrete Initial Value"); break;
            case 'I': type = MulrunText(L"InitialValue", L"Initial Value"); break;
            default: break;
        }
    }
    variableList.SetItemText(index, 1, type.c_str());
    // Uses the same display getters as ShowSelected, so the row and the edit fields agree apart
    // from rounding.
    variableList.SetItemText(index, 2, MulrunNumberText(varied.GetMinimumDisplay()).GetString());
    variableList.SetItemText(index, 3, MulrunNumberText(varied.GetMaximumDisplay()).GetString());
    const int t = working->RunType;
    // Must use the same tests as OnSetActive, or texts would land in columns with another title or
    // in none.
    if (MulrunToleranceKind(t)) {
        variableList.SetItemText(index, 4, MulrunNumberText(varied.GetMeanDisplay()).GetString());
        variableList.SetItemText(index, 5, MulrunNumberText(varied.GetDeviationDisplay()).GetString());
    } else if (!MulrunOptimizingKind(t)) {
        const std::wstring sweep =
            varied.SweepMethod == 1 ? MulrunText(L"Linear", L"Linear") : MulrunText(L"Logarithmic", L"Logarithmic");
        variableList.SetItemText(index, 4, sweep.c_str());
    }
}

// Rebuilds the rows from the working settings, keeps the selection where it can and loads the edit
// fields. It overwrites what is in the controls, so input worth keeping has to be stored before
// the call.
BOOL CMulrunParsInitsPage::RefreshList() {
    MulrunSettings* working = Working();
    const int count = working ? working->GetVariableCount() : 0;
    // The selection is read from the list itself and before the rows are deleted, because
    // afterwards it is gone.
    selectedIndex = variableList.GetSafeHwnd() ? variableList.GetNextItem(-1, LVNI_SELECTED) : -1;
    if (selectedIndex == -1 && count > 0) selectedIndex = 0;
    // The list may still have one row more than the settings. If row 2 of three was just deleted,
    // the list reports 2 while count is 2, so the selection is dropped. If row 0 was deleted, 0
    // stays valid and now means the next variable.
    if (selectedIndex >= count) selectedIndex = -1;
    variableList.DeleteAllItems();
    for (int i = 0; i < count; ++i) UpdateRow(i, 1);
    if (selectedIndex >= 0) {
        // This raises an item change notification. OnListItemChanged ignores it because
        // selectedIndex already equals the row, which is why the index is settled before this
        // point.
        variableList.SetItemState(selectedIndex, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        variableList.EnsureVisible(selectedIndex, TRUE);
    }
    return ShowSelected();
}

// Counterpart of WriteSelected: copies the variable at selectedIndex into the fields and then to
// the controls, and adapts the controls to its distribution.
BOOL CMulrunParsInitsPage::ShowSelected() {
    MulrunSettings* working = Working();
    const int count = working ? working->GetVariableCount() : 0;
    if (selectedIndex >= 0 && selectedIndex < count) {
        const MulrunVar& varied = *working->Variables[selectedIndex];
        maximumValue = varied.GetMaximumDisplay();
        minimumValue = varied.GetMinimumDisplay();
        meanValue = varied.GetMeanDisplay();
        deviationValue = varied.GetDeviationDisplay();
        nominalValue = varied.GetNominalDisplay();
        distributionIndex = varied.GetDistribution() == 1 ? 0 : 1;
        sweepIndex = varied.SweepMethod == 1 ? 0 : 1;
        percentageValue = varied.GetTolerancePercentage();
    } else {
        // Neutral values for an empty selection: a range of 0 to 1, linear and uniform. Setting
        // selectedIndex to -1 also catches an index outside the list, and makes WriteSelected do
        // nothing.
        maximumValue = 1.0;
        percentageValue = 1.0;
        minimumValue = meanValue = deviationValue = nominalValue = 0.0;
        selectedIndex = -1;
        distributionIndex = 0;
        sweepIndex = 0;
    }
    const bool enabled = selectedIndex != -1;
    const int t = working ? working->RunType : 0;
    EnableControls({kMinimumEdit, kMinimumSpin, kMaximumEdit, kMaximumSpin}, enabled);
    // Repeated here, not only in OnSetActive, because each variable has its own distribution and
    // moving to another row can change what has to be visible.
    ShowControls({kMeanStatic, kMeanEdit, kMeanSpin, kDeviationStatic, kDeviationEdit, kDeviationSpin},
                 (t == 3 || t == 9) && distributionIndex != 0);
    EnableControls({kMeanEdit, kMeanSpin, kDeviationEdit, kDeviationSpin, kDistributionGroup, kUniformRadio,
                    kGaussianRadio, kLinearRadio, kLogarithmicRadio, kDeleteButton, kPercentageStatic,
                    kPercentageEdit, kPercentageSpin, kPercentSign},
                   enabled);
    return UpdateData(FALSE);
}

void CMulrunParsInitsPage::OnListClick(NMHDR* header, LRESULT* result) {
    // Writes to the variable at the current selectedIndex, so it has to run before RefreshList
    // takes over the list's selection.
    StoreSelected();
    const auto* click = reinterpret_cast<NMITEMACTIVATE*>(header);
    // A click beside the item itself, such as in another column, reports no item. The row is then
    // found by the height of the click, so that the whole line can be clicked.
    if (click->iItem == -1) {
        const int row = variableList.RowAtHeight(click->ptAction.y);
        if (row >= 0) variableList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    RefreshList();
    *result = 0;
}

void CMulrunParsInitsPage::OnListItemChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    // A variable selected with the keys (arrows, Home, End) shows its values
    // as a clicked one does; what was typed goes to the variable left. The
    // page's own refill selects the variable already shown.
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // One move of the selection sends several changes, among them the one for the row that loses
    // it. Only a row that becomes selected and is not yet shown gets through.
    if (!ListViewItemBecameSelected(change) || change->iItem == selectedIndex) return;
    // The order matters. Going from row 0 to row 1, the fields are first written to variable 0,
    // then the index becomes 1, and then variable 1 is loaded. With the index moved first,
    // variable 1 would get the values of variable 0.
    StoreSelected();
    selectedIndex = change->iItem;
    ShowSelected();
}

void CMulrunParsInitsPage::OnDistributionClicked() {
    // The new radio choice must be in the variable first, because RefreshList loads it back from
    // there and then shows or hides the mean and deviation controls.
    StoreSelected();
    RefreshList();
}

void CMulrunParsInitsPage::OnValueSpin(UINT id, NMHDR* header, LRESULT* result) {
    *result = 0;
    for (const MulrunValueSpin& spin : kMulrunValueSpins) {
        if (spin.spin != static_cast<int>(id)) continue;
        // Takes over what was typed, so that the step starts from the visible number and not from
        // an older one.
        UpdateData(TRUE);
        const int delta = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
        // Only the sign of the change counts: -1 gives 9, +1 gives 11 and 0 gives the rest
        // position 10.
        int position = delta < 0 ? 9 : delta > 0 ? 11 : 10;
        auto* control = static_cast<CSpinButtonCtrl*>(GetDlgItem(spin.spin));
        SpinStepValue(this->*spin.field, position, control, spin.lower, DBL_MAX, 0.0, 0.0);
        UpdateData(FALSE);
        // Reads the stepped value back from the control and writes it to the variable, which also
        // updates its row in the list.
        StoreSelected();
        return;
    }
}

void CMulrunParsInitsPage::OnDelete() {
    MulrunSettings* working = Working();
    const int row = variableList.GetNextItem(-1, LVNI_SELECTED);
    if (working && row >= 0 && row < working->GetVariableCount()) {
        // The settings hold plain pointers to objects made with new, so the object is freed while
        // its pointer can still be reached, just before the entry is removed.
        delete working->Variables[row];
        working->Variables.RemoveAt(row);
    }
    RefreshList();
}

// An element is identified by variable, row and column together, so two elements of one matrix can
// both be listed. Rows and columns count from 0. Without working settings the loop does not start
// and the answer is false.
bool CMulrunParsInitsPage::HasVariedElement(const Variable* variable, int row, int column) const {
    const MulrunSettings* working = Working();
    for (int i = 0; working && i < working->GetVariableCount(); ++i) {
        const MulrunVar* varied = working->Variables[i];
        if (varied->variable == variable && varied->row == row && varied->column == column) return true;
    }
    return false;
}

void CMulrunParsInitsPage::ShowError(const MyString& text) {
    MulrunMessageBox(this, text.GetString(), MulrunErrorCaption(), MB_OK);
}

// The text contains one %s, which is where the name goes.
void CMulrunParsInitsPage::ShowNamedError(const wchar_t* key, const wchar_t* english, const MyString& name) {
    ShowError(MyString(MulrunTextWith(key, english, name.GetString()).c_str()));
}

void CMulrunParsInitsPage::OnAdd() {
    MulrunSettings* working = Working();
    Model* model = sheet && sheet->multipleRun ? sheet->multipleRun->GetModel() : nullptr;
    // An index of -1, no selection, is allowed here; only an index beyond the list stops the
    // command.
    if (!working || !model || (selectedIndex >= 0 && selectedIndex >= working->GetVariableCount())) return;
    MyString chosen;
    int address = 0, rows = 0, columns = 0;
    if (!model->Windows().ChooseParsInitsOnName(lastChosenName, chosen, &address, &rows, &columns)) return;
    // A name that stands for more than one element is refused, for example 3 rows by 1 column.
    // This happens before lastChosenName is set, so the refused name is not offered next time.
    if (rows * columns > 1) {
        ShowNamedError(L"ParameterVectorNotSupported",
                       L"Parameter \"%s\": a complete vector is not supported yet.\nChoose "
                       L"every element separately.",
                       chosen);
        return;
    }
    lastChosenName = chosen;
    int row = 0, column = 0;
    Variable* variable = model->Variables().FindParameterWhenIdle(chosen, &row, &column, 1);
    if (!variable) return;
    if (variable->GetArithmeticType() == kArithmeticString) {
        ShowNamedError(L"ParameterOfTypeStringCannotBeResultVariable",
                       L"Parameter \"%s\" is of type string.\nIt cannot be chosen as an "
                       L"optimization variable.",
                       chosen);
        return;
    }
    if (variable->GetVariableType() == 'k') {
        ShowNamedError(L"VariableConstantNoOptimVar",
                       L"Variable \"%s\" is a constant.\nIt cannot be chosen as an optimization "
                       L"variable.",
                       chosen);
        return;
    }
    // A negative index, as for a name without one, counts as 0, so that a scalar is compared as
    // element 0,0.
    const int elementRow = row < 0 ? 0 : row, elementColumn = column < 0 ? 0 : column;
    if (HasVariedElement(variable, elementRow, elementColumn)) {
        ShowNamedError(L"ParameterNotAddedAlreadyPresentOptim",
                       L"Parameter \"%s\" cannot be added.\nIt is already present as an "
                       L"optimization variable.",
                       chosen);
        RefreshList();
        return;
    }
    // The object is handed over to the working settings, and OnDelete frees it when the user
    // removes it.
    working->AddVariable(new MulrunVar(variable, chosen, row, column));
    RefreshList();
}

// Adds the inputs found under a chosen part of the model. Unlike OnAdd it accepts vectors and
// matrices, by adding each element as its own entry.
void CMulrunParsInitsPage::OnAddGroup() {
    MulrunSettings* working = Working();
    Model* model = sheet && sheet->multipleRun ? sheet->multipleRun->GetModel() : nullptr;
    if (!working || !model) return;
    MyString chosen;
    const MyString explanation(MulrunText(L"ChooseHierarchyForParameters",
                                          L"Choose the part of the hierarchy for which all parameters should be "
                                          L"chosen.")
                                   .c_str());
    if (!model->Windows().ChooseModelName(MyString(), chosen, explanation)) return;
    std::vector<Variable*> found;
    model->Variables().CollectMatchingInputs(chosen, found);
    for (Variable* variable : found) {
        const int type = variable->GetArithmeticType();
        // Inputs that are neither real nor integer, or have no rows, are passed over without a
        // message, so one of them does not stop the rest of the group.
        if ((type != kArithmeticReal && type != kArithmeticInteger) || variable->rows < 1) continue;
        for (int r = 0; r < variable->rows; ++r) {
            for (int c = 0; c < variable->columns; ++c) {
                // Elements already listed are skipped silently, so choosing the same group twice
                // adds nothing the second time.
                if (HasVariedElement(variable, r, c)) continue;
                MyString name;
                variable->GetName(name, 0);
                MyString index;
                // Names count from 1, while the stored row and column count from 0. Element r = 1
                // of a 3 by 1 vector becomes "[2]", element r = 0, c = 2 of a 2 by 3 matrix
                // becomes "[1,3]", and a scalar gets no index.
                if (variable->rows * variable->columns > 1) {
                    if (variable->columns == 1) index.Format(L"[%d]", r + 1);
                    else index.Format(L"[%d,%d]", r + 1, c + 1);
                }
                name.Append(index);
                working->AddVariable(new MulrunVar(variable, name, r, c));
            }
        }
    }
    RefreshList();
}

// Shared by Next and Back. A return of true means the page is about to be left and its columns are
// gone, so call it only when leaving.
bool CMulrunParsInitsPage::CheckAndStore(bool needVariables) {
    // A failure to read does not stop the page: the checks use the fields as last read.
    if (UpdateData(TRUE)) WriteSelected();
    MulrunSettings* working = Working();
    const int t = working ? working->RunType : 0;
    // Type 0 has no nominal value field and is not checked. The limits themselves are allowed:
    // with a minimum of 0, a nominal value of 0 passes.
    if (t != 0 && nominalValue < minimumValue) {
        ShowError(MyString(MulrunText(L"NominalValueSmallerThanMinimum",
                                      L"The nominal value cannot be smaller than the minimum value")
                               .c_str()));
        return false;
    }
    if (t != 0 && nominalValue > maximumValue) {
        ShowError(MyString(
            MulrunText(L"NominalValueSmallerThanMaximum", L"The nominal value cannot be larger than the maximum value")
                .c_str()));
        return false;
    }
    // Only Next asks for a variable, so the user can still go back with an empty list.
    if (needVariables && (!working || working->GetVariableCount() == 0)) {
        ShowError(MyString(MulrunText(L"AtLeastOneParameter", L"At least one parameter should be specified").c_str()));
        return false;
    }
    // Runs from the last column to the first, so that the remaining indexes do not shift. It
    // stands after the checks, because a page that stays open must keep its columns, and without
    // it the next OnSetActive would add a second set.
    for (int c = columnCount - 1; c >= 0; --c) variableList.DeleteColumn(c);
    columnCount = 0;
    return true;
}

LRESULT CMulrunParsInitsPage::OnWizardNext() {
    // -1 tells the wizard to stay on this page.
    if (!CheckAndStore(true)) return -1;
    // Puts this page on the stack of visited pages, from which a later PopPage finds the way back.
    PushPage(IDD);
    return CMultipleRunWizardSheet::kCriteriumPage;
}

LRESULT CMulrunParsInitsPage::OnWizardBack() {
    if (!CheckAndStore(false)) return -1;
    return PopPage();
}
