// The axis and curve page: its template, data exchange, the show and store
// steps and the layout of the X-axis page.
#include "properties/AxisCurvePage.h"

#include <cfloat>

#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/resources.h"
#include "plot/GraphPlot.h"
#include "properties/GraphPlotPage.h"
#include "properties/PlotPropertiesSheet.h"

#include "app/SpinStepValue.h"

namespace {

using AxisPage = CAxisCurvePage;

constexpr DWORD kAxisPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kAxisCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kAxisEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Only the arrow behaviour is shared. The thickness and pixel spins add UDS_SETBUDDYINT so that
// Windows writes their position into the edit, while the From and To spins leave it out because
// their edits hold doubles, which OnVScroll steps.
constexpr DWORD kAxisSpin = UDS_ALIGNRIGHT | UDS_ARROWKEYS;

// The position in this list is the tick style number: DDX_CBIndex exchanges it with m_tickStyle
// and the record keeps it, from 0 for "Circle Closed" to 11 for "None". Reordering the names
// changes what stored numbers mean, and the count 12 given with the kTickStyle item has to follow
// the length.
const LPCWSTR kTickStyleNames[] = {L"Circle Closed", L"Circle Open", L"Rectangle Closed", L"Rectangle Open",
                                   L"Diamond Closed", L"Diamond Open", L"Small Dot", L"Large Dot",
                                   L"Star", L"Cross", L"Plus", L"None"};

// The order of the items and their WS_GROUP flags carry meaning, because DDX_Radio numbers the
// buttons from one WS_GROUP up to the next. kZeroOrder and kFirstOrder are 0 and 1, closed off by
// kTickGroup. The scaling buttons are 0 manual, 1 post, 2 automatic and 3 clip to bounds, closed
// off by kFromStatic. A radio button inserted in the middle would renumber those after it.
const platform::DialogItemTemplate kAxisCurveItems[] = {
    {AxisPage::kAddCurve, L"IDC_ADD_CURVE", WC_BUTTON, kAxisPush, 0, 6, 2, 60, 14, L"Add Cu&rve"},
    {AxisPage::kDeleteCurve, L"IDC_DELETE_CURVE", WC_BUTTON, kAxisPush, 0, 70, 2, 60, 14, L"D&elete Curve"},
    {AxisPage::kVariableStatic, L"IDC_VARNAME_STATIC", WC_STATIC, SS_LEFT, 0, 13, 38, 50, 8, L"Variable Name:"},
    {AxisPage::kVariableEdit, L"", WC_EDIT, kAxisEdit | ES_READONLY, 0, 66, 36, 160, 12, L""},
    {AxisPage::kChooseVariable, L"IDC_CHOOSE_VAR", WC_BUTTON, kAxisPush, 0, 232, 35, 50, 14, L"Choo&se"},
    {AxisPage::kLabelStatic, L"IDC_LABEL_STATIC", WC_STATIC, SS_LEFT, 0, 13, 55, 50, 8, L"Label :"},
    {AxisPage::kLabelEdit, L"", WC_EDIT, kAxisEdit, 0, 66, 53, 160, 12, L""},
    {AxisPage::kShowUnit, L"IDC_SHOW_UNIT_CHECK", WC_BUTTON, kAxisCheck, 0, 232, 54, 55, 10, L"Sho&w Unit"},
    {AxisPage::kLineGroup, L"IDC_LINE_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 13, 87, 136, 72, L"Line Properties"},
    {AxisPage::kLineStyleText, L"IDC_LINESTYLE_TXT", WC_STATIC, SS_LEFT, 0, 19, 100, 40, 8, L"Line Style :"},
    {AxisPage::kLineStyle, L"", WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP, 0, 62, 98,
     80, 80, L""},
    {AxisPage::kThicknessStatic, L"IDC_LINE_THICKNESS_STATIC", WC_STATIC, SS_LEFT, 0, 19, 117, 40, 8, L"Thickness:"},
    {AxisPage::kThicknessEdit, L"", WC_EDIT, kAxisEdit | ES_NUMBER, 0, 62, 115, 30, 12, L""},
    {AxisPage::kThicknessSpin, L"", UPDOWN_CLASS, kAxisSpin | UDS_SETBUDDYINT, 0, 92, 115, 10, 12, L""},
    {AxisPage::kLineColor, L"", WC_BUTTON, BS_OWNERDRAW | WS_TABSTOP, 0, 105, 114, 37, 14, L""},
    {AxisPage::kOrderGroup, L"IDC_LINE_ORDER_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 19, 131, 123, 24, L"Order"},
    {AxisPage::kZeroOrder, L"IDC_ZERO_ORDER_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 27, 141,
     40, 10, L"&Zero"},
    {AxisPage::kFirstOrder, L"IDC_FIRST_ORDER_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 80, 141, 40, 10, L"&First"},
    {AxisPage::kTickGroup, L"IDC_TICKSTYLE_GROUP", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 155, 87, 130, 72,
     L"Tick Properties"},
    {AxisPage::kTickStyleText, L"IDC_TICKSTYLE_TXT", WC_STATIC, SS_LEFT, 0, 161, 100, 40, 8, L"Tick Style :"},
    {AxisPage::kTickStyle, L"", WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 204, 98, 75, 120, L"",
     kTickStyleNames, 12},
    {AxisPage::kPixelStatic, L"IDC_PIXEL_THRESHOLD_STATIC", WC_STATIC, SS_LEFT, 0, 161, 117, 75, 8,
     L"Min. Distance (pixels):"},
    {AxisPage::kPixelEdit, L"", WC_EDIT, kAxisEdit | ES_NUMBER, 0, 238, 115, 30, 12, L""},
    {AxisPage::kPixelSpin, L"", UPDOWN_CLASS, kAxisSpin | UDS_SETBUDDYINT, 0, 268, 115, 10, 12, L""},
    {AxisPage::kTickColor, L"", WC_BUTTON, BS_OWNERDRAW | WS_TABSTOP, 0, 161, 133, 37, 14, L""},
    {AxisPage::kScalingGroup, L"IDC_SCALING_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 13, 164, 136, 58, L"Scaling"},
    {AxisPage::kManualScaling, L"IDC_MANUAL_SCALING", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 19,
     174, 55, 10, L"M&anual"},
    {AxisPage::kPostScaling, L"IDC_POST_SCALING", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 19, 185, 55, 10, L"P&ost"},
    {AxisPage::kAutoScaling, L"IDC_AUTO_SCALING", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 19, 196, 55, 10, L"A&utomatic"},
    {AxisPage::kEdgeScaling, L"IDC_EDGE_SCALING", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 19, 207, 60, 10,
     L"Cli&p to Bounds"},
    {AxisPage::kFromStatic, L"IDC_FROM_STATIC", WC_STATIC, SS_LEFT | WS_GROUP, 0, 80, 177, 22, 8, L"From :"},
    {AxisPage::kFromEdit, L"", WC_EDIT, kAxisEdit, 0, 102, 175, 36, 12, L""},
    {AxisPage::kFromSpin, L"", UPDOWN_CLASS, kAxisSpin, 0, 138, 175, 9, 12, L""},
    {AxisPage::kToStatic, L"IDC_TO_STATIC", WC_STATIC, SS_LEFT, 0, 80, 195, 22, 8, L"To :"},
    {AxisPage::kToEdit, L"", WC_EDIT, kAxisEdit, 0, 102, 193, 36, 12, L""},
    {AxisPage::kToSpin, L"", UPDOWN_CLASS, kAxisSpin, 0, 138, 193, 9, 12, L""},
    {AxisPage::kShowValues, L"IDC_VALUES_CHECK", WC_BUTTON, kAxisCheck, 0, 155, 210, 70, 10, L"Show &Values"},
    {AxisPage::kSharedYAxes, L"IDC_SHARED_Y_AXIS", WC_BUTTON, kAxisCheck, 0, 155, 174, 70, 10, L"Shared &Y Axes"},
    {AxisPage::kStripCharts, L"IDC_STRIP_CHARTS", WC_BUTTON, kAxisCheck, 0, 155, 188, 70, 10, L"Strip &Charted"},
    {AxisPage::kSeparateX, L"IDC_SEPERATE_X_AXIS", WC_BUTTON, kAxisCheck, 0, 13, 72, 70, 10, L"Separate X-Axis:"},
    {AxisPage::kSeparateXName, L"", WC_EDIT, kAxisEdit | ES_READONLY, 0, 86, 70, 140, 12, L""},
    {AxisPage::kChooseXVariable, L"IDC_X_AXIS_CHOOSE_VAR", WC_BUTTON, kAxisPush, 0, 232, 69, 50, 14, L"Choose"},
    {AxisPage::kYHelp, L"IDC_YHELP_BUTTON", WC_BUTTON, kAxisPush, 0, 240, 232, 50, 14, L"&Help"},
    {AxisPage::kXHelp, L"IDC_XHELP_BUTTON", WC_BUTTON, kAxisPush, PLATFORM_ITEM_HIDDEN, 240, 232, 50, 14, L"He&lp"},
    // Last, so that it lies below the controls it frames.
    {AxisPage::kTabs, L"", WC_TABCONTROL, WS_TABSTOP, 0, 6, 19, 286, 208, L""},
};
const platform::DialogTemplate kAxisCurvePage = {
    AxisPage::IDD, L"IDD_AXISCURVE_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 298, 250, L"Axis", 8, L"MS Sans Serif",
    PLATFORM_ITEMS(kAxisCurveItems)};
const platform::ResourceEntry kAxisCurvePageResources[] = {PLATFORM_DIALOG(kAxisCurvePage)};
PLATFORM_MODULE_RESOURCES(kAxisCurvePageResources);

// The editing controls a selected record enables (the minimum distance is
// shown or hidden instead).
constexpr int kRecordControls[] = {
    AxisPage::kVariableStatic, AxisPage::kVariableEdit, AxisPage::kLabelStatic, AxisPage::kLabelEdit,
    AxisPage::kChooseVariable, AxisPage::kTabs, AxisPage::kScalingGroup, AxisPage::kManualScaling,
    AxisPage::kPostScaling, AxisPage::kAutoScaling, AxisPage::kEdgeScaling, AxisPage::kFromStatic,
    AxisPage::kToStatic, AxisPage::kFromEdit, AxisPage::kFromSpin, AxisPage::kToEdit, AxisPage::kToSpin,
    AxisPage::kDeleteCurve, AxisPage::kLineGroup, AxisPage::kLineStyleText, AxisPage::kLineStyle,
    AxisPage::kThicknessStatic, AxisPage::kThicknessEdit, AxisPage::kThicknessSpin, AxisPage::kLineColor,
    AxisPage::kTickStyleText, AxisPage::kTickStyle, AxisPage::kOrderGroup, AxisPage::kZeroOrder,
    AxisPage::kFirstOrder, AxisPage::kTickColor, AxisPage::kShowValues, AxisPage::kSharedYAxes,
    AxisPage::kShowUnit, AxisPage::kSeparateX, AxisPage::kSeparateXName, AxisPage::kChooseXVariable};
constexpr int kMinimumDistanceControls[] = {AxisPage::kPixelStatic, AxisPage::kPixelEdit, AxisPage::kPixelSpin};

// The curve controls that the X-axis page hides.
constexpr int kCurveOnlyControls[] = {
    AxisPage::kDeleteCurve, AxisPage::kLineGroup, AxisPage::kLineStyleText, AxisPage::kLineStyle,
    AxisPage::kThicknessStatic, AxisPage::kThicknessEdit, AxisPage::kThicknessSpin, AxisPage::kLineColor,
    AxisPage::kTickGroup, AxisPage::kTickStyleText, AxisPage::kTickStyle, AxisPage::kPixelStatic,
    AxisPage::kPixelEdit, AxisPage::kPixelSpin, AxisPage::kOrderGroup, AxisPage::kZeroOrder,
    AxisPage::kFirstOrder, AxisPage::kSharedYAxes, AxisPage::kTickColor, AxisPage::kAddCurve};
// What moves up with the scaling group on the X-axis page.
constexpr int kScalingControls[] = {
    AxisPage::kScalingGroup, AxisPage::kManualScaling, AxisPage::kPostScaling, AxisPage::kAutoScaling,
    AxisPage::kEdgeScaling, AxisPage::kFromStatic, AxisPage::kToStatic, AxisPage::kFromEdit, AxisPage::kFromSpin,
    AxisPage::kToEdit, AxisPage::kToSpin, AxisPage::kShowValues};

// The rectangle of a child control in its parent's client coordinates.
RECT ChildRect(CWnd* parent, int id) {
    // Stays all zero when the control does not exist, so callers get an empty rectangle instead of
    // an error.
    RECT r{0, 0, 0, 0};
    if (CWnd* child = parent->GetDlgItem(id)) {
        child->GetWindowRect(&r);
        parent->ScreenToClient(&r);
    }
    return r;
}

}  // namespace

const COLORREF CAxisCurvePage::kNewCurveColors[18] = {
    0xFF0000, 0xFF00FF, 0x0000FF, 0x00FF00, 0x000000, 0x9933FF, 0xFFCC00, 0x0066FF, 0x336600,
    0xFFCCCC, 0xCC99FF, 0x6600FF, 0xFFFF99, 0xCC0099, 0x336699, 0x66CC33, 0x663399, 0x6699FF};

// Creation by runtime class uses the default constructor, so a page starts without a plot or
// records until SetPlot binds them.
IMPLEMENT_DYNCREATE(CAxisCurvePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CAxisCurvePage, CPropertyPage)
    ON_CBN_SELCHANGE(CAxisCurvePage::kLineStyle, &CAxisCurvePage::OnLineStyleChange)
    ON_EN_SETFOCUS(CAxisCurvePage::kFromEdit, &CAxisCurvePage::OnRangeSetFocus)
    ON_EN_SETFOCUS(CAxisCurvePage::kToEdit, &CAxisCurvePage::OnRangeSetFocus)
    ON_BN_CLICKED(CAxisCurvePage::kChooseVariable, &CAxisCurvePage::OnChooseVariable)
    ON_BN_CLICKED(CAxisCurvePage::kDeleteCurve, &CAxisCurvePage::OnDeleteCurve)
    ON_NOTIFY(TCN_SELCHANGE, CAxisCurvePage::kTabs, &CAxisCurvePage::OnTabSelChange)
    ON_NOTIFY(TCN_SELCHANGING, CAxisCurvePage::kTabs, &CAxisCurvePage::OnTabSelChanging)
    ON_BN_CLICKED(CAxisCurvePage::kAddCurve, &CAxisCurvePage::OnAddCurve)
    ON_BN_CLICKED(CAxisCurvePage::kSharedYAxes, &CAxisCurvePage::OnAxisOptionClicked)
    ON_BN_CLICKED(CAxisCurvePage::kSeparateX, &CAxisCurvePage::OnAxisOptionClicked)
    ON_BN_CLICKED(CAxisCurvePage::kStripCharts, &CAxisCurvePage::OnAxisOptionClicked)
    ON_BN_CLICKED(CAxisCurvePage::kYHelp, &CAxisCurvePage::OnHelp)
    ON_BN_CLICKED(CAxisCurvePage::kXHelp, &CAxisCurvePage::OnHelp)
    ON_BN_CLICKED(CAxisCurvePage::kShowValues, &CAxisCurvePage::OnShowValues)
    ON_WM_VSCROLL()
    ON_CBN_SELCHANGE(CAxisCurvePage::kTickStyle, &CAxisCurvePage::OnTickStyleChange)
    ON_BN_CLICKED(CAxisCurvePage::kChooseXVariable, &CAxisCurvePage::OnChooseXVariable)
END_MESSAGE_MAP()

CAxisCurvePage::CAxisCurvePage() : CPropertyPage(IDD) { m_lpDialogTemplate = SimulatorDialogTemplate(IDD); }

// The page owns its curve records, so they go with it.
CAxisCurvePage::~CAxisCurvePage() { DeleteRecords(); }

// m_curveProps holds plain owning pointers, so each record is deleted before the array is emptied.
// The emptied array makes a second call harmless: SetPlot calls this on each binding and the
// destructor calls it once more.
void CAxisCurvePage::DeleteRecords() {
    for (int i = m_curveProps.GetCount() - 1; i >= 0; --i) delete m_curveProps[i];
    m_curveProps.RemoveAll();
}

// Moves values between controls and members in both directions, not between members and records,
// which is the work of StoreCurveProps and ShowCurveProps. When reading, a failed check ends the
// exchange at that line: with a thickness of 60 the thickness member already holds 60, but the
// label, range and everything below keep their former values and UpdateData returns FALSE.
void CAxisCurvePage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kLineColor, m_lineColorButton);
    DDX_Control(dx, kTickColor, m_tickColorButton);
    DDX_Control(dx, kPixelSpin, m_pixelThresholdSpin);
    DDX_Control(dx, kToSpin, m_maximumSpin);
    DDX_Control(dx, kThicknessSpin, m_thicknessSpin);
    DDX_Control(dx, kFromSpin, m_minimumSpin);
    DDX_Control(dx, kLineStyle, m_lineStyleCombo);
    DDX_Control(dx, kTabs, m_tabs);
    DDX_Text(dx, kThicknessEdit, m_thickness);
    // Each range check has to follow directly after the exchange of its own field, because a
    // failing check puts the focus back on the control exchanged last.
    DDV_MinMaxInt(dx, m_thickness, 1, 50);
    DDX_CBIndex(dx, kLineStyle, m_lineStyle);
    DDX_Radio(dx, kZeroOrder, m_lineOrder);
    DDX_Text(dx, kLabelEdit, m_label);
    DDX_Text(dx, kVariableEdit, m_variableName);
    DDX_Text(dx, kFromEdit, m_minimum);
    DDV_MinMaxDouble(dx, m_minimum, -1e307, 1e308);
    DDX_Radio(dx, kManualScaling, m_scaling);
    DDX_Text(dx, kToEdit, m_maximum);
    DDV_MinMaxDouble(dx, m_maximum, -1e307, 1e308);
    DDX_Check(dx, kShowValues, m_showValues);
    DDX_Check(dx, kSharedYAxes, m_sharedYAxes);
    DDX_Check(dx, kShowUnit, m_showUnit);
    DDX_CBIndex(dx, kTickStyle, m_tickStyle);
    DDX_Text(dx, kPixelEdit, m_pixelThreshold);
    DDV_MinMaxInt(dx, m_pixelThreshold, 1, 1024);
    DDX_Check(dx, kSeparateX, m_separateX);
    DDX_Text(dx, kSeparateXName, m_separateXName);
    DDX_Check(dx, kStripCharts, m_stripCharted);
}

// Binds the page to a plot and may run before the window exists or while it is open. Without a
// window only the records and the title are prepared, and OnInitDialog builds the tabs later. With
// one, the tabs are rebuilt here. A null title selects the language's name for the axis kind.
void CAxisCurvePage::SetPlot(CPlotPropertiesSheet* sheet, GraphPlot* plot, int axisKind, const wchar_t* title) {
    m_graphPlot = plot;
    // A second binding (the plot read anew) replaces the records of the
    // first, which point into the plot they were made for.
    if (m_tabs.GetSafeHwnd()) m_tabs.DeleteAllItems();
    // Tabs refer to records by index, so the tabs are removed first and none is left pointing at
    // an index whose record is gone. The create call below fills the emptied array again.
    DeleteRecords();
    m_sheet = sheet;
    m_axisKind = axisKind;
    if (axisKind == CurveProps::kXAxis) {
        m_perCurve = 0;
        CreateXAxisProps(plot);
    } else {
        m_perCurve = 1;
        CreateCurveProps(plot);
    }
    if (title) {
        title_ = title;
    } else {
        switch (axisKind) {
            case CurveProps::kXAxis: title_ = SimulatorMessage(L"XAxis", L"X-Axis"); break;
            case CurveProps::kYAxis: title_ = SimulatorMessage(L"YAxis", L"Y-Axis"); break;
            case CurveProps::kZAxis: title_ = SimulatorMessage(L"ZAxis", L"Z-Axis"); break;
            default: title_ = SimulatorMessage(L"Axis", L"Axis"); break;
        }
    }
    // pszTitle points into the buffer of title_ and does not copy it. A later assignment to title_
    // may move that buffer, so both title fields have to be set again after every change.
    m_strCaption = title_.c_str();
    m_psp.pszTitle = title_.c_str();
    m_psp.dwFlags |= PSP_USETITLE;
    if (GetSafeHwnd() && m_tabs.GetSafeHwnd()) {
        for (int i = 0; i < m_curveProps.GetCount(); ++i) InsertTab(i, m_curveProps[i]->label, i);
        // Selecting a tab from code sends no TCN_SELCHANGE, so the fields have to be filled by the
        // explicit ShowCurveProps call that follows.
        if (m_curveProps.GetCount() > 0) m_tabs.SetCurSel(0);
        ShowCurveProps();
    }
}

// The tab carries the record's index in its lParam, which keeps the tab position independent of
// the place in m_curveProps. Code that needs the record of a tab must go through this value and
// not through the position.
void CAxisCurvePage::InsertTab(int position, const MyString& text, int record) {
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    // The item structure wants a writable text pointer, hence the local copy. It only has to live
    // until InsertItem returns, as the tab control keeps its own text. A null label becomes an
    // empty one.
    std::wstring label = text.GetString() ? text.GetString() : L"";
    item.pszText = label.data();
    item.lParam = record;
    m_tabs.InsertItem(position, &item);
}

void CAxisCurvePage::SetTabText(int tab, const wchar_t* text) {
    TCITEMW item{};
    // Only the text is masked in, so the record index stored in the tab's lParam survives a
    // renaming.
    item.mask = TCIF_TEXT;
    std::wstring label = text ? text : L"";
    item.pszText = label.data();
    m_tabs.SetItem(tab, &item);
}

// Goes from the selected tab to its lParam and from there to the record. If tab 2 carries 4, the
// result is m_curveProps[4] and *tab becomes 2. The result is null, with *tab at -1, when the tab
// control has no window, nothing is selected or the index lies outside the array, so callers must
// test it.
CurveProps* CAxisCurvePage::SelectedRecord(int* tab) {
    if (tab) *tab = -1;
    if (!m_tabs.GetSafeHwnd()) return nullptr;
    int selected = m_tabs.GetCurSel();
    if (selected < 0) return nullptr;
    TCITEMW item{};
    item.mask = TCIF_PARAM;
    if (!m_tabs.GetItem(selected, &item)) return nullptr;
    int index = static_cast<int>(item.lParam);
    if (index < 0 || index >= m_curveProps.GetCount()) return nullptr;
    if (tab) *tab = selected;
    return m_curveProps[index];
}

// Chooses the record that holds the range, scaling mode and value display. With shared Y axes and
// no strip charts this is the record of the first tab, whichever tab is selected: a range edited
// on tab 3 lands in the record of tab 0 and is shown on every tab. Otherwise it is the record
// passed in. The choice follows the members, so they must be current before the call.
CurveProps* CAxisCurvePage::RangeRecord(CurveProps* record) {
    if (m_sharedYAxes == 1 && m_stripCharted == 0 && m_tabs.GetSafeHwnd() && m_tabs.GetItemCount() > 0) {
        TCITEMW item{};
        item.mask = TCIF_PARAM;
        if (m_tabs.GetItem(0, &item) && item.lParam >= 0 && item.lParam < m_curveProps.GetCount())
            return m_curveProps[static_cast<int>(item.lParam)];
    }
    return record;
}

// Copies the members into the selected record, and does nothing without one. Apart from the two
// colours, which come straight from the buttons, it does not look at the controls, so
// UpdateData(TRUE) has to run first. It must also run while the tab being left is still the
// selected one.
void CAxisCurvePage::StoreCurveProps() {
    CurveProps* record = SelectedRecord();
    if (!record) return;
    record->lineColor = m_lineColorButton.GetColor();
    record->tickColor = m_tickColorButton.GetColor();
    record->lineThickness = m_thickness;
    record->pixelThreshold = m_pixelThreshold;
    record->lineStyle = m_lineStyle;
    record->tickStyle = m_tickStyle;
    record->lineOrder = m_lineOrder;
    record->label.AssignWide(m_label.GetString());
    // The name comes from the MyString copy that accompanies the edit text, not from
    // m_variableName, so whatever replaces the variable has to update m_variableNameText as well.
    record->variableName.Assign(m_variableNameText);
    record->showUnit = m_showUnit;
    record->separateXName.AssignWide(m_separateXName.GetString());
    record->separateX = m_separateX;
    // These four fields may belong to the first tab's record. The selected record's own range then
    // stays as it was.
    CurveProps* range = RangeRecord(record);
    range->minimum = m_minimum;
    range->scaling = m_scaling;
    range->maximum = m_maximum;
    range->showValues = m_showValues;
}

// An id without a control is skipped, so the id tables can be run through without checks.
void CAxisCurvePage::EnableControl(int id, BOOL enable) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

void CAxisCurvePage::ShowControl(int id, BOOL show) {
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The counterpart of StoreCurveProps: loads the selected record into the members and controls and
// adapts the page to it. Input not yet stored is overwritten, so handlers that react to user input
// store before they call this. Without a window or a plot it does nothing, and without a record it
// only resizes the tab frame and disables the editing controls.
void CAxisCurvePage::ShowCurveProps() {
    if (!GetSafeHwnd()) return;
    // The tab frame encloses what belongs to one curve. With shared axes the scaling controls
    // apply to all curves, so the frame ends below the line group, at 87 + 72 = 159 dialog units
    // in the template. Otherwise it reaches past the value check box, at 210 + 10 = 220. Ten
    // pixels are added in both cases.
    const int anchor = m_sharedYAxes == 1 && m_stripCharted == 0 ? kLineGroup : kShowValues;
    if (!m_graphPlot) return;
    if (m_graphPlot->GetTypeCode() != kGraphPlotType) ShowControl(kStripCharts, FALSE);
    else EnableControl(kSharedYAxes, m_stripCharted == 0);
    RECT tabs = ChildRect(this, kTabs);
    tabs.bottom = ChildRect(this, anchor).bottom + 10;
    m_tabs.MoveWindow(&tabs);
    CurveProps* record = SelectedRecord();
    CWnd* variableStatic = GetDlgItem(kVariableStatic);
    // The enabled state of this one label stands for the whole group, so the controls are switched
    // only when a record appears or disappears. The loop enables everything alike, and the finer
    // rules further down then disable single fields again, so they have to come after it.
    if (variableStatic && (variableStatic->IsWindowEnabled() != FALSE) != (record != nullptr)) {
        for (int id : kRecordControls) EnableControl(id, record != nullptr);
        for (int id : kMinimumDistanceControls) ShowControl(id, record != nullptr);
    }
    if (!record) return;
    m_lineColorButton.SetColor(record->lineColor);
    m_tickColorButton.SetColor(record->tickColor);
    m_thickness = record->lineThickness;
    m_lineStyle = record->lineStyle;
    m_pixelThreshold = record->pixelThreshold;
    m_tickStyle = record->tickStyle;
    m_lineOrder = record->lineOrder;
    m_label = record->label.GetString() ? record->label.GetString() : L"";
    m_variableName = record->variableName.GetString() ? record->variableName.GetString() : L"";
    m_variableNameText.Assign(record->variableName);
    m_showUnit = record->showUnit;
    m_separateXName = record->separateXName.GetString() ? record->separateXName.GetString() : L"";
    m_separateX = record->separateX;
    // Must be the same choice as in StoreCurveProps, or the shared range would be read from one
    // record and written to another.
    CurveProps* range = RangeRecord(record);
    m_minimum = range->minimum;
    m_maximum = range->maximum;
    m_scaling = range->scaling;
    m_showValues = range->showValues;
    // The thickness can be edited for line style 0 only, and the minimum distance only while ticks
    // are drawn. OnLineStyleChange and OnTickStyleChange repeat these two rules for a change made
    // by the user.
    EnableControl(kThicknessEdit, m_lineStyle == 0);
    EnableControl(kPixelEdit, m_tickStyle != CurveProps::kNoTicks);
    EnableControl(kSeparateXName, m_separateX == 1);
    EnableControl(kChooseXVariable, m_separateX == 1);
    // A separate X variable is offered only on the Y-axis page and from the second tab on. The
    // first tab hides its three controls.
    const BOOL separate = m_axisKind == CurveProps::kYAxis && m_tabs.GetCurSel() > 0;
    for (int id : {static_cast<int>(kSeparateX), static_cast<int>(kSeparateXName), static_cast<int>(kChooseXVariable)})
        ShowControl(id, separate);
    UpdateData(FALSE);
}

// Turns the common template into the X-axis page by hiding the curve controls and moving the
// scaling group up into their place. Pages with one record per curve are left alone.
void CAxisCurvePage::ArrangeXAxisLayout() {
    if (m_perCurve != 0 || !GetSafeHwnd()) return;
    for (int id : kCurveOnlyControls) ShowControl(id, FALSE);
    ShowControl(kXHelp, TRUE);
    ShowControl(kYHelp, FALSE);
    // Measured before the loop, which moves the scaling group itself. In template units this is 87
    // - 164 = -77, so everything shifts up. The line group is hidden by now but keeps its
    // rectangle. A second call would find both tops equal and move nothing.
    const int dy = ChildRect(this, kLineGroup).top - ChildRect(this, kScalingGroup).top;
    for (int id : kScalingControls) {
        RECT r = ChildRect(this, id);
        if (CWnd* control = GetDlgItem(id)) control->MoveWindow(r.left, r.top + dy, r.right - r.left, r.bottom - r.top);
    }
    RECT tabs = ChildRect(this, kTabs);
    tabs.bottom += dy;
    m_tabs.MoveWindow(&tabs);
}

BOOL CAxisCurvePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    // The flag keeps the tabs from being inserted twice. At this point tab position and record
    // index are equal.
    if (!m_tabsBuilt) {
        for (int i = 0; i < m_curveProps.GetCount(); ++i) InsertTab(i, m_curveProps[i]->label, i);
        m_tabsBuilt = 1;
    }
    m_thicknessSpin.SetBuddy(GetDlgItem(kThicknessEdit));
    m_thicknessSpin.SetRange(0, 50);
    m_pixelThresholdSpin.SetBuddy(GetDlgItem(kPixelEdit));
    m_pixelThresholdSpin.SetRange(0, 1024);
    // These spins serve as direction keys and do not hold the value. Resting at 10 in a range of 9
    // to 11, an arrow click gives 11 for up or 9 for down, which OnVScroll passes on together with
    // the real number.
    for (CSpinButtonCtrl* spin : {&m_minimumSpin, &m_maximumSpin}) {
        spin->SetBuddy(GetDlgItem(spin == &m_minimumSpin ? kFromEdit : kToEdit));
        spin->SetRange(9, 11);
        spin->SetPos(10);
    }
    m_lineStyleCombo.ResetContent();
    // The combo is owner-drawn without CBS_HASSTRINGS, so AddString keeps the passed pointer value
    // as item data and never reads it as text. Each item thus carries its style number, and its
    // index is the same number, which is what DDX_CBIndex exchanges.
    for (ULONG_PTR style = 0; style <= CurveProps::kNoLine; ++style)
        m_lineStyleCombo.AddString(reinterpret_cast<LPCWSTR>(style));
    ArrangeXAxisLayout();
    // ShowCurveProps below loads m_showValues from the record, so a state set in the member before
    // the window opened has to be put into the record first.
    if (m_axisKind == CurveProps::kXAxis)
        if (CurveProps* record = SelectedRecord()) record->showValues = m_showValues;
    for (COXColorPickerButton* button : {&m_lineColorButton, &m_tickColorButton}) {
        button->GetColorPickerCtrl().SetDefaultButtonText(L"Default");
        button->GetColorPickerCtrl().SetCustomButtonText(L"More Colors...");
    }
    ShowControl(kStripCharts, FALSE);
    UpdateData(FALSE);
    ShowCurveProps();
    return TRUE;
}

BOOL CAxisCurvePage::OnSetActive() {
    m_lineStyleCombo.SetCurSel(m_lineStyle);
    UpdateData(FALSE);
    // As in OnInitDialog, the member's state goes into the record before ShowCurveProps reads it
    // back. Otherwise a state set while another page was active would be lost.
    if (CurveProps* record = SelectedRecord()) record->showValues = m_showValues;
    ShowCurveProps();
    return CPropertyPage::OnSetActive();
}

BOOL CAxisCurvePage::OnKillActive() {
    // A value that does not validate keeps the page, with one prompt and
    // nothing stored.
    if (!UpdateData(TRUE)) return FALSE;
    StoreCurveProps();
    return TRUE;
}

void CAxisCurvePage::OnOK() {
    // Input that does not validate leaves the record with the values stored last.
    if (UpdateData(TRUE)) StoreCurveProps();
    CPropertyPage::OnOK();
}

// This notification arrives before the selection moves, so SelectedRecord still finds the tab
// being left and the fields go into its record. The result 0 lets the change go ahead.
void CAxisCurvePage::OnTabSelChanging(NMHDR*, LRESULT* result) {
    UpdateData(TRUE);
    StoreCurveProps();
    if (result) *result = 0;
}

// By now the new tab is selected, and the fields are loaded from its record.
void CAxisCurvePage::OnTabSelChange(NMHDR*, LRESULT* result) {
    ShowCurveProps();
    if (result) *result = 0;
}

// The new check box state is read before storing, so RangeRecord already follows it. Turning
// sharing on while tab 2 is selected writes the displayed range into the record of tab 0, where it
// becomes the common one. Turning it off writes the displayed range into tab 2's own record, and
// the other tabs show their own ranges again.
void CAxisCurvePage::OnAxisOptionClicked() {
    UpdateData(TRUE);
    StoreCurveProps();
    ShowCurveProps();
}

void CAxisCurvePage::OnShowValues() {
    UpdateData(TRUE);
    // Only the X-axis page tells the sheet at once. Elsewhere the state waits in the member for
    // the next store.
    if (m_axisKind == CurveProps::kXAxis && m_sheet) m_sheet->SetShowXValues(m_showValues);
}

void CAxisCurvePage::OnLineStyleChange() {
    UpdateData(TRUE);
    EnableControl(kThicknessEdit, m_lineStyle == 0);
}

void CAxisCurvePage::OnTickStyleChange() {
    UpdateData(TRUE);
    EnableControl(kPixelEdit, m_tickStyle != CurveProps::kNoTicks);
}

// Entering the From or To field switches the scaling to manual, which is radio index 0. The
// controls are read first because the write back covers every field and would otherwise undo text
// just typed elsewhere.
void CAxisCurvePage::OnRangeSetFocus() {
    UpdateData(TRUE);
    m_scaling = 0;
    UpdateData(FALSE);
}

// Handles only the From and To spins. The integer spins update their own edits, and the
// end-of-scroll message that follows a click has another code, so one click makes one step.
void CAxisCurvePage::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    HWND sender = bar ? bar->GetSafeHwnd() : nullptr;
    if (code == SB_THUMBPOSITION && sender &&
        (sender == m_minimumSpin.GetSafeHwnd() || sender == m_maximumSpin.GetSafeHwnd())) {
        // Takes over text typed but not yet read, so that the step starts from the number visible
        // in the edit.
        UpdateData(TRUE);
        const bool from = sender == m_minimumSpin.GetSafeHwnd();
        int pos = static_cast<int>(position);
        SpinStepValue(from ? m_minimum : m_maximum, pos, from ? &m_minimumSpin : &m_maximumSpin, -DBL_MAX, DBL_MAX, 0,
                      0);
        UpdateData(FALSE);
    }
    CPropertyPage::OnVScroll(code, position, bar);
}

// Serves both help buttons, of which ArrangeXAxisLayout leaves one visible on the X-axis page.
void CAxisCurvePage::OnHelp() { ShowPlotPropertiesHelp(); }
