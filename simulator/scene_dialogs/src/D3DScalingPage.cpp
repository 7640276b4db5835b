// The scaling page of the object property sheet.

#include "scene_dialogs/D3DScalingPage.h"

#include "app/HelpTopics.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DMesh.h"
#include "legacy_scene/D3DValue.h"
#include "legacy_scene/D3DVector.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene/GLBasicObject.h"
#include "scene/GLMesh.h"
#include "scene/GLPlot.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"
#include "scene_dialogs/ValueGroups.h"

namespace {

using ScalingPage = CD3DScalingPage;

// Edits the X, Y and Z scale of one object, each as either a variable's name or a number. SetFrame
// and SetObject choose the scale to work on; at most one of legacyScale and glScale is set, and
// with neither set loading and applying do nothing. LoadFromObject reads the scale through the
// sheet into m_kind, m_name and m_number and from there into the controls, and ApplyToObject goes
// the opposite way. Edits are applied at once and then loaded again, so the controls follow the
// object. The tables at the top lay out the dialog and give the per-axis loops their control IDs.
constexpr DWORD kScalingPageRadioFirst = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
// Without WS_GROUP this radio stays in the group opened by the one before it. DDX_Radio numbers
// the radios from the start of the group and passes over the edit box and button between them, so
// "Variable" is 0 and "Value" is 1.
constexpr DWORD kScalingPageRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kScalingPageEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kScalingPagePush = BS_PUSHBUTTON | WS_TABSTOP;

// One axis' group at the given top: the two radios, the name and number
// boxes and the chooser button.
#define SCALING_PAGE_AXIS(caption, top, variable, value, name, number, choose)                            \
    {0xFFFF, L"", WC_BUTTON, BS_GROUPBOX, 0, 5, top, 240, 48, caption},                                  \
        {variable, L"", WC_BUTTON, kScalingPageRadioFirst, 0, 12, top + 13, 48, 10, L"Variable :"},      \
        {name, L"", WC_EDIT, kScalingPageEdit, 0, 62, top + 11, 104, 12, L""},                           \
        {choose, L"", WC_BUTTON, kScalingPagePush, 0, 172, top + 10, 66, 14, L"Choose Variable"},        \
        {value, L"", WC_BUTTON, kScalingPageRadio, 0, 12, top + 31, 48, 10, L"Value :"}, {                 \
        number, L"", WC_EDIT, kScalingPageEdit, 0, 62, top + 29, 104, 12, L""                            \
    }

// The tops are 52 units apart and each box is 48 high, which leaves a gap of 4. For Y, with top
// 56, the "Variable" radio lands at 69 and the "Value" radio at 87. Each axis opens with a
// WS_GROUP radio, which also closes the radio group of the axis above; without it the axes would
// share one choice.
const platform::DialogItemTemplate kScalingPageItems[] = {
    SCALING_PAGE_AXIS(L"Scale X", 4, ScalingPage::kXVariableRadio, ScalingPage::kXValueRadio,
                      ScalingPage::kXName, ScalingPage::kXValue, ScalingPage::kXChoose),
    SCALING_PAGE_AXIS(L"Scale Y", 56, ScalingPage::kYVariableRadio, ScalingPage::kYValueRadio,
                      ScalingPage::kYName, ScalingPage::kYValue, ScalingPage::kYChoose),
    SCALING_PAGE_AXIS(L"Scale Z", 108, ScalingPage::kZVariableRadio, ScalingPage::kZValueRadio,
                      ScalingPage::kZName, ScalingPage::kZValue, ScalingPage::kZChoose),
    {ScalingPage::kHelpButton, L"", WC_BUTTON, kScalingPagePush, 0, 282, 186, 50, 14, L"Help"},
};
#undef SCALING_PAGE_AXIS

// The ID must be the one the constructor passes to the base class. The caption is also the text of
// the page's tab.
const platform::DialogTemplate kD3DScalingPageTemplate = {CD3DScalingPage::IDD,
                                                          L"IDD_SCALING_PAGE",
                                                          WS_CHILD | WS_CAPTION,
                                                          0,
                                                          0,
                                                          0,
                                                          337,
                                                          205,
                                                          L"Scaling Values",
                                                          8,
                                                          L"MS Sans Serif",
                                                          PLATFORM_ITEMS(kScalingPageItems)};
const platform::ResourceEntry kD3DScalingPageResources[] = {PLATFORM_DIALOG(kD3DScalingPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DScalingPageResources);

// The control IDs of one axis. Here value is the "Value" radio button, and the box that holds the
// number is number.
struct ScalingAxisIds {
    int variable, value, name, number, choose;
};
// Index 0 is X, 1 is Y and 2 is Z. The member arrays, the two axis helpers below and the setter
// calls in WriteRows count on the same order.
const ScalingAxisIds kScalingAxes[3] = {
    {ScalingPage::kXVariableRadio, ScalingPage::kXValueRadio, ScalingPage::kXName, ScalingPage::kXValue,
     ScalingPage::kXChoose},
    {ScalingPage::kYVariableRadio, ScalingPage::kYValueRadio, ScalingPage::kYName, ScalingPage::kYValue,
     ScalingPage::kYChoose},
    {ScalingPage::kZVariableRadio, ScalingPage::kZValueRadio, ScalingPage::kZName, ScalingPage::kZValue,
     ScalingPage::kZChoose},
};

// Any index other than 0 and 1 gives Z. The vector is used without a test, so callers check it
// first.
D3DValue* LegacyScaleAxis(const D3DVector* vector, int i) {
    return i == 0 ? vector->GetX() : i == 1 ? vector->GetY() : vector->GetZ();
}
GLValue* GLScaleAxis(const GLVector* vector, int i) {
    return i == 0 ? vector->GetXValue() : i == 1 ? vector->GetYValue() : vector->GetZValue();
}

} // namespace

// The boxes report EN_SETFOCUS and not a change of text, so a typed number is not written key by
// key. It is written when another box gets the focus, a radio or chooser button is clicked, or the
// sheet is confirmed.
BEGIN_MESSAGE_MAP(CD3DScalingPage, CD3DObjectPage)
ON_BN_CLICKED(CD3DScalingPage::kXVariableRadio, &CD3DScalingPage::OnEdited)
ON_BN_CLICKED(CD3DScalingPage::kXValueRadio, &CD3DScalingPage::OnEdited)
ON_BN_CLICKED(CD3DScalingPage::kYVariableRadio, &CD3DScalingPage::OnEdited)
ON_BN_CLICKED(CD3DScalingPage::kYValueRadio, &CD3DScalingPage::OnEdited)
ON_BN_CLICKED(CD3DScalingPage::kZVariableRadio, &CD3DScalingPage::OnEdited)
ON_BN_CLICKED(CD3DScalingPage::kZValueRadio, &CD3DScalingPage::OnEdited)
ON_EN_SETFOCUS(CD3DScalingPage::kXName, &CD3DScalingPage::OnEdited)
ON_EN_SETFOCUS(CD3DScalingPage::kXValue, &CD3DScalingPage::OnEdited)
ON_EN_SETFOCUS(CD3DScalingPage::kYName, &CD3DScalingPage::OnEdited)
ON_EN_SETFOCUS(CD3DScalingPage::kYValue, &CD3DScalingPage::OnEdited)
ON_EN_SETFOCUS(CD3DScalingPage::kZName, &CD3DScalingPage::OnEdited)
ON_EN_SETFOCUS(CD3DScalingPage::kZValue, &CD3DScalingPage::OnEdited)
ON_BN_CLICKED(CD3DScalingPage::kXChoose, &CD3DScalingPage::OnChooseX)
ON_BN_CLICKED(CD3DScalingPage::kYChoose, &CD3DScalingPage::OnChooseY)
ON_BN_CLICKED(CD3DScalingPage::kZChoose, &CD3DScalingPage::OnChooseZ)
ON_BN_CLICKED(CD3DScalingPage::kHelpButton, &CD3DScalingPage::OnHelp)
END_MESSAGE_MAP()

CD3DScalingPage::CD3DScalingPage() : CD3DObjectPage(IDD) {}

// Points into the frame and does not copy its scale, so the frame must outlive the page's use of
// it. An object of another kind leaves both scales null, because the cast is valid only for a
// frame.
void CD3DScalingPage::SetFrame(D3DBasicObject* frame, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(frame, of, sheet);
    frameForm = true;
    glScale = nullptr;
    legacyScale = frame && frame->GetKind() == kD3DKindFrame ? &static_cast<D3DFrame*>(frame)->ScaleValue()
                                                             : nullptr;
}

// Unlike the legacy form, this takes the scale of any object it is given, without looking at its
// kind.
void CD3DScalingPage::SetFrame(GLBasicObject* frame, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(frame, of, sheet);
    frameForm = true;
    legacyScale = nullptr;
    glScale = frame ? &frame->GetScale() : nullptr;
}

// The kind is tested before the cast, as only a mesh has this ScaleValue. For anything else the
// page stays without a scale.
void CD3DScalingPage::SetObject(D3DBasicObject* object, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(object, of, sheet);
    frameForm = false;
    glScale = nullptr;
    legacyScale =
        object && IsD3DMeshKind(object->GetKind()) ? &static_cast<D3DMesh*>(object)->ScaleValue : nullptr;
}

// AsMesh decides: an object that is not a mesh leaves the page without a scale.
void CD3DScalingPage::SetObject(GLBasicObject* object, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(object, of, sheet);
    frameForm = false;
    legacyScale = nullptr;
    GLMesh* mesh = object ? object->AsMesh() : nullptr;
    glScale = mesh ? &mesh->GetMeshScale() : nullptr;
}

// Runs in both directions: UpdateData(TRUE) fills the members from the controls and
// UpdateData(FALSE) does the reverse.
void CD3DScalingPage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    for (int i = 0; i < 3; ++i) {
        const ScalingAxisIds& ids = kScalingAxes[i];
        DDX_Radio(dx, ids.variable, m_kind[i]);
        DDX_Text(dx, ids.name, m_name[i]);
        DDX_Text(dx, ids.number, m_number[i]);
    }
}

