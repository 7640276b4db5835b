// The line page of the object property sheet.

#include "scene_dialogs/D3DLinePropertyPage.h"

#include "PageItems.h"
#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "legacy_scene/D3DLine.h"
#include "legacy_scene/D3DObjectKinds.h"
#include "legacy_scene/D3DValue.h"
#include "legacy_scene/D3DVector.h"
#include "platform/commctrl.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene/GLBasicObject.h"
#include "scene/GLLine.h"
#include "scene/GLPlot.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"
#include "scene_dialogs/ValueGroups.h"

namespace {

using LinePage = CD3DLinePropertyPage;

// One coordinate's row at the given top: the group box, the two radios, the
// name and number boxes and the chooser.
#define LINE_PAGE_ROW(group, caption, top, variable, value, name, number, choose)                            \
    page_items::Group(group, 12, top, 226, 38, caption),                                                     \
        page_items::Radio(variable, page_items::kFirstRadio, 18, (top) + 11, 46, L"Variable :"),             \
        page_items::Edit(name, 66, (top) + 9, 100),                                                          \
        page_items::Push(choose, 170, (top) + 8, 64, L"Choose Variable"),                                    \
        page_items::Radio(value, page_items::kRadio, 18, (top) + 25, 46, L"Value :"),                        \
        page_items::Edit(number, 66, (top) + 23, 70)

// Builds the dialog page that edits a line's two end points, thickness and form, and moves the
// values between its boxes and either a D3DLine or a GLLine. The start and the end point share one
// set of boxes, and m_tabIndex tells which of the two the boxes hold. A load goes through
// BeforeLoad, then LoadLegacy or LoadGL, the data exchange and ShowControls; a write reads the
// boxes and ends in StoreLegacy or StoreGL. The coordinates run through the tables and member
// arrays as index 0, 1 and 2 for X, Y and Z.
const platform::DialogItemTemplate kLinePageItems[] = {
    LINE_PAGE_ROW(LinePage::kXGroup, L"X-Position", 22, LinePage::kXVariableRadio, LinePage::kXValueRadio,
                  LinePage::kXName, LinePage::kXValue, LinePage::kXChoose),
    LINE_PAGE_ROW(LinePage::kYGroup, L"Y-Position", 62, LinePage::kYVariableRadio, LinePage::kYValueRadio,
                  LinePage::kYName, LinePage::kYValue, LinePage::kYChoose),
    LINE_PAGE_ROW(LinePage::kZGroup, L"Z-Position", 102, LinePage::kZVariableRadio, LinePage::kZValueRadio,
                  LinePage::kZName, LinePage::kZValue, LinePage::kZChoose),
    page_items::Radio(LinePage::kAsLineRadio, page_items::kFirstRadio, 252, 10, 76, L"As Line"),
    page_items::Radio(LinePage::kAsCylinderRadio, page_items::kRadio, 252, 23, 76, L"As Cylinder"),
    // The two thickness labels and boxes lie on top of each other; the
    // drawing form shows one pair.
    PAGE_LABEL_OVER_EDIT(LinePage::kLineThicknessLabel, LinePage::kLineThickness, 252, 42, 78, 70,
                         L"Line Thickness:"),
    PAGE_LABEL_OVER_EDIT(LinePage::kCylinderThicknessLabel, LinePage::kCylinderThickness, 252, 42, 78, 70,
                         L"Cylinder Thickness:"),
    PAGE_LABEL_OVER_EDIT(LinePage::kCircleElementsLabel, LinePage::kCircleElements, 252, 72, 78, 70,
                         L"Circle Elements:"),
    page_items::Push(LinePage::kHelpButton, 282, 186, 50, L"Help"),
    // Last, so that it lies below the rows it frames.
    {LinePage::kPositionTab, L"", WC_TABCONTROL, WS_TABSTOP, 0, 5, 4, 240, 142, L"Tab1"},
};
#undef LINE_PAGE_ROW

// Sizes and positions are in dialog units. The rows are stacked by hand: the X group starts at 22
// and is 38 high, so it ends at 60, two units above the Y group at 62, and the Z group ends at
// 140, inside the tab frame that ends at 146. A higher row needs all of these moved.
const platform::DialogTemplate kD3DLinePropertyPageTemplate = {LinePage::IDD,
                                                               L"IDD_LINE_PROP_PAGE",
                                                               WS_CHILD | WS_CAPTION,
                                                               0,
                                                               0,
                                                               0,
                                                               337,
                                                               205,
                                                               L"Line Properties",
                                                               8,
                                                               L"MS Sans Serif",
                                                               PLATFORM_ITEMS(kLinePageItems)};
const platform::ResourceEntry kD3DLinePropertyPageResources[] = {PLATFORM_DIALOG(kD3DLinePropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DLinePropertyPageResources);

// The control ids of one coordinate's row, so that the exchange and the enabling can loop over the
// rows.
struct LineRowIds {
    int variable, value, name, number, choose;
};
// In the order X, Y, Z. The row index also selects the entry of m_kind, m_value and m_name and the
// coordinate of the point, so a reordering here would store numbers in the wrong coordinate.
const LineRowIds kLineRows[3] = {
    {LinePage::kXVariableRadio, LinePage::kXValueRadio, LinePage::kXName, LinePage::kXValue, LinePage::kXChoose},
    {LinePage::kYVariableRadio, LinePage::kYValueRadio, LinePage::kYName, LinePage::kYValue, LinePage::kYChoose},
    {LinePage::kZVariableRadio, LinePage::kZValueRadio, LinePage::kZName, LinePage::kZValue, LinePage::kZChoose},
};

// Index 0 is X, 1 is Y and anything else is Z; the loops pass 0 to 2. GLCoordinate keeps the same
// mapping.
D3DValue* LegacyCoordinate(const D3DVector& point, int i) {
    return i == 0 ? point.GetX() : i == 1 ? point.GetY() : point.GetZ();
}
GLValue* GLCoordinate(const GLVector& point, int i) {
    return i == 0 ? point.GetXValue() : i == 1 ? point.GetYValue() : point.GetZValue();
}

} // namespace

// The radios write at the click. The boxes write when they gain the focus, not at each key: a
// number typed in the X box reaches the object when the Y box is entered, or at the next click,
// tab change, Apply or OK. This keeps half-typed numbers out of the scene.
BEGIN_MESSAGE_MAP(CD3DLinePropertyPage, CD3DLiveObjectPage)
ON_BN_CLICKED(CD3DLinePropertyPage::kXChoose, &CD3DLinePropertyPage::OnChooseX)
ON_BN_CLICKED(CD3DLinePropertyPage::kYChoose, &CD3DLinePropertyPage::OnChooseY)
ON_BN_CLICKED(CD3DLinePropertyPage::kZChoose, &CD3DLinePropertyPage::OnChooseZ)
ON_BN_CLICKED(CD3DLinePropertyPage::kXVariableRadio, &CD3DLinePropertyPage::OnEdited)
ON_BN_CLICKED(CD3DLinePropertyPage::kXValueRadio, &CD3DLinePropertyPage::OnEdited)
ON_BN_CLICKED(CD3DLinePropertyPage::kYVariableRadio, &CD3DLinePropertyPage::OnEdited)
ON_BN_CLICKED(CD3DLinePropertyPage::kYValueRadio, &CD3DLinePropertyPage::OnEdited)
ON_BN_CLICKED(CD3DLinePropertyPage::kZVariableRadio, &CD3DLinePropertyPage::OnEdited)
ON_BN_CLICKED(CD3DLinePropertyPage::kZValueRadio, &CD3DLinePropertyPage::OnEdited)
ON_BN_CLICKED(CD3DLinePropertyPage::kAsLineRadio, &CD3DLinePropertyPage::OnEdited)
ON_BN_CLICKED(CD3DLinePropertyPage::kAsCylinderRadio, &CD3DLinePropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DLinePropertyPage::kXValue, &CD3DLinePropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DLinePropertyPage::kXName, &CD3DLinePropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DLinePropertyPage::kYName, &CD3DLinePropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DLinePropertyPage::kYValue, &CD3DLinePropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DLinePropertyPage::kZName, &CD3DLinePropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DLinePropertyPage::kZValue, &CD3DLinePropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DLinePropertyPage::kCircleElements, &CD3DLinePropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DLinePropertyPage::kLineThickness, &CD3DLinePropertyPage::OnEdited)
ON_NOTIFY(TCN_SELCHANGE, CD3DLinePropertyPage::kPositionTab, &CD3DLinePropertyPage::OnTabChanged)
ON_BN_CLICKED(CD3DLinePropertyPage::kHelpButton, &CD3DLinePropertyPage::OnHelp)
END_MESSAGE_MAP()

CD3DLinePropertyPage::CD3DLinePropertyPage()
    : CD3DLiveObjectPage(IDD, kD3DKindLine, GLBasicObject::kLine, SheetLock::kWhenIdle) {}



// A box that holds no valid number ends the exchange at that point. Members exchanged before it
// have then taken the new input, those after it keep their old values, and UpdateData returns
// FALSE, on which ApplyToObject writes nothing to the line.
void CD3DLinePropertyPage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    DDX_Control(dx, kPositionTab, m_tabs);
    for (int i = 0; i < 3; ++i)
        DDX_Radio(dx, kLineRows[i].variable, m_kind[i]);
    for (int i = 0; i < 3; ++i)
        DDX_Text(dx, kLineRows[i].number, m_value[i]);
    for (int i = 0; i < 3; ++i)
        DDX_Text(dx, kLineRows[i].name, m_name[i]);
    DDX_Radio(dx, kAsLineRadio, m_shape);
    DDX_Text(dx, kCircleElements, m_circleElements);
    // A range check has to follow the exchange of its own box directly, because the framework
    // reports a failure on the control exchanged last and puts the focus there.
    DDV_MinMaxInt(dx, m_circleElements, kMinCircleElements, kMaxCircleElements);
    DDX_Text(dx, kLineThickness, m_lineThickness);
    DDV_MinMaxDouble(dx, m_lineThickness, 0.0, kMaxThickness);
    DDX_Text(dx, kCylinderThickness, m_cylinderThickness);
    DDV_MinMaxDouble(dx, m_cylinderThickness, 0.0, kMaxThickness);
}

