// The connection editor dialog and its entry in the editor's dialog table.

#include "multibody/ConnectionEditorDialog.h"

#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "multibody/AngleUnits.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/EditorDialogs.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/OrientationDialog.h"
#include "multibody/Port3D.h"
#include "multibody/PositionDialog.h"
#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/log.h"
#include "platform/winapi.h"
#include "scene/GLBasicObject.h"
#include "scene/GLMesh.h"
#include "scene/GLObjectScene.h"
#include "scene/GLOrientation.h"
#include "scene/GLVector.h"

namespace {

using ConnectionDialog = CConnectionEditorDialog;

constexpr DWORD kConnectionButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kConnectionCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

const platform::DialogItemTemplate kConnectionItems[] = {
    {ConnectionDialog::kConnectOnBodyLabel, L"IDC_CONN_ON_BODY_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 112, 8,
     L"Create Connection To Body"},
    {ConnectionDialog::kElementName, L"IDC_BODY_NAME", WC_STATIC, SS_LEFTNOWORDWRAP, 0, 122, 7, 121, 8, L""},
    {ConnectionDialog::kFreePointsLabel, L"IDC_FREE_CONN_POINTS_STATIC", WC_STATIC, SS_LEFT, 0, 7, 20, 112, 8,
     L"Free Connection Points on "},
    {ConnectionDialog::kPairName, L"IDC_KP_NAME", WC_STATIC, SS_LEFTNOWORDWRAP, 0, 122, 20, 121, 8, L""},
    {ConnectionDialog::kPointList, nullptr, WC_LISTBOX, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 32,
     236, 50, L""},
    {ConnectionDialog::kPoseGroup, L"IDC_POS_ORI_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 86, 236, 68,
     L"Position and Orientation in Body Coordinates"},
    {ConnectionDialog::kPosition, L"IDC_POSITION_BUTTON", WC_BUTTON, kConnectionButton, 0, 14, 98, 50, 14, L"Position"},
    {ConnectionDialog::kPositionText, L"IDC_POSITION_STRING", WC_STATIC, SS_LEFT, 0, 70, 101, 166, 8, L""},
    {ConnectionDialog::kOrientation, L"IDC_ORIENTATION_BUTTON", WC_BUTTON, kConnectionButton, 0, 14, 116, 50, 14, L"Orientation"},
    {ConnectionDialog::kOrientationText, L"IDC_ORIENTATION_STRING", WC_STATIC, SS_LEFT, 0, 70, 116, 166, 34, L""},
    {ConnectionDialog::kUseCurrent, L"IDC_CURRENT_POS", WC_BUTTON, kConnectionButton, 0, 14, 134, 50, 14, L"Use Current"},
    {ConnectionDialog::kInitialGroup, L"IDC_INITIAL_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 158, 236, 30, L"Initial Joint Value"},
    {ConnectionDialog::kInitialLabel, L"IDC_INIT_VAL_STATIC", WC_STATIC, SS_LEFT, 0, 14, 172, 46, 8, L"Initial Value:"},
    {ConnectionDialog::kInitialValue, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 62, 170, 80, 12, L""},
    {ConnectionDialog::kUnit, L"IDC_DEG_RAD_GRAD_STATIC", WC_STATIC, SS_LEFT, 0, 146, 172, 60, 8, L"{Degrees}"},
    {ConnectionDialog::kHelpGroup, L"IDC_HELP_FUNCTIONALITY_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 192, 236, 54,
     L"Help functionality"},
    {ConnectionDialog::kBodyFrame, L"IDC_SHOW_REF_FRAME_BODY", WC_BUTTON, kConnectionCheck, 0, 14, 204, 120, 10, L"Reference Frame Body"},
    {ConnectionDialog::kJointFrame, L"IDC_SHOW_REF_FRAME_JOINT", WC_BUTTON, kConnectionCheck, 0, 14, 217, 120, 10,
     L"Reference Frame Joint"},
    {ConnectionDialog::kPointFrame, L"IDC_SHOW_REF_FRAME_CONNECTION_POINT", WC_BUTTON, kConnectionCheck, 0, 14, 230, 120, 10,
     L"Reference Frame Connection"},
    {ConnectionDialog::kTransparentBody, L"IDC_TRANSPARENT_BODY", WC_BUTTON, kConnectionCheck, 0, 140, 204, 96, 10, L"Transparent Body"},
    {ConnectionDialog::kTransparentJoint, L"IDC_TRANSPARENT_JOINT", WC_BUTTON, kConnectionCheck, 0, 140, 217, 96, 10,
     L"Transparent Joint"},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 139, 252, 50, 14, L"OK"},
    {IDCANCEL, nullptr, WC_BUTTON, kConnectionButton, 0, 193, 252, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kConnectionTemplate = {
    ConnectionDialog::IDD, L"IDD_CONNECTION_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
    250, 273, L"Create Connection", 8, L"MS Shell Dlg", PLATFORM_ITEMS(kConnectionItems)};
const platform::ResourceEntry kConnectionResources[] = {PLATFORM_DIALOG(kConnectionTemplate)};
PLATFORM_MODULE_RESOURCES(kConnectionResources);

const wchar_t kConnectionCaption[] = L"Gyrant Editor";

std::wstring ConnectionText(const MyString& text) { return text.GetString() ? text.GetString() : L""; }

GLBasicObject* SceneObjectOfElement(const Primitive3DObject* element) {
    return element ? element->GetMainGLObject() : nullptr;
}

template <class T>
T* ElementOfKind(Primitive3DObject* element, bool (*accept)(int kind)) {
    return element && accept(element->GetKind()) ? static_cast<T*>(element) : nullptr;
}

bool IsPortElementKind(int kind) { return kind == kPortElement; }
bool IsBodyElementKind(int kind) { return kind == kBodyElement; }
bool IsBodyOrPortElementKind(int kind) { return kind == kBodyElement || kind == kPortElement; }
bool IsPairElementKind(int kind) {
    return kind == kJointElement || kind == kSpringElement || kind == kDamperElement || kind == kFlexibleBeamElement;
}

// The scene objects of an element whose owner is set: its own, then those
// of its parts.
void CollectElementSceneObjects(Primitive3DObject* owner, MyArray<GLBasicObject*>& out) {
    if (!owner) return;
    GLObjectList own, related;
    owner->CollectGLObjects(own, related);
    for (int i = 0; i < own.GetCount(); ++i)
        out.Add(own[i]);
    for (int i = 0; i < related.GetCount(); ++i)
        out.Add(related[i]);
}

void ReportConnectionSceneUnheld() {
    platform::Log(platform::LogLevel::Warning,
                  L"Create Connection: the render threads of the scene could not be held; the scene was not changed");
}

void ShowConnectionAidFrame(GLBasicObject* object, int show) {
    GLRenderLocks locks(object->GetScene());
    if (!locks.Taken()) {
        ReportConnectionSceneUnheld();
        return;
    }
    object->SetShowReferenceFrame(show, false);
}

}  // namespace

BEGIN_MESSAGE_MAP(CConnectionEditorDialog, CDialog)
ON_LBN_SELCHANGE(CConnectionEditorDialog::kPointList, &CConnectionEditorDialog::OnSelChangeConnectionPoints)
ON_BN_CLICKED(CConnectionEditorDialog::kPosition, &CConnectionEditorDialog::OnPosition)
ON_BN_CLICKED(CConnectionEditorDialog::kOrientation, &CConnectionEditorDialog::OnOrientation)
ON_BN_CLICKED(CConnectionEditorDialog::kUseCurrent, &CConnectionEditorDialog::OnUseCurrent)
ON_BN_CLICKED(CConnectionEditorDialog::kBodyFrame, &CConnectionEditorDialog::OnShowBodyFrame)
ON_BN_CLICKED(CConnectionEditorDialog::kJointFrame, &CConnectionEditorDialog::OnShowJointFrame)
ON_BN_CLICKED(CConnectionEditorDialog::kPointFrame, &CConnectionEditorDialog::OnShowConnectionPointFrame)
ON_BN_CLICKED(CConnectionEditorDialog::kTransparentBody, &CConnectionEditorDialog::OnTransparentBody)
ON_BN_CLICKED(CConnectionEditorDialog::kTransparentJoint, &CConnectionEditorDialog::OnTransparentJoint)
END_MESSAGE_MAP()

CConnectionEditorDialog::CConnectionEditorDialog(Form form, Primitive3DObject* first, Primitive3DObject* second,
                                                 BodyEditorInterface* editor, CWnd* parent)
    : CDialog(IDD, parent), editor(editor) {
    switch (form) {
    case kPortAndBody:
        port = ElementOfKind<Port3D>(first, IsPortElementKind);
        element = ElementOfKind<Primitive3DObject>(second, IsBodyElementKind);
        break;
    case kPortAndPair:
        port = ElementOfKind<Port3D>(first, IsPortElementKind);
        pair = ElementOfKind<KinematicPair3D>(second, IsPairElementKind);
        break;
    case kElementAndPair:
        element = ElementOfKind<Primitive3DObject>(first, IsBodyOrPortElementKind);
        pair = ElementOfKind<KinematicPair3D>(second, IsPairElementKind);
        break;
    }
    points.SetGrowBy(2);
    InitWorkingState();
}

CConnectionEditorDialog::~CConnectionEditorDialog() {
    for (int i = 0; i < workingPositions.GetCount(); ++i)
        delete workingPositions[i];
    for (int i = 0; i < workingOrientations.GetCount(); ++i)
        delete workingOrientations[i];
}

GLBasicObject* CConnectionEditorDialog::PairObject() const {
    return pair ? SceneObjectOfElement(pair) : SceneObjectOfElement(port);
}

void CConnectionEditorDialog::InitWorkingState() {
    angleUnit = angle_units::kDegrees;
    GLBasicObject* elementObject = SceneObjectOfElement(element);
    elementFrameShown = elementObject ? elementObject->GetShowReferenceFrame() : 0;
    GLBasicObject* pairObject = PairObject();
    pairFrameShown = pairObject ? pairObject->GetShowReferenceFrame() : 0;
    // The pair's points, then the port's: each listed point has its own
    // working values and saved frame.
    MyArray<HingePoint3D*> candidates;
    if (pair) {
        const MyArray<HingePoint3D*>& list = pair->GetHingePointList();
        for (int i = 0; i < list.GetCount(); ++i)
            candidates.Add(list.GetAt(i));
    }
    if (port) port->AddHingePointTo(candidates);
    for (int i = 0; i < candidates.GetCount(); ++i) {
        HingePoint3D* point = candidates[i];
        if (!point || points.Find(point) >= 0) continue;
        points.Add(point);
        GLBasicObject* object = SceneObjectOfElement(point);
        savedPointFrames.Add(object ? object->GetShowReferenceFrame() : -1);
        workingPositions.Add(new GLPosition());
        workingOrientations.Add(new GLOrientation());
    }
    if (element && (pair || port)) {
        MyArray<GLBasicObject*> meshes;
        CollectAllMeshes(meshes);
        for (int i = 0; i < meshes.GetCount(); ++i)
            savedAlphas.Add(meshes[i]->AsMesh()->GetAlpha());
    }
    showBodyFrame = elementFrameShown;
    showJointFrame = pairFrameShown;
    showPointFrame = 0;
    transparentBody = 0;
    transparentJoint = 0;
}

void CConnectionEditorDialog::CollectMeshAlphaObjects(Primitive3DObject* owner,
                                                      MyArray<GLBasicObject*>& meshes) const {
    MyArray<GLBasicObject*> objects;
    CollectElementSceneObjects(owner, objects);
    for (int i = 0; i < objects.GetCount(); ++i) {
        GLBasicObject* object = objects[i];
        if (object && object->AsMesh() && meshes.Find(object) < 0) meshes.Add(object);
    }
}

void CConnectionEditorDialog::CollectAllMeshes(MyArray<GLBasicObject*>& meshes) const {
    CollectMeshAlphaObjects(element, meshes);
    CollectMeshAlphaObjects(pair ? static_cast<Primitive3DObject*>(pair) : port, meshes);
}

int CConnectionEditorDialog::AngleUnitOfModel() const {
    BodyEditor* model = editor ? editor->GetModel() : nullptr;
    return model ? model->GetAngleType() : angle_units::kDegrees;
}

void CConnectionEditorDialog::Redraw() {
    if (editor) editor->Redraw();
}

HingePoint3D* CConnectionEditorDialog::SelectedPoint(int* index) const {
    if (index) *index = -1;
    if (!pointList.GetSafeHwnd()) return nullptr;
    const int row = pointList.GetCurSel();
    if (row < 0) return nullptr;
    auto* point = static_cast<HingePoint3D*>(pointList.GetItemDataPtr(row));
    const int found = points.Find(point);
    if (found < 0) return nullptr;
    if (index) *index = found;
    return point;
}

void CConnectionEditorDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kElementName, elementLabel);
    DDX_Control(dx, kPairName, pairLabel);
    DDX_Control(dx, kPointList, pointList);
    DDX_Text(dx, kElementName, elementName);
    DDX_Text(dx, kPairName, pairName);
    DDX_Text(dx, kOrientationText, orientationText);
    DDX_Text(dx, kPositionText, positionText);
    DDX_Check(dx, kBodyFrame, showBodyFrame);
    DDX_Check(dx, kPointFrame, showPointFrame);
    DDX_Check(dx, kJointFrame, showJointFrame);
    DDX_Check(dx, kTransparentBody, transparentBody);
    DDX_Check(dx, kTransparentJoint, transparentJoint);
    DDX_Text(dx, kInitialValue, initialValue);
    DDX_Text(dx, kUnit, unitText);
}