BOOL CD3DScalingPage::OnInitDialog() {
    CD3DObjectPage::OnInitDialog();
    // Must follow the base call, since the controls are filled only once the window exists.
    LoadFromObject();
    return TRUE;
}

// Goes by m_kind and not by the radios, so the members must be current when it is called. A row of
// neither kind has its name box, chooser button and number box all disabled.
void CD3DScalingPage::EnableRows() {
    for (int i = 0; i < 3; ++i) {
        const ScalingAxisIds& ids = kScalingAxes[i];
        EnableControl(ids.name, m_kind[i] == kVariable);
        EnableControl(ids.choose, m_kind[i] == kVariable);
        EnableControl(ids.number, m_kind[i] == kValue);
    }
}

// The flag read is set as the last step inside the callback. If the sheet refuses the lock it
// stays false, and the controls keep what they show.
void CD3DScalingPage::LoadFromObject() {
    if (!objectSheet || (!legacyScale && !glScale)) return;
    bool read = false;
    objectSheet->ReadObject(SheetLock::kSimulation, [&] {
        for (int i = 0; i < 3; ++i) {
            MyString name;
            if (legacyScale) {
                float number = 0;
                ReadBoundValue(LegacyScaleAxis(legacyScale, i), m_kind[i], name, number);
                m_number[i] = number;
            } else {
                ValueRow row;
                ReadBoundValue(GLScaleAxis(glScale, i), row);
                m_kind[i] = row.kind;
                m_number[i] = row.number;
                name = row.name;
            }
            // A name without a string is shown as an empty box.
            m_name[i] = name.GetString() ? name.GetString() : L"";
        }
        read = true;
    });
    // Without a window only the members are filled; OnInitDialog loads again when there is one.
    if (!read || !GetSafeHwnd()) return;
    UpdateData(FALSE);
    EnableRows();
}