BOOL CD3DLinePropertyPage::OnInitDialog() {
    CD3DObjectPage::OnInitDialog();
    // The base call above has attached m_tabs through the data exchange. The tabs must exist and
    // one must be selected before UpdateFromObject, since BeforeLoad asks the control for its
    // selection.
    if (m_tabs.GetSafeHwnd()) {
        m_tabs.InsertItem(kStartTab, SimulatorMessage(L"IDS_START_POSITION", L"Start Position").c_str());
        m_tabs.InsertItem(kEndTab, SimulatorMessage(L"IDS_END_POSITION", L"End Position").c_str());
        m_tabs.SetCurSel(kStartTab);
    }
    if (BoundLegacy()) {
        if (CWnd* asLine = GetDlgItem(kAsLineRadio)) asLine->ShowWindow(SW_HIDE);
        // LoadLegacy does not load a form, so it is fixed here, before the load puts the members
        // into the controls and checks the one radio left visible.
        m_shape = kAsCylinder;
    }
    UpdateFromObject();
    return TRUE;
}

// Notes the tab to load without touching m_tabIndex, which changes only inside the load itself. If
// the object cannot be read, m_tabIndex still names the point whose numbers are in the boxes, and
// a later write does not put them into the other point.
void CD3DLinePropertyPage::BeforeLoad() {
    selectedTab = m_tabs.GetSafeHwnd() ? m_tabs.GetCurSel() : m_tabIndex;
}

