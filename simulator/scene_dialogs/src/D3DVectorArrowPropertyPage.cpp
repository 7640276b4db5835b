// The vector arrow page of the object property sheet.

#include "scene_dialogs/D3DVectorArrowPropertyPage.h"

#include "PageItems.h"
#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "legacy_scene/D3DObjectKinds.h"
#include "legacy_scene/D3DValue.h"
#include "legacy_scene/D3DVectorArrow.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "scene/GLBasicObject.h"
#include "scene/GLPlot.h"
#include "scene/GLValue.h"
#include "scene/GLVectorArrow.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "scene_dialogs/ValueGroups.h"

namespace {

using ArrowPage = CD3DVectorArrowPropertyPage;

// Edits one vector arrow, legacy or GL, on a property sheet page: whether its length comes from a
// variable or a constant, and the measures of its cylinder and cone. The page supplies a Load and
// a Store method for each kind of arrow, which copy between the bound arrow and the page's
// members. DoDataExchange moves the same members to and from the controls. Entering a box,
// clicking a radio or choosing a variable applies the page at once, and a new shape can make the
// arrow rebuild its parts.
const platform::DialogItemTemplate kArrowPageItems[] = {
    page_items::Group(ArrowPage::kScaleGroup, 5, 4, 240, 82, L"Scale Variable"),
    page_items::Radio(ArrowPage::kVariableRadio, page_items::kFirstRadio, 12, 17, 48, L"Variable :"),
    page_items::Edit(ArrowPage::kVariableName, 62, 15, 104),
    page_items::Push(ArrowPage::kChooseVariable, 172, 14, 66, L"Choose Variable"),
    page_items::Radio(ArrowPage::kValueRadio, page_items::kRadio, 12, 35, 48, L"Value :"),
    page_items::Edit(ArrowPage::kScaleNumber, 62, 33, 70),
    PAGE_LABELED_EDIT(ArrowPage::kOffsetLabel, ArrowPage::kOffset, 12, 51, 48, 62, 70, L"Offset:"),
    PAGE_LABELED_EDIT(ArrowPage::kMultiplyLabel, ArrowPage::kMultiplyFactor, 140, 51, 58, 198, 40,
                      L"Multiply Factor:"),
    page_items::Label(ArrowPage::kLengthExplanation, 12, 70, 226,
                      L"length = ( value + offset ) x multiplyFactor"),
    page_items::Group(ArrowPage::kAttributesGroup, 5, 92, 240, 84, L"Properties"),
    PAGE_LABELED_EDIT(ArrowPage::kCircleElementsLabel, ArrowPage::kCircleElements, 12, 105, 76, 92, 100,
                      L"Circle Elements:"),
    PAGE_LABELED_EDIT(ArrowPage::kCylinderDiameterLabel, ArrowPage::kCylinderDiameter, 12, 122, 76, 92, 100,
                      L"Cylinder Diameter:"),
    PAGE_LABELED_EDIT(ArrowPage::kConeDiameterLabel, ArrowPage::kConeDiameter, 12, 139, 76, 92, 100,
                      L"Cone Diameter:"),
    PAGE_LABELED_EDIT(ArrowPage::kConeHeightLabel, ArrowPage::kConeHeight, 12, 156, 76, 92, 100,
                      L"Cone Height:"),
    page_items::Push(ArrowPage::kHelpButton, 282, 186, 50, L"Help"),
};

const platform::DialogTemplate kD3DVectorArrowPropertyPageTemplate = {ArrowPage::IDD,
                                                                      L"IDD_VECTOR_PAGE",
                                                                      WS_CHILD | WS_CAPTION,
                                                                      0,
                                                                      0,
                                                                      0,
                                                                      337,
                                                                      205,
                                                                      L"Vector Properties",
                                                                      8,
                                                                      L"MS Sans Serif",
                                                                      PLATFORM_ITEMS(kArrowPageItems)};
const platform::ResourceEntry kD3DVectorArrowPropertyPageResources[] = {
    PLATFORM_DIALOG(kD3DVectorArrowPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DVectorArrowPropertyPageResources);

} // namespace

// The boxes act on EN_SETFOCUS: entering a box applies what was typed in the one before it. The
// radios use the same handler, so a switch between variable and value is applied on the click.
BEGIN_MESSAGE_MAP(CD3DVectorArrowPropertyPage, CD3DLiveObjectPage)
ON_EN_SETFOCUS(CD3DVectorArrowPropertyPage::kVariableName, &CD3DVectorArrowPropertyPage::OnEditChange)
ON_EN_SETFOCUS(CD3DVectorArrowPropertyPage::kScaleNumber, &CD3DVectorArrowPropertyPage::OnEditChange)
ON_EN_SETFOCUS(CD3DVectorArrowPropertyPage::kMultiplyFactor, &CD3DVectorArrowPropertyPage::OnEditChange)
ON_EN_SETFOCUS(CD3DVectorArrowPropertyPage::kOffset, &CD3DVectorArrowPropertyPage::OnEditChange)
ON_EN_SETFOCUS(CD3DVectorArrowPropertyPage::kCircleElements, &CD3DVectorArrowPropertyPage::OnEditChange)
ON_EN_SETFOCUS(CD3DVectorArrowPropertyPage::kCylinderDiameter, &CD3DVectorArrowPropertyPage::OnEditChange)
ON_EN_SETFOCUS(CD3DVectorArrowPropertyPage::kConeDiameter, &CD3DVectorArrowPropertyPage::OnEditChange)
ON_EN_SETFOCUS(CD3DVectorArrowPropertyPage::kConeHeight, &CD3DVectorArrowPropertyPage::OnEditChange)
ON_BN_CLICKED(CD3DVectorArrowPropertyPage::kVariableRadio, &CD3DVectorArrowPropertyPage::OnEditChange)
ON_BN_CLICKED(CD3DVectorArrowPropertyPage::kValueRadio, &CD3DVectorArrowPropertyPage::OnEditChange)
ON_BN_CLICKED(CD3DVectorArrowPropertyPage::kChooseVariable, &CD3DVectorArrowPropertyPage::OnChooseScaleVariable)
ON_BN_CLICKED(CD3DVectorArrowPropertyPage::kHelpButton, &CD3DVectorArrowPropertyPage::OnHelp)
END_MESSAGE_MAP()

CD3DVectorArrowPropertyPage::CD3DVectorArrowPropertyPage()
    : CD3DLiveObjectPage(IDD, kD3DKindVectorArrow, GLBasicObject::kVectorArrow, SheetLock::kSimulation) {}



void CD3DVectorArrowPropertyPage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    DDX_Text(dx, kCircleElements, m_circleElements);
    // Has to follow the DDX_Text of its own box, because a failed check puts the focus on the
    // control exchanged last. A failure also ends the exchange, so the fields below keep their old
    // values.
    DDV_MinMaxInt(dx, m_circleElements, kMinCircleElements, kMaxCircleElements);
    DDX_Text(dx, kConeHeight, m_coneHeight);
    DDX_Text(dx, kConeDiameter, m_coneDiameter);
    DDX_Text(dx, kCylinderDiameter, m_cylinderDiameter);
    DDX_Text(dx, kMultiplyFactor, m_multiplyFactor);
    DDX_Text(dx, kScaleNumber, m_scaleNumber);
    // Gives the position of the checked radio in its group, the Variable button coming first and
    // the Value button second. The other methods compare it with kVariable and kValue.
    DDX_Radio(dx, kVariableRadio, m_scaleSource);
    DDX_Text(dx, kVariableName, m_scaleName);
    DDX_Text(dx, kOffset, m_offset);
}