BOOL CConnectionEditorDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    elementLabel.SetFontBold(TRUE);
    pairLabel.SetFontBold(TRUE);
    if (element) {
        elementName = ConnectionText(element->GetName());
        if (BodyEditor* model = element->GetOwnerModel()) {
            angleUnit = model->GetAngleType();
            MyString unit;
            model->AppendAngleUnit(unit, 1);
            unitText = ConnectionText(unit);
        }
    }
    g_languageToggle.TranslateWindow(this, IDD);
    GetDlgItem(kUnit)->ShowWindow(SW_HIDE);
    if (port) {
        for (int id : {kInitialGroup, kInitialLabel, kInitialValue})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        if (port->IsActuator()) {
            SetDlgItemText(kJointFrame,
                           g_languageToggle.GetMessageOr(L"IDS_REF_FRAME_ACTUATOR", L"Reference Frame Actuator").c_str());
            SetDlgItemText(kTransparentJoint,
                           g_languageToggle.GetMessageOr(L"IDS_TRANSPARENT_ACTUATOR", L"Transparent Actuator").c_str());
        } else {
            SetDlgItemText(kJointFrame,
                           g_languageToggle.GetMessageOr(L"IDS_REF_FRAME_SENSOR", L"Reference Frame Sensor").c_str());
            SetDlgItemText(kTransparentJoint,
                           g_languageToggle.GetMessageOr(L"IDS_TRANSPARENT_SENSOR", L"Transparent Sensor").c_str());
        }
    }
    MyArray<HingePoint3D*> candidates;
    bool initialEnabled = false;
    if (pair) {
        pairName = ConnectionText(pair->GetName());
        const MyArray<HingePoint3D*>& list = pair->GetHingePointList();
        for (int i = 0; i < list.GetCount(); ++i)
            candidates.Add(list.GetAt(i));
        // Springs are joints in the class tree; the pair kind tells.
        if (pair->GetPairKind() == 0) {
            auto* joint = static_cast<Joint3D*>(pair);
            const int type = joint->GetJointType();
            if (type == kPureRotationJoint || type == kScrewJoint) {
                MyArray<double> values;
                joint->GetInitialValues(values);
                const double radians = values.GetCount() == 1 ? values[0] : 0.0;
                initialValue = angle_units::ToUnit(radians, angleUnit);
                GetDlgItem(kUnit)->ShowWindow(SW_SHOW);
            } else {
                angleUnit = -1;
            }
            initialEnabled = true;
        }
    }
    for (int id : {kInitialGroup, kInitialLabel, kInitialValue})
        GetDlgItem(id)->EnableWindow(initialEnabled);
    if (port) {
        pairName = ConnectionText(port->GetName());
        port->AddHingePointTo(candidates);
    }
    for (int i = 0; i < candidates.GetCount(); ++i) {
        HingePoint3D* point = candidates[i];
        if (!point || !point->IsConnected(1)) continue;
        // A point both lists hold is offered once.
        bool listed = false;
        for (int row = 0; row < pointList.GetCount(); ++row)
            listed = listed || pointList.GetItemDataPtr(row) == point;
        if (listed) continue;
        const int row = pointList.AddString(point->GetName().GetString() ? point->GetName().GetString() : L"");
        if (row >= 0) pointList.SetItemDataPtr(row, point);
    }
    if (pointList.GetCount() > 0) pointList.SetCurSel(0);
    ComputeWorkingValues();
    UpdateData(FALSE);
    UpdateSelection();
    return TRUE;
}

