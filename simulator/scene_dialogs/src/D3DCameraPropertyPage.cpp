// The camera page of the object property sheet.

#include "scene_dialogs/D3DCameraPropertyPage.h"

#include <cmath>

#include "app/HelpTopics.h"
#include "foundation/Geometry.h"
#include "legacy_scene/D3DCamera.h"
#include "legacy_scene/D3DObjectKinds.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/rangeprompt.h"
#include "platform/resources.h"
#include "scene/GLCamera.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"

namespace {

using CameraPage = CD3DCameraPropertyPage;

constexpr DWORD kCameraRadioFirst = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kCameraRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kCameraEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// The order of the rows is the order of the controls, and DDX_Radio numbers a set from its
// WS_GROUP button on. Right hand is therefore 0 and Left Hand 1, as ReadCamera and WriteCamera
// expect of m_handedness.
const platform::DialogItemTemplate kCameraPageItems[] = {
    {CameraPage::kPlaneDistanceGroup, L"IDC_PLANE_DISTANCE_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 7,
     7, 232, 58, L"Plane Distance"},
    {CameraPage::kAutoCheck, L"IDC_AUTO_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 16, 20, 80, 10,
     L"Automatic"},
    {CameraPage::kFrontStatic, L"IDC_FRONT_STATIC", WC_STATIC, SS_LEFT, 0, 16, 40, 30, 8, L"Front:"},
    {CameraPage::kFrontEdit, L"", WC_EDIT, kCameraEdit, 0, 48, 38, 70, 12, L""},
    {CameraPage::kBackStatic, L"IDC_BACK_STATIC", WC_STATIC, SS_LEFT, 0, 128, 40, 28, 8, L"Back:"},
    {CameraPage::kBackEdit, L"", WC_EDIT, kCameraEdit, 0, 158, 38, 70, 12, L""},
    {CameraPage::kProjectionGroup, L"IDC_PROJECTION_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 7, 71, 232,
     50, L"Projection"},
    {CameraPage::kPerspectiveRadio, L"IDC_PROJECTION_RADIO1", WC_BUTTON, kCameraRadioFirst, 0, 16, 85, 90, 10,
     L"Perspective"},
    {CameraPage::kOrthographicRadio, L"IDC_PROJECTION_RADIO2", WC_BUTTON, kCameraRadio, 0, 16, 102, 90, 10,
     L"OrthoGraphic"},
    {CameraPage::kRightHandRadio, L"IDC_LEFTRIGHT_RADIO1", WC_BUTTON, kCameraRadioFirst, 0, 128, 85, 90, 10,
     L"Right hand"},
    {CameraPage::kLeftHandRadio, L"IDC_LEFTRIGHT_RADIO2", WC_BUTTON, kCameraRadio, 0, 128, 102, 90, 10,
     L"Left Hand"},
    {CameraPage::kZoomingGroup, L"IDC_ZOOMING_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 7, 127, 232, 52,
     L"Zooming"},
    {CameraPage::kSlider, L"", TRACKBAR_CLASS, TBS_AUTOTICKS | TBS_BOTH | WS_TABSTOP, 0, 14, 139, 218, 20,
     L""},
    {CameraPage::kZoomOutStatic, L"IDC_ZOOM_OUT_STATIC", WC_STATIC, SS_LEFT, 0, 16, 163, 50, 8, L"Wide"},
    {CameraPage::kZoomInStatic, L"IDC_ZOOM_IN_STATIC", WC_STATIC, SS_RIGHT, 0, 180, 163, 50, 8, L"Narrow"},
    {CameraPage::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 189,
     229, 50, 14, L"Help"},
};

const platform::DialogTemplate kD3DCameraPropertyPageTemplate = {CameraPage::IDD,
                                                                 L"IDD_CAMERA_PROPPAGE",
                                                                 WS_CHILD | WS_CAPTION,
                                                                 0,
                                                                 0,
                                                                 0,
                                                                 246,
                                                                 250,
                                                                 L"Camera Properties",
                                                                 8,
                                                                 L"MS Sans Serif",
                                                                 PLATFORM_ITEMS(kCameraPageItems)};
const platform::ResourceEntry kD3DCameraPropertyPageResources[] = {
    PLATFORM_DIALOG(kD3DCameraPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DCameraPropertyPageResources);

// A slider position from a computed one: truncated toward zero, then kept
// on the track as the control keeps it.
int SliderPosition(double position) {
    // Written as a negated test so that NaN, for which the comparison is false, also lands on 0.
    if (!(position > 0)) return 0;
    // The upper limit is tested before the cast, because converting a double outside the range of
    // int is undefined. Inside the track the fraction is dropped: 12.9 becomes 12.
    if (position >= CameraPage::kSliderMaximum) return CameraPage::kSliderMaximum;
    return static_cast<int>(position);
}

} // namespace

// The edit boxes report EN_SETFOCUS, not a change of text. Entering a box writes what the page
// holds at that moment; text typed afterwards goes to the camera with the next call of
// ApplyToObject, for example after a click on a radio button.
BEGIN_MESSAGE_MAP(CD3DCameraPropertyPage, CD3DObjectPage)
ON_EN_SETFOCUS(CD3DCameraPropertyPage::kFrontEdit, &CD3DCameraPropertyPage::OnEditChange)
ON_EN_SETFOCUS(CD3DCameraPropertyPage::kBackEdit, &CD3DCameraPropertyPage::OnEditChange)
ON_BN_CLICKED(CD3DCameraPropertyPage::kLeftHandRadio, &CD3DCameraPropertyPage::OnEditChange)
ON_BN_CLICKED(CD3DCameraPropertyPage::kRightHandRadio, &CD3DCameraPropertyPage::OnEditChange)
ON_BN_CLICKED(CD3DCameraPropertyPage::kAutoCheck, &CD3DCameraPropertyPage::OnEditChange)
ON_BN_CLICKED(CD3DCameraPropertyPage::kPerspectiveRadio, &CD3DCameraPropertyPage::OnPerspective)
ON_BN_CLICKED(CD3DCameraPropertyPage::kOrthographicRadio, &CD3DCameraPropertyPage::OnOrthographic)
ON_BN_CLICKED(CD3DCameraPropertyPage::kHelpButton, &CD3DCameraPropertyPage::OnHelp)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CD3DCameraPropertyPage::CD3DCameraPropertyPage() : CD3DObjectPage(IDD) {}

// The kind is checked before the cast. An object of another kind, or null, leaves both camera
// pointers null, and UpdateFromObject and ApplyToObject then return at once.
void CD3DCameraPropertyPage::SetObject(D3DBasicObject* camera, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(camera, of, sheet);
    legacyCamera = camera && camera->GetKind() == kD3DKindCamera ? static_cast<D3DCamera*>(camera) : nullptr;
    glCamera = nullptr;
}

void CD3DCameraPropertyPage::SetObject(GLBasicObject* camera, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(camera, of, sheet);
    glCamera =
        camera && camera->GetKind() == GLBasicObject::kCamera ? static_cast<GLCamera*>(camera) : nullptr;
    legacyCamera = nullptr;
}

int CD3DCameraPropertyPage::GetSliderPosition() const {
    return m_slider.GetSafeHwnd() ? m_slider.GetPos() : sliderPosition;
}

void CD3DCameraPropertyPage::SetSliderPosition(double position) {
    sliderPosition = SliderPosition(position);
    if (m_slider.GetSafeHwnd()) m_slider.SetPos(sliderPosition);
}

// Serves both directions of UpdateData. The back box is checked straight after its own exchange,
// so that a refusal concerns that box. The front check needs m_back and m_automatic, so both are
// exchanged before it.
void CD3DCameraPropertyPage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    DDX_Control(dx, kSlider, m_slider);
    DDX_Text(dx, kBackEdit, m_back);
    DDV_MinMaxDouble(dx, m_back, 0.0, kMaximumDistance);
    DDX_Text(dx, kFrontEdit, m_front);
    DDX_Check(dx, kAutoCheck, m_automatic);
    // The front box's checks come after the check box; a refusal puts the
    // focus back on the front box.
    if (dx->m_bSaveAndValidate) dx->PrepareEditCtrl(kFrontEdit);
    DDV_MinMaxDouble(dx, m_front, 0.0, kMaximumDistance);
    // A front plane of 0, or one at or beyond the back plane, leaves the
    // projection without a depth range: nothing would be drawn. The boxes
    // are not in use while a GL camera computes its planes.
    const bool boxesInUse = legacyCamera || (glCamera && m_automatic != 1);
    // Both ends are excluded: with a back plane of 50, a front of 49.9 passes, while 0, 50 and 60
    // are refused.
    if (boxesInUse && !(m_front > 0.0 && m_front < m_back)) DDV_FailNumberRange(dx, 0.0, m_back);
    DDX_Radio(dx, kPerspectiveRadio, m_projection);
    DDX_Radio(dx, kRightHandRadio, m_handedness);
}