// The cast holds because the base binds an object only when its kind is that of this page. Runs
// inside the sheet's ReadObject, and the reference to the point must not outlive that call. The
// cylinder thickness and the form are left alone here.
void CD3DLinePropertyPage::LoadLegacy() {
    D3DLine* legacyLine = static_cast<D3DLine*>(BoundLegacy());
    // Any selection other than the end tab, such as -1 for no selection, counts as the start.
    m_tabIndex = selectedTab == kEndTab ? kEndTab : kStartTab;
    const D3DVector& point = m_tabIndex == kStartTab ? legacyLine->Position : legacyLine->EndPosition;
    for (int i = 0; i < 3; ++i) {
        MyString name;
        float number = 0.0f;
        ReadBoundValue(LegacyCoordinate(point, i), m_kind[i], name, number);
        // GetString may give null, which is shown as an empty box.
        m_name[i] = name.GetString() ? name.GetString() : L"";
        m_value[i] = number;
    }
    m_circleElements = legacyLine->CircleElements;
    m_lineThickness = legacyLine->LineThickness;
}

// Works as LoadLegacy does, but also loads the cylinder thickness and the form, which a GLLine
// keeps as a flag beside both thicknesses.
void CD3DLinePropertyPage::LoadGL() {
    GLLine* glLine = static_cast<GLLine*>(BoundGL());
    m_tabIndex = selectedTab == kEndTab ? kEndTab : kStartTab;
    const GLVector& point = m_tabIndex == kStartTab ? glLine->GetPosition() : glLine->GetEndPosition();
    for (int i = 0; i < 3; ++i) {
        ValueRow row;
        ReadBoundValue(GLCoordinate(point, i), row);
        m_kind[i] = row.kind;
        m_name[i] = row.name.GetString() ? row.name.GetString() : L"";
        m_value[i] = row.number;
    }
    m_circleElements = glLine->circleElements;
    m_lineThickness = glLine->lineThickness;
    m_cylinderThickness = glLine->cylinderThickness;
    m_shape = glLine->useCylinder ? kAsCylinder : kAsLine;
}