// Must run inside the sheet's WriteObject, which renews the plot's bindings after values are
// replaced. It makes new values for all three axes, even if only one row was edited.
void CD3DScalingPage::WriteRows() {
    if (legacyScale) {
        for (int i = 0; i < 3; ++i) {
            // Any kind but a constant binds the row's name.
            D3DValue* value = MakeBoundValue(m_kind[i] == kValue ? 1 : 0, MyString(m_name[i].GetString()),
                                             static_cast<float>(m_number[i]), plotManager);
            if (i == 0) legacyScale->SetX(value);
            if (i == 1) legacyScale->SetY(value);
            if (i == 2) legacyScale->SetZ(value);
        }
    }
    if (glScale) {
        // GL values are bound through the plot's scene, where the legacy ones use the plot
        // manager.
        GLPlot* plot = objectSheet ? objectSheet->GetGLPlot() : nullptr;
        GLSceneWithPlotManager* scene = plot ? plot->GetScene() : nullptr;
        for (int i = 0; i < 3; ++i) {
            GLValue* value = MakeBoundValue(m_kind[i], m_name[i].GetString(), m_number[i], scene);
            if (i == 0) glScale->SetX(value);
            if (i == 1) glScale->SetY(value);
            if (i == 2) glScale->SetZ(value);
        }
    }
}

// With notify 0 the object is written but not redrawn. With readControls false the members are
// written as they stand. The controls are read before the write because WriteRows looks only at
// the members.
void CD3DScalingPage::ApplyToObject(int notify, bool readControls) {
    if (!objectSheet || (!legacyScale && !glScale)) return;
    // A box that holds no number keeps its member; the write goes on.
    if (readControls && GetSafeHwnd()) UpdateData(TRUE);
    // A refused write also skips the redraw, as nothing has changed.
    if (!objectSheet->WriteObject(SheetLock::kSimulation, [this] { WriteRows(); })) return;
    if (notify) objectSheet->ApplyChanges();
}

// Loading again shows what the object now holds and enables the right boxes. For example, a click
// on "Value" for X sets m_kind[0] to 1, a constant is written, and the reload enables the number
// box and greys the name box and chooser. After a refused write, a successful reload puts the old
// state back.
void CD3DScalingPage::OnEdited() {
    ApplyToObject(1);
    LoadFromObject();
}

// Edits still waiting in the boxes are written first, so they are kept even if the chooser ends
// without a choice.
void CD3DScalingPage::ChooseVariable(int axis) {
    ApplyToObject(1);
    if (!ChooseVariableForRows(*this, model, axis, m_kind, m_name)) return;
    if (GetSafeHwnd()) UpdateData(FALSE);
    // The members were just shown: written as they are (the boxes hold 15
    // digits of them).
    ApplyToObject(1, false);
    LoadFromObject();
}

void CD3DScalingPage::OnHelp() {
    ShowHelpTopic(L"3DAnimationScaling.htm", 2);
}

void CD3DScalingPage::OnOK() {
    // Written without a redraw, and before the base class finishes its own OK handling.
    ApplyToObject(0);
    CD3DObjectPage::OnOK();
}