void CConnectionEditorDialog::ComputeWorkingValues() {
    GLBasicObject* elementObject = SceneObjectOfElement(element);
    if (!elementObject) return;
    for (int i = 0; i < points.GetCount(); ++i) {
        GLBasicObject* object = SceneObjectOfElement(points[i]);
        if (!object) continue;
        object->GetTransformRelativeTo(elementObject, *workingPositions[i], *workingOrientations[i]);
        workingPositions[i]->LimitPrecision();
        workingOrientations[i]->LimitPrecision();
    }
}

int CConnectionEditorDialog::UpdateSelection() {
    if (!UpdateData(TRUE)) return 0;
    int index = -1;
    HingePoint3D* point = SelectedPoint(&index);
    for (int id : {kPosition, kOrientation, kPositionText, kOrientationText, kUseCurrent})
        GetDlgItem(id)->EnableWindow(point != nullptr);
    if (!point) {
        positionText.clear();
        orientationText.clear();
        showPointFrame = 0;
    } else {
        MyString text;
        workingPositions[index]->GetDescription(text, angleUnit);
        positionText = ConnectionText(text);
        MyString description;
        workingOrientations[index]->GetDescription(description, angleUnit);
        orientationText = ConnectionText(description);
        GLBasicObject* object = SceneObjectOfElement(point);
        showPointFrame = object ? object->GetShowReferenceFrame() : 0;
    }
    UpdateData(FALSE);
    return 1;
}