// Uses the members and not the controls, so they must be up to date. With kind Variable the name
// box and the chooser are enabled and the number box is not; with kind Value it is the reverse. A
// GL line shown as a cylinder gets the cylinder thickness and the circle elements, one shown as a
// line gets only the line thickness.
void CD3DLinePropertyPage::ShowControls() {
    if (!GetSafeHwnd()) return;
    for (int i = 0; i < 3; ++i) {
        EnableControl(kLineRows[i].name, m_kind[i] == kVariable);
        EnableControl(kLineRows[i].choose, m_kind[i] == kVariable);
        EnableControl(kLineRows[i].number, m_kind[i] == kValue);
    }
    // A legacy line is drawn one way: its line thickness and circle
    // elements, never the cylinder thickness lying over them.
    const bool legacyLine = BoundLegacy() != nullptr;
    const bool cylinder = !legacyLine && m_shape == kAsCylinder;
    const bool line = legacyLine || m_shape == kAsLine;
    ShowControl(kLineThicknessLabel, line);
    ShowControl(kLineThickness, line);
    ShowControl(kCylinderThicknessLabel, cylinder);
    ShowControl(kCylinderThickness, cylinder);
    ShowControl(kCircleElementsLabel, legacyLine || cylinder);
    ShowControl(kCircleElements, legacyLine || cylinder);
}

// Writes to the point named by m_tabIndex, not to the selected tab; during a tab change the two
// differ.
void CD3DLinePropertyPage::StoreLegacy(int live) {
    D3DLine* legacyLine = static_cast<D3DLine*>(BoundLegacy());
    D3DVector& point = m_tabIndex == kStartTab ? legacyLine->Position : legacyLine->EndPosition;
    // New values at every write: a variable is bound afresh and takes its
    // newest sample.
    D3DValue* values[3];
    for (int i = 0; i < 3; ++i)
        values[i] = MakeBoundValue(m_kind[i], MyString(m_name[i].GetString()), static_cast<float>(m_value[i]),
                                   plotManager);
    point.SetX(values[0]);
    point.SetY(values[1]);
    point.SetZ(values[2]);
    // Only the circle elements and the thickness count as changes that need UpdateObject. New
    // coordinates alone do not call it; on a live write the base calls the sheet's ApplyChanges
    // afterwards.
    bool changed = false;
    if (legacyLine->CircleElements != m_circleElements) {
        legacyLine->CircleElements = m_circleElements;
        changed = true;
    }
    if (static_cast<double>(legacyLine->LineThickness) != m_lineThickness) {
        legacyLine->LineThickness = static_cast<float>(m_lineThickness);
        changed = true;
    }
    if (changed && live) legacyLine->UpdateObject();
}