BOOL CD3DVectorArrowPropertyPage::OnInitDialog() {
    CD3DObjectPage::OnInitDialog();
    // Called after the base class has set up the window, so the values read have controls to go
    // to.
    UpdateFromObject();
    return TRUE;
}

// Enables only the inputs of the selected source: the name box and its chooser for a variable, the
// number box for a constant. The offset and the factor apply to both sources and are not touched.
void CD3DVectorArrowPropertyPage::ShowControls() {
    if (!GetSafeHwnd()) return;
    EnableControl(kVariableName, m_scaleSource == kVariable);
    EnableControl(kChooseVariable, m_scaleSource == kVariable);
    EnableControl(kScaleNumber, m_scaleSource == kValue);
}

void CD3DVectorArrowPropertyPage::LoadLegacy() {
    // The unchecked cast relies on the bound object being a vector arrow, the kind the constructor
    // gives to the base class.
    const D3DVectorArrow* legacyArrow = static_cast<D3DVectorArrow*>(BoundLegacy());
    // Starting values, a constant 0 with no name, which remain for anything ReadBoundValue does
    // not fill in.
    int kind = kValue;
    MyString name;
    float number = 0.0f;
    ReadBoundValue(legacyArrow->GetVectorValue(), kind, name, number);
    // Kind 0 is a variable, and any other kind is shown as a constant. The Store methods use 0 and
    // 1 in the same sense.
    m_scaleSource = kind == 0 ? kVariable : kValue;
    // A null string is replaced by an empty one before it reaches the text member.
    m_scaleName = name.GetString() ? name.GetString() : L"";
    m_scaleNumber = number;
    m_circleElements = legacyArrow->CircleElements;
    m_cylinderDiameter = legacyArrow->CylinderDiameter;
    m_coneDiameter = legacyArrow->ConeDiameter;
    m_coneHeight = legacyArrow->ConeHeight;
    // The offset and the factor of the formula printed on the page: a value of 2 with offset 1 and
    // factor 3 gives a length of 9.
    m_offset = legacyArrow->VectorOffset;
    m_multiplyFactor = legacyArrow->VectorScale;
}