void CConnectionEditorDialog::OnSelChangeConnectionPoints() { UpdateSelection(); }

void CConnectionEditorDialog::OnPosition() {
    int index = -1;
    if (SelectedPoint(&index)) {
        CPositionDialog dialog(*workingPositions[index], this);
        if (dialog.DoModal() == IDOK) dialog.ApplyTo(*workingPositions[index]);
    }
    UpdateSelection();
}

void CConnectionEditorDialog::OnOrientation() {
    int index = -1;
    if (SelectedPoint(&index)) {
        COrientationDialog dialog(*workingOrientations[index], AngleUnitOfModel(), this);
        if (dialog.DoModal() == IDOK) dialog.CopyOrientationTo(*workingOrientations[index]);
    }
    UpdateSelection();
}

void CConnectionEditorDialog::OnUseCurrent() {
    ComputeWorkingValues();
    UpdateSelection();
}

void CConnectionEditorDialog::OnShowBodyFrame() {
    GLBasicObject* object = SceneObjectOfElement(element);
    if (!object || !UpdateData(TRUE)) return;
    ShowConnectionAidFrame(object, showBodyFrame);
    Redraw();
    UpdateSelection();
}

void CConnectionEditorDialog::OnShowJointFrame() {
    GLBasicObject* object = PairObject();
    if (!object || !UpdateData(TRUE)) return;
    ShowConnectionAidFrame(object, showJointFrame);
    Redraw();
    UpdateSelection();
}

