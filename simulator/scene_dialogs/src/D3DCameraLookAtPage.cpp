// The look-at page of the object property sheet.

#include "scene_dialogs/D3DCameraLookAtPage.h"

#include "app/HelpTopics.h"
#include "legacy_scene/D3DCamera.h"
#include "legacy_scene/D3DObjectKinds.h"
#include "legacy_scene/D3DValue.h"
#include "legacy_scene/D3DVector.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene/GLCamera.h"
#include "scene/GLPlot.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"
#include "scene_dialogs/ValueGroups.h"

namespace {

using LookAtPage = CD3DCameraLookAtPage;

constexpr DWORD kLookAtRadioFirst = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kLookAtRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kLookAtEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kLookAtPush = BS_PUSHBUTTON | WS_TABSTOP;

// One coordinate's group at the given top: the radio pair, the name box with
// its chooser button and the number box.
#define LOOKAT_PAGE_COORDINATE(group, groupName, caption, top, variable, variableName, value, valueName,     \
                               name, choose, chooseName, number)                                             \
    {group, groupName, WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 7, top, 232, 42, caption},                      \
        {variable, variableName, WC_BUTTON, kLookAtRadioFirst, 0, 14, top + 12, 48, 10, L"Variable :"},      \
        {name, L"", WC_EDIT, kLookAtEdit, 0, 64, top + 11, 100, 12, L""},                                    \
        {choose, chooseName, WC_BUTTON, kLookAtPush, 0, 168, top + 10, 66, 14, L"Choose Variable"},          \
        {value, valueName, WC_BUTTON, kLookAtRadio, 0, 14, top + 27, 48, 10, L"Value :"}, {                  \
        number, L"", WC_EDIT, kLookAtEdit, 0, 64, top + 26, 100, 12, L""                                     \
    }

const platform::DialogItemTemplate kLookAtPageItems[] = {
    {LookAtPage::kUseLookAt, L"IDC_USE_LOOKAT_POSITION", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP,
     0, 7, 6, 160, 10, L"&Enable LookAt Position"},
    LOOKAT_PAGE_COORDINATE(LookAtPage::kXGroup, L"IDC_XPOS_STATIC", L"X-LookAt-Position", 20,
                           LookAtPage::kXVariableRadio, L"IDC_XPOS_VALVAR_RADIO1", LookAtPage::kXValueRadio,
                           L"IDC_XPOS_VALVAR_RADIO2", LookAtPage::kXName, LookAtPage::kXChoose,
                           L"IDC_XPOS_CHOOSEVAR_BUTTON", LookAtPage::kXNumber),
    LOOKAT_PAGE_COORDINATE(LookAtPage::kYGroup, L"IDC_YPOS_STATIC", L"Y-LookAt-Position", 66,
                           LookAtPage::kYVariableRadio, L"IDC_YPOS_VALVAR_RADIO1", LookAtPage::kYValueRadio,
                           L"IDC_YPOS_VALVAR_RADIO2", LookAtPage::kYName, LookAtPage::kYChoose,
                           L"IDC_YPOS_CHOOSEVAR_BUTTON", LookAtPage::kYNumber),
    LOOKAT_PAGE_COORDINATE(LookAtPage::kZGroup, L"IDC_ZPOS_STATIC", L"Z-LookAt-Position", 112,
                           LookAtPage::kZVariableRadio, L"IDC_ZPOS_VALVAR_RADIO1", LookAtPage::kZValueRadio,
                           L"IDC_ZPOS_VALVAR_RADIO2", LookAtPage::kZName, LookAtPage::kZChoose,
                           L"IDC_ZPOS_CHOOSEVAR_BUTTON", LookAtPage::kZNumber),
    {LookAtPage::kUseAlwaysUp, L"IDC_USE_ALWAYS_LOOKUP_CHECK", WC_BUTTON,
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 0, 7, 162, 160, 10, L"Enable Always LookUp Vector"},
    {LookAtPage::kUpXStatic, L"IDC_X_LOOKUP_STATIC", WC_STATIC, SS_LEFT, 0, 14, 180, 10, 8, L"X:"},
    {LookAtPage::kUpX, L"", WC_EDIT, kLookAtEdit, 0, 26, 178, 56, 12, L""},
    {LookAtPage::kUpYStatic, L"IDC_Y_LOOKUP_STATIC", WC_STATIC, SS_LEFT, 0, 90, 180, 10, 8, L"Y:"},
    {LookAtPage::kUpY, L"", WC_EDIT, kLookAtEdit, 0, 102, 178, 56, 12, L""},
    {LookAtPage::kUpZStatic, L"IDC_Z_LOOKUP_STATIC", WC_STATIC, SS_LEFT, 0, 166, 180, 10, 8, L"Z:"},
    {LookAtPage::kUpZ, L"", WC_EDIT, kLookAtEdit, 0, 178, 178, 56, 12, L""},
    {LookAtPage::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, kLookAtPush | WS_GROUP, 0, 189, 229, 50, 14,
     L"Help"},
};
#undef LOOKAT_PAGE_COORDINATE

