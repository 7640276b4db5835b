// The camera page of the object property sheet: the front and back planes,
// the automatic planes (GL cameras only), the projection, the handedness and
// the zoom angle of a legacy or a GL camera (one of them is bound, never
// both). Every action is written to the camera at once and read back, so the
// controls show what the camera holds.
//
// The zoom slider runs from 0 ("Wide", 89.9 degrees) to 899 ("Narrow", 0
// degrees): position = 899 - 10 x angle, angle = (899 - position) / 10.
// A legacy camera keeps its field as the tangent of that angle times the
// front plane; a GL camera keeps the angle (perspective) or the orthographic
// planes k x Front with k = angle x 2000 / 90.
//
// The field, the four planes and the field/plane choice are carried as
// members only; the page shows no controls for them.
//
// Threads: the dialog's thread. Reads take the model's simulation lock (up to
// 5000 ms), writes the idle-only form, both through the sheet.
#pragma once

#include "platform/controls.h"
#include "scene_dialogs/D3DObjectPage.h"

class D3DCamera;
class GLCamera;

class VELTRA_EXPORT CD3DCameraPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 160 };
    enum Control {
        kFrontEdit = 1295,
        kBackEdit = 1296,
        kPerspectiveRadio = 1297,
        kOrthographicRadio = 1298,
        kLeftHandRadio = 1306,
        kRightHandRadio = 1307,
        kSlider = 1335,
        kZoomInStatic = 1336,
        kZoomOutStatic = 1337,
        kPlaneDistanceGroup = 1876,
        kFrontStatic = 1877,
        kBackStatic = 1878,
        kProjectionGroup = 1879,
        kZoomingGroup = 1880,
        kHelpButton = 1023,
        kAutoCheck = 3038,
    };
    static constexpr int kSliderMaximum = 899;
    // The largest plane distance the boxes take.
    static constexpr double kMaximumDistance = 1e10;

    CD3DCameraPropertyPage();

    // A legacy or a GL camera; any other object binds no camera.
    using CD3DObjectPage::SetObject;
    void SetObject(D3DBasicObject* camera, Model* model, CD3DObjectPropertySheet* sheet) override;
    void SetObject(GLBasicObject* camera, Model* model, CD3DObjectPropertySheet* sheet) override;

    // The page into the camera under the idle-only lock, then the sheet's
    // ApplyChanges. Nothing when the controls do not exchange (the prompt was
    // shown) or when a run is busy.
    void ApplyToObject();
    // The camera into the members and the controls; nothing without the lock.
    void UpdateFromObject();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    void OnOK() override;

    // Handlers.
    void OnEditChange();
    void OnPerspective() { SwitchProjection(kPerspective); }
    void OnOrthographic() { SwitchProjection(kOrthographic); }
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnHelp();

    enum Projection { kPerspective = 0, kOrthographic = 1 };

    // The page's values, as the controls exchange them.
    double m_back = 100.0;
    double m_bottom = -0.5;
    double m_field = 0.5;
    double m_front = 1.0;
    int m_automatic = 1;
    double m_left = -0.5;
    int m_projection = kPerspective;
    int m_fieldOrPlane = 0;
    double m_right = 0.5;
    double m_top = 0.5;
    int m_handedness = 0;
    CSliderCtrl m_slider;

    D3DCamera* GetLegacyCamera() const { return legacyCamera; }
    GLCamera* GetGLCamera() const { return glCamera; }
    // The slider's position (the last one set while the page has no window).
    int GetSliderPosition() const;

private:
    // UpdateData(TRUE) with the page's edits quiet meanwhile.
    BOOL ReadControls();
    void SetSliderPosition(double position);
    // The camera's values into the members (the caller holds the locks).
    void ReadCamera();
    void WriteCamera(int sliderPosition);
    void EnablePlaneBoxes();
    void SwitchProjection(int to);

    D3DCamera* legacyCamera = nullptr;
    GLCamera* glCamera = nullptr;
    int sliderPosition = 0;
    // While the controls are read: the focus a refused box takes is no edit.
    bool exchanging = false;

    DECLARE_MESSAGE_MAP()
};