void CD3DVectorArrowPropertyPage::LoadGL() {
    const GLVectorArrow* glArrow = static_cast<GLVectorArrow*>(BoundGL());
    ValueRow row;
    ReadBoundValue(glArrow->GetVectorValue(), row);
    m_scaleSource = row.kind == 0 ? kVariable : kValue;
    m_scaleName = row.name.GetString() ? row.name.GetString() : L"";
    m_scaleNumber = row.number;
    m_circleElements = glArrow->Accuracy;
    // The GL arrow keeps radii while the page shows diameters: a radius of 0.05 appears as 0.1,
    // and StoreGL halves it again.
    m_cylinderDiameter = 2 * glArrow->CylinderRadius;
    m_coneDiameter = 2 * glArrow->ConeRadius;
    m_coneHeight = glArrow->ConeHeight;
    m_offset = glArrow->VectorOffset;
    m_multiplyFactor = glArrow->VectorScale;
}

// The value source, the offset and the factor are set without a comparison. Only the circle
// elements, the two diameters and the cone height are compared and can set changed.
void CD3DVectorArrowPropertyPage::StoreLegacy(int live) {
    D3DVectorArrow* legacyArrow = static_cast<D3DVectorArrow*>(BoundLegacy());
    // A D3DVariable takes its newest sample at once; a constant is single
    // precision.
    legacyArrow->SetVectorValue(MakeBoundValue(m_scaleSource == kVariable ? 0 : 1,
                                               MyString(m_scaleName.GetString()),
                                               static_cast<float>(m_scaleNumber), plotManager));
    legacyArrow->VectorOffset = static_cast<float>(m_offset);
    legacyArrow->VectorScale = static_cast<float>(m_multiplyFactor);
    bool changed = false;
    if (legacyArrow->CircleElements != m_circleElements) {
        legacyArrow->CircleElements = m_circleElements;
        changed = true;
    }
    // The field is widened to double for the comparison, and the page's number is narrowed to
    // float only when it is stored.
    auto store = [&changed](float& field, double value) {
        if (static_cast<double>(field) == value) return;
        field = static_cast<float>(value);
        changed = true;
    };
    store(legacyArrow->CylinderDiameter, m_cylinderDiameter);
    store(legacyArrow->ConeDiameter, m_coneDiameter);
    store(legacyArrow->ConeHeight, m_coneHeight);
    // A live store updates the arrow even if only the variable, the offset or the factor is new.
    // Any other store does so only for a new shape.
    if (changed || live) legacyArrow->UpdateObject();
}