BOOL CD3DCameraPropertyPage::ReadControls() {
    // The focus a refused box takes must not start a second exchange.
    exchanging = true;
    const BOOL read = UpdateData(TRUE);
    exchanging = false;
    return read;
}

// A FALSE result from OnKillActive makes the property sheet stay on this page, so a refused number
// has to be put right before another tab opens.
BOOL CD3DCameraPropertyPage::OnKillActive() {
    return ReadControls();
}

void CD3DCameraPropertyPage::ReadCamera() {
    double angle = 0.0;
    if (legacyCamera) {
        const D3DCamera& c = *legacyCamera;
        m_projection = c.Perspective == 1 ? kPerspective : kOrthographic;
        m_handedness = c.RightHanded != 0 ? 0 : 1;
        m_fieldOrPlane = c.UseField == 1 ? 0 : 1;
        m_front = c.FrontPlane;
        m_back = c.BackPlane;
        m_left = c.PlaneLeft;
        m_right = c.PlaneRight;
        m_bottom = c.PlaneBottom;
        m_top = c.PlaneTop;
        m_field = c.PlaneField;
        // The angle has PlaneField as its opposite side and FrontPlane as its adjacent side, the
        // reverse of the tangent in WriteCamera: a field of 2 at a front plane of 2 gives 45
        // degrees. atan2 also copes with a front plane of 0.
        angle = std::atan2(static_cast<double>(c.PlaneField), static_cast<double>(c.FrontPlane)) *
                kDegreesPerRadian;
    }
    if (glCamera) {
        const GLCamera& c = *glCamera;
        m_projection = c.Perspective == 1 ? kPerspective : kOrthographic;
        m_handedness = c.RightHand != 0 ? 0 : 1;
        m_automatic = c.AutoFrontBack;
        m_front = c.Front;
        m_back = c.Back;
        m_left = c.LeftPlane;
        m_right = c.RightPlane;
        m_bottom = c.BottomPlane;
        m_top = c.TopPlane;
        m_field = c.Fieldy;
        // A perspective camera stores the angle itself. An orthographic one stores extents, so the
        // angle comes from TopPlane over Front: 1000 at a front of 2 is 500, and 500 * 90 / 2000
        // is 22.5 degrees. A front of 0 or less is not divided by and shows as 45.
        if (c.Perspective)
            angle = c.Fieldy;
        else
            angle = c.Front > 0 ? c.TopPlane / c.Front * 90.0 / 2000.0 : 45.0;
    }
    // Ten slider steps make one degree, counted down from the right end: 45 degrees stands 450
    // steps left of the maximum. Large angles are therefore at the left, by the Wide label.
    SetSliderPosition(kSliderMaximum - 10.0 * std::fabs(angle));
}