const platform::DialogTemplate kD3DCameraLookAtPageTemplate = {LookAtPage::IDD,
                                                               L"IDD_D3D_CAMERA_LOOKAT_PAGE",
                                                               WS_CHILD | WS_CAPTION,
                                                               0,
                                                               0,
                                                               0,
                                                               246,
                                                               250,
                                                               L"LookAt Properties",
                                                               8,
                                                               L"MS Sans Serif",
                                                               PLATFORM_ITEMS(kLookAtPageItems)};
const platform::ResourceEntry kD3DCameraLookAtPageResources[] = {
    PLATFORM_DIALOG(kD3DCameraLookAtPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DCameraLookAtPageResources);

struct CoordinateIds {
    int variable, number, name, choose;
};
const CoordinateIds kCoordinates[3] = {
    {LookAtPage::kXVariableRadio, LookAtPage::kXNumber, LookAtPage::kXName, LookAtPage::kXChoose},
    {LookAtPage::kYVariableRadio, LookAtPage::kYNumber, LookAtPage::kYName, LookAtPage::kYChoose},
    {LookAtPage::kZVariableRadio, LookAtPage::kZNumber, LookAtPage::kZName, LookAtPage::kZChoose},
};

D3DValue* LegacyComponent(const D3DVector& vector, int i) {
    return i == 0 ? vector.GetX() : i == 1 ? vector.GetY() : vector.GetZ();
}
GLValue* GLComponent(const GLVector& vector, int i) {
    return i == 0 ? vector.GetXValue() : i == 1 ? vector.GetYValue() : vector.GetZValue();
}

} // namespace

BEGIN_MESSAGE_MAP(CD3DCameraLookAtPage, CD3DObjectPage)
ON_BN_CLICKED(CD3DCameraLookAtPage::kUseLookAt, &CD3DCameraLookAtPage::OnEditChange)
ON_BN_CLICKED(CD3DCameraLookAtPage::kUseAlwaysUp, &CD3DCameraLookAtPage::OnEditChange)
ON_BN_CLICKED(CD3DCameraLookAtPage::kXValueRadio, &CD3DCameraLookAtPage::OnEditChange)
ON_BN_CLICKED(CD3DCameraLookAtPage::kXVariableRadio, &CD3DCameraLookAtPage::OnEditChange)
ON_BN_CLICKED(CD3DCameraLookAtPage::kZVariableRadio, &CD3DCameraLookAtPage::OnEditChange)
ON_BN_CLICKED(CD3DCameraLookAtPage::kYVariableRadio, &CD3DCameraLookAtPage::OnEditChange)
ON_BN_CLICKED(CD3DCameraLookAtPage::kYValueRadio, &CD3DCameraLookAtPage::OnEditChange)
ON_BN_CLICKED(CD3DCameraLookAtPage::kZValueRadio, &CD3DCameraLookAtPage::OnEditChange)
ON_EN_SETFOCUS(CD3DCameraLookAtPage::kXNumber, &CD3DCameraLookAtPage::OnEditChange)
ON_EN_SETFOCUS(CD3DCameraLookAtPage::kXName, &CD3DCameraLookAtPage::OnEditChange)
ON_EN_SETFOCUS(CD3DCameraLookAtPage::kYName, &CD3DCameraLookAtPage::OnEditChange)
ON_EN_SETFOCUS(CD3DCameraLookAtPage::kYNumber, &CD3DCameraLookAtPage::OnEditChange)
ON_EN_SETFOCUS(CD3DCameraLookAtPage::kZName, &CD3DCameraLookAtPage::OnEditChange)
ON_EN_SETFOCUS(CD3DCameraLookAtPage::kZNumber, &CD3DCameraLookAtPage::OnEditChange)
ON_EN_SETFOCUS(CD3DCameraLookAtPage::kUpX, &CD3DCameraLookAtPage::OnEditChange)
ON_EN_SETFOCUS(CD3DCameraLookAtPage::kUpY, &CD3DCameraLookAtPage::OnEditChange)
ON_EN_SETFOCUS(CD3DCameraLookAtPage::kUpZ, &CD3DCameraLookAtPage::OnEditChange)
ON_BN_CLICKED(CD3DCameraLookAtPage::kXChoose, &CD3DCameraLookAtPage::OnChooseXVariable)
ON_BN_CLICKED(CD3DCameraLookAtPage::kYChoose, &CD3DCameraLookAtPage::OnChooseYVariable)
ON_BN_CLICKED(CD3DCameraLookAtPage::kZChoose, &CD3DCameraLookAtPage::OnChooseZVariable)
ON_BN_CLICKED(CD3DCameraLookAtPage::kHelpButton, &CD3DCameraLookAtPage::OnHelp)
END_MESSAGE_MAP()