void CD3DVectorArrowPropertyPage::StoreGL(int live) {
    GLVectorArrow* glArrow = static_cast<GLVectorArrow*>(BoundGL());
    // Without a sheet or a plot, MakeBoundValue below is given a null scene.
    GLPlot* plot = objectSheet ? objectSheet->GetGLPlot() : nullptr;
    ValueRow row;
    row.kind = m_scaleSource == kVariable ? 0 : 1;
    row.name.AssignWide(m_scaleName.GetString());
    row.number = m_scaleNumber;
    glArrow->SetVectorValue(MakeBoundValue(row, plot ? plot->GetScene() : nullptr));
    // Taken back from the row after the value has been built, so the page goes on with the number
    // the row then holds.
    m_scaleNumber = row.number;
    glArrow->VectorOffset = m_offset;
    glArrow->VectorScale = m_multiplyFactor;
    // Set only by the shape fields below. A new offset or factor leaves it false and so causes no
    // rebuild of the parts.
    bool changed = false;
    if (glArrow->Accuracy != m_circleElements) {
        glArrow->Accuracy = m_circleElements;
        changed = true;
    }
    auto store = [&changed](double& field, double value) {
        if (field == value) return;
        field = value;
        changed = true;
    };
    // Doubling in LoadGL and halving here are exact in binary floating point, so the two steps add
    // no rounding of their own that could pass for a new shape.
    store(glArrow->CylinderRadius, m_cylinderDiameter * 0.5);
    store(glArrow->ConeRadius, m_coneDiameter * 0.5);
    store(glArrow->ConeHeight, m_coneHeight);
    // The parts rebuild only for a new shape.
    if (changed && live) glArrow->ReleaseGLResources();
}

void CD3DVectorArrowPropertyPage::OnEditChange() {
    // Applied before the reload, because the other way round the arrow's old values would replace
    // what was typed. The reload then shows what the arrow holds, such as a number rounded to
    // single precision on the legacy side.
    ApplyToObject(1);
    UpdateFromObject();
}

void CD3DVectorArrowPropertyPage::OnChooseScaleVariable() {
    // Picks up the name as typed, since it is handed to the chooser below.
    if (GetSafeHwnd()) UpdateData(TRUE);
    auto popup = GetSceneDialogModelCalls().popupVariablesDialog;
    // Both the model and the installed callback are needed; without either, the arrow is left
    // unchanged.
    if (!model || !popup) return;
    MyString chosen;
    double* values = nullptr;
    int rows = 0, columns = 0;
    if (!popup(model, MyString(m_scaleName.GetString()), chosen, &values, &rows, &columns)) return;
    // The length needs a single number: a 1 by 1 choice passes, while 3 by 1 or 1 by 3 brings up
    // the message and the old name stays.
    if (rows > 1 || columns > 1) {
        MessageBox(SimulatorMessage(L"IDS_CANNOT_SELECT_MATRIX_FOR_VECTOR",
                                    L"Cannot select matrix or vector for the scaling size")
                       .c_str(),
                   SimulatorMessage(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning").c_str(), MB_OK);
        return;
    }
    m_scaleName = chosen.GetString() ? chosen.GetString() : L"";
    // Shows the chosen name in the box, so that a later read of the controls finds it there and
    // not the old text.
    if (GetSafeHwnd()) UpdateData(FALSE);
    ApplyToObject(1, false);
}

void CD3DVectorArrowPropertyPage::OnHelp() {
    ShowHelpTopic(L"3DAnimationVector.htm", 2);
}