void CD3DCameraPropertyPage::EnablePlaneBoxes() {
    if (!GetSafeHwnd()) return;
    const bool enable = !(glCamera && m_automatic != 0);
    for (int id : {kFrontStatic, kBackStatic, kFrontEdit, kBackEdit})
        EnableControl(id, enable);
}

void CD3DCameraPropertyPage::UpdateFromObject() {
    if (!objectSheet || (!legacyCamera && !glCamera)) return;
    if (!objectSheet->ReadObject(SheetLock::kSimulation, [this] { ReadCamera(); })) return;
    if (!GetSafeHwnd()) return;
    UpdateData(FALSE);
    EnablePlaneBoxes();
}

void CD3DCameraPropertyPage::WriteCamera(int p) {
    const double angle = (kSliderMaximum - p) / 10.0;
    if (legacyCamera) {
        D3DCamera& c = *legacyCamera;
        c.UseField = m_fieldOrPlane == 0 ? 1 : 0;
        c.Perspective = m_projection == kPerspective ? 1 : 0;
        c.RightHanded = m_handedness == 0 ? 1 : 0;
        c.FrontPlane = static_cast<float>(m_front);
        c.BackPlane = static_cast<float>(m_back);
        c.PlaneLeft = static_cast<float>(m_left);
        c.PlaneRight = static_cast<float>(m_right);
        c.PlaneBottom = static_cast<float>(m_bottom);
        c.PlaneTop = static_cast<float>(m_top);
        // Depends on the FrontPlane stored a few lines above. At 45 degrees the tangent is 1, so a
        // front plane of 2 gives a field of 2, which ReadCamera turns back into 45 degrees.
        c.PlaneField = static_cast<float>(std::tan(angle * kRadiansPerDegree) * c.FrontPlane);
    }
    if (glCamera) {
        GLCamera& c = *glCamera;
        c.Perspective = m_projection == kPerspective ? 1 : 0;
        c.RightHand = m_handedness == 0 ? 1 : 0;
        c.AutoFrontBack = m_automatic;
        c.Front = m_front;
        c.Back = m_back;
        // Comes after Front and Back are stored, so that the numbers from the boxes do not
        // overwrite what this call sets, and before the orthographic extents, which are multiplied
        // by Front.
        if (m_automatic == 1) c.UpdateAutoFrontBack();
        c.LeftPlane = m_left;
        c.RightPlane = m_right;
        c.BottomPlane = m_bottom;
        c.TopPlane = m_top;
        if (c.Perspective) {
            c.Fieldy = angle;
        } else {
            // Undoes the scaling in ReadCamera: 22.5 degrees give a k of 500, and with a front
            // plane of 2 the extents run from -1000 to 1000 in both directions.
            const double k = angle * 2000.0 / 90.0;
            c.LeftPlane = -k * c.Front;
            c.RightPlane = k * c.Front;
            c.BottomPlane = -k * c.Front;
            c.TopPlane = k * c.Front;
        }
    }
}

