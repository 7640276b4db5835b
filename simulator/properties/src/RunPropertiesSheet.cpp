// The run properties sheet, its simulator page and the launch.

#include "properties/RunPropertiesSheet.h"

#include <cfloat>
#include <memory>

#include "base/SimulatorLanguage.h"
#include "engine/DiscreteSystem.h"
#include "engine/IntegrationMethod.h"
#include "engine/IntegrationMethodContainers.h"
#include "engine/MethodPage.h"
#include "engine/Simulator.h"
#include "engine/SimulatorConstraintSolver.h"
#include "engine/SimulatorTable.h"
#include "foundation/SettingsTable.h"
#include "model/Model.h"
#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "platform/winapi.h"
#include "properties/DiscreteSystemPage.h"
#include "properties/PropertiesStrings.h"
#include "properties/SolverPages.h"

namespace {

using SimPage = CSimulatorPage;

// Both dialogs and the access to the model go through this struct. Its function members may be
// null, so the callers below test the one they need before calling it.
RunPropertiesServices g_runPropertiesServices; // set once, when the library is loaded

constexpr DWORD kRunEditStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Without UDS_SETBUDDYINT the control itself never writes a number into an edit. The start,
// finish, event delta and interval boxes hold fractions, so only the lost time spin adds that
// flag.
constexpr DWORD kRunSpinStyle = UDS_ARROWKEYS;
constexpr DWORD kRunCheckStyle = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kRunButtonStyle = BS_PUSHBUTTON | WS_TABSTOP;
// IDC_STATIC is -1, cast because the item id is unsigned. Labels that share it can't be told apart
// by GetDlgItem, so a label that is enabled or hidden by code needs an id of its own.
constexpr UINT kRunStatic = static_cast<UINT>(IDC_STATIC);

// Positions are in dialog units. A spin starts where its edit ends, as with the start time: 70 +
// 80 = 150. WS_GROUP on the On radio opens the radio group and WS_GROUP on the catch up box closes
// it, so keep On and Off next to each other between them. The controls from y = 182 down belong to
// the More section and sit below the More button.
const platform::DialogItemTemplate kSimulatorPageItems[] = {
    {1028, L"IDC_TIMING_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 200, 58, L"Timing (seconds)"},
    {kRunStatic, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 15, 19, 50, 8, L"Start :"},
    {SimPage::kStart, L"IDC_START_EDIT", WC_EDIT, kRunEditStyle, 0, 70, 17, 80, 12, L""},
    {SimPage::kStartSpin, L"IDC_START_SPIN", UPDOWN_CLASS, kRunSpinStyle, 0, 150, 17, 10, 12, L""},
    {kRunStatic, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 15, 33, 50, 8, L"Finish :"},
    {SimPage::kFinish, L"IDC_FINISH_EDIT", WC_EDIT, kRunEditStyle, 0, 70, 31, 80, 12, L""},
    {SimPage::kFinishSpin, L"IDC_FINISH_SPIN", UPDOWN_CLASS, kRunSpinStyle, 0, 150, 31, 10, 12, L""},
    {SimPage::kEventDeltaLabel, L"IDC_EVENT_DELTA_STATIC", WC_STATIC, SS_LEFT, 0, 15, 47, 50, 8, L"Event delta :"},
    {SimPage::kEventDelta, L"IDC_EVENT_DELTA_EDIT", WC_EDIT, kRunEditStyle, 0, 70, 45, 80, 12, L""},
    {SimPage::kEventDeltaSpin, L"IDC_EVENT_DELTA_SPIN", UPDOWN_CLASS, kRunSpinStyle, 0, 150, 45, 10, 12, L""},
    {1036, L"IDC_METHODS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 69, 200, 34, L"Integration Methods"},
    {SimPage::kMethodLabel, L"IDC_SELECT_METHOD_STATIC", WC_STATIC, SS_LEFT, 0, 12, 84, 62, 8, L"Select Method :"},
    {SimPage::kMethodList, L"IDC_METHOD_COMBO", WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 76, 82, 68,
     100, L""},
    {SimPage::kSetProperties, L"IDC_SET_PROPERTIES_BUTTON", WC_BUTTON, kRunButtonStyle, 0, 147, 81, 57, 14,
     L"Set &Properties"},
    {SimPage::kOutputAfterEach, L"IDC_OUTPUT_AFTER_EACH_CHECK", WC_BUTTON, kRunCheckStyle, 0, 7, 110, 80, 10,
     L"&Output After Each:"},
    {SimPage::kInterval, L"IDC_OUTPUT_INTERVAL_EDIT", WC_EDIT, kRunEditStyle, 0, 90, 109, 60, 12, L""},
    {SimPage::kIntervalSpin, L"IDC_OUTPUT_INTERVAL_SPIN", UPDOWN_CLASS, kRunSpinStyle, 0, 150, 109, 10, 12, L""},
    {SimPage::kSteadyState, L"IDC_STEADY_STATE_CHECK", WC_BUTTON, kRunCheckStyle | WS_DISABLED, PLATFORM_ITEM_HIDDEN, 7,
     124, 100, 10, L"&Steady State Analysis:"},
    {1861, L"IDC_RELATED_OPTIONS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 126, 200, 30, L"Related Options"},
    {SimPage::kBreakPoints, L"IDC_BREAKPOINTS_BUTTON", WC_BUTTON, kRunButtonStyle, 0, 15, 137, 70, 14, L"&BreakPoints"},
    {SimPage::kGeneralProperties, L"IDC_GENERAL_PROPERTIES_BUTTON", WC_BUTTON, kRunButtonStyle, 0, 90, 137, 80, 14,
     L"&General Properties"},
    {SimPage::kMore, L"IDC_MORE_BUTTON", WC_BUTTON, kRunButtonStyle, 0, 7, 162, 50, 14, L"More >>"},
    {SimPage::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, kRunButtonStyle, 0, 157, 162, 50, 14, L"&Help"},
    {SimPage::kEndless, L"IDC_ENDLESS_CHECK", WC_BUTTON, kRunCheckStyle, 0, 7, 182, 200, 10,
     L"&Endless (use finish time as clear period):"},
    {SimPage::kRealtimeGroup, L"IDC_REALTIME_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 7, 195, 200, 62,
     L"Attempting Realtime Simulation"},
    {SimPage::kRealtimeOn, L"IDC_REALTIME_ON_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 15, 206,
     40, 10, L"On"},
    {SimPage::kRealtimeOff, L"IDC_REALTIME_OFF_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 60, 206, 40, 10, L"Off"},
    {SimPage::kCatchUp, L"IDC_CATCH_UP_CHECK", WC_BUTTON, kRunCheckStyle | WS_GROUP, 0, 15, 218, 120, 10,
     L"Catch up with lost time:"},
    {SimPage::kLostTimeLabel, L"IDC_LOST_TIME_STATIC", WC_STATIC, SS_LEFT, 0, 11, 231, 195, 8,
     L"Maximum allowed lost time (ms, 0=no maximum):"},
    {SimPage::kLostTime, L"IDC_LOST_TIME_EDIT", WC_EDIT, kRunEditStyle, 0, 15, 242, 60, 12, L""},
    {SimPage::kLostTimeSpin, L"IDC_LOST_TIME_SPIN", UPDOWN_CLASS, UDS_ARROWKEYS | UDS_SETBUDDYINT, 0, 75, 242, 10, 12,
     L""},
};
// The caption becomes the text of the tab. The height of 264 has to cover the opened More section,
// whose group box ends at 195 + 62 = 257.
const platform::DialogTemplate kSimulatorPage = {SimPage::IDD, L"IDD_SIMULATOR_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 214,
                                                 264, L"Simulator", 8, L"MS Sans Serif",
                                                 PLATFORM_ITEMS(kSimulatorPageItems)};
const platform::ResourceEntry kSimulatorPageResources[] = {PLATFORM_DIALOG(kSimulatorPage)};
PLATFORM_MODULE_RESOURCES(kSimulatorPageResources);

// Page-only values: the model's endless flag, the events flag and the
// model's real-time settings.
constexpr const wchar_t* kEndlessKey = L"EndlessSimulation";
// This value has no control. ShowRunProperties sets it from the simulator before the sheet opens,
// and the event delta row names it in enabledBy.
constexpr const wchar_t* kEventsKey = L"EventsPresent";
constexpr const wchar_t* kRealtimeKey = L"PerformRealtimeSimulation";
constexpr const wchar_t* kCatchUpKey = L"CatchUpInRealtimeSimulation";
// In milliseconds, and 0 stands for no maximum, as the label on the page says.
constexpr const wchar_t* kLostTimeKey = L"MaximumLagTimeInRealtimeSimulation";

// The simulator's run settings by their keys, then the page's own values.
const SettingsPageRow kSimulatorPageRows[] = {
    {.key = L"StartTime", .control = SimPage::kStart, .spin = SimPage::kStartSpin, .ranged = false, .spinLower = -DBL_MAX},
    {.key = L"FinishTime", .control = SimPage::kFinish, .spin = SimPage::kFinishSpin, .ranged = false,
     .spinLower = -DBL_MAX},
    {.key = kEventsKey, .kind = PageControl::Held},
    {.key = L"EventEpsilon", .control = SimPage::kEventDelta, .spin = SimPage::kEventDeltaSpin, .ranged = false,
     .enabledBy = kEventsKey, .label = SimPage::kEventDeltaLabel},
    {.key = L"UseOutputAfterEach", .control = SimPage::kOutputAfterEach, .kind = PageControl::Check},
    {.key = L"OutputAfterEach", .control = SimPage::kInterval, .spin = SimPage::kIntervalSpin,
     .enabledBy = L"UseOutputAfterEach"},
    // The box is hidden: the flag goes back as it came.
    {.key = L"SteadyStateAnalysis", .kind = PageControl::Held},
    {.key = kEndlessKey, .control = SimPage::kEndless, .kind = PageControl::Check},
    {.key = kRealtimeKey, .control = SimPage::kRealtimeOn, .kind = PageControl::RadioPair, .secondRadio = SimPage::kRealtimeOff},
    {.key = kCatchUpKey, .control = SimPage::kCatchUp, .kind = PageControl::Check, .enabledBy = kRealtimeKey},
    {.key = kLostTimeKey, .control = SimPage::kLostTime, .spin = SimPage::kLostTimeSpin, .kind = PageControl::IntegerEdit,
     .upper = 2147483647.0, .spinLower = 0.0, .spinUpper = 32767.0, .spinSetsBuddy = true, .enabledBy = kRealtimeKey,
     .label = SimPage::kLostTimeLabel},
};
// The row count is worked out from the array, so a new row needs no change here.
constexpr SettingsPageLayout kSimulatorPageLayout{
    .dialog = SimPage::IDD, .rows = kSimulatorPageRows,
    .rowCount = sizeof(kSimulatorPageRows) / sizeof(kSimulatorPageRows[0]), .spinsThroughScroll = true,
    .enableOnOpen = true, .enableOnActivate = true, .helpButton = SimPage::kHelp,
    .helpTopic = L"Simulator/Running/Run_Properties/SimulatorTab.htm"};

// The controls of the More section.
constexpr int kMoreSection[] = {SimPage::kEndless,  SimPage::kRealtimeGroup, SimPage::kRealtimeOn,  SimPage::kRealtimeOff,
                                SimPage::kCatchUp, SimPage::kLostTimeLabel,  SimPage::kLostTime,    SimPage::kLostTimeSpin};

// Carries the three values between the page and the withModel callbacks. Those lambdas capture
// nothing and get the struct through the context pointer. The defaults are what the page shows
// when no model fills them in.
struct RealtimeSettings {
    int catchUp = 0;
    int lostTime = 0;
    int perform = 1;
};

} // namespace

// Replaces the whole set, so a member left null in the argument switches off the feature behind
// it.
void SetRunPropertiesServices(const RunPropertiesServices& services) { g_runPropertiesServices = services; }

// ---- CSimulatorSheet ----

CSimulatorSheet::CSimulatorSheet(LPCWSTR title, CWnd* parent, UINT firstPage)
    : CPropertySheet(title, parent, firstPage) {}

// Takes the last page off only if it is one of the method pages. With the pages Simulator,
// discrete system and method, last is 2 and that page goes. If the last one is a solver page, no
// method page is showing there and nothing is removed.
void CSimulatorSheet::RemoveLastPage() {
    const int last = GetPageCount() - 1;
    if (last < 0) return;
    CPropertyPage* page = GetPage(last);
    for (CPropertyPage* method : methodPages)
        if (method == page) {
            RemovePage(last);
            return;
        }
}

// Brings up the page of the method at this index, adding it at the end if the sheet doesn't have
// it yet. An index out of range, such as -1 for no selection, or a method without a page leaves
// the sheet as it is.
void CSimulatorSheet::ShowMethodPage(int index) {
    if (index < 0 || index >= static_cast<int>(methodPages.size())) return;
    CPropertyPage* page = methodPages[static_cast<size_t>(index)];
    if (!page) return;
    int position = -1;
    // The search starts at 1 because page 0 is the simulator page.
    for (int i = 1; i < GetPageCount() && GetPageCount() > 1; ++i)
        if (GetPage(i) == page) position = i;
    // Adding at the end is what lets RemoveLastPage find the method page again later.
    if (position < 0) {
        AddPage(page);
        position = GetPageCount() - 1;
    }
    // While the sheet is being set up its first page stays the active one.
    if (opened) SetActivePage(position);
}

// A negative model index means the sheet was opened without a model, and then the button does
// nothing.
void CSimulatorSheet::ShowBreakPoints() {
    if (modelIndex < 0 || !g_runPropertiesServices.breakPointsDialog) return;
    g_runPropertiesServices.breakPointsDialog(modelIndex);
}

void CSimulatorSheet::ShowGeneralProperties() {
    if (modelIndex < 0 || !g_runPropertiesServices.modelPropertiesDialog) return;
    // The texts kept from an earlier use are emptied before the dialog opens. The clearing leaves
    // the kLastLibraryPath text alone.
    ClearPropertiesStrings();
    g_runPropertiesServices.modelPropertiesDialog(modelIndex, 2);
}

BOOL CSimulatorSheet::OnInitDialog() {
    // One scrolling row of tabs; above every window that is not topmost.
    if (CTabCtrl* tabs = GetTabControl()) tabs->ModifyStyle(TCS_MULTILINE, 0);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
    // The first page is set up while opened is still false, so its call to ShowMethodPage adds the
    // method page without switching to it. Setting opened any earlier would make that call change
    // the active page in the middle of the setup.
    CPropertySheet::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, -1);
    opened = true;
    // From here on ShowMethodPage also activates the page it shows, so the sheet is put on the
    // simulator page once more.
    SetActivePage(0);
    return TRUE;
}

// ---- CSimulatorPage ----

BEGIN_MESSAGE_MAP(CSimulatorPage, CSettingsPage)
    ON_CBN_SELCHANGE(CSimulatorPage::kMethodList, &CSimulatorPage::OnMethodChosen)
    ON_BN_CLICKED(CSimulatorPage::kSetProperties, &CSimulatorPage::OnSetProperties)
    ON_BN_CLICKED(CSimulatorPage::kOutputAfterEach, &CSimulatorPage::OnOutputAfterEach)
    ON_BN_CLICKED(CSimulatorPage::kMore, &CSimulatorPage::OnMoreClicked)
    ON_BN_CLICKED(CSimulatorPage::kBreakPoints, &CSimulatorPage::OnBreakPoints)
    ON_BN_CLICKED(CSimulatorPage::kGeneralProperties, &CSimulatorPage::OnGeneralProperties)
END_MESSAGE_MAP()

CSimulatorPage::CSimulatorPage(CSimulatorSheet* owner) : CSettingsPage(kSimulatorPageLayout), sheet(owner) {
    // Holds until OnInitDialog replaces it with the model's setting, or with On if there is no
    // model.
    SetValue(kRealtimeKey, 0.0);
}

// The position of a name is the method's index everywhere: in the combo box, in the sheet's method
// pages and in the methods vector of ShowRunProperties. Names therefore have to be added in the
// order of the containers. A null name still takes its place as an empty string, which keeps later
// indexes right.
void CSimulatorPage::AddMethodName(const wchar_t* name, bool select) {
    methodNames.emplace_back(name ? name : L"");
    if (select) selectedMethod = static_cast<int>(methodNames.size()) - 1;
}

void CSimulatorPage::DoDataExchange(CDataExchange* dx) {
    CSettingsPage::DoDataExchange(dx);
    // Moves the index of the chosen entry, not its text, so two methods with the same name stay
    // distinct. No selection gives -1.
    DDX_CBIndex(dx, kMethodList, selectedMethod);
}

// Loads the model's real-time settings, decides whether the More section starts open, fills the
// method list and adds the page of the current method. The values have to be set before the
// controls are filled from them.
BOOL CSimulatorPage::OnInitDialog() {
    // The real-time settings of the model (none: 0, 0 and On).
    RealtimeSettings realtime;
    // The values are read from the local struct right after this call, so the callback has to have
    // run by the time withModel returns.
    if (sheet && g_runPropertiesServices.withModel)
        g_runPropertiesServices.withModel(
            sheet->GetModelIndex(),
            [](Model& model, void* context) {
                auto* settings = static_cast<RealtimeSettings*>(context);
                settings->catchUp = model.Settings().GetCatchUpInRealtime();
                settings->lostTime = model.Settings().GetMaximumRealtimeLag();
                // Any value other than 1 counts as Off, so the radio pair gets a plain 0 or 1.
                settings->perform = model.Settings().GetPerformRealtime() == 1 ? 1 : 0;
            },
            &realtime);
    SetValue(kCatchUpKey, realtime.catchUp);
    SetValue(kLostTimeKey, realtime.lostTime);
    SetValue(kRealtimeKey, realtime.perform);
    // The section starts open when something in use would otherwise be out of sight. Without a
    // model perform keeps its default of 1, so the section is open then too.
    more = GetValue(L"SteadyStateAnalysis") != 0.0 || GetValue(kEndlessKey) != 0.0 || realtime.perform == 1;

    // The base fills the controls: the list must hold its names first.
    const int selected = selectedMethod;
    // The base handler transfers the data to the controls while the list is still empty, where a
    // real index would point at nothing. The index is put aside, -1 goes through the first
    // transfer, and the second one below selects the entry.
    selectedMethod = -1;
    CPropertyPage::OnInitDialog();
    if (auto* list = static_cast<CComboBox*>(GetDlgItem(kMethodList))) {
        // The combo box doesn't have CBS_SORT, so the entries stay in the order they are added and
        // the list index equals the method index.
        for (const std::wstring& name : methodNames) list->AddString(name.c_str());
    }
    selectedMethod = selected;
    UpdateData(FALSE);
    binding.Opened(*this);
    if (sheet) sheet->ShowMethodPage(selectedMethod);
    UpdatePage();
    return TRUE;
}

// Brings the More section, its button and the enabled states up to date whenever the user comes
// back to this tab.
BOOL CSimulatorPage::OnSetActive() {
    const BOOL active = CPropertyPage::OnSetActive();
    UpdatePage();
    return active;
}

// Reads the controls first, so that what the user has just ticked or typed is in the values before
// the enabled states are worked out. Hidden controls still exist and keep their contents, so
// closing the More section loses no entry.
void CSimulatorPage::UpdatePage() {
    UpdateData(TRUE);
    for (int id : kMoreSection)
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(more ? SW_SHOW : SW_HIDE);
    // The arrows are added after the lookup, so a translation holds just the word.
    const std::wstring text = more ? SimulatorMessage(L"Less", L"Less") + L" <<" : SimulatorMessage(L"More", L"More") + L" >>";
    if (CWnd* button = GetDlgItem(kMore)) button->SetWindowText(text.c_str());
    UpdateEnabled();
}

// Writes the three real-time settings straight to the model. The endless flag and the simulator's
// run settings are written by ShowRunProperties after the sheet has closed with OK.
BOOL CSimulatorPage::OnApply() {
    UpdateData(TRUE);
    RealtimeSettings realtime{static_cast<int>(GetValue(kCatchUpKey)), static_cast<int>(GetValue(kLostTimeKey)),
                              static_cast<int>(GetValue(kRealtimeKey))};
    if (sheet && g_runPropertiesServices.withModel)
        g_runPropertiesServices.withModel(
            sheet->GetModelIndex(),
            [](Model& model, void* context) {
                const auto* settings = static_cast<const RealtimeSettings*>(context);
                model.Settings().SetCatchUpInRealtime(settings->catchUp);
                model.Settings().SetMaximumRealtimeLag(settings->lostTime);
                model.Settings().SetPerformRealtime(settings->perform);
            },
            &realtime);
    return CSettingsPage::OnApply();
}

// UpdateData comes first because it moves the new choice into selectedMethod. The old page has to
// go before the new one is added, or the sheet would gather a page for each method tried.
void CSimulatorPage::OnMethodChosen() {
    UpdateData(TRUE);
    if (!sheet) return;
    sheet->RemoveLastPage();
    sheet->ShowMethodPage(selectedMethod);
}

// Reads the choice from the list itself and shows that method's page again, which also makes it
// the active tab. With nothing selected the sheet stays unchanged.
void CSimulatorPage::OnSetProperties() {
    auto* list = static_cast<CComboBox*>(GetDlgItem(kMethodList));
    const int chosen = list ? list->GetCurSel() : -1;
    if (!sheet || chosen < 0) return;
    sheet->RemoveLastPage();
    sheet->ShowMethodPage(chosen);
}

// The tick decides whether the interval edit is enabled, so the page is refreshed at once.
void CSimulatorPage::OnOutputAfterEach() { UpdatePage(); }

void CSimulatorPage::OnMoreClicked() {
    more = !more;
    UpdatePage();
}

void CSimulatorPage::OnBreakPoints() {
    if (sheet) sheet->ShowBreakPoints();
}

void CSimulatorPage::OnGeneralProperties() {
    if (sheet) sheet->ShowGeneralProperties();
}

// ---- The launch ----

int ShowRunProperties(int simulatorIndex, int* endless, int modelIndex) {
    // The hold stays in scope to the end of the function, since the pages and the writes after the
    // dialog use the simulator. An index without a simulator returns 0, the same as a cancelled
    // sheet.
    SimulatorHold held = HoldSimulator(simulatorIndex);
    if (!held) return 0;
    Simulator& simulator = *held;
    const SettingsTable<Simulator>& runSettings = Simulator::RunSpecSettingRows();

    CSimulatorSheet sheet(SimulatorMessage(L"RunProperties", L"Run Properties").c_str(), nullptr, 0);
    sheet.SetModelIndex(modelIndex);
    CSimulatorPage simulatorPage(&sheet);
    simulatorPage.FillFromTable(runSettings, &simulator);
    // Any nonzero flag becomes 1.0.
    simulatorPage.SetValue(kEventsKey, simulator.eventsPresent != 0 ? 1.0 : 0.0);
    // endless may be null. The box then starts unticked, and nothing is written back after OK.
    simulatorPage.SetValue(kEndlessKey, endless && *endless ? 1.0 : 0.0);
    sheet.AddPage(&simulatorPage);

    // The sheet keeps plain pointers to the pages. Because each page is its own heap object, its
    // address stays the same when the vector grows.
    std::vector<std::unique_ptr<CDiscreteSystemPage>> discretePages;
    for (int i = 0; i < simulator.discreteSystems.GetCount(); ++i) {
        DiscreteSystem* system = simulator.discreteSystems[i];
        // Empty slots and event-driven systems get no page, so an index into discretePages isn't
        // an index into discreteSystems. That is why each page is given its system directly.
        if (!system || system->IsEventDriven()) continue;
        discretePages.push_back(std::make_unique<CDiscreteSystemPage>());
        discretePages.back()->SetDiscreteSystem(system);
        sheet.AddPage(discretePages.back().get());
    }
    std::unique_ptr<CConstraintSolverPage> constraintPage;
    if (SimulatorConstraintSolver* solver = simulator.GetConstraintSolver()) {
        constraintPage = std::make_unique<CConstraintSolverPage>();
        constraintPage->SetTolerance(solver->GetTolerance());
        sheet.AddPage(constraintPage.get());
    }
    std::unique_ptr<CAlgSolverPage> algebraicPage;
    // The page exists only if there are algebraic relations, and after OK the tolerance is written
    // back only if the page exists.
    if (simulator.HasAlgebraicRelations()) {
        algebraicPage = std::make_unique<CAlgSolverPage>();
        algebraicPage->SetTolerance(simulator.GetAlgebraicTolerance());
        sheet.AddPage(algebraicPage.get());
    }
    // One order serves the whole launch: container i supplies page i, name i and methods[i].
    // Skipping an entry in just one of the three would make the selection point at another method.
    const std::vector<IntMethodContainer*> containers = MethodContainersOf(simulator);
    std::vector<IntegrationMethod*> methods;
    for (IntMethodContainer* container : containers) {
        IntegrationMethod* method = container->GetIntegrationMethod();
        // The cast gives null if the container's page isn't a property page, and ShowMethodPage
        // passes over a null entry.
        sheet.AddMethodPage(dynamic_cast<CPropertyPage*>(container->CreatePage()));
        simulatorPage.AddMethodName(method->GetDisplayName(), method == simulator.GetIntegrationMethod());
        methods.push_back(method);
    }

    // The writes to the simulator in this function all come after this line, so any answer but OK
    // skips them.
    if (sheet.DoModal() != IDOK) return 0;

    // Each container takes over its page, not just the chosen one, so edits made to a method that
    // was then deselected are kept as well.
    for (IntMethodContainer* container : containers) container->ApplyPage();
    simulatorPage.ApplyToTable(runSettings, &simulator);
    if (endless) *endless = simulatorPage.GetValue(kEndlessKey) != 0.0 ? 1 : 0;
    // The solver is asked for again after the dialog instead of reusing the earlier pointer, and
    // the tolerance is written only if there still is one.
    if (constraintPage) {
        if (SimulatorConstraintSolver* solver = simulator.GetConstraintSolver())
            solver->SetTolerance(constraintPage->GetTolerance());
    }
    if (algebraicPage) simulator.SetAlgebraicTolerance(algebraicPage->GetTolerance());
    const int selected = simulatorPage.GetSelectedMethod();
    // The list index picks the method: with three methods, 1 gives methods[1]. With -1, when
    // nothing is selected, the simulator is given a null method.
    simulator.SetIntegrationMethod(selected >= 0 && selected < static_cast<int>(methods.size())
                                       ? methods[static_cast<size_t>(selected)]
                                       : nullptr);
    for (const std::unique_ptr<CDiscreteSystemPage>& page : discretePages) page->ApplyToSystem();
    return 1;
}