CD3DCameraLookAtPage::CD3DCameraLookAtPage() : CD3DObjectPage(IDD) {}

void CD3DCameraLookAtPage::SetObject(D3DBasicObject* camera, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(camera, of, sheet);
    legacyCamera = camera && camera->GetKind() == kD3DKindCamera ? static_cast<D3DCamera*>(camera) : nullptr;
    glCamera = nullptr;
}

void CD3DCameraLookAtPage::SetObject(GLBasicObject* camera, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(camera, of, sheet);
    glCamera =
        camera && camera->GetKind() == GLBasicObject::kCamera ? static_cast<GLCamera*>(camera) : nullptr;
    legacyCamera = nullptr;
}

void CD3DCameraLookAtPage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    DDX_Check(dx, kUseLookAt, m_useLookAt);
    DDX_Radio(dx, kXVariableRadio, m_kind[0]);
    DDX_Text(dx, kXNumber, m_number[0]);
    DDX_Text(dx, kXName, m_name[0]);
    DDX_Text(dx, kYNumber, m_number[1]);
    DDX_Radio(dx, kYVariableRadio, m_kind[1]);
    DDX_Text(dx, kYName, m_name[1]);
    DDX_Text(dx, kZNumber, m_number[2]);
    DDX_Radio(dx, kZVariableRadio, m_kind[2]);
    DDX_Text(dx, kZName, m_name[2]);
    DDX_Check(dx, kUseAlwaysUp, m_useAlwaysUp);
    DDX_Text(dx, kUpX, m_up[0]);
    DDX_Text(dx, kUpY, m_up[1]);
    DDX_Text(dx, kUpZ, m_up[2]);
}

BOOL CD3DCameraLookAtPage::ReadControls() {
    // The focus a refused box takes must not start a second exchange.
    exchanging = true;
    const BOOL read = UpdateData(TRUE);
    exchanging = false;
    return read;
}

BOOL CD3DCameraLookAtPage::OnKillActive() {
    return ReadControls();
}

void CD3DCameraLookAtPage::ReadCamera() {
    for (int i = 0; i < 3; ++i) {
        MyString name;
        if (legacyCamera) {
            float number = 0.0f;
            ReadBoundValue(LegacyComponent(legacyCamera->LookAtPosition, i), m_kind[i], name, number);
            m_number[i] = number;
        } else {
            ValueRow row;
            ReadBoundValue(GLComponent(glCamera->GetLookAtPosition(), i), row);
            m_kind[i] = row.kind;
            name = row.name;
            m_number[i] = row.number;
        }
        m_name[i] = m_kind[i] == kVariable && name.GetString() ? name.GetString() : L"";
    }
    if (legacyCamera) {
        m_useLookAt = legacyCamera->UseLookAtPosition;
        m_useAlwaysUp = legacyCamera->UseAlwaysLookUp;
        float up[3];
        legacyCamera->AlwaysLookUpVector.GetValues(up);
        for (int i = 0; i < 3; ++i)
            m_up[i] = up[i];
    } else {
        m_useLookAt = glCamera->UseLookAt;
        m_useAlwaysUp = glCamera->AlwaysUseUp;
        glCamera->GetAlwaysUpVector().Get(m_up);
    }
}