// Takes the page to the camera in a fixed order: controls to members, slider position, write under
// the lock, then notice to the sheet. When WriteObject returns false, ApplyChanges is not called.
void CD3DCameraPropertyPage::ApplyToObject() {
    if (!objectSheet || (!legacyCamera && !glCamera)) return;
    // A box that does not exchange has shown its prompt: nothing is written.
    if (GetSafeHwnd() && !ReadControls()) return;
    const int p = GetSliderPosition();
    if (!objectSheet->WriteObject(SheetLock::kWhenIdle, [this, p] { WriteCamera(p); })) return;
    objectSheet->ApplyChanges();
}

// The reread after the write lets the page show what the camera really holds, such as numbers that
// a legacy camera has rounded to float.
void CD3DCameraPropertyPage::OnEditChange() {
    if (exchanging) return;
    ApplyToObject();
    UpdateFromObject();
}

void CD3DCameraPropertyPage::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    int p = GetSliderPosition();
    switch (code) {
    case TB_LINEUP:
        if (p > 0) --p;
        break;
    case TB_LINEDOWN:
        if (p < kSliderMaximum) ++p;
        break;
    case TB_PAGEUP:
        // From 1 to 99 a page step goes straight to 0; elsewhere it is 30 steps, so 130 becomes
        // 100. At 0 the result is -30, which SetSliderPosition brings back to 0.
        p = p >= 1 && p <= 99 ? 0 : p - 30;
        break;
    case TB_PAGEDOWN:
        p = p >= 800 && p <= 898 ? kSliderMaximum : p + 30;
        break;
    case TB_THUMBPOSITION:
    case TB_THUMBTRACK:
        p = static_cast<int>(position);
        break;
    case TB_TOP:
        p = 0;
        break;
    case TB_BOTTOM:
        p = kSliderMaximum;
        break;
    default:
        break;
    }
    SetSliderPosition(p);
    ApplyToObject();
    UpdateFromObject();
    CD3DObjectPage::OnHScroll(code, position, bar);
}

