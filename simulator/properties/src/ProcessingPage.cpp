// The processing page of the model properties.
//
// The page keeps two sets of settings, normal and debug; the list and the
// level radios show the current mode's warnings, and the option check boxes
// are shared by both modes (a debug option is stored with its normal
// value). The row edited follows the list's selection only on clicks in
// the list, level changes, mode changes, Restore Default and OK.

#include "properties/ProcessingPage.h"

#include <string>

#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "model/Model.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "platform/winapi.h"
#include "properties/ModelPropertiesSheet.h"

namespace {

using ProcessingIds = CProcessingPage;

// The three level radios must stay together and in this order. WS_GROUP on Ignore opens their
// group and WS_GROUP on the optimization box ends it, and DDX_Radio turns the position within the
// group into level 0, 1 or 2, the numbers LevelText and the settings use.
const platform::DialogItemTemplate kProcessingItems[] = {
    {ProcessingIds::kWarningsGroup, L"IDC_WARNINGS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 251, 198,
     L"Warnings / Errors"},
    {ProcessingIds::kModeLabel, L"IDC_MODE_SETTINGS_STATIC", WC_STATIC, SS_LEFT, 0, 14, 24, 60, 8, L"Mode Settings"},
    {ProcessingIds::kModeButton, L"IDC_MODE_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 76, 17, 24, 20, L""},
    {ProcessingIds::kMessageList, L"", WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 0, 14, 42,
     237, 140, L""},
    {ProcessingIds::kIgnore, L"IDC_IGNORE_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 14, 188,
     70, 10, L"Ignore"},
    {ProcessingIds::kWarning, L"IDC_WARNING_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 94, 188, 70, 10, L"Warning"},
    {ProcessingIds::kError, L"IDC_ERROR_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 174, 188, 70, 10, L"Error"},
    {ProcessingIds::kOptimizationGroup, L"IDC_MODEL_OPTIMIZATION_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 7,
     211, 251, 72, L"Model Optimization"},
    {ProcessingIds::kDependent, L"IDC_DEPENDENT_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 224, 116, 10,
     L"Transform dependent states"},
    {ProcessingIds::kAlgebraic, L"IDC_ALGEBRAIC_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 238, 116, 10,
     L"Solve algebraic variables"},
    {ProcessingIds::kCategories, L"IDC_CATEGORIES_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 252, 116, 10,
     L"Optimize equation structure"},
    {ProcessingIds::kRedundant, L"IDC_REDUNDANT_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP,
     PLATFORM_ITEM_HIDDEN, 14, 266, 116, 10, L"Remove redundant equations"},
    {ProcessingIds::kStatic, L"IDC_STATIC_EXPRESSIONS_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 136, 224,
     116, 10, L"Optimize static expressions"},
    {ProcessingIds::kDuplicate, L"IDC_DUPLICATE_EXPRESSIONS_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 136,
     238, 116, 10, L"Optimize duplicate expressions"},
    {ProcessingIds::kDivisions, L"IDC_DIVISIONS_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 136, 252, 116, 10,
     L"Optimize divisions"},
    {ProcessingIds::kShowResults, L"IDC_SHOW_RESULTS_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP,
     PLATFORM_ITEM_HIDDEN, 136, 266, 116, 10, L"Show results after processing"},
    {ProcessingIds::kRestoreDefault, L"IDC_RESTORE_DEFAULT_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 7, 290,
     70, 14, L"Restore Default"},
    {ProcessingIds::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 208, 290, 50, 14, L"Help"},
};
const platform::DialogTemplate kProcessingTemplate = {
    ProcessingIds::IDD, L"IDD_PROCESSING_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 265, 311, L"Processing", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kProcessingItems)};
const platform::ResourceEntry kProcessingResources[] = {PLATFORM_DIALOG(kProcessingTemplate)};
PLATFORM_MODULE_RESOURCES(kProcessingResources);

// Normal and debug values share the sections; the prefix "debug_" on the entry tells them apart.
constexpr const wchar_t* kProcessingWarningsSection = L"processing\\warnings";
constexpr const wchar_t* kProcessingOptionsSection = L"processing";

// The messages in the list's order, with the page's own defaults (Restore
// Default), which differ from the model properties' defaults for the
// debug levels of the two type conversions.
struct ProcessingWarningRow {
    // Entry name of the normal setting. BuildSettings derives the debug one from it, so
    // "inputUnused" also gives "debug_inputUnused".
    const wchar_t* entry;
    // Looks up the translated message; english is passed along as the fallback text.
    const wchar_t* key;
    const wchar_t* english;
    // A level as LevelText reads it: 0 ignore, 1 warning, 2 error.
    int normalDefault;
    int debugDefault;
};
// A row's position here is also its row in the list control and its index in both warnings lists,
// so selectedRow can index them directly. Reordering is harmless to stored values, which go by
// entry name.
const ProcessingWarningRow kProcessingWarningRows[] = {
    {L"algebraicVars", L"MPModelContainsAlgebraicVariables", L"Model Contains algebraic variables", 0, 1},
    {L"algebraicLoops", L"MPModelContainsAlgebraicLoops", L"Model Contains algebraic loops", 0, 1},
    {L"optimizedAlgLoop", L"MPAlgebraicVariablesSolved", L"Algebraic variables solved", 0, 1},
    {L"constraintVars", L"MPModelContainsConstraintVariables", L"Model contains constraint variables", 0, 1},
    {L"optimizedConstraint", L"MPConstraintVariablesSolved", L"Constraint variables solved", 0, 1},
    {L"dependentStates", L"MPModelContainsDependentStates", L"Model contains dependent states", 0, 1},
    {L"optimizedDependentState", L"MPDependentStatesTransformed", L"Dependent states transformed", 0, 1},
    {L"outputUnused", L"MPOutputNotUsed", L"Output is not used", 0, 0},
    {L"inputUnused", L"MPInputNotUsed", L"Input is not used", 2, 2},
    {L"portUnused", L"MPPortNotUsed", L"Power port is not used", 2, 2},
    {L"parameterUnused", L"MPParameterNotUsed", L"Parameter is not used", 0, 1},
    {L"sizeMatrixScalar", L"MPMatrixIsAssignedAScalar", L"Matrix is assigned a scalar", 0, 0},
    {L"variableUnused", L"MPVariableNotUsed", L"Variable is not used", 0, 1},
    {L"variableMultipleSet", L"MPVariableMultipleSet", L"Variable multiple set", 2, 2},
    {L"variableNotSet", L"MPVariableNeverGivenAValue", L"Variable is never given a value", 1, 2},
    {L"variableSetUnused", L"MPVariableSetButNotUsed", L"Variable is set but not used", 0, 0},
    {L"unitConversionNonSI", L"MPUnitConversionWhenSIDisabled", L"Unit conversion when SI disabled", 2, 2},
    {L"unitConversionSI", L"MPUnitConversionWhenSIEnabled", L"Unit conversion when SI enabled", 0, 1},
    {L"unitNonSI", L"MPUnitMissingForVariableWhenSIDisabled", L"Unit missing for variable when SI disabled", 0, 1},
    {L"unitQuantitiesMismatch", L"MPQuantitiesMismatch", L"Quantities mismatch", 2, 2},
    {L"unitUnknown", L"MPUnitIsUnknown", L"Unit is unknown", 0, 1},
    {L"sequential", L"MPEquationsInterpretedAsCode", L"Equations interpreted as code", 0, 1},
    {L"typeConversionLoss", L"MPPossibleLosOfDataTypeConversion", L"Possible loss of data at type conversion", 1, 2},
    {L"typeConversion", L"MPTypeConversionFound", L"Type conversion found", 0, 1},
    {L"typeBoolean", L"MPConversionOfBooleansFound", L"Conversion of booleans found", 1, 2},
};

// The options with the page variable each mirrors (normal and debug twin
// alike). The moves have no control: they follow the categories; the show
// result variable has none either and stays 1.
struct ProcessingOptionRow {
    const wchar_t* entry;
    int defaultValue;
    // A pointer to member, so BuildSettings can bind each option to the variable of its own page
    // object in one loop.
    int CProcessingPage::*variable;
};

// A value other than 0 or 1 shows as Error, so an unexpected number read from the model still gets
// a text.
std::wstring LevelText(int value) {
    if (value == 0) return SimulatorMessage(L"Ignore", L"Ignore");
    if (value == 1) return SimulatorMessage(L"Warning", L"Warning");
    return SimulatorMessage(L"Error", L"Error");
}

HICON LoadProcessingIcon(int id) { return LoadIconW(SimulatorResourceModule(), MAKEINTRESOURCEW(id)); }

}  // namespace

// ---- Settings ----

CRegistrySetting::CRegistrySetting(const wchar_t* section, const wchar_t* entry, int defaultValue, int* bound,
                                   const wchar_t* label)
    : section(section), entry(entry), label(label), value(defaultValue), bound(bound), defaultValue(defaultValue) {}

// Warnings are created without a bound variable, so this leaves them alone. That is why
// LoadAllFromBound can run over both lists and change the options only.
void CRegistrySetting::LoadFromBound() {
    if (bound) value = *bound;
}

// The reverse direction, from the setting to the page variable. The check box follows with the
// next UpdateData(FALSE).
void CRegistrySetting::StoreToBound() {
    if (bound) *bound = value;
}

// Replaces the values alone. The page variables keep their old contents until
// VariablesFromNormalOptions copies the options over. The settings' own defaults play no part
// here.
void ProcessingSettingLists::LoadFromModel(const Model& model) {
    for (auto* list : {&warnings, &options})
        for (int i = 0; i < list->GetCount(); ++i) {
            CRegistrySetting& setting = *(*list)[i];
            setting.value = model.Properties().GetModelSettingsInt(setting.section.Text(), setting.entry.Text());
        }
}

void ProcessingSettingLists::SaveToModel(Model& model) const {
    for (auto* list : {&warnings, &options})
        for (int i = 0; i < list->GetCount(); ++i) {
            const CRegistrySetting& setting = *(*list)[i];
            model.Properties().SetModelSettingsInt(setting.section.Text(), setting.entry.Text(), setting.value);
        }
    // Marks the experiment as changed even when every value written equals the one already there.
    model.Experiment().SetDirty();
}

// Brings the options up to the page variables. The warnings, having no variable, keep their
// levels.
void ProcessingSettingLists::LoadAllFromBound() {
    for (auto* list : {&warnings, &options})
        for (int i = 0; i < list->GetCount(); ++i) (*list)[i]->LoadFromBound();
}

// Resets the values but not the bound variables. The caller must push the options out to those
// before anything calls LoadAllFromBound, or the old check box states would come straight back.
void ProcessingSettingLists::RestoreDefaults() {
    for (auto* list : {&warnings, &options})
        for (int i = 0; i < list->GetCount(); ++i) (*list)[i]->value = (*list)[i]->defaultValue;
}

// ---- The page ----

BEGIN_MESSAGE_MAP(CProcessingPage, CPropertyPage)
    ON_NOTIFY(NM_CLICK, CProcessingPage::kMessageList, &CProcessingPage::OnListClick)
    ON_NOTIFY(LVN_ITEMCHANGED, CProcessingPage::kMessageList, &CProcessingPage::OnListItemChanged)
    ON_BN_CLICKED(CProcessingPage::kIgnore, &CProcessingPage::OnLevelRadio)
    ON_BN_CLICKED(CProcessingPage::kWarning, &CProcessingPage::OnLevelRadio)
    ON_BN_CLICKED(CProcessingPage::kError, &CProcessingPage::OnLevelRadio)
    ON_BN_CLICKED(CProcessingPage::kRestoreDefault, &CProcessingPage::OnRestoreDefault)
    ON_BN_CLICKED(CProcessingPage::kHelp, &CProcessingPage::OnHelp)
    ON_BN_CLICKED(CProcessingPage::kModeButton, &CProcessingPage::OnModeButton)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CProcessingPage::CProcessingPage() : CPropertyPage(IDD) { m_lpDialogTemplate = SimulatorDialogTemplate(IDD); }

CProcessingPage::~CProcessingPage() = default;

// Only remembers the model; the settings are read from it in OnInitDialog. Without a model the
// page shows the defaults and OnOK stores nothing.
void CProcessingPage::SetModel(Model* edited) {
    model = edited;
    SetModelPropertyPageTitle(*this, IDD, L"Processing", title);
}

void CProcessingPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    // The two controls are attached here, so OnInitDialog can use them once the base class has
    // run.
    DDX_Control(dx, kModeButton, modeButton);
    DDX_Control(dx, kMessageList, messageList);
    DDX_Check(dx, kDependent, dependent);
    DDX_Check(dx, kAlgebraic, algebraic);
    DDX_Check(dx, kCategories, categories);
    DDX_Check(dx, kStatic, staticExpressions);
    DDX_Check(dx, kDuplicate, duplicateExpressions);
    DDX_Check(dx, kDivisions, divisions);
    DDX_Radio(dx, kIgnore, level);
}

// Fills the four lists, adding to what they hold, so it is meant to run once per page. Warning i
// of the normal list and warning i of the debug list are the same message, which lets a mode
// change keep the selected row.
void CProcessingPage::BuildSettings() {
    for (const ProcessingWarningRow& row : kProcessingWarningRows) {
        const std::wstring label = SimulatorMessage(row.key, row.english);
        // Null for the bound variable: a warning's level passes through the shared radio group,
        // and StoreRow writes it to the one row being edited.
        normalLists.warnings.Add(
            new CRegistrySetting(kProcessingWarningsSection, row.entry, row.normalDefault, nullptr, label.c_str()));
        debugLists.warnings.Add(new CRegistrySetting(kProcessingWarningsSection,
                                                     (std::wstring(L"debug_") + row.entry).c_str(), row.debugDefault,
                                                     nullptr, label.c_str()));
    }
    const ProcessingOptionRow options[] = {
        {L"optimizationsDependent", 1, &CProcessingPage::dependent},
        {L"optimizationsAlgebraic", 1, &CProcessingPage::algebraic},
        {L"optimizationsMoves", 1, &CProcessingPage::moves},
        {L"optimizationsCategories", 1, &CProcessingPage::categories},
        {L"checkForStaticExpressions", 0, &CProcessingPage::staticExpressions},
        {L"checkForDuplicateExpressions", 0, &CProcessingPage::duplicateExpressions},
        {L"checkForUseMulForDiv", 0, &CProcessingPage::divisions},
        {L"showresult", 1, &CProcessingPage::showResult},
    };
    showResult = 1;
    for (const ProcessingOptionRow& row : options) {
        // The normal setting and its debug twin get the same address, which is how one check box
        // serves both modes.
        int* bound = &(this->*row.variable);
        normalLists.options.Add(new CRegistrySetting(kProcessingOptionsSection, row.entry, row.defaultValue, bound));
        debugLists.options.Add(new CRegistrySetting(
            kProcessingOptionsSection, (std::wstring(L"debug_") + row.entry).c_str(), row.defaultValue, bound));
    }
}

BOOL CProcessingPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    messageList.ModifyStyle(0, LVS_SHOWSELALWAYS);
    messageList.InsertColumn(0, SimulatorMessage(L"Message", L"Message").c_str(), LVCFMT_LEFT, 200);
    messageList.InsertColumn(1, SimulatorMessage(L"MessageType", L"Message Type").c_str(), LVCFMT_LEFT, 85);

    debugIcon = LoadProcessingIcon(kDebugIcon);
    normalIcon = LoadProcessingIcon(kNormalIcon);
    // The button takes the icon style only when there is an icon to show. LoadRow at the end sets
    // the icon that fits the mode.
    if (debugIcon) {
        modeButton.ModifyStyle(0, BS_ICON);
        modeButton.SetIcon(debugIcon);
        shownIcon = kDebugIcon;
    }

    BuildSettings();
    // The rows must exist before ShowLevels, which writes into their second column and stops at
    // the number of rows present.
    for (int i = 0; i < normalLists.warnings.GetCount(); ++i)
        messageList.InsertItem(i, normalLists.warnings[i]->label.Text());
    if (model) {
        // Overwrites the defaults set by BuildSettings with the model's values, for both modes.
        debugLists.LoadFromModel(*model);
        normalLists.LoadFromModel(*model);
    }
    moves = categories;
    ShowLevels();
    VariablesFromNormalOptions();
    // Has to come before LoadRow, which starts by reading the controls back into the variables;
    // unset check boxes would otherwise replace the options just loaded.
    UpdateData(FALSE);

    messageList.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    selectedRow = 0;
    LoadRow();
    return TRUE;
}

// Writes the second column for the current mode. The bound on both counts lets it run with fewer
// rows than settings.
void CProcessingPage::ShowLevels() {
    ProcessingSettingLists& current = Current();
    for (int i = 0; i < current.warnings.GetCount() && i < messageList.GetItemCount(); ++i)
        messageList.SetItemText(i, 1, LevelText(current.warnings[i]->value).c_str());
}

// The mode not shown has to follow the check boxes too, since they count for both modes.
void CProcessingPage::OtherOptionsFromBound() {
    for (int i = 0; i < Other().options.GetCount(); ++i) Other().options[i]->LoadFromBound();
}

// The normal list alone is the source, as a debug option holds the same value as its normal twin.
// The controls change only with the UpdateData(FALSE) that the callers issue next.
void CProcessingPage::VariablesFromNormalOptions() {
    for (int i = 0; i < normalLists.options.GetCount(); ++i) normalLists.options[i]->StoreToBound();
}

void CProcessingPage::ShowModeIcon() {
    HICON icon = mode == 1 ? debugIcon : normalIcon;
    if (!icon) return;
    modeButton.SetIcon(icon);
    shownIcon = mode == 1 ? kDebugIcon : kNormalIcon;
}

// Takes the controls over into the settings: the level goes to selectedRow in the current mode,
// the check boxes to the options of both modes. It must run before the selection or the mode
// changes, or the level would be filed under the wrong message or mode.
void CProcessingPage::StoreRow() {
    UpdateData(TRUE);
    ProcessingSettingLists& current = Current();
    // With no row being edited the settings stay as they are, though the page variables already
    // hold the check box states.
    if (selectedRow < 0 || selectedRow >= current.warnings.GetCount()) return;
    current.warnings[selectedRow]->value = level;
    moves = categories;
    current.LoadAllFromBound();
    OtherOptionsFromBound();
    // Rewrites the one row affected, so ShowLevels is not needed after a level change.
    messageList.SetItemText(selectedRow, 1, LevelText(level).c_str());
}

// Makes the list's selection the edited row and shows its level. It replaces level, so a level the
// user has just chosen must be stored first.
void CProcessingPage::LoadRow() {
    // Fetches the check boxes first, so that the UpdateData(FALSE) at the end writes them back
    // unchanged instead of resetting them to older values.
    UpdateData(TRUE);
    ProcessingSettingLists& current = Current();
    selectedRow = messageList.GetNextItem(-1, LVNI_SELECTED);
    // Without a selected row the radios show Ignore, and as selectedRow is then -1, StoreRow does
    // not store that level anywhere.
    level = selectedRow >= 0 && selectedRow < current.warnings.GetCount() ? current.warnings[selectedRow]->value : 0;
    current.LoadAllFromBound();
    OtherOptionsFromBound();
    ShowModeIcon();
    UpdateData(FALSE);
}

void CProcessingPage::OnListClick(NMHDR* notify, LRESULT* result) {
    // Comes first, while selectedRow and the radios still describe the row being left.
    StoreRow();
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(notify);
    if (click && click->iItem == -1) {
        // A click beside an item arrives with item -1. The row at the height of the click is
        // selected instead, so clicking in the rest of a row works as well; below the last row the
        // selection stays.
        const int row = messageList.RowAtHeight(click->ptAction.y);
        if (row >= 0) messageList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    LoadRow();
    if (result) *result = 0;
}

void CProcessingPage::OnListItemChanged(NMHDR* notify, LRESULT* result) {
    if (result) *result = 0;
    // A row that becomes selected otherwise than by a click (the arrow keys,
    // Home, End, a typed letter) becomes the edited row too: the level shown
    // stays with the row left and the new row's level is shown, so that a
    // level chosen next reaches the row the user sees selected. A click
    // comes here first and then to OnListClick, which finds the row loaded.
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(notify);
    if (!ListViewItemBecameSelected(change)) return;
    // The edited row being selected again changes nothing, so there is nothing to store or load.
    if (change->iItem == selectedRow) return;
    StoreRow();
    LoadRow();
}

void CProcessingPage::OnLevelRadio() {
    // Stores the new level and updates the row's text; LoadRow then takes up the list's selection
    // again.
    StoreRow();
    LoadRow();
}

void CProcessingPage::OnModeButton() {
    // Files the level under the mode being left, so it precedes the switch.
    StoreRow();
    // Flips between 0 for normal and 1 for debug.
    mode = 1 - mode;
    ShowLevels();
    VariablesFromNormalOptions();
    // Puts the options into the check boxes before LoadRow reads them back. LoadRow then shows the
    // same message's level in the new mode: "Variable is never given a value" goes from Warning to
    // Error with the defaults 1 and 2.
    UpdateData(FALSE);
    LoadRow();
}

// Resets both modes, not just the one shown. The edited level is not stored first, as it would be
// overwritten anyway. The model keeps its values until OnOK.
void CProcessingPage::OnRestoreDefault() {
    debugLists.RestoreDefaults();
    normalLists.RestoreDefaults();
    ShowLevels();
    // Needed together with the next line: LoadRow copies the check boxes into the options, so the
    // defaults must have reached the controls by then.
    VariablesFromNormalOptions();
    UpdateData(FALSE);
    LoadRow();
}

void CProcessingPage::OnOK() {
    // Picks up the level and check boxes as they stand, which may not have been stored since the
    // last click on a radio or row.
    StoreRow();
    LoadRow();
    // The moves follow the categories; the options take the check boxes
    // also when no row was selected to store them.
    moves = categories;
    debugLists.LoadAllFromBound();
    normalLists.LoadAllFromBound();
    // Both modes are written whichever is shown, and before the base class finishes the OK.
    if (model) {
        debugLists.SaveToModel(*model);
        normalLists.SaveToModel(*model);
    }
    CPropertyPage::OnOK();
}

void CProcessingPage::OnHelp() { ModelPropertiesHelp(); }

void CProcessingPage::OnDestroy() {
    CPropertyPage::OnDestroy();
    for (HICON* icon : {&debugIcon, &normalIcon}) {
        if (*icon) DestroyIcon(*icon);
        *icon = nullptr;
    }
}