void CD3DCameraLookAtPage::EnableControls() {
    if (!GetSafeHwnd()) return;
    for (int i = 0; i < 3; ++i) {
        EnableControl(kCoordinates[i].name, m_kind[i] == kVariable);
        EnableControl(kCoordinates[i].choose, m_kind[i] == kVariable);
        EnableControl(kCoordinates[i].number, m_kind[i] == kValue);
    }
    EnableControl(kUseAlwaysUp, m_useLookAt != 0);
    for (int id : {kUpXStatic, kUpYStatic, kUpZStatic, kUpX, kUpY, kUpZ})
        EnableControl(id, m_useAlwaysUp != 0);
}

void CD3DCameraLookAtPage::UpdateFromObject() {
    if (!objectSheet || (!legacyCamera && !glCamera)) return;
    if (!objectSheet->ReadObject(SheetLock::kSimulation, [this] { ReadCamera(); })) return;
    if (!GetSafeHwnd()) return;
    UpdateData(FALSE);
    EnableControls();
}

void CD3DCameraLookAtPage::WriteCamera(int notify) {
    if (legacyCamera) {
        D3DPosition& point = legacyCamera->LookAtPosition;
        for (int i = 0; i < 3; ++i) {
            D3DValue* value = MakeBoundValue(m_kind[i], MyString(m_name[i].GetString()),
                                             static_cast<float>(m_number[i]), plotManager);
            if (i == 0) point.SetX(value);
            if (i == 1) point.SetY(value);
            if (i == 2) point.SetZ(value);
        }
        legacyCamera->UseLookAtPosition = m_useLookAt;
        legacyCamera->UseAlwaysLookUp = m_useAlwaysUp;
    } else {
        GLPlot* plot = objectSheet->GetGLPlot();
        GLSceneWithPlotManager* scene = plot ? plot->GetScene() : nullptr;
        GLPosition& point = glCamera->GetLookAtPosition();
        for (int i = 0; i < 3; ++i) {
            GLValue* value = MakeBoundValue(m_kind[i], m_name[i].GetString(), m_number[i], scene);
            if (i == 0) point.SetX(value);
            if (i == 1) point.SetY(value);
            if (i == 2) point.SetZ(value);
        }
        glCamera->UseLookAt = m_useLookAt;
        glCamera->AlwaysUseUp = m_useAlwaysUp;
    }
    if (m_up[0] == 0.0 && m_up[1] == 0.0 && m_up[2] == 0.0) m_up[2] = 1.0;
    if (legacyCamera) {
        legacyCamera->AlwaysLookUpVector.SetValues(static_cast<float>(m_up[0]), static_cast<float>(m_up[1]),
                                                   static_cast<float>(m_up[2]));
        // The camera takes its place in the scene again; an older scene
        // switches the look-at point off.
        if (notify) legacyCamera->UpdateObject();
    } else {
        glCamera->GetAlwaysUpVector().Set(m_up[0], m_up[1], m_up[2]);
    }
}

void CD3DCameraLookAtPage::ApplyToObject(int notify) {
    if (!objectSheet || (!legacyCamera && !glCamera)) return;
    if (GetSafeHwnd() && !ReadControls()) return;
    if (!objectSheet->WriteObject(SheetLock::kWhenIdle, [this, notify] { WriteCamera(notify); })) return;
    if (notify) objectSheet->ApplyChanges();
}

void CD3DCameraLookAtPage::OnEditChange() {
    if (exchanging) return;
    ApplyToObject(1);
    UpdateFromObject();
}

void CD3DCameraLookAtPage::ChooseVariable(int component) {
    if (GetSafeHwnd()) ReadControls();
    ValueChoice choice = ValueChoice::kSingle;
    if (!ChooseVariableForRows(*this, model, component, m_kind, m_name, &choice)) return;
    if (GetSafeHwnd()) UpdateData(FALSE);
    ApplyToObject(1);
    // A single name is applied without a refresh, a spread choice is shown.
    if (choice == ValueChoice::kSpread) UpdateFromObject();
}

void CD3DCameraLookAtPage::OnHelp() {
    ShowHelpTopic(L"3DAnimationCamera.htm", 2);
}

BOOL CD3DCameraLookAtPage::OnInitDialog() {
    CD3DObjectPage::OnInitDialog();
    UpdateFromObject();
    return TRUE;
}

BOOL CD3DCameraLookAtPage::OnApply() {
    // The sheet's Apply and OK: one write (the base would run OnOK again).
    ApplyToObject(0);
    SetModified(FALSE);
    return TRUE;
}

void CD3DCameraLookAtPage::OnOK() {
    ApplyToObject(0);
    CD3DObjectPage::OnOK();
}