void CConnectionEditorDialog::OnShowConnectionPointFrame() {
    if (!UpdateData(TRUE)) return;
    GLBasicObject* object = SceneObjectOfElement(SelectedPoint());
    if (!object) return;
    ShowConnectionAidFrame(object, showPointFrame);
    Redraw();
    UpdateSelection();
}

void CConnectionEditorDialog::SetAlpha(Primitive3DObject* owner, double alpha) {
    MyArray<GLBasicObject*> meshes;
    CollectMeshAlphaObjects(owner, meshes);
    if (meshes.GetCount() == 0) return;
    GLRenderLocks locks(meshes[0]->GetScene());
    if (!locks.Taken()) {
        ReportConnectionSceneUnheld();
        return;
    }
    for (int i = 0; i < meshes.GetCount(); ++i)
        meshes[i]->AsMesh()->GetColorValue().GetAlpha()->SetValue(alpha);
}

void CConnectionEditorDialog::OnTransparentBody() {
    if (!element || !UpdateData(TRUE)) return;
    SetAlpha(element, transparentBody ? kTransparentAlpha : 1.0);
    Redraw();
    UpdateSelection();
}

void CConnectionEditorDialog::OnTransparentJoint() {
    Primitive3DObject* owner = pair ? static_cast<Primitive3DObject*>(pair) : port;
    if (!owner || !UpdateData(TRUE)) return;
    SetAlpha(owner, transparentJoint ? kTransparentAlpha : 1.0);
    Redraw();
    UpdateSelection();
}