void CD3DLinePropertyPage::StoreGL(int live) {
    GLLine* glLine = static_cast<GLLine*>(BoundGL());
    // Without a sheet or a plot the scene is null, and the values are still made and set.
    GLPlot* plot = objectSheet ? objectSheet->GetGLPlot() : nullptr;
    GLSceneWithPlotManager* scene = plot ? plot->GetScene() : nullptr;
    GLVector& point = m_tabIndex == kStartTab ? static_cast<GLVector&>(glLine->GetPosition())
                                              : static_cast<GLVector&>(glLine->GetEndPosition());
    GLValue* values[3];
    // Any kind other than Variable, also -1 when neither radio is checked, is stored as a number.
    for (int i = 0; i < 3; ++i)
        values[i] = MakeBoundValuesArray(m_kind[i] == kVariable ? 0 : 1, m_name[i].GetString(), m_value[i], scene);
    point.SetX(values[0]);
    point.SetY(values[1]);
    point.SetZ(values[2]);
    bool changed = false;
    auto store = [&changed](auto& field, auto value) {
        if (field == value) return;
        field = value;
        changed = true;
    };
    store(glLine->circleElements, m_circleElements);
    store(glLine->lineThickness, m_lineThickness);
    store(glLine->cylinderThickness, m_cylinderThickness);
    const int cylinder = m_shape == kAsCylinder ? 1 : 0;
    // Switching the form releases the GL resources whatever else happened. Otherwise a live write
    // releases them even when no dimension changed, as the coordinates may have, while a write
    // with live 0 does so only for a changed thickness or circle count.
    if (cylinder != glLine->useCylinder) {
        glLine->SetUseCylinder(cylinder);
        glLine->ReleaseGLResources();
    } else if (changed || live) {
        glLine->ReleaseGLResources();
    }
}

void CD3DLinePropertyPage::OnEdited() {
    // What was not written stays in the boxes for the next write.
    if (ApplyToObject(1)) UpdateFromObject();
}

// The notification arrives after the control has switched. Going from start to end, GetCurSel
// already gives kEndTab while m_tabIndex is still kStartTab: the write stores into the start
// point, then BeforeLoad picks up kEndTab and the load moves m_tabIndex. Swapping the two calls
// would lose the input.
void CD3DLinePropertyPage::OnTabChanged(NMHDR*, LRESULT* result) {
    // The write goes to the point shown before the change, the load shows
    // the one selected now.
    ApplyToObject(1);
    UpdateFromObject();
    if (result) *result = 0;
}

// The boxes are read first because the later UpdateData(FALSE) refills all of them and would
// otherwise replace typed input with old members. The chooser then changes m_kind and m_name
// directly, so the write is told not to read the controls again.
void CD3DLinePropertyPage::ChooseVariable(int coordinate) {
    if (GetSafeHwnd()) UpdateData(TRUE);
    ValueChoice choice = ValueChoice::kRefused;
    if (!ChooseVariableForRows(*this, model, coordinate, m_kind, m_name, &choice)) return;
    if (GetSafeHwnd()) UpdateData(FALSE);
    // A single number is not read back; three spread ones are.
    if (ApplyToObject(1, false) && choice == ValueChoice::kSpread) UpdateFromObject();
}

void CD3DLinePropertyPage::OnHelp() {
    ShowHelpTopic(L"3danimationline.htm", 2);
}