// At the time of the click the radio buttons have changed but m_projection has not. With a window
// the new choice comes from the controls, without one from the argument; the old value has to be
// saved first for the comparison.
void CD3DCameraPropertyPage::SwitchProjection(int to) {
    const int before = m_projection;
    if (GetSafeHwnd())
        ReadControls();
    else
        m_projection = to;
    if (m_projection == before) return;
    double d = 0.0;
    bool read = false;
    objectSheet->ReadObject(SheetLock::kSimulation, [&] {
        if (legacyCamera) {
            float position[3];
            legacyCamera->Position.GetValues(position);
            d = std::sqrt(position[0] * position[0] + position[1] * position[1] + position[2] * position[2]);
            read = true;
        } else if (glCamera) {
            double position[3];
            glCamera->GetPosition().Get(position);
            d = std::sqrt(position[0] * position[0] + position[1] * position[1] + position[2] * position[2]);
            read = true;
        }
    });
    if (!read) return;
    double scale;
    if (m_projection == kPerspective) {
        // A camera at the origin gets a distance of 10, since d is the divisor. With a field of 4,
        // a front plane of 2 and a distance of 8 the new field is 1; the other branch turns 1 back
        // into 4.
        if (d == 0.0) d = 10.0;
        m_field = m_field * m_front / d;
        scale = 10.0;
    } else {
        if (m_front == 0.0) m_front = 1.0;
        m_field = d * m_field / m_front;
        scale = 100.0;
    }
    const double angle = std::atan2(m_field, m_front) * kDegreesPerRadian;
    SetSliderPosition(kSliderMaximum - scale * std::fabs(angle));
    // The boxes must receive the members before ApplyToObject, which reads the controls again and
    // would otherwise bring back the old front plane.
    if (GetSafeHwnd()) UpdateData(FALSE);
    ApplyToObject();
    UpdateFromObject();
}

void CD3DCameraPropertyPage::OnHelp() {
    ShowHelpTopic(L"3DAnimationCamera.htm", 2);
}

BOOL CD3DCameraPropertyPage::OnInitDialog() {
    // In MFC the base method runs the first exchange, and DDX_Control attaches m_slider there; the
    // slider calls below need that.
    CD3DObjectPage::OnInitDialog();
    // The range goes in before the position, since a trackbar limits a position to its current
    // range.
    m_slider.SetRange(0, kSliderMaximum, FALSE);
    m_slider.SetTicFreq(90);
    m_slider.SetPos(sliderPosition);
    UpdateFromObject();
    return TRUE;
}

BOOL CD3DCameraPropertyPage::OnApply() {
    // The sheet's Apply and OK: one write (the base would run OnOK again).
    ApplyToObject();
    UpdateFromObject();
    SetModified(FALSE);
    return TRUE;
}

void CD3DCameraPropertyPage::OnOK() {
    ApplyToObject();
    UpdateFromObject();
    CD3DObjectPage::OnOK();
}