void CConnectionEditorDialog::RestoreViewState() {
    GLBasicObject* any = SceneObjectOfElement(element);
    if (!any) any = PairObject();
    for (int i = 0; !any && i < points.GetCount(); ++i)
        any = SceneObjectOfElement(points[i]);
    GLRenderLocks locks(any ? any->GetScene() : nullptr);
    if (!locks.Taken()) {
        ReportConnectionSceneUnheld();
        return;
    }
    if (GLBasicObject* object = SceneObjectOfElement(element)) object->SetShowReferenceFrame(elementFrameShown, false);
    if (GLBasicObject* object = PairObject()) object->SetShowReferenceFrame(showJointFrame, false);
    if (savedPointFrames.GetCount() == points.GetCount()) {
        for (int i = 0; i < points.GetCount(); ++i) {
            GLBasicObject* object = SceneObjectOfElement(points[i]);
            if (object && savedPointFrames[i] >= 0) object->SetShowReferenceFrame(savedPointFrames[i], false);
        }
    }
    if (element && (pair || port)) {
        MyArray<GLBasicObject*> meshes;
        CollectAllMeshes(meshes);
        if (meshes.GetCount() == savedAlphas.GetCount()) {
            for (int i = 0; i < meshes.GetCount(); ++i)
                meshes[i]->AsMesh()->GetColorValue().GetAlpha()->SetValue(savedAlphas[i]);
        }
    }
}

void CConnectionEditorDialog::OnOK() {
    if (!UpdateSelection()) return;
    int index = -1;
    HingePoint3D* point = SelectedPoint(&index);
    if (!point) {
        MessageBox(g_languageToggle.GetMessageOr(L"IDS_NO_CONNPOINT_SELECTED_STRING", L"No Connection Point Selected")
                       .c_str(),
                   kConnectionCaption, MB_OK);
        return;
    }
    RestoreViewState();
    {
    GLBasicObject* any = SceneObjectOfElement(point);
    GLRenderLocks locks(any ? any->GetScene() : nullptr);
    if (!locks.Taken()) {
        ReportConnectionSceneUnheld();
        return;
    }
    // Only a body takes connection points; a port as element leaves the
    // point where it is.
    if (element && element->GetKind() == kBodyElement) point->SetBody(static_cast<Body3D*>(element));
    point->SetPosition(*workingPositions[index]);
    point->SetOrientation(*workingOrientations[index]);
    if (pair && pair->GetPairKind() == 0 && angleUnit != -1) {
        MyArray<double> values;
        values.Add(angle_units::ToRadians(initialValue, angleUnit));
        static_cast<Joint3D*>(pair)->SetInitialValues(values);
    }
    }
    EndDialog(IDOK);
}

void CConnectionEditorDialog::OnCancel() {
    // The display aids leave nothing behind: the next save would store it.
    showJointFrame = pairFrameShown;
    RestoreViewState();
    CDialog::OnCancel();
}

namespace {

int RunConnectionEditorDialog(multibody::EditorDialogCall& call) {
    if (call.flag < CConnectionEditorDialog::kPortAndBody || call.flag > CConnectionEditorDialog::kElementAndPair)
        return IDCANCEL;
    CConnectionEditorDialog dialog(static_cast<CConnectionEditorDialog::Form>(call.flag), call.element, call.second,
                                   call.editor, call.parent);
    return static_cast<int>(dialog.DoModal());
}

const bool connectionEditorRegistered = multibody::RegisterEditorDialog(multibody::EditorDialog::ConnectionEditor, &RunConnectionEditorDialog);

}  // namespace
